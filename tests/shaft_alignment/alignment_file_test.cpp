// The alignment result file, byte for byte: the set-up, the as-found block and the as-left
// (or repeat) block after it, in mm and in mils, with a missing speed leaving its fields empty.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "programs/shaft_alignment/AlignmentFile.h"

namespace tx {
namespace {

// Front and rear in mm, each with a third decimal that the mm text rounds away: -0.031 prints as
// -0.03, while in mils it gives -1.2.
constexpr alignment::FootTargets kVerticalTargets{-0.031, -0.052};
constexpr alignment::FootTargets kHorizontalTargets{0.012, 0.021};

// Corrections to the targets above: -(feet - target).
alignment::Result Found() {
  // The values are written out by hand, not solved, but they agree with the dimensions in
  // Content(): the front feet lie 125 + 150 = 275 mm from the coupling, so 0.12 + 0.0003 * 275 =
  // 0.2025, and the rear feet at 525 mm give 0.2775.
  alignment::Result r;
  // Order: offset, angle in mm per mm, front and rear feet, front and rear corrections. The front
  // correction is -(0.2025 + 0.031) = -0.2335, so changing a target means changing these too.
  r.vertical = {0.12, 0.0003, 0.2025, 0.2775, -0.2335, -0.3295};
  r.horizontal = {-0.07, -0.0005, -0.2075, -0.3325, 0.2195, 0.3535};
  // In mm; the file gives it in µm, as 1.2, even when the unit is inch.
  r.residual = 0.0012;
  r.spread = 270;
  // The difference of -0.0041 mm rounds to zero and must appear as 0.00, without a minus sign.
  r.check = alignment::ReadingsCheck{alignment::CheckKind::FourReadings, -0.0041, 0.24,
                                     alignment::CheckVerdict::Passed};
  return r;
}

// The shared opening of a text file, as every list writes it.
const std::string kOpening =
    "Asset ID:\t\n"
    "Coupling ID:\t\n"
    "Filename:\tPump 7\t\n"
    "Date:\t2024-03-05 09:00\t\n"
    "App name:\t\n"
    "Version:\t0.1.0\t\n"
    "Application:\tTrammelux\t\n"
    "Measurement type:\tShaft alignment\t\n"
    "\n";

AlignmentFileContent Content() {
  AlignmentFileContent c;
  c.fileName = "Pump 7.txt";
  c.stamp = {{2024, 3, 5, 9, 0}, "Trammelux", "0.1.0", "yyyy-MM-dd", "HH:mm"};
  c.dimensions = {250, 125, 150, 250};
  c.rpm = 1500;
  c.couplingDiameter = 100;
  c.verticalTargets = kVerticalTargets;
  c.horizontalTargets = kHorizontalTargets;
  c.row = alignment::RowForSpeed(1500);
  c.asFound = Found();
  return c;
}

// The grades follow from the 1500 row: a vertical offset of 0.12 exceeds 0.09, while a horizontal
// 0.07 lies between 0.06 and 0.09. The gap is the angle across the coupling diameter, 0.0003 * 100
// = 0.03 mm.
TEST(AlignmentFileTest, SetUpAndAsFoundInMillimetres) {
  EXPECT_EQ(AlignmentFile::Text(Content()),
            kOpening +
            "Sensors:\tTD one-axis\t\n"
            "Unit:\tmm\t\n"
            "Angle per:\t100 mm\t\n"
            "Speed:\t1500\t\n"
            "Tolerance row:\t1500\t0.06\t0.050\t0.09\t0.070\t\n"
            "Fixed machine:\tS\t\n"
            "S2M:\t250.0\t\n"
            "C2M:\t125.0\t\n"
            "M2F:\t150.0\t\n"
            "F2F:\t250.0\t\n"
            "Coupling diameter:\t100.0\t\n"
            "Vertical targets front, rear:\t-0.03\t-0.05\t\n"
            "Horizontal targets front, rear:\t+0.01\t+0.02\t\n"
            "\n"
            "As found:\t\n"
            "Arc:\t270\t\n"
            "Residual µm:\t1.2\t\n"
            "Vertical offset:\t+0.12\t\n"
            "Vertical angle:\t+0.030\t\n"
            "Vertical gap:\t+0.03\t\n"
            "Vertical grade:\tout of tolerance\t\n"
            "Vertical feet front, rear:\t+0.20\t+0.28\t\n"
            "Vertical corrections front, rear:\t-0.23\t-0.33\t\n"
            "Horizontal offset:\t-0.07\t\n"
            "Horizontal angle:\t-0.050\t\n"
            "Horizontal gap:\t-0.05\t\n"
            "Horizontal grade:\tacceptable\t\n"
            "Horizontal feet front, rear:\t-0.21\t-0.33\t\n"
            "Horizontal corrections front, rear:\t+0.22\t+0.35\t\n"
            "Readings check:\t12+6 = 3+9\tpassed\t0.00\t\n");
}

TEST(AlignmentFileTest, RepeatInMilsWithoutASpeed) {
  AlignmentFileContent c = Content();
  c.inch = true;
  c.twoAxis = true;
  c.fixed = alignment::Fixed::M;
  c.rpm = std::nan("");
  // Without a row the tolerance line and both grades stay empty, but their labels remain.
  c.row.reset();
  // The copy must come before the next line, which writes through the optional.
  c.asLeft = Found();
  c.asLeft->check = alignment::ReadingsCheck{alignment::CheckKind::Residual, 0.06, 0.24, alignment::CheckVerdict::Failed};
  c.asLeftIsRepeat = true;
  c.asFound.check.reset();
  // Both results share these lines because the second is a copy. Offsets divide by 0.0254 (0.12 mm
  // is 4.7 mils); angles are per 10 inches, so 0.0003 becomes 3.0 mils.
  const std::string block =
      "Vertical offset:\t+4.7\t\n"
      "Vertical angle:\t+3.0\t\n"
      "Vertical gap:\t+1.2\t\n"
      "Vertical grade:\t\t\n"
      "Vertical feet front, rear:\t+8.0\t+10.9\t\n"
      "Vertical corrections front, rear:\t-9.2\t-13.0\t\n"
      "Horizontal offset:\t-2.8\t\n"
      "Horizontal angle:\t-5.0\t\n"
      "Horizontal gap:\t-2.0\t\n"
      "Horizontal grade:\t\t\n"
      "Horizontal feet front, rear:\t-8.2\t-13.1\t\n"
      "Horizontal corrections front, rear:\t+8.6\t+13.9\t\n";
  // A residual check prints its verdict but leaves the difference field empty; a result with no
  // check keeps just the label.
  EXPECT_EQ(AlignmentFile::Text(c),
            kOpening +
            "Sensors:\tTD two-axis\t\n"
            "Unit:\tinch\t\n"
            "Angle per:\t10 in\t\n"
            "Speed:\t\t\n"
            "Tolerance row:\t\n"
            "Fixed machine:\tM\t\n"
            "S2M:\t9.84\t\n"
            "C2M:\t4.92\t\n"
            "M2F:\t5.91\t\n"
            "F2F:\t9.84\t\n"
            "Coupling diameter:\t3.94\t\n"
            "Vertical targets front, rear:\t-1.2\t-2.0\t\n"
            "Horizontal targets front, rear:\t+0.5\t+0.8\t\n"
            "\n"
            "As found:\t\n"
            "Arc:\t270\t\n"
            "Residual µm:\t1.2\t\n" +
                block +
                "Readings check:\t\n"
                "\n"
                "Repeat:\t\n"
                "Arc:\t270\t\n"
                "Residual µm:\t1.2\t\n" +
                block + "Readings check:\tresidual\tfailed\t\t\n");
}

}  // namespace
}  // namespace tx
