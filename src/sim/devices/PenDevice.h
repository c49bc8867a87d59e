#pragma once
// A pen (displacement) unit: reports its reading d, and captures the minimum and maximum
// of d over a triggered window by itself.
#include "sim/devices/FirmwareDevice.h"

namespace tx::sim {

class PenDevice final : public FirmwareDevice {
 public:
  explicit PenDevice(VirtualDeviceSettings settings) : FirmwareDevice(std::move(settings)) {}

 protected:
  bool Execute(const FirmwareCommand& command, double now, FirmwareReply& reply) override;
};

}  // namespace tx::sim
