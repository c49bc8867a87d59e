#include "frame/widgets/LowBatteryPopup.h"

#include "sensors/PenDataSampler.h"

namespace tx {

void LowBatteryPopup::Start() {
  if (SensorData) SensorData->OnUpdatedBatteryValue.Add(this, &LowBatteryPopup::EvalPopup);
}

void LowBatteryPopup::OnDestroy() {
  if (SensorData) SensorData->OnUpdatedBatteryValue.Remove(this, &LowBatteryPopup::EvalPopup);
}

void LowBatteryPopup::EvalPopup() {
  auto* pen = dynamic_cast<PenDataSampler*>(SensorData.get());
  Sensor* sensor = pen ? pen->Sensor1() : nullptr;
  if (!sensor) return;
  const int level = sensor->batterylevel;
  if (level < kWarnBelow && popupState == PopupState::INACTIVE) {
    popupState = PopupState::ACTIVE;
    Show();
  } else if (level > kRearmAbove) {
    popupState = PopupState::INACTIVE;
    Hide();
  }
}

}  // namespace tx
