// The simulator's machine measured through the alignment arithmetic: the corrections it
// computes, applied as shims and moves at the feet, leave no offset and no angle, and a
// second measurement then reads zero.
#include <gtest/gtest.h>

#include <vector>

#include "programs/shaft_alignment/AlignmentCalculation.h"
#include "sim/devices/MachineModel.h"

namespace tx::alignment {
namespace {

// What the units on the machine's coupling read at the angles, with their own constants.
std::vector<Position> Measure(const sim::MachineModel& machine, const std::vector<double>& angles, bool twoAxis) {
  std::vector<Position> positions;
  for (double a : angles) {
    const auto s = machine.BeamOn(0, a);
    const auto m = machine.BeamOn(1, a);
    positions.push_back({{a, 0.35 + s.y, twoAxis ? -0.08 + s.x : 0}, {a, -0.21 + m.y, twoAxis ? 0.045 + m.x : 0}});
  }
  return positions;
}

TEST(AlignmentRoundTripTest, AppliedCorrectionsAlignTheSimulatedMachine) {
  struct Row {
    double vOffset, vAngle, hOffset, hAngle;  // mm and mm/m
    std::vector<double> angles;
    bool twoAxis;
  };
  const std::vector<Row> rows = {
      {0.10, 0.4, -0.05, 0.2, {-90, 0, 90}, false},
      {-0.32, -1.5, 0.41, 0.9, {300, 0, 60}, false},
      {0.8, 2.0, -0.6, -2.5, {10, 100, 190, 280}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.vOffset << " " << r.hOffset << (r.twoAxis ? " two-axis" : " one-axis"));
    sim::MachineModel machine;
    machine.verticalOffset = r.vOffset;
    machine.verticalAngle = r.vAngle;
    machine.horizontalOffset = r.hOffset;
    machine.horizontalAngle = r.hAngle;
    const Dimensions d{machine.unitDistance, machine.couplingToUnit, machine.unitToFoot, machine.footDistance};
    const auto found = Solve(Measure(machine, r.angles, r.twoAxis), r.twoAxis, d, Fixed::S);
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->vertical.offset, r.vOffset, 1e-9);
    EXPECT_NEAR(found->horizontal.angle * 1000, r.hAngle, 1e-9);
    // Vertical first, then horizontal, as the technician corrects.
    machine.ShimFeet(false, found->vertical.frontCorrection);
    machine.ShimFeet(true, found->vertical.rearCorrection);
    machine.MoveFeet(false, found->horizontal.frontCorrection);
    machine.MoveFeet(true, found->horizontal.rearCorrection);
    EXPECT_NEAR(machine.verticalOffset, 0, 1e-9);
    EXPECT_NEAR(machine.verticalAngle, 0, 1e-9);
    EXPECT_NEAR(machine.horizontalOffset, 0, 1e-9);
    EXPECT_NEAR(machine.horizontalAngle, 0, 1e-9);
    const auto left = Solve(Measure(machine, r.angles, r.twoAxis), r.twoAxis, d, Fixed::S);
    ASSERT_TRUE(left);
    EXPECT_NEAR(left->vertical.offset, 0, 1e-9);
    EXPECT_NEAR(left->horizontal.offset, 0, 1e-9);
    EXPECT_NEAR(left->vertical.frontCorrection, 0, 1e-9);
    EXPECT_NEAR(left->horizontal.rearCorrection, 0, 1e-9);
  }
}

}  // namespace
}  // namespace tx::alignment
