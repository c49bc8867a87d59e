#pragma once
// Measuring while the shafts turn: each unit's readings are taken as they come, with their
// own angles, and kept for the fit only while the shafts turn slowly and in one direction.
// A reading after too large a step of the angle is left out (the angle and the spot of a
// reading no longer belong together), and so is every reading from where the shafts turn
// back until they pass the furthest angle reached again (the coupling's backlash). Free of
// any scene; times are the engine's seconds.
#include <optional>
#include <vector>

#include "programs/shaft_alignment/AlignmentCalculation.h"

namespace tx::alignment {

// What became of a unit's newest reading.
enum class SweepVerdict {
  Taken,      // on new ground, kept for the fit
  Still,      // no further than the furthest reading, within the angles' jitter: adds nothing
  TooFast,    // the angle stepped further than kMaxStepDegrees since the reading before
  TurnedBack  // behind the furthest angle reached: the coupling's play is not taken up
};

// One unit's readings along the sweep.
class SweepTrack {
 public:
  // Counts of the readings left out, by cause.
  struct LeftOut {
    int tooFast = 0;
    int turnedBack = 0;
  };

  // Adds a new reading at `now`; `interval` is the time the unit normally takes between two
  // readings, so that a reading lost on the way is not taken for a fast turn.
  SweepVerdict Add(double now, const UnitReading& reading, double interval);
  [[nodiscard]] const std::vector<UnitReading>& Taken() const { return taken_; }
  [[nodiscard]] LeftOut Left() const { return left_; }
  // The newest reading's verdict and when it came; none before the first reading.
  [[nodiscard]] std::optional<SweepVerdict> Newest() const { return newest_; }
  [[nodiscard]] double NewestAt() const { return newestAt_; }
  // The arc the kept readings cover (degrees, 0 to 360; 0 with fewer than two).
  [[nodiscard]] double Arc() const;
  // Where the shafts must turn past again to count (degrees), while they are turned back.
  [[nodiscard]] double FurthestAngle() const { return furthestAngle_; }

 private:
  std::vector<UnitReading> taken_;
  LeftOut left_;
  std::optional<SweepVerdict> newest_;
  double newestAt_ = 0;
  std::optional<double> lastAngle_;
  double lastAt_ = 0;
  double travel_ = 0;    // degrees turned since the first reading, signed
  double furthest_ = 0;  // the most travel in the sweep's direction so far
  double furthestAngle_ = 0;
  int direction_ = 0;    // +1 clockwise, −1 anticlockwise, 0 not known yet
};

class AlignmentSweep {
 public:
  // The largest step of the angle between two readings of a unit that still holds the angle
  // of a reading within a degree of where its spot was read (docs/alignment.md).
  static constexpr double kMaxStepDegrees = 2.0;
  // Steps back smaller than this are the angles' jitter, not turning back.
  static constexpr double kJitterDegrees = 0.5;
  // How long a refused reading keeps its notice on the screen without newer readings.
  static constexpr double kNoticeSeconds = 2.0;

  explicit AlignmentSweep(bool twoAxis) : twoAxis_(twoAxis) {}

  enum class Side { S, M };
  // A unit's new reading: its spot and the angle from the same reply. Incomplete ones
  // (a unit silent or its beam off the detector) add nothing.
  void Add(double now, Side side, const UnitReading& reading, double interval);
  void Clear();

  [[nodiscard]] const SweepTrack& S() const { return s_; }
  [[nodiscard]] const SweepTrack& M() const { return m_; }
  // The narrower of the two units' arcs, degrees.
  [[nodiscard]] double Arc() const;
  // The kept angles of the S unit, for the dial.
  [[nodiscard]] std::vector<double> AnglesS() const;
  // The refusal to show at `now`: a unit's newest reading refused within kNoticeSeconds,
  // too fast before turned back. None while readings are kept.
  [[nodiscard]] std::optional<SweepVerdict> Notice(double now) const;
  // The result from all kept readings; none for fewer than the fit needs or too narrow an arc.
  [[nodiscard]] std::optional<Result> Solve(const Dimensions& d, Fixed fixed, const FootTargets& vertical,
                                            const FootTargets& horizontal) const;

 private:
  bool twoAxis_;
  SweepTrack s_, m_;
};

}  // namespace tx::alignment
