/*
 * Answers a payload by running its commands in order against a single reply, which collects their
 * values and is framed once at the end. The shared battery request is tried first, and the virtual
 * Execute sees just what that leaves. The angle and range helpers serve the derived units.
 */
#include "sim/devices/FirmwareDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "link/SensorProtocol.h"

namespace tx::sim {

std::string FirmwareDevice::Answer(const std::string& payload, double now) {
  FirmwareReply reply;
  for (const FirmwareCommand& command : ParseFirmwareCommands(payload))
    if (!ExecuteShared(command, now, reply) && !Execute(command, now, reply)) reply.Refuse();
  return reply.Frame(ReceiverId());
}

bool FirmwareDevice::ExecuteShared(const FirmwareCommand& command, double now, FirmwareReply& reply) {
  if (!command.Is(FirmwareCommand::Verb::Get, protocol::kBatteryPercent)) return false;
  // The percentage sits 17 characters after the start of "Battery": "Battery.Percent=+085".
  const int percent = static_cast<int>(std::lround(std::clamp(Battery(now), 0.0, 100.0)));
  char field[8];
  std::snprintf(field, sizeof field, "+%03d", percent);
  reply.Add(protocol::kBatteryPercent, field);
  return true;
}

// The sum is not wrapped here: a shaft at 350 with an offset of 90 gives 440, which WrapAngle
// turns into 80.
double FirmwareDevice::AngleAtMount(double now) const {
  return machine() ? machine()->ShaftAngle(now) + mount().angleOffset : 0.0;
}

double FirmwareDevice::WrapAngle(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  // fmod keeps the sign and leaves less than one turn, so a single correction is enough: 270 gives
  // -90, and -180 becomes 180.
  if (wrapped > 180.0) wrapped -= 360.0;
  if (wrapped <= -180.0) wrapped += 360.0;
  return wrapped;
}

double FirmwareDevice::WithinRange(double value, double limit) {
  return std::fabs(value) <= limit ? value : std::nan("");
}

}  // namespace tx::sim
