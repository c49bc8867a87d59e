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

// Mean of one unit's (complete) readings, or no value when its angles move more than allowed.
std::optional<UnitReading> Mean(const std::deque<UnitReading>& readings, bool twoAxis) {
  const double first = readings.front().angle;
  double low = first, high = first;
  UnitReading sum{0, 0, 0};
  for (const UnitReading& r : readings) {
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
  // One unit's complete readings; they must reach back the window's whole length: a first
  // reading just now is not yet steady.
  const auto meanOf = [this](UnitReading Position::*unit) -> std::optional<UnitReading> {
    std::deque<UnitReading> complete;
    double first = 0, last = 0;
    for (const Sample& sample : window_) {
      if (!Complete(sample.position.*unit, twoAxis_)) continue;
      if (complete.empty()) first = sample.at;
      last = sample.at;
      complete.push_back(sample.position.*unit);
    }
    if (complete.size() < kLeastSamples || last - first < kWindowSeconds * 0.8) return std::nullopt;
    return Mean(complete, twoAxis_);
  };
  const auto meanS = meanOf(&Position::s);
  const auto meanM = meanOf(&Position::m);
  if (!meanS || !meanM) return std::nullopt;
  return Position{*meanS, *meanM};
}

std::optional<Position> SteadyPosition::Latest() const {
  if (window_.empty()) return std::nullopt;
  const auto newest = [this](UnitReading Position::*unit) {
    for (auto it = window_.rbegin(); it != window_.rend(); ++it)
      if (Complete(it->position.*unit, twoAxis_)) return it->position.*unit;
    return UnitReading{std::nan(""), std::nan(""), std::nan("")};
  };
  return Position{newest(&Position::s), newest(&Position::m)};
}

}  // namespace tx::alignment
