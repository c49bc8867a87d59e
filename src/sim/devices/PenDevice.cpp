#include "sim/devices/PenDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "sensors/NumberParser.h"
#include "link/SensorProtocol.h"

namespace tx::sim {

double PenDevice::Reading(double now) const {
  double d = Value("d", now);
  if (MountedAt(MachineMount::Place::Shaft)) {
    const double angle = (AngleAtMount(now) - machine()->runoutPhase) * std::numbers::pi / 180.0;
    d += machine()->runout / 2 * std::cos(angle);
  } else if (MountedAt(MachineMount::Place::Point)) {
    d += machine()->AtPoint(mount().point, now);
  } else if (MountedAt(MachineMount::Place::Foot)) {
    d += machine()->FootLift(mount().foot, now);
  }
  return d;
}

bool PenDevice::Execute(const FirmwareCommand& command, double now, FirmwareReply& reply) {
  using Verb = FirmwareCommand::Verb;
  if (command.Is(Verb::Get, protocol::kY)) {
    reply.AddNumber(protocol::kY, WithinRange(Reading(now), travel_), protocol::kPenFieldWidth);
    return true;
  }
  if (command.Is(Verb::Set, protocol::kPenTrigger) && command.hasArgument) {
    const auto ms = NumberParser::ParseInteger(command.argument);
    // The upper limit also bounds the replay, to about 360,000 steps for an hour.
    if (!ms || *ms <= 0 || *ms > kLongestWindowMs) return false;
    window_ = Window{now, now + *ms / 1000.0};
    return true;
  }
  if (command.Is(Verb::Get, protocol::kPenMinMax)) {
    // Before the first trigger the request is refused, unlike during an open window, where it
    // succeeds without a value.
    if (!window_) return false;
    if (now >= window_->end) ReportMinMax(*window_, reply);
    return true;  // while the window is open the pen answers without a result
  }
  return false;
}

void PenDevice::ReportMinMax(const Window& window, FirmwareReply& reply) const {
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (double t = window.start; t <= window.end + 1e-9; t += kCaptureStepSeconds) {
    const double d = Reading(t);
    low = std::min(low, d);
    high = std::max(high, d);
  }
  // "Pen.MinMax=[" min "," max "]": min 8 characters after "MinMax=", max 17 after it.
  std::string field(1, '[');
  field += FirmwareReply::FixedField(WithinRange(low, travel_), protocol::kMinMaxFieldWidth) + "," +
           FirmwareReply::FixedField(WithinRange(high, travel_), protocol::kMinMaxFieldWidth) + "]";
  reply.Add(protocol::kPenMinMax, field);
}

}  // namespace tx::sim
