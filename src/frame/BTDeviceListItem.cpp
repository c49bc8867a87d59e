#include "frame/BTDeviceListItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tx {

void BTDeviceListItem::SetUnselectable() {
  if (CheckboxButton) CheckboxButton->SetInteractable(false);
  // The row's texts fade with its check box.
  for (const Ref<Text>& label : {DevicePrefix, DeviceSerial})
    if (label) label->SetColor(label->color().WithAlpha(0.45f));
}

}  // namespace tx
