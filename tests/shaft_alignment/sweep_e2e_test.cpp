// Sweeping end to end through the real main scene: the simulated shaft turns at a steady
// speed and the readings taken on the way give the machine's misalignment within the same
// tolerance as positions at rest, over arcs from 60° to 300°; turning too fast and turning
// back are left out and said so, too little arc gives no result.
#include <gmock/gmock.h>

#include <cmath>

#include "shaft_alignment/alignment_fixture.h"

namespace tx::testing {
namespace {

constexpr const char* kSteady = "Canvas/AlignmentMeasure/Content/Info/Steady";
constexpr const char* kReadings = "Canvas/AlignmentMeasure/Content/Info/Positions";
constexpr const char* kArc = "Canvas/AlignmentMeasure/Content/Info/Arc";
constexpr const char* kSweepCaption = "Canvas/AlignmentMeasure/Footer/SweepButton/Label";
constexpr const char* kResultButton = "Canvas/AlignmentMeasure/Footer/ResultButton";
constexpr const char* kQuality = "Canvas/AlignmentResult/Content/Quality";
constexpr double kSlow = 5;   // degrees per second: within a step of 2° between readings
constexpr double kFast = 60;  // well beyond it for either kind of unit

class SweepTest : public AlignmentTest, public ::testing::WithParamInterface<Kind> {
 protected:
  // Opens the measuring screen and switches it to sweeping.
  void OpenSweep() {
    Open(GetParam());
    EnterSetUp();
    Press(std::string(kSetup) + "/Footer/MeasureButton");
    ui.Wait(1);
    Press("Canvas/AlignmentMeasure/Footer/SweepButton");
    EXPECT_EQ(TextAt(kSweepCaption), "Positions");
  }
  // Puts the shaft at `degrees` at rest and starts the sweep there from no readings.
  void SweepFrom(double degrees) {
    machine->SetShaftAngle(degrees, Now());
    ui.Wait(1);
    Press("Canvas/AlignmentMeasure/Footer/ClearButton");
    ui.Wait(0.5);
  }
  // Turns the shaft through `degrees` (negative: anticlockwise) at `rate` degrees per second
  // and stops it there.
  void Turn(double degrees, double rate) {
    machine->TurnShaft(degrees < 0 ? -rate : rate, Now());
    const double seconds = std::fabs(degrees) / rate;
    for (double t = 0; t < seconds; t += 0.25) ui.Wait(std::min(0.25, seconds - t));
    machine->TurnShaft(0, Now());
    ui.Wait(0.3);
  }
  int Kept() const { return std::stoi(TextAt(kReadings)); }
  void ShowResult() {
    Press(kResultButton);
    ui.Wait(1);
  }
  void MeasureAgain() {
    Press("Canvas/AlignmentResult/Footer/MeasureAgainButton");
    ui.Wait(1);
  }
};

TEST_P(SweepTest, SlowSweepsFromSixtyToThreeHundredDegreesGiveTheMachine) {
  OpenSweep();
  for (const double arc : {61.0, 90.0, 180.0, 300.0}) {
    SCOPED_TRACE(::testing::Message() << arc << "°");
    SweepFrom(-arc / 2);
    EXPECT_EQ(TextAt(kSteady), "Turn the shafts slowly in one direction") << TextAt(kReadings) << " " << TextAt(kArc);
    Turn(arc, kSlow);
    EXPECT_EQ(TextAt(kSteady), "Sweeping: turn on slowly and steadily");
    EXPECT_THAT(TextAt(kReadings), ::testing::EndsWith(" readings"));
    // At least a reading per 2° of the arc: none was left out.
    EXPECT_GE(Kept(), arc / 2);
    ShowResult();
    ExpectResultOfMachine();
    const std::string quality = TextAt(kQuality);
    EXPECT_THAT(quality, ::testing::HasSubstr("Sweep over"));
    EXPECT_THAT(quality, ::testing::HasSubstr("readings, residual"));
    EXPECT_THAT(quality, ::testing::Not(::testing::HasSubstr("left out")));
    EXPECT_EQ(quality.find("narrow arc") != std::string::npos, arc < 90);
    MeasureAgain();
  }
}

TEST_P(SweepTest, TurningTooFastIsLeftOutAndSaidSo) {
  OpenSweep();
  SweepFrom(-90);
  Turn(60, kSlow);
  const int slow = Kept();
  machine->TurnShaft(kFast, Now());
  ui.Wait(1);
  EXPECT_EQ(TextAt(kSteady), "Too fast: turn slower, readings are left out");
  EXPECT_LE(Kept(), slow + 1) << "at most the reading where the turn sped up";
  EXPECT_THAT(TextAt(kReadings), ::testing::MatchesRegex(".*, left out [1-9][0-9]* too fast, 0 turned back"));
  Turn(60, kFast);
  Turn(120, kSlow);
  EXPECT_EQ(TextAt(kSteady), "Sweeping: turn on slowly and steadily");
  ShowResult();
  ExpectResultOfMachine();
  EXPECT_THAT(TextAt(kQuality), ::testing::HasSubstr("too fast, 0 turned back"));
}

TEST_P(SweepTest, TurningBackIsLeftOutUntilTheShaftsPassTheFurthestAngleAgain) {
  OpenSweep();
  SweepFrom(-90);
  Turn(100, kSlow);
  const int forward = Kept();
  Turn(-20, kSlow);  // back through the coupling's play
  EXPECT_THAT(TextAt(kSteady), ::testing::MatchesRegex(
                                   "Turned back: left out until the shafts pass \\+1[0-9]\\.[0-9]° again "
                                   "\\(coupling play\\)"));
  Turn(18, kSlow);  // forward again, not yet past
  EXPECT_EQ(Kept(), forward);
  EXPECT_THAT(TextAt(kSteady), ::testing::StartsWith("Turned back"));
  Turn(100, kSlow);
  EXPECT_EQ(TextAt(kSteady), "Sweeping: turn on slowly and steadily");
  EXPECT_GT(Kept(), forward + 40);
  ShowResult();
  ExpectResultOfMachine();
  EXPECT_THAT(TextAt(kQuality), ::testing::MatchesRegex(".*left out 0 too fast, [1-9][0-9]* turned back"));
}

TEST_P(SweepTest, TooLittleArcGivesNoResultAndPositionsAtRestComeBack) {
  OpenSweep();
  SweepFrom(0);
  Turn(40, kSlow);
  EXPECT_THAT(TextAt(kArc), ::testing::EndsWith(": sweep on to at least 60°"));
  EXPECT_FALSE(ui.Press(kResultButton));
  Turn(25, kSlow);
  EXPECT_THAT(TextAt(kArc), ::testing::EndsWith(": narrow, 90° or more is better"));
  // Back to positions at rest: the sweep's readings are gone, Take works again.
  Press("Canvas/AlignmentMeasure/Footer/SweepButton");
  EXPECT_EQ(TextAt(kSweepCaption), "Sweep");
  EXPECT_EQ(TextAt(kReadings), "0 positions  (at least 3)");
  EXPECT_EQ(TextAt(kArc), "Arc: -----");
  MeasureThree();
  ExpectResultOfMachine();
}

INSTANTIATE_TEST_SUITE_P(Units, SweepTest,
                         ::testing::Values(Kind{"OneAxis", "QK-S8-20001", "QK-M8-20002", false},
                                           Kind{"TwoAxis", "QK-S7-30001", "QK-M7-30002", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tx::testing
