#pragma once
// A level unit: reports its two inclinations A ("Y=") and B ("X=") in mm/m, together for
// "G(YX)" or one by one, and a third value R in degrees ("G(R)"): the unit's angle about
// the shaft when it sits on one. Readings beyond its range read "O.R".
#include "sim/devices/FirmwareDevice.h"

namespace tx::sim {

class LevelDevice final : public FirmwareDevice {
 public:
  static constexpr double kRange = 10.0;  // mm/m either way

  explicit LevelDevice(VirtualDeviceSettings settings) : FirmwareDevice(std::move(settings)) {}

  [[nodiscard]] double InclinationA(double now) const;
  [[nodiscard]] double InclinationB(double now) const;
  [[nodiscard]] double Angle(double now) const;

 protected:
  bool Execute(const FirmwareCommand& command, double now, FirmwareReply& reply) override;
};

}  // namespace tx::sim
