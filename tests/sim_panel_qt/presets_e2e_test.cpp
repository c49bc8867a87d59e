// Each program run by hand on the trainee's kit: a preset from the simulator panel, the
// units picked in the sensor list, then only the app's and the panel's controls, until the
// program shows what the preset set up: the corrections of the misalignment, the loose
// foot, the run-out point over its limit, the play of the bearing.
#include "sim_panel_qt/sim_panel_fixture.h"

namespace tx::testing {
namespace {

constexpr const char* kPen = "VORN-2220-10001";
const char* const kFeet[] = {"FM1A", "FM2A", "FM2B", "FM1B"};

class PresetRunTest : public SimPanelTest {
 protected:
  // The trainee's way into a program: the preset, the units it names, the program's entry.
  void Prepare(const std::string& preset, const std::vector<std::string>& units, const std::string& entry) {
    StartWithUnits({});
    ApplyPreset(preset);
    PickUnits(units);
    OpenProgram(entry);
  }
  void OpenProgram(const std::string& entry) {
    Press("Canvas/MainMenu/Programs/" + entry);
    ui.Wait(2.5);
  }
  // Which band a tolerance box shows, by its visible colour overlay.
  std::string Band(const std::string& box) const {
    if (Visible(box + "/WithinTol/Ok")) return "within";
    if (Visible(box + "/TwoTol/Nok")) return "beyond twice";
    if (Visible(box + "/OneTol/Nok")) return "beyond";
    return "none";
  }
};

// --- shaft alignment

constexpr const char* kSetup = "Canvas/AlignmentSetup";
constexpr const char* kMeasure = "Canvas/AlignmentMeasure";
constexpr const char* kResult = "Canvas/AlignmentResult";
constexpr const char* kMove = "Canvas/AlignmentMove";
constexpr const char* kDimensions = "Overlay/AlignmentDimensions/Card";

TEST_F(PresetRunTest, AlignmentFindsThePresetsMisalignmentAndIsCorrectedWithThePanelsShims) {
  StartWithUnits({});
  EXPECT_EQ(ApplyPreset("Alignment: 0.3 mm offset, 0.05/100 angle"), "Ready. Pick QK-S7-30001 and QK-M7-30002, or QK-S8/M8 in the sensor list.");
  PickUnits({"QK-S7-30001", "QK-M7-30002"});
  OpenProgram("ShaftAlignment");

  Press(std::string(kSetup) + "/Rows/Dimensions/ChangeButton");
  for (const auto& [distance, mm] : {std::pair{"S2M", "250"}, {"C2M", "125"}, {"M2F", "150"}, {"F2F", "250"}}) {
    Press(std::string(kDimensions) + "/" + distance + "/EditButton");
    ASSERT_TRUE(ui.Type(mm));
  }
  Press(std::string(kDimensions) + "/DoneButton");
  Press(std::string(kSetup) + "/Rows/Speed/ChangeButton");
  ASSERT_TRUE(ui.Type("1500"));
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);

  // 9, 12 and 3 o'clock, turned there on the panel; the shaft rests at each.
  const auto measureThree = [this] {
    for (const char* at : {"TurnTo/AtMinus90", "TurnTo/At0", "TurnTo/At90"}) {
      OnPanel("Shaft", {at});
      ui.Wait(2);
      Press(std::string(kMeasure) + "/Footer/TakeButton");
    }
    EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Positions"), "3 positions: -90°, 0°, 90°");
    Press(std::string(kMeasure) + "/Footer/ResultButton");
    ui.Wait(1);
  };
  measureThree();
  const std::string vertical = std::string(kResult) + "/Content/Vertical/";
  const std::string horizontal = std::string(kResult) + "/Content/Horizontal/";
  EXPECT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "As found");
  // M stands 0.30 mm high and rises 0.5 mm/m: the front feet (275 mm on) 0.44 mm, the rear (525 mm) 0.56 mm.
  const struct {
    std::string path;
    double expected;
    double within;
  } found[] = {{vertical + "Offset", 0.30, 0.01},  {vertical + "Angle", 0.050, 0.002}, {vertical + "Front", -0.44, 0.01},
               {vertical + "Rear", -0.56, 0.01},   {horizontal + "Offset", 0, 0.01},   {horizontal + "Angle", 0, 0.002},
               {horizontal + "Front", 0, 0.01},    {horizontal + "Rear", 0, 0.01}};
  for (const auto& f : found) EXPECT_NEAR(Number(f.path), f.expected, f.within) << f.path;
  EXPECT_EQ(TextAt(vertical + "Grade"), "out of tolerance");

  // The corrections, shimmed on the panel while the live move follows at 12 o'clock.
  Press(std::string(kResult) + "/Footer/MoveButton");
  ui.Wait(1);
  OnPanel("Align", {"FrontShim/MinusMore", "FrontShim/MinusMore", "FrontShim/MinusMore", "FrontShim/MinusMore",
                    "FrontShim/Minus",     "FrontShim/Minus",     "FrontShim/Minus",     "FrontShim/Minus"});
  OnPanel("Align", {"RearShim/MinusMore", "RearShim/MinusMore", "RearShim/MinusMore", "RearShim/MinusMore",
                    "RearShim/MinusMore", "RearShim/Minus",     "RearShim/Minus",     "RearShim/Minus",
                    "RearShim/Minus",     "RearShim/Minus",     "RearShim/Minus"});
  ui.Wait(1);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Front/Value"), 0, 0.011);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Rear/Value"), 0, 0.011);
  Press(std::string(kMove) + "/Footer/DoneButton");
  ui.Wait(1);
  measureThree();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "As left");
  EXPECT_NEAR(Number(vertical + "Front"), 0, 0.011);
  EXPECT_NEAR(Number(vertical + "Rear"), 0, 0.011);
  EXPECT_EQ(TextAt(vertical + "Grade"), "excellent");
}

// --- soft foot

TEST_F(PresetRunTest, SoftFootFindsTheOneLooseFootWithTheTdPair) {
  Prepare("Soft foot: one loose foot", {"QK-S8-20001", "QK-M8-20002"}, "Softfoot");
  const std::string dimensions = "Overlay/MachineDimensions/Card";
  for (const auto& [distance, mm] : {std::pair{"S2M", "250"}, {"F2F", "250"}}) {
    Press(dimensions + "/" + distance + "/EditButton");
    ASSERT_TRUE(ui.Type(mm));
  }
  Press(dimensions + "/DoneButton");
  ui.Wait(1);

  for (int foot = 1; foot <= 4; ++foot) {
    const std::string loosen = "Foot" + std::to_string(foot) + "/LoosenButton";
    ASSERT_EQ(TextAt("Canvas/Softfoot/Header/Foot"), std::string("Foot ") + kFeet[foot - 1]);
    Press("Canvas/Softfoot/Footer/MeasureButton");
    ui.Wait(2);
    OnPanel("Feet", {loosen});
    ui.Wait(2.5);
    OnPanel("Feet", {loosen});  // tightened again
    ui.Wait(2.5);
    Press("Canvas/Softfoot/Guide/ConfirmButton");
    ui.Wait(0.5);
  }
  const std::string results = "Canvas/SoftfootResults/Feet/";
  for (int foot = 0; foot < 4; ++foot) {
    const std::string box = results + kFeet[foot] + "/Result";
    const bool loose = foot == 2;
    EXPECT_NEAR(Number(box + "/Value"), loose ? 0.15 : 0.01, 0.011) << kFeet[foot];
    EXPECT_TRUE(Visible(box + (loose ? "/TwoTol/Mark" : "/WithinTol/Mark"))) << kFeet[foot];
  }
}

// --- run-out and bearing clearance, with the pen moved from point to point on the panel

TEST_F(PresetRunTest, RunOutShowsTheCouplingPointOverItsLimitAndTheOthersWithin) {
  Prepare("Run-out: 0.08 mm at coupling M", {kPen}, "RunOut");
  const auto record = [this](int point) {
    Press("Canvas/RunOut/Points/Point" + std::to_string(point));
    ui.Wait(1.6);
    Press("Canvas/RunOutPoint/Footer/StartButton");
    ui.Wait(4);
    Press("Canvas/RunOutPoint/Footer/ConfirmButton");
    ui.Wait(1.6);
  };
  record(0);  // coupling M, rim: where the preset put the pen
  // The pen to the coupling S rim: two places on in the panel's list of places.
  OnPanel("Units", {"Mount/Next", "Mount/Next"});
  EXPECT_EQ(Machine().Runout(sim::MeasurePoint::CPL_S_VERT), 0.020);
  record(1);
  EXPECT_NEAR(Number("Canvas/RunOut/Points/Point0/Result/Value"), 0.080, 0.004);
  EXPECT_EQ(Band("Canvas/RunOut/Points/Point0/Result"), "beyond");
  EXPECT_NEAR(Number("Canvas/RunOut/Points/Point1/Result/Value"), 0.020, 0.004);
  EXPECT_EQ(Band("Canvas/RunOut/Points/Point1/Result"), "within");
}

TEST_F(PresetRunTest, BearingClearanceReadsThePlayOfTheShaftLiftedOnThePanel) {
  Prepare("Bearing clearance: 0.15 mm play in M", {kPen}, "BearingClearance");
  Press("Canvas/BearingClearance/Points/Point0");
  ui.Wait(1.6);
  Press("Canvas/BearingClearancePoint/Footer/StartButton");
  ui.Wait(0.5);
  OnPanel("Points", {"BearingM/LiftButton"});
  ui.Wait(1);
  OnPanel("Points", {"BearingM/LiftButton"});  // lowered again
  ui.Wait(3);
  Press("Canvas/BearingClearancePoint/Footer/ConfirmButton");
  ui.Wait(1.6);
  EXPECT_NEAR(Number("Canvas/BearingClearance/Points/Point0/Result/Value"), 0.150, 0.004);
  EXPECT_EQ(Band("Canvas/BearingClearance/Points/Point0/Result"), "beyond");
}

// --- max / min and the sensor log

TEST_F(PresetRunTest, MaxMinCapturesTheSwingOfThePenOnTheTurningShaft) {
  Prepare("Max / min: pen swings 0.20 mm", {kPen}, "MaxMin");
  Press("Canvas/MaxMin/Footer/StartButton");
  ui.Wait(4.5);  // the recording of 3 s and the pen's start
  EXPECT_NEAR(Number("Canvas/MaxMin/Values/Pen1/Results/Delta/Number"), 0.200, 0.004);
}

TEST_F(PresetRunTest, TheSensorLogSeesTheSlowDriftOfTheMachine) {
  Prepare("Sensor log: slow drift", {"QK-S7-30001", "QK-M7-30002"}, "SensorLog");
  const std::string s = "Canvas/SensorLog/Values/Sensor1/Y/Number";
  const std::string m = "Canvas/SensorLog/Values/Sensor2/Y/Number";
  const double sBefore = Number(s), mBefore = Number(m);
  ui.Wait(60);
  // M rose 0.010 mm in the minute: the S unit sees the beam higher, the M unit lower.
  EXPECT_NEAR(Number(s) - sBefore, 0.010, 0.005);
  EXPECT_NEAR(Number(m) - mBefore, -0.010, 0.005);
}

}  // namespace
}  // namespace tx::testing
