#include "sensors/OneAxisTdDataSampler.h"

namespace tx {
namespace {

constexpr int kFinalRow = 5;
constexpr int kRestartRow = 2;

}  // namespace

std::vector<SensorDataSampler::SensorValues> OneAxisTdDataSampler::GetSensorValues(int) const {
  return {EntryOf(sensor1.get(), false), EntryOf(sensor2.get(), false)};
}

// Rows of the cycle: even rows go to the first unit, odd rows to the second.
bool OneAxisTdDataSampler::SendRow(int row) {
  TdSensor* unit = row % 2 == 0 ? sensor1.get() : sensor2.get();
  if (!IsConnected(unit)) return false;
  static const std::string rows[] = {
      Set(laser_Off),
      Set(laser_On),
      Get(R) + ";" + Set(shutter) + ";" + Set(laser_On),
      Get(R) + ";" + Set(laser_Off) + ";" + Set(shutter),
      Set(laser_Off) + ";" + Get(R) + ";" + Set(Y_Bg) + ";" + Get(Y),
      Get(R) + ";" + Set(Y_Bg) + ";" + Get(Y) + ";" + Set(laser_On),
  };
  unit->sendCommand(rows[row], true);
  return true;
}

bool OneAxisTdDataSampler::sensorSampleLoop(bool force) {
  if (comState() != ComStates::ACTIVE && !force) return false;
  if (!IsConnected(sensor1.get()) && !IsConnected(sensor2.get())) return true;
  const int k = loopstate;
  loopstate = k + 1;
  if (k > kFinalRow) {
    loopstate = 0;
    return true;
  }
  for (int row = k; row < kFinalRow; ++row)
    if (SendRow(row)) return true;
  // The final row goes to the second unit; the cycle goes on from row 2. Without the
  // second unit the first one is polled on, from row 2 at once.
  loopstate = kRestartRow;
  if (!SendRow(kFinalRow) && SendRow(kRestartRow)) loopstate = kRestartRow + 1;
  return true;
}

void OneAxisTdDataSampler::RestartSampleLoop() {
  loopstate = 0;
  sensorSampleLoop(false);
}

}  // namespace tx
