#pragma once
// A TD laser unit. It has a laser ("S(Laser.On)", "S(Laser.Off)") and a detector that the
// partner unit's beam falls on; it reports its angle R ("G(R)"), which turns with the shaft.
//
// A two-axis unit reads the beam's spot live: "G(YX)" gives Y and X, "G(Y)" and "G(X)"
// one of them. A one-axis unit measures in steps: "S(Shutter)" exposes the detector (the
// spot counts only when the partner's laser is on and the unit's own is off), "S(Y.Bg)"
// takes the background of stray light (with every laser off), and "G(Y)" reports the
// exposed position less that background. What cannot be measured reads "O.R"; a command
// of the other kind is refused.
#include <optional>
#include <string>

#include "sim/devices/FirmwareDevice.h"

namespace tx::sim {

class TdDevice final : public FirmwareDevice {
 public:
  static constexpr double kDetectorHalfWidth = 10.0;  // mm

  TdDevice(VirtualDeviceSettings settings, bool twoAxis);
  ~TdDevice() override;

  bool twoAxis() const { return twoAxis_; }
  bool laserOn() const { return laserOn_; }
  // Whether the partner's beam reaches the detector. Without a machine model the partner
  // is taken to shine for every reading and exposure and to be dark for every background,
  // as the one-axis cycle switches the lasers.
  [[nodiscard]] bool BeamReceived() const;
  [[nodiscard]] bool BackgroundLit() const;
  // The spot of the partner's beam now, with the unit's own signals added.
  [[nodiscard]] double SpotY(double now) const;
  [[nodiscard]] double SpotX(double now) const;
  [[nodiscard]] double Angle(double now) const;

 protected:
  bool Execute(const FirmwareCommand& command, double now, FirmwareReply& reply) override;

 private:
  bool ExecuteOneAxis(const FirmwareCommand& command, double now, FirmwareReply& reply);
  bool ExecuteTwoAxis(const FirmwareCommand& command, double now, FirmwareReply& reply);
  void SetLaser(bool on);
  void AddPosition(std::string_view name, double value, FirmwareReply& reply) const;

  bool twoAxis_;
  bool laserOn_ = false;
  // One-axis measuring state: the exposed spot (NaN when nothing usable was seen) and the
  // background taken after it.
  std::optional<double> exposure_;
  enum class Background { None, Clean, Lit } background_ = Background::None;
  double backgroundLevel_ = 0;
};

}  // namespace tx::sim
