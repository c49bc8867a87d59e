#pragma once
// The part of every unit's firmware that all kinds share: it splits a payload into
// commands, lets the unit's kind execute each one, answers the battery request itself,
// and refuses ("Nok") any command that the unit does not know, while still reporting the
// values of the commands it did execute.
#include <string>

#include "sim/VirtualDevice.h"
#include "sim/devices/FirmwareCommand.h"
#include "sim/devices/FirmwareReply.h"

namespace tx::sim {

class FirmwareDevice : public VirtualDevice {
 public:
  explicit FirmwareDevice(VirtualDeviceSettings settings) : VirtualDevice(std::move(settings)) {}

  std::string Answer(const std::string& payload, double now) final;

 protected:
  // Executes one command of this unit's kind; false when the unit does not know it.
  virtual bool Execute(const FirmwareCommand& command, double now, FirmwareReply& reply) { return false; }

 private:
  bool ExecuteShared(const FirmwareCommand& command, double now, FirmwareReply& reply);
};

}  // namespace tx::sim
