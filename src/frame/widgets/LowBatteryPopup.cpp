/*
 * Listens to the sampler's battery updates and turns the sensor's level into the two flags the
 * base class acts on.
 */
#include "frame/widgets/LowBatteryPopup.h"

#include "sensors/Sensor.h"
#include "sensors/SensorDataSampler.h"

namespace tx {

void LowBatteryPopup::Start() {
  if (SensorData) SensorData->OnUpdatedBatteryValue.Add(this, &LowBatteryPopup::EvalPopup);
}

void LowBatteryPopup::OnDestroy() {
  if (SensorData) SensorData->OnUpdatedBatteryValue.Remove(this, &LowBatteryPopup::EvalPopup);
}

void LowBatteryPopup::EvalPopup() {
  // Both comparisons are strict, so 20, 35 and 50 all leave the popup as it is.
  if (const Sensor* sensor = PenSensor()) Evaluate(sensor->batterylevel < kWarnBelow, sensor->batterylevel > kRearmAbove);
}

}  // namespace tx
