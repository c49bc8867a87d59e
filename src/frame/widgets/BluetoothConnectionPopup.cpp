/*
 * Finds the connection manager through the pen sensor once at start and listens to it. Each event
 * only triggers a fresh look at the sensor's own status, which the base class turns into showing
 * or hiding.
 */
#include "frame/widgets/BluetoothConnectionPopup.h"

#include "link/BluetoothConnection.h"
#include "sensors/Sensor.h"

namespace tx {

void BluetoothConnectionPopup::Start() {
  const Sensor* sensor = PenSensor();
  manager_ = sensor ? sensor->btConnection.get() : nullptr;
  if (manager_) manager_->OnConnectionChanged.Add(this, &BluetoothConnectionPopup::EvalPopup);
}

void BluetoothConnectionPopup::OnDestroy() {
  if (manager_) manager_->OnConnectionChanged.Remove(this, &BluetoothConnectionPopup::EvalPopup);
}

void BluetoothConnectionPopup::EvalPopup(const std::string&) {
  const Sensor* sensor = PenSensor();
  if (!sensor) return;
  const auto status = sensor->connectStatus();
  // A status that is neither of the two leaves both flags false, and the popup stays as it is.
  Evaluate(status == Sensor::connectionStates::disconnected, status == Sensor::connectionStates::isconnected);
}

}  // namespace tx
