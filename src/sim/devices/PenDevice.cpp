#include "sim/devices/PenDevice.h"

#include "sensors/SensorProtocol.h"

namespace tx::sim {

bool PenDevice::Execute(const FirmwareCommand& command, double now, FirmwareReply& reply) {
  if (command.Is(FirmwareCommand::Verb::Get, protocol::kY)) {
    reply.AddNumber(protocol::kY, Value("d", now), protocol::kPenFieldWidth);
    return true;
  }
  return false;
}

}  // namespace tx::sim
