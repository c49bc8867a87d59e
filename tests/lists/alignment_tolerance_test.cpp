// The speeds each row of the alignment tolerance table holds for, in both sets of rows, as
// the report names them beside the row used.
#include <gtest/gtest.h>

#include "lists/AlignmentTolerance.h"

namespace tx::alignment {
namespace {

TEST(AlignmentToleranceTest, EachRowHoldsFromAboveTheSlowerRowUpToItsOwnSpeed) {
  const struct {
    int rpm;
    bool inch;
    int above, upTo;
  } rows[] = {{750, false, 0, 750},  {1500, false, 750, 1500}, {6000, false, 3000, 0},
              {600, true, 0, 600},   {1800, true, 1200, 1800}, {7200, true, 3600, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.rpm << (r.inch ? " inch" : " mm"));
    const auto range = SpeedRangeOf(r.rpm, r.inch);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->above, r.above);
    EXPECT_EQ(range->upTo, r.upTo);
    // Every speed of the range picks the row.
    EXPECT_EQ(RowForSpeed(r.above + 1, r.inch)->rpm, r.rpm);
    if (r.upTo) EXPECT_NE(RowForSpeed(r.upTo + 1, r.inch)->rpm, r.rpm);
    else EXPECT_EQ(RowForSpeed(1e6, r.inch)->rpm, r.rpm);
  }
  // A speed of the other set, or none of the table, is no row.
  EXPECT_FALSE(SpeedRangeOf(1800, false));
  EXPECT_FALSE(SpeedRangeOf(1500, true));
  EXPECT_FALSE(SpeedRangeOf(0, false));
}

}  // namespace
}  // namespace tx::alignment
