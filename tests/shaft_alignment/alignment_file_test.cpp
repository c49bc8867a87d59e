// The alignment result file, byte for byte: the set-up, the as-found block and the as-left
// (or repeat) block after it, in mm and in mils, with a missing speed leaving its fields empty.
#include <gtest/gtest.h>

#include <cmath>

#include "programs/shaft_alignment/AlignmentFile.h"

namespace tx {
namespace {

alignment::Result Found() {
  alignment::Result r;
  r.vertical = {0.12, 0.0003, 0.2025, 0.2775, -0.2025, -0.2775};
  r.horizontal = {-0.07, -0.0005, -0.2075, -0.3325, 0.2075, 0.3325};
  r.residual = 0.0012;
  r.spread = 180;
  return r;
}

AlignmentFileContent Content() {
  AlignmentFileContent c;
  c.fileName = "Pump 7.txt";
  c.stamp = {{2024, 3, 5, 9, 0}, "Trammelux", "0.1.0", "yyyy-MM-dd", "HH:mm"};
  c.dimensions = {250, 125, 150, 250};
  c.rpm = 1500;
  c.couplingDiameter = 100;
  c.row = alignment::RowForSpeed(1500, false);
  c.asFound = Found();
  return c;
}

TEST(AlignmentFileTest, SetUpAndAsFoundInMillimetres) {
  EXPECT_EQ(AlignmentFile::Text(Content()),
            "Asset ID:\t\n"
            "Coupling ID:\t\n"
            "Filename:\tPump 7\t\n"
            "Date:\t2024-03-05 09:00\t\n"
            "App name:\t\n"
            "Version:\t0.1.0\t\n"
            "Application:\tTrammelux\t\n"
            "Measurement type:\tShaft alignment\t\n"
            "\n"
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
            "\n"
            "As found:\t\n"
            "Arc:\t180\t\n"
            "Residual µm:\t1.2\t\n"
            "Vertical offset:\t+0.12\t\n"
            "Vertical angle:\t+0.030\t\n"
            "Vertical gap:\t+0.03\t\n"
            "Vertical grade:\tout of tolerance\t\n"
            "Vertical feet front, rear:\t+0.20\t+0.28\t\n"
            "Vertical corrections front, rear:\t-0.20\t-0.28\t\n"
            "Horizontal offset:\t-0.07\t\n"
            "Horizontal angle:\t-0.050\t\n"
            "Horizontal gap:\t-0.05\t\n"
            "Horizontal grade:\tacceptable\t\n"
            "Horizontal feet front, rear:\t-0.21\t-0.33\t\n"
            "Horizontal corrections front, rear:\t+0.21\t+0.33\t\n");
}

TEST(AlignmentFileTest, RepeatInMilsWithoutASpeed) {
  AlignmentFileContent c = Content();
  c.inch = true;
  c.twoAxis = true;
  c.fixed = alignment::Fixed::M;
  c.rpm = std::nan("");
  c.row.reset();
  c.asLeft = Found();
  c.asLeftIsRepeat = true;
  const std::string text = AlignmentFile::Text(c);
  for (const char* line : {"Sensors:\tTD two-axis\t\n", "Unit:\tinch\t\n", "Angle per:\t10 in\t\n", "Speed:\t\t\n",
                           "Tolerance row:\t\n", "Fixed machine:\tM\t\n", "S2M:\t9.84\t\n",
                           "\nRepeat:\t\nArc:\t180\t\n", "Vertical offset:\t+4.7\t\n", "Vertical angle:\t+3.0\t\n",
                           "Vertical grade:\t\t\n", "Horizontal corrections front, rear:\t+8.2\t+13.1\t\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("As left:"), std::string::npos);
}

}  // namespace
}  // namespace tx
