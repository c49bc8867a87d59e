#include "frame/BTDeviceListItem.h"

#include "platform/ui/Button.h"

namespace tx {

void BTDeviceListItem::SetUnselectable() {
  if (CheckboxButton) CheckboxButton->SetInteractable(false);
}

}  // namespace tx
