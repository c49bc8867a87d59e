/*
 * Picks the sensor by the sampler's actual type and moves popupState between armed and shown.
 */
#include "frame/widgets/PenSensorPopup.h"

#include "sensors/PenDataSampler.h"

namespace tx {

Sensor* PenSensorPopup::PenSensor() const {
  auto* pen = dynamic_cast<PenDataSampler*>(SensorData.get());
  return pen ? pen->Sensor1() : nullptr;
}

void PenSensorPopup::Evaluate(bool cause, bool cleared) {
  // A cause that persists shows the popup once, because the state is no longer INACTIVE
  // afterwards.
  if (cause && popupState == PopupState::INACTIVE) {
    popupState = PopupState::ACTIVE;
    Show();
  } else if (cleared) {
    popupState = PopupState::INACTIVE;
    Hide();
  }
}

}  // namespace tx
