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

  MachineModel* machine() const { return settings_.machine.get(); }
  bool MountedAt(MachineMount::Place place) const { return machine() && settings_.mount.place == place; }
  // The shaft angle at the unit's place around the shaft, in degrees (0 without a machine).
  double AngleAtMount(double now) const;
  // An angle in degrees brought into (-180, 180].
  static double WrapAngle(double degrees);
  // The value when it lies within ±limit, otherwise NaN (sent as "O.R").
  static double WithinRange(double value, double limit);

 private:
  bool ExecuteShared(const FirmwareCommand& command, double now, FirmwareReply& reply);
};

}  // namespace tx::sim
