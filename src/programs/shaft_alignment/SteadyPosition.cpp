#include "programs/shaft_alignment/SteadyPosition.h"

#include <algorithm>
#include <cmath>

namespace tx::alignment {
namespace {

// The angle closest to `near`, as a turn more or less.
double Unwrapped(double angle, double near) { return near + std::remainder(angle - near, 360.0); }

bool Complete(const UnitReading& r, bool twoAxis) {
  return std::isfinite(r.angle) && std::isfinite(r.y) && (!twoAxis || std::isfinite(r.x));
}

// Mean of one unit's readings, or no value when its angles move more than allowed.
std::optional<UnitReading> Mean(const std::deque<UnitReading>& readings, bool twoAxis) {
  const double first = readings.front().angle;
  double low = first, high = first;
  UnitReading sum{0, 0, 0};
  for (const UnitReading& r : readings) {
    if (!Complete(r, twoAxis)) return std::nullopt;
    const double a = Unwrapped(r.angle, first);
    low = std::min(low, a);
    high = std::max(high, a);
    sum.angle += a;
    sum.y += r.y;
    sum.x += twoAxis ? r.x : 0;
  }
  if (high - low > SteadyPosition::kSteadyDegrees) return std::nullopt;
  const auto n = static_cast<double>(readings.size());
  return UnitReading{std::remainder(sum.angle / n, 360.0), sum.y / n, twoAxis ? sum.x / n : std::nan("")};
}

}  // namespace

void SteadyPosition::Add(double now, const Position& reading) {
  window_.push_back({now, reading});
  while (!window_.empty() && window_.front().at < now - kWindowSeconds) window_.pop_front();
}

std::optional<Position> SteadyPosition::Steady() const {
  if (window_.size() < kLeastSamples) return std::nullopt;
  // The window must reach back its whole length: a first reading just now is not yet steady.
  if (window_.back().at - window_.front().at < kWindowSeconds * 0.8) return std::nullopt;
  std::deque<UnitReading> s, m;
  for (const Sample& sample : window_) {
    s.push_back(sample.position.s);
    m.push_back(sample.position.m);
  }
  const auto meanS = Mean(s, twoAxis_);
  const auto meanM = Mean(m, twoAxis_);
  if (!meanS || !meanM) return std::nullopt;
  return Position{*meanS, *meanM};
}

std::optional<Position> SteadyPosition::Latest() const {
  if (window_.empty()) return std::nullopt;
  return window_.back().position;
}

}  // namespace tx::alignment
