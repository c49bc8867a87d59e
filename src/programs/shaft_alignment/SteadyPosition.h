#pragma once
// Decides when the shafts stand still enough to take a position: both units' angles R
// have kept within kSteadyDegrees over the last kWindowSeconds, with enough complete readings
// there. A reading missing on a flaky link (a lost or damaged reply) is a missing sample, not
// motion.
// The position taken is the mean of that window (angles averaged across ±180°). Main
// thread only; times are the engine's seconds.
#include <deque>
#include <optional>

#include "programs/shaft_alignment/AlignmentCalculation.h"

namespace tx::alignment {

class SteadyPosition {
 public:
  static constexpr double kWindowSeconds = 1.0;
  static constexpr double kSteadyDegrees = 0.5;
  static constexpr std::size_t kLeastSamples = 3;

  explicit SteadyPosition(bool twoAxis) : twoAxis_(twoAxis) {}

  void Add(double now, const Position& reading);
  void Clear() { window_.clear(); }
  // The mean of the window while it is steady; no value while the shafts turn or too few
  // readings are there.
  [[nodiscard]] std::optional<Position> Steady() const;
  // Each unit's newest complete reading in the window (all NaN for a unit without one), for
  // showing where the units stand.
  [[nodiscard]] std::optional<Position> Latest() const;

 private:
  struct Sample {
    double at;
    Position position;
  };
  std::deque<Sample> window_;
  bool twoAxis_;
};

}  // namespace tx::alignment
