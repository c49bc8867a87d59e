#pragma once
// The published tolerances for short flexible couplings by speed, as two bands
// ("excellent", "acceptable") for the offset at the coupling and for the angle. Metric rows
// are for 50 Hz machines and inch rows for 60 Hz ones: one table ordered by speed, so the
// machine's speed picks its row whatever unit the screens show (they show its limits
// converted). Between rows the next higher speed (the stricter row) holds; above the
// fastest row, the fastest row.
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
  bool inchFigures = false;  // published in mils (a 60 Hz row), else in mm
};

// No row for a speed that is not a positive number.
[[nodiscard]] std::optional<ToleranceRow> RowForSpeed(double rpm);

// The speeds a row of the table holds for: above the next slower row's speed (0 for the
// slowest row) up to its own; the fastest row holds for every speed above the one before
// it (upTo 0). Nothing for a speed that is not a row of the set.
struct SpeedRange {
  int above = 0;
  int upTo = 0;
};
[[nodiscard]] std::optional<SpeedRange> SpeedRangeOf(int rowRpm);

enum class Grade { Excellent, Acceptable, OutOfTolerance };

// The worse of the offset's and the angle's grade; `angle` in mm per mm.
[[nodiscard]] Grade GradeOf(double offset, double angle, const ToleranceRow& row);
[[nodiscard]] Grade GradeOfOffset(double offset, const ToleranceRow& row);
[[nodiscard]] Grade GradeOfAngle(double angle, const ToleranceRow& row);
// A value's grade and the decimals to show it with, so that the screen never contradicts
// the grade: `decimals`, or more near a limit where the rounding would cross it (mostly
// one more). The grade is the value's own, the same in every unit; value and limits in the
// unit shown.
struct ShownGrade {
  int decimals = 0;
  Grade grade = Grade::OutOfTolerance;
};
[[nodiscard]] ShownGrade GradeAsShown(double value, int decimals, double excellent, double acceptable);

// "excellent", "acceptable", "out of tolerance".
[[nodiscard]] const char* TextOf(Grade grade);
// The grades' own colours (0xRRGGBB), on the screens and in the report.
constexpr std::uint32_t kExcellentRgb = 0x2E9D57, kAcceptableRgb = 0xD08A0E, kOutRgb = 0xC8372D;
[[nodiscard]] constexpr std::uint32_t RgbOf(Grade grade) {
  return grade == Grade::Excellent ? kExcellentRgb : grade == Grade::Acceptable ? kAcceptableRgb : kOutRgb;
}

}  // namespace tx::alignment
