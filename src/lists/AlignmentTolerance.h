#pragma once
// The published tolerances for short flexible couplings by speed, as two bands
// ("excellent", "acceptable") for the offset at the coupling and for the angle. Metric rows
// are for 50 Hz machines and inch rows for 60 Hz ones; they are different rows, not
// conversions, so the unit of the settings picks the set. Between rows the next higher
// speed (the stricter row) holds; above the fastest row, the fastest row.
#include <cstdint>
#include <optional>
#include <string>

namespace tx::alignment {

struct ToleranceRow {
  int rpm = 0;
  // All in millimetres and mm per 100 mm, whatever the row's own unit.
  double offsetAcceptable = 0;
  double offsetExcellent = 0;
  double angleAcceptable = 0;  // gap difference per 100 mm of coupling diameter
  double angleExcellent = 0;
};

// No row for a speed that is not a positive number.
[[nodiscard]] std::optional<ToleranceRow> RowForSpeed(double rpm, bool inchRows);

// The speeds a row of the table holds for: above the next slower row's speed (0 for the
// slowest row) up to its own; the fastest row holds for every speed above the one before
// it (upTo 0). Nothing for a speed that is not a row of the set.
struct SpeedRange {
  int above = 0;
  int upTo = 0;
};
[[nodiscard]] std::optional<SpeedRange> SpeedRangeOf(int rowRpm, bool inchRows);

enum class Grade { Excellent, Acceptable, OutOfTolerance };

// The worse of the offset's and the angle's grade; `angle` in mm per mm.
[[nodiscard]] Grade GradeOf(double offset, double angle, const ToleranceRow& row);
[[nodiscard]] Grade GradeOfOffset(double offset, const ToleranceRow& row);
[[nodiscard]] Grade GradeOfAngle(double angle, const ToleranceRow& row);
// "excellent", "acceptable", "out of tolerance".
[[nodiscard]] const char* TextOf(Grade grade);
// The grades' own colours (0xRRGGBB), on the screens and in the report.
constexpr std::uint32_t kExcellentRgb = 0x2E9D57, kAcceptableRgb = 0xD08A0E, kOutRgb = 0xC8372D;
[[nodiscard]] constexpr std::uint32_t RgbOf(Grade grade) {
  return grade == Grade::Excellent ? kExcellentRgb : grade == Grade::Acceptable ? kAcceptableRgb : kOutRgb;
}

}  // namespace tx::alignment
