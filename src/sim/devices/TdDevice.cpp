#include "sim/devices/TdDevice.h"

#include <cmath>

#include "link/SensorProtocol.h"

namespace tx::sim {
namespace {

bool OnCoupling(const MachineMount& mount) {
  return mount.place == MachineMount::Place::Coupling || mount.place == MachineMount::Place::Shaft;
}

}  // namespace

TdDevice::TdDevice(VirtualDeviceSettings settings, bool twoAxis)
    : FirmwareDevice(std::move(settings)), twoAxis_(twoAxis) {
  // Registered as dark at once, so that HasPartner can find the unit before its first laser
  // command.
  if (machine()) machine()->SetLaser(name(), mount().side, false);
}

TdDevice::~TdDevice() {
  if (machine()) machine()->RemoveUnit(name());
}

bool TdDevice::BeamReceived() const { return !machine() || machine()->PartnerBeamOn(mount().side); }

bool TdDevice::BackgroundLit() const { return machine() && machine()->PartnerBeamOn(mount().side); }

double TdDevice::SpotY(double now) const {
  double y = Value("Y", now);
  if (machine() && OnCoupling(mount()))
    y += machine()->BeamOn(mount().side, AngleAtMount(now)).y + machine()->DriftOn(mount().side, AngleAtMount(now), now).y +
         machine()->SoftFootShift(mount().side, now);
  return y;
}

double TdDevice::SpotX(double now) const {
  double x = Value("X", now);
  if (machine() && OnCoupling(mount()))
    x += machine()->BeamOn(mount().side, AngleAtMount(now)).x + machine()->DriftOn(mount().side, AngleAtMount(now), now).x;
  return x;
}

double TdDevice::Angle(double now) const {
  return WrapAngle(Value("R", now) + (machine() && OnCoupling(mount()) ? AngleAtMount(now) : 0.0));
}

void TdDevice::SetLaser(bool on) {
  laserOn_ = on;
  if (machine()) machine()->SetLaser(name(), mount().side, on);
}

void TdDevice::AddPosition(std::string_view name, double value, FirmwareReply& reply) const {
  reply.AddNumber(name, WithinRange(value, kDetectorHalfWidth), protocol::kTdPositionWidth);
}

bool TdDevice::Execute(const FirmwareCommand& command, double now, FirmwareReply& reply) {
  using namespace protocol;
  using Verb = FirmwareCommand::Verb;
  if (command.Is(Verb::Set, kLaserOn) || command.Is(Verb::Set, kLaserOff)) {
    SetLaser(command.name == kLaserOn);
    return true;
  }
  if (command.Is(Verb::Get, kR)) {
    reply.AddNumber(kR, Angle(now), kTdAngleWidth);
    return true;
  }
  return twoAxis_ ? ExecuteTwoAxis(command, now, reply) : ExecuteOneAxis(command, now, reply);
}

bool TdDevice::ExecuteTwoAxis(const FirmwareCommand& command, double now, FirmwareReply& reply) {
  using namespace protocol;
  if (command.verb != FirmwareCommand::Verb::Get) return false;
  const bool both = command.name == kYX;
  if (!both && command.name != kY && command.name != kX) return false;
  // NaN makes a field read "O.R" while the command still counts as executed, so a dark detector
  // does not turn the reply into a refusal.
  const double nan = std::nan("");
  if (both || command.name == kY) AddPosition(kY, BeamReceived() ? SpotY(now) : nan, reply);
  if (both || command.name == kX) AddPosition(kX, BeamReceived() ? SpotX(now) : nan, reply);
  return true;
}

bool TdDevice::ExecuteOneAxis(const FirmwareCommand& command, double now, FirmwareReply& reply) {
  using namespace protocol;
  using Verb = FirmwareCommand::Verb;
  if (command.Is(Verb::Set, kShutter)) {
    // The own laser would blind the detector; stray light adds to whatever is seen.
    const bool usable = BeamReceived() && !laserOn_;
    // An unusable exposure is stored as NaN, which replaces the earlier spot; otherwise the next
    // reading would report the old one.
    exposure_ = usable ? SpotY(now) + Value("ambient", now) : std::nan("");
    // A background belongs to the exposure before it, so a new exposure discards it.
    background_ = Background::None;
    return true;
  }
  if (command.Is(Verb::Set, kYBg)) {
    // The partner's light during the background makes the next reading "O.R", since it could not
    // be told from stray light.
    background_ = BackgroundLit() ? Background::Lit : Background::Clean;
    backgroundLevel_ = Value("ambient", now);
    return true;
  }
  if (command.Is(Verb::Get, kY)) {
    double y = std::nan("");
    // A spot of 0.05 with ambient light of 0.02 is exposed as 0.07; a clean background takes the
    // 0.02 off again. When no background was taken, 0.07 is reported as it stands.
    if (exposure_ && background_ != Background::Lit)
      y = *exposure_ - (background_ == Background::Clean ? backgroundLevel_ : 0.0);
    AddPosition(kY, y, reply);
    return true;
  }
  return false;
}

}  // namespace tx::sim
