#pragma once
// A list row with a check box: checking, unchecking or toggling shows the check mark
// exactly when checked and raises OnCheckedChanged (also when the state did not change).
// An unselectable row hides its check box; rows of special lists may do otherwise.
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace tx {

class SceneObject;

class ZelmoAbListRow : public Component {
 public:
  int id = 0;
  bool isChecked = false;
  // The check mark: an object with an image, shown while checked.
  Ref<SceneObject> checkMark;
  Ref<SceneObject> CheckBox;
  std::string customString;
  Event<bool> OnCheckedChanged;

  void Check();
  void Uncheck();
  void ToggleCheckmark();
  virtual void SetUnselectable();

 private:
  void Apply(bool checked);
};

}  // namespace tx
