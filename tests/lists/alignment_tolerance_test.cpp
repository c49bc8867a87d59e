// The alignment tolerance table: one row per speed, metric and inch rows in one order, the
// speeds each row holds for as the report names them, and grading a value as it is shown.
#include <gtest/gtest.h>

#include "lists/AlignmentTolerance.h"

namespace tx::alignment {
namespace {

TEST(AlignmentToleranceTest, EachRowHoldsFromAboveTheSlowerRowUpToItsOwnSpeed) {
  const struct {
    int rpm;
    bool inchFigures;
    int above, upTo;
  } rows[] = {{600, true, 0, 600},       {750, false, 600, 750},   {900, true, 750, 900},   {1200, true, 900, 1200},
              {1500, false, 1200, 1500}, {1800, true, 1500, 1800}, {3000, false, 1800, 3000}, {3600, true, 3000, 3600},
              {6000, false, 3600, 6000}, {7200, true, 6000, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.rpm);
    const auto range = SpeedRangeOf(r.rpm);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->above, r.above);
    EXPECT_EQ(range->upTo, r.upTo);
    // Every speed of the range picks the row, whatever unit is shown.
    EXPECT_EQ(RowForSpeed(r.above + 1)->rpm, r.rpm);
    EXPECT_EQ(RowForSpeed(r.upTo ? r.upTo : 1e6)->rpm, r.rpm);
    EXPECT_EQ(RowForSpeed(r.rpm)->inchFigures, r.inchFigures);
    if (r.upTo) EXPECT_NE(RowForSpeed(r.upTo + 1)->rpm, r.rpm);
  }
  EXPECT_FALSE(SpeedRangeOf(1000));
  EXPECT_FALSE(SpeedRangeOf(0));
}

// Excellent up to 0.02, acceptable up to 0.03, shown with two decimals.
TEST(AlignmentToleranceTest, AValueNearALimitIsShownWithTheDigitsThatAgreeWithItsGrade) {
  const struct {
    double value;
    int decimals;
    Grade grade;
  } cases[] = {
      {0.010, 2, Grade::Excellent},      {0.020, 2, Grade::Excellent},  {-0.020, 2, Grade::Excellent},
      {0.024, 3, Grade::Acceptable},     // "0.02" would read as within the excellent limit
      {0.016, 2, Grade::Excellent},      {0.0204, 4, Grade::Acceptable},  // "0.020" would read as on the limit
      {0.026, 2, Grade::Acceptable},     // "0.03" is within the acceptable limit, as 0.026 is
      {0.034, 3, Grade::OutOfTolerance}, {0.036, 2, Grade::OutOfTolerance}, {0.25, 2, Grade::OutOfTolerance},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const ShownGrade shown = GradeAsShown(c.value, 2, 0.02, 0.03);
    EXPECT_EQ(shown.decimals, c.decimals);
    EXPECT_EQ(shown.grade, c.grade);
  }
}

}  // namespace
}  // namespace tx::alignment
