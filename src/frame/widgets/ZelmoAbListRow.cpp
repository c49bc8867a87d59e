/*
 * Sends every check, uncheck and toggle through Apply, which stores the state and updates the mark
 * before it raises the event, so listeners already read the new isChecked.
 */
#include "frame/widgets/ZelmoAbListRow.h"

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

namespace tx {

void ZelmoAbListRow::Apply(bool checked) {
  isChecked = checked;
  if (checkMark)
    if (auto* image = checkMark->GetComponent<Image>()) image->SetEnabled(isChecked);
  OnCheckedChanged.Raise(isChecked);
}

void ZelmoAbListRow::Check() { Apply(true); }
void ZelmoAbListRow::Uncheck() { Apply(false); }
void ZelmoAbListRow::ToggleCheckmark() { Apply(!isChecked); }

void ZelmoAbListRow::SetUnselectable() {
  if (CheckBox) CheckBox->SetActive(false);
}

}  // namespace tx
