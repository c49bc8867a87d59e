/*
 * Adds the machine's contribution to the unit's own signals and answers read requests with the
 * sums. The bed's inclination counts only for a unit mounted on the bed, and the shaft angle only
 * for one on the shaft; elsewhere the signals stand alone. The joint request runs through the same
 * two lines as the single ones, Y first.
 */
#include "sim/devices/LevelDevice.h"

#include "link/SensorProtocol.h"

namespace tx::sim {

double LevelDevice::InclinationA(double now) const {
  return Value("A", now) + (MountedAt(MachineMount::Place::Bed) ? machine()->inclinationA : 0.0);
}

double LevelDevice::InclinationB(double now) const {
  return Value("B", now) + (MountedAt(MachineMount::Place::Bed) ? machine()->inclinationB : 0.0);
}

double LevelDevice::Angle(double now) const {
  return WrapAngle(Value("R", now) + (MountedAt(MachineMount::Place::Shaft) ? AngleAtMount(now) : 0.0));
}

bool LevelDevice::Execute(const FirmwareCommand& command, double now, FirmwareReply& reply) {
  using namespace protocol;
  if (command.verb != FirmwareCommand::Verb::Get) return false;
  const bool both = command.name == kYX;
  if (both || command.name == kY) reply.AddNumber(kY, WithinRange(InclinationA(now), kRange), kLevelFieldWidth);
  if (both || command.name == kX) reply.AddNumber(kX, WithinRange(InclinationB(now), kRange), kLevelFieldWidth);
  // The angle skips WithinRange because kRange is in mm/m; 90 degrees would otherwise read "O.R".
  if (command.name == kR) reply.AddNumber(kR, Angle(now), kLevelFieldWidth);
  return both || command.name == kY || command.name == kX || command.name == kR;
}

}  // namespace tx::sim
