#include "frame/widgets/BluetoothConnectionPopup.h"

#include "link/BluetoothConnection.h"
#include "sensors/PenDataSampler.h"

namespace tx {

namespace {
Sensor* PenSensorOf(SensorDataSampler* sampler) {
  auto* pen = dynamic_cast<PenDataSampler*>(sampler);
  return pen ? pen->Sensor1() : nullptr;
}
}  // namespace

void BluetoothConnectionPopup::Start() {
  Sensor* sensor = PenSensorOf(SensorData.get());
  manager_ = sensor ? sensor->btConnection.get() : nullptr;
  if (manager_) manager_->OnConnectionChanged.Add(this, &BluetoothConnectionPopup::EvalPopup);
}

void BluetoothConnectionPopup::OnDestroy() {
  if (manager_) manager_->OnConnectionChanged.Remove(this, &BluetoothConnectionPopup::EvalPopup);
}

void BluetoothConnectionPopup::EvalPopup(const std::string&) {
  Sensor* sensor = PenSensorOf(SensorData.get());
  if (!sensor) return;
  const auto status = sensor->connectStatus();
  if (status == Sensor::connectionStates::disconnected && popupState == PopupState::INACTIVE) {
    popupState = PopupState::ACTIVE;
    Show();
  } else if (status == Sensor::connectionStates::isconnected) {
    popupState = PopupState::INACTIVE;
    Hide();
  }
}

}  // namespace tx
