#include "frame/BTDeviceListItem.h"

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tx {

void BTDeviceListItem::SetUnselectable() {
  if (CheckboxButton) CheckboxButton->SetInteractable(false);
  // The row's texts fade with its check box.
  for (const Ref<Text>& label : {DevicePrefix, DeviceSerial})
    if (label) label->SetColor(label->color().WithAlpha(0.45f));
}

void BTDeviceListItem::SetUnselectable(const std::string& reason) {
  SetUnselectable();
  SetNote(reason);
}

void BTDeviceListItem::SetNote(const std::string& note) {
  if (!Reason) return;
  Reason->SetText(note);
  Reason->sceneObject().SetActive(true);
}

}  // namespace tx
