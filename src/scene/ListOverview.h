#pragma once
// Tells how long a list is: "9 measurements" in the list's footer, and, while the rows do
// not all fit the table, a column of dots beside it that follows the scroll position
// (ZelmoScrollbar), so a technician sees that more rows exist and where they are.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class ScrollRect;
class SceneObject;
class Text;

class ListOverview : public Component {
 public:
  static constexpr int kDots = 5;

  ListOverview() { UpdateOnlyWhenWoken(); }  // rows only change in a tick
  Ref<ScrollRect> rows;
  Ref<Text> count;
  Ref<SceneObject> indicator;
  std::string singular = "measurement", plural = "measurements";

 protected:
  void LateUpdate() override;
};

}  // namespace tx
