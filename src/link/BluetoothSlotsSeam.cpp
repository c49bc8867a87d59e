// Temporary: the slot side of the reconcile step, until the sensor slots exist.
#include "link/BluetoothConnection.h"

namespace tx {

void BluetoothConnection::ConnectionManager() {}
void BluetoothConnection::HandTimeoutToConnectedSensors() {}
void BluetoothConnection::SetSensorDataSampler(const std::string&) {}
void BluetoothConnection::SensorDataSampler(tx::SensorDataSampler*) {}

}  // namespace tx
