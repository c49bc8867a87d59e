/*
 * Holds the on/off state of a toggle and the exclusivity of its group. A change goes through Set,
 * which updates the check mark, has the group switch the other members off, and raises the
 * toggle's own event last. The group holds its members as Ref and skips those that are gone.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace tx {

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) g->Leave(this);
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Leave(this);
  group_ = group;
  if (!group) return;
  group->Join(this);
  // A toggle that joins while on wins over the member that was on before.
  if (isOn_) group->SwitchedOn(this);
}

void Toggle::OnClick() {
  if (isOn_ && group_ && !group_->allowSwitchOff()) return;
  SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  // Setting the same state again raises no event.
  if (isOn_ == on) return;
  isOn_ = on;
  ShowGraphic();
  // The others are switched off with their events raised, even when this toggle was set without
  // notifying.
  if (on)
    if (ToggleGroup* g = group_.get()) g->SwitchedOn(this);
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

// ---------------------------------------------------------------- group

std::vector<Toggle*> ToggleGroup::toggles() const {
  // A separate list, so handlers that make toggles join or leave do not disturb a loop over it.
  std::vector<Toggle*> result;
  for (const auto& t : toggles_)
    if (t) result.push_back(t.get());
  return result;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> result;
  for (Toggle* t : toggles())
    if (t->isOn()) result.push_back(t);
  return result;
}

void ToggleGroup::SetAllTogglesOff() {
  for (Toggle* t : toggles()) t->SetIsOn(false);
}

void ToggleGroup::Join(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::Leave(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::SwitchedOn(Toggle* toggle) {
  for (Toggle* t : toggles())
    if (t != toggle) t->SetIsOn(false);
}

}  // namespace tx
