#pragma once
// A row of dots that follows a scroll view: the dot for the part of the content in view is
// filled, the others empty. At the top the first dot is filled, at the bottom the last; a
// jump of more than half a dot between two positions leaves the dots as they are once.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace tx {

class ScrollRect;

class ZelmoScrollbar : public Component {
 public:
  Ref<ScrollRect> scrollRect;
  std::string EmptyCircle;   // sprite names
  std::string FilledCircle;
  double previous = 0.5;

  // Listener of the scroll view's position changes (normalised, y = 1 at the top).
  void OnScrollChanged(Vector2 position);

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tx
