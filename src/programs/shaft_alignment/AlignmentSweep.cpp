#include "programs/shaft_alignment/AlignmentSweep.h"

#include <algorithm>
#include <cmath>

namespace tx::alignment {
namespace {

bool Complete(const UnitReading& r, bool twoAxis) {
  return std::isfinite(r.angle) && std::isfinite(r.y) && (!twoAxis || std::isfinite(r.x));
}

}  // namespace

SweepVerdict SweepTrack::Add(double now, const UnitReading& reading, double interval) {
  newestAt_ = now;
  if (!lastAngle_) {
    lastAngle_ = furthestAngle_ = reading.angle;
    lastAt_ = now;
    taken_.push_back(reading);
    return *(newest_ = SweepVerdict::Taken);
  }
  const double step = std::remainder(reading.angle - *lastAngle_, 360.0);
  // Readings lost on the way widen the step without the shafts turning faster.
  const double slots = interval > 0 ? std::max(1.0, std::round((now - lastAt_) / interval)) : 1.0;
  lastAngle_ = reading.angle;
  lastAt_ = now;
  travel_ += step;
  if (direction_ == 0 && std::fabs(travel_) > AlignmentSweep::kJitterDegrees) direction_ = travel_ > 0 ? 1 : -1;
  const double along = direction_ * travel_;
  SweepVerdict verdict = SweepVerdict::Taken;
  if (std::fabs(step) / slots > AlignmentSweep::kMaxStepDegrees)
    verdict = SweepVerdict::TooFast;
  else if (direction_ == 0 || along <= furthest_)
    verdict = along < furthest_ - AlignmentSweep::kJitterDegrees ? SweepVerdict::TurnedBack : SweepVerdict::Still;
  if (along > furthest_) {
    furthest_ = along;
    furthestAngle_ = reading.angle;
  }
  if (verdict == SweepVerdict::Taken) taken_.push_back(reading);
  if (verdict == SweepVerdict::TooFast) ++left_.tooFast;
  if (verdict == SweepVerdict::TurnedBack) ++left_.turnedBack;
  return *(newest_ = verdict);
}

double SweepTrack::Arc() const {
  if (taken_.size() < 2) return 0;
  std::vector<double> angles;
  for (const UnitReading& r : taken_) angles.push_back(r.angle);
  return Spread(angles);
}

void AlignmentSweep::Add(double now, Side side, const UnitReading& reading, double interval) {
  if (Complete(reading, twoAxis_)) (side == Side::S ? s_ : m_).Add(now, reading, interval);
}

void AlignmentSweep::Clear() {
  s_ = {};
  m_ = {};
}

double AlignmentSweep::Arc() const { return std::min(s_.Arc(), m_.Arc()); }

std::vector<double> AlignmentSweep::AnglesS() const {
  std::vector<double> angles;
  for (const UnitReading& r : s_.Taken()) angles.push_back(r.angle);
  return angles;
}

std::optional<SweepVerdict> AlignmentSweep::Notice(double now) const {
  const auto refused = [now](const SweepTrack& t, SweepVerdict v) {
    return t.Newest() == v && now - t.NewestAt() <= kNoticeSeconds;
  };
  for (const SweepVerdict v : {SweepVerdict::TooFast, SweepVerdict::TurnedBack})
    if (refused(s_, v) || refused(m_, v)) return v;
  return std::nullopt;
}

std::optional<Result> AlignmentSweep::Solve(const Dimensions& d, Fixed fixed, const FootTargets& vertical,
                                            const FootTargets& horizontal) const {
  return alignment::Solve(s_.Taken(), m_.Taken(), twoAxis_, d, fixed, vertical, horizontal);
}

}  // namespace tx::alignment
