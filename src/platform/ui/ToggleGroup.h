#pragma once
// Makes its toggles exclusive: switching one on switches the others off. Unless switching
// off is allowed, tapping the toggle that is on leaves it on.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  // The member toggles, in the order they joined.
  std::vector<Toggle*> toggles() const;
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  // Switches every toggle off, raising their change events.
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Join(Toggle* toggle);
  void Leave(Toggle* toggle);
  void SwitchedOn(Toggle* toggle);

  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace tx
