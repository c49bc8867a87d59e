#pragma once
// An on/off control: a tap flips it and raises onValueChanged with the new state. Its
// check-mark graphic is enabled exactly while it is on. In a group, at most one is on.
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/ui/Selectable.h"

namespace tx {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  ~Toggle() override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* graphic);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  Event<bool> onValueChanged;

 protected:
  void OnClick() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace tx
