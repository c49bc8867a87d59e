// The shaft-alignment program end to end through the real main scene, on a simulated
// machine with a known misalignment and TD units with their own constants: set-up, three
// positions, the result and the corrections against the machine's own figures, the live
// move following the feet, the corrections applied and the machine measured again as
// left, and the saved result file. One-axis and two-axis units.
#include "shaft_alignment/alignment_fixture.h"

namespace tx::testing {
namespace {

class AlignmentRunTest : public AlignmentTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(AlignmentRunTest, MeasuresCorrectsAndMeasuresAgain) {
  const Kind& k = GetParam();
  Open(k);

  // Measuring needs the distances first: the shared panel opens.
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Footer/Message"), "Enter the machine dimensions first.");
  ASSERT_TRUE(Visible(kDimensions));
  EnterSetUp();
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Rows/Speed/Value"), "1500 rpm");
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Rows/Dimensions/Value"), "S2M 250.0   C2M 125.0   M2F 150.0   F2F 250.0");
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);

  // Turning: no position is taken until the shafts rest.
  machine->TurnShaft(30, Now());
  ui.Wait(1.5);
  EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Steady"), "Turning… wait until the shafts stand still");
  EXPECT_FALSE(ui.Press(std::string(kMeasure) + "/Footer/TakeButton"));
  EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Positions"), "0 positions  (at least 3)");
  machine->TurnShaft(0, Now());
  MeasureThree();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "As found");
  ExpectResultOfMachine();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Content/Vertical/Grade"), "out of tolerance");
  const double frontV = Number(std::string(kResult) + "/Content/Vertical/Front");
  const double rearV = Number(std::string(kResult) + "/Content/Vertical/Rear");
  const double frontH = Number(std::string(kResult) + "/Content/Horizontal/Front");
  const double rearH = Number(std::string(kResult) + "/Content/Horizontal/Rear");

  // Live move, horizontal first at 3 o'clock: the values run to zero as the feet are moved.
  Press(std::string(kResult) + "/Footer/MoveButton");
  ui.Wait(1);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Front/Value"), frontH, kShown);
  machine->MoveFeet(false, frontH);
  machine->MoveFeet(true, rearH);
  ui.Wait(1);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Front/Value"), 0, kShown);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Rear/Value"), 0, kShown);
  // Then vertical at 12 o'clock.
  Press(std::string(kMove) + "/Footer/PlaneButton");
  machine->SetShaftAngle(0, Now());
  ui.Wait(1);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Rear/Value"), rearV, kShown);
  machine->ShimFeet(false, frontV);
  machine->ShimFeet(true, rearV);
  ui.Wait(1);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Front/Value"), 0, kShown);
  EXPECT_NEAR(machine->verticalOffset, 0, kShown);
  EXPECT_NEAR(machine->horizontalAngle, 0, 0.1);
  Press(std::string(kMove) + "/Footer/DoneButton");
  ui.Wait(1);

  MeasureThree();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "As left");
  ExpectResultOfMachine();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Content/Vertical/Grade"), "excellent");
  EXPECT_EQ(TextAt(std::string(kResult) + "/Content/Horizontal/Grade"), "excellent");

  Press(std::string(kResult) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Pump 7"));
  ui.Wait(2);
  EXPECT_TRUE(fs::exists(Data("Pump 7.png")));
  const std::string text = ReadFile(Data("Pump 7.txt"));
  EXPECT_NE(text.find("Measurement type:\tShaft alignment\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("As found:\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("As left:\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Tolerance row:\t1500\t0.06\t0.050\t0.09\t0.070\t\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Units, AlignmentRunTest,
                         ::testing::Values(Kind{"OneAxis", "QK-S8-20001", "QK-M8-20002", false},
                                           Kind{"TwoAxis", "QK-S7-30001", "QK-M7-30002", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tx::testing
