#include "lists/AlignmentTolerance.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tx::alignment {
namespace {

constexpr double kMmPerMil = 0.0254;
// mils per 10 inches is a ratio of 1e-4 per mil; mm per 100 mm is 1e-2 per unit.
constexpr double kPer100MmPerMilPer10In = 0.01;

constexpr ToleranceRow Inch(int rpm, double offA, double offE, double angA, double angE) {
  return {rpm, offA * kMmPerMil, offE * kMmPerMil, angA * kPer100MmPerMilPer10In, angE * kPer100MmPerMilPer10In, true};
}

// Metric rows in mm and mm/100 mm, inch rows in mils and mils/10", by speed.
constexpr std::array kRows = {
    Inch(600, 9.0, 5.0, 15.0, 10.0),           ToleranceRow{750, 0.19, 0.09, 0.13, 0.09},
    Inch(900, 6.0, 3.0, 10.0, 7.0),            Inch(1200, 4.0, 2.5, 8.0, 5.0),
    ToleranceRow{1500, 0.09, 0.06, 0.07, 0.05}, Inch(1800, 3.0, 2.0, 5.0, 3.0),
    ToleranceRow{3000, 0.06, 0.03, 0.04, 0.03}, Inch(3600, 1.5, 1.0, 3.0, 2.0),
    ToleranceRow{6000, 0.03, 0.02, 0.03, 0.02}, Inch(7200, 1.0, 0.5, 2.0, 1.0),
};

// Enough to tell any value a hair past a limit from the limit, as measured.
constexpr int kMostExtraDecimals = 3;

double RoundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// A value on a limit is within it, also after the limit went through a unit conversion.
constexpr double kOnTheLimit = 1e-9;

Grade Band(double value, double excellent, double acceptable) {
  const double v = std::fabs(value);
  if (!(v <= acceptable * (1 + kOnTheLimit))) return Grade::OutOfTolerance;
  return v <= excellent * (1 + kOnTheLimit) ? Grade::Excellent : Grade::Acceptable;
}

}  // namespace

std::optional<ToleranceRow> RowForSpeed(double rpm) {
  if (!std::isfinite(rpm) || rpm <= 0) return std::nullopt;
  const auto it = std::find_if(kRows.begin(), kRows.end(), [rpm](const ToleranceRow& r) { return r.rpm >= rpm; });
  return it == kRows.end() ? kRows.back() : *it;
}

std::optional<SpeedRange> SpeedRangeOf(int rowRpm) {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (kRows[i].rpm != rowRpm) continue;
    return SpeedRange{i == 0 ? 0 : kRows[i - 1].rpm, i + 1 == kRows.size() ? 0 : rowRpm};
  }
  return std::nullopt;
}

ShownGrade GradeAsShown(double value, int decimals, double excellent, double acceptable) {
  const Grade exact = Band(value, excellent, acceptable);
  int shown = decimals;
  while (shown < decimals + kMostExtraDecimals && Band(RoundTo(value, shown), excellent, acceptable) != exact) ++shown;
  return {shown, exact};
}

Grade GradeOfOffset(double offset, const ToleranceRow& row) {
  return Band(offset, row.offsetExcellent, row.offsetAcceptable);
}

Grade GradeOfAngle(double angle, const ToleranceRow& row) {
  // The angle arrives as a plain ratio, the row holds mm per 100 mm: 0.0006 becomes 0.06,
  // acceptable in the metric 1500 row.
  return Band(angle * 100.0, row.angleExcellent, row.angleAcceptable);
}

Grade GradeOf(double offset, double angle, const ToleranceRow& row) {
  // Yields the worse grade, which depends on Grade's enumerators being ordered from best to worst.
  return std::max(GradeOfOffset(offset, row), GradeOfAngle(angle, row));
}

const char* TextOf(Grade grade) {
  switch (grade) {
    case Grade::Excellent: return "excellent";
    case Grade::Acceptable: return "acceptable";
    case Grade::OutOfTolerance: return "out of tolerance";
  }
  return "";
}

}  // namespace tx::alignment
