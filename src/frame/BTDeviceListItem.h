#pragma once
// One row of the drawer's sensor list: a device's type and serial, a check box that selects
// or unselects it, and, while the device is connected, its battery symbol and its slot's
// kind letter (and the battery level in percent). A row that cannot be selected keeps its
// check box but does not take taps; it may say why.
#include <string>

#include "frame/widgets/ZelmoAbListRow.h"
#include "platform/Object.h"

namespace tx {

class Button;
class Image;
class Text;

class BTDeviceListItem : public ZelmoAbListRow {
 public:
  std::string SensorName;  // the device's full Bluetooth name
  Ref<Button> CheckboxButton;
  Ref<Text> DevicePrefix;
  Ref<Text> DeviceSerial;
  Ref<Image> BatteryImage;  // hidden unless connected
  Ref<Text> BatteryPercent; // optional: the battery level in percent, hidden unless connected
  Ref<Text> DeviceType;     // hidden unless connected
  Ref<Text> Reason;         // optional: why the row cannot be selected, hidden otherwise

  void SetUnselectable() override;
  // Unselectable, saying why.
  void SetUnselectable(const std::string& reason);
  // A word on the unit's reach where the reason goes; the row stays selectable.
  void SetNote(const std::string& note);
};

}  // namespace tx
