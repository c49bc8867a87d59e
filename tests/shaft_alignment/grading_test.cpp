// The same machine graded in mm and in inch, at every row of the tolerance table and at the
// speeds where one row gives way to the next: the speed picks the row in both units, the
// grade is the same, and the figure shown never contradicts the limits shown beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lists/AlignmentTolerance.h"
#include "programs/shaft_alignment/AlignmentFile.h"

namespace tx {
namespace {

using alignment::Grade;

// The grade a reader gives the shown figure against the shown limits.
Grade ReadersGrade(const std::string& shown, const std::string& excellent, const std::string& acceptable) {
  const double v = std::fabs(std::stod(shown));
  return v <= std::stod(excellent) ? Grade::Excellent : v <= std::stod(acceptable) ? Grade::Acceptable : Grade::OutOfTolerance;
}

TEST(AlignmentGradingTest, TheSameMachineGradesAlikeInMmAndInchAtEveryRowAndBoundary) {
  for (const int rowRpm : {600, 750, 900, 1200, 1500, 1800, 3000, 3600, 6000, 7200}) {
    const auto range = alignment::SpeedRangeOf(rowRpm);
    ASSERT_TRUE(range);
    for (const double rpm : {static_cast<double>(range->above + 1), static_cast<double>(rowRpm)}) {
      const auto row = alignment::RowForSpeed(rpm);
      ASSERT_TRUE(row);
      EXPECT_EQ(row->rpm, rowRpm) << rpm << " rpm";
      // Offsets and angles around each limit, as fractions of it.
      for (const double f : {0.5, 0.98, 0.999, 1.0, 1.001, 1.02, 1.3}) {
        for (const bool acceptableLimit : {false, true}) {
          const double offset = f * (acceptableLimit ? row->offsetAcceptable : row->offsetExcellent);
          const double angle = -f * (acceptableLimit ? row->angleAcceptable : row->angleExcellent) / 100;
          SCOPED_TRACE(testing::Message() << rpm << " rpm, offset " << offset << " mm, angle " << angle);
          const auto mmOffset = AlignmentFile::GradedOffset(offset, false, *row);
          const auto inOffset = AlignmentFile::GradedOffset(offset, true, *row);
          const auto mmAngle = AlignmentFile::GradedAngle(angle, false, *row);
          const auto inAngle = AlignmentFile::GradedAngle(angle, true, *row);
          EXPECT_EQ(mmOffset.grade, inOffset.grade);
          EXPECT_EQ(mmAngle.grade, inAngle.grade);
          EXPECT_EQ(mmOffset.grade, alignment::GradeOfOffset(offset, *row));
          for (const bool inch : {false, true}) {
            const auto limits = AlignmentFile::Limits(*row, inch);
            const auto& o = inch ? inOffset : mmOffset;
            const auto& a = inch ? inAngle : mmAngle;
            EXPECT_EQ(ReadersGrade(o.text, limits[0], limits[2]), o.grade) << o.text << " beside " << limits[0] << " / " << limits[2];
            EXPECT_EQ(ReadersGrade(a.text, limits[1], limits[3]), a.grade) << a.text << " beside " << limits[1] << " / " << limits[3];
          }
        }
      }
    }
  }
}

// The cases of the field: a 1500 rpm machine at 0.40 mm/m grades by the 1500 row in both
// units, and 0.024 mm at 6000 rpm does not show as "+0.02" beside the 0.02 limit.
TEST(AlignmentGradingTest, TheSpeedNotTheUnitPicksTheRow) {
  const auto r1500 = *alignment::RowForSpeed(1500);
  EXPECT_EQ(AlignmentFile::GradedAngle(0.0004, false, r1500).grade, Grade::Excellent);
  EXPECT_EQ(AlignmentFile::GradedAngle(0.0004, true, r1500).grade, Grade::Excellent);
  EXPECT_EQ(AlignmentFile::Limits(r1500, true), (std::vector<std::string>{"2.362", "5.0", "3.543", "7.0"}));
  EXPECT_EQ(AlignmentFile::Limits(r1500, false), (std::vector<std::string>{"0.06", "0.050", "0.09", "0.070"}));
  const auto r6000 = *alignment::RowForSpeed(6000);
  const auto shown = AlignmentFile::GradedOffset(0.024, false, r6000);
  EXPECT_EQ(shown.text, "+0.024");
  EXPECT_EQ(shown.grade, Grade::Acceptable);
}

}  // namespace
}  // namespace tx
