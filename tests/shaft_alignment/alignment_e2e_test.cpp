// The shaft-alignment program end to end through the real main scene, on a simulated
// machine with a known misalignment and TD units with their own constants: set-up, three
// positions, the result and the corrections against the machine's own figures, the live
// move following the feet, the corrections applied and the machine measured again as
// left, and the saved result file. One-axis and two-axis units.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../first_program/first_program_fixture.h"
#include "platform/StdScreenshotService.h"
#include "sim/devices/MachineModel.h"

namespace tx::testing {
namespace {

constexpr const char* kSetup = "Canvas/AlignmentSetup";
constexpr const char* kMeasure = "Canvas/AlignmentMeasure";
constexpr const char* kResult = "Canvas/AlignmentResult";
constexpr const char* kMove = "Canvas/AlignmentMove";
constexpr const char* kDimensions = "Overlay/AlignmentDimensions/Card";
constexpr double kShown = 0.01;  // mm

struct Kind {
  const char* name;
  const char* s;
  const char* m;
  bool twoAxis;
};

class AlignmentTest : public FirstProgramTest, public ::testing::WithParamInterface<Kind> {
 protected:
  AlignmentTest() {
    machine->TurnShaft(0, 0);
    machine->unitDistance = 250;
    machine->couplingToUnit = 125;
    machine->unitToFoot = 150;
    machine->footDistance = 250;
    machine->verticalOffset = 0.12;
    machine->verticalAngle = 0.3;  // mm/m
    machine->horizontalOffset = -0.07;
    machine->horizontalAngle = -0.5;
    engine.services().Set<ScreenshotService>(&screenshots);
  }

  SimulatorConfig Kit(bool twoAxis) {
    SimulatorConfig config;
    auto on = [this](SimulatedDeviceConfig d, int side) {
      d.settings.machine = machine;
      d.settings.mount.place = sim::MachineMount::Place::Coupling;
      d.settings.mount.side = side;
      return d;
    };
    if (twoAxis)
      config.devices = {on(SteadyDevice("QK-S7-30001", "00:1A:7D:DA:73:01", {{"Y", 0.120}, {"X", -0.080}}, 90), 0),
                        on(SteadyDevice("QK-M7-30002", "00:1A:7D:DA:73:02", {{"Y", -0.060}, {"X", 0.045}}, 80), 1)};
    else
      config.devices = {on(SteadyDevice("QK-S8-20001", "00:1A:7D:DA:72:01", {{"Y", 0.350}}, 88), 0),
                        on(SteadyDevice("QK-M8-20002", "00:1A:7D:DA:72:02", {{"Y", -0.210}}, 74), 1)};
    config.machine = machine;
    return config;
  }

  double Now() const { return engine.time().unscaledTime(); }
  double Number(const std::string& path) const {
    const std::string text = TextAt(path);
    try {
      return std::stod(text);
    } catch (...) {
      ADD_FAILURE() << path << " shows \"" << text << "\"";
      return 1e9;
    }
  }
  // Where the machine's feet stand off the line, mm: what the corrections must undo.
  double Foot(bool vertical, bool rear) const {
    const double z = machine->couplingToUnit + machine->unitToFoot + (rear ? machine->footDistance : 0);
    return machine->AxisAt(vertical, z);
  }
  void Enter(const char* distance, const char* value) {
    Press(std::string(kDimensions) + "/" + distance + "/EditButton");
    ASSERT_TRUE(ui.Type(value));
  }
  void TakeAt(double degrees) {
    machine->SetShaftAngle(degrees, Now());
    ui.Wait(2);
    Press(std::string(kMeasure) + "/Footer/TakeButton");
  }
  void MeasureThree() {
    for (double a : {-90.0, 0.0, 90.0}) TakeAt(a);
    EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Positions"), "3 positions: -90°, 0°, 90°");
    Press(std::string(kMeasure) + "/Footer/ResultButton");
    ui.Wait(1);
  }
  // The result screen against the machine as it stands.
  void ExpectResultOfMachine() {
    for (const auto& [plane, vertical] : {std::pair{"Vertical", true}, std::pair{"Horizontal", false}}) {
      SCOPED_TRACE(plane);
      const std::string card = std::string(kResult) + "/Content/" + plane + "/";
      EXPECT_NEAR(Number(card + "Offset"), vertical ? machine->verticalOffset : machine->horizontalOffset, kShown);
      EXPECT_NEAR(Number(card + "Angle"), (vertical ? machine->verticalAngle : machine->horizontalAngle) / 10, 0.001);
      EXPECT_NEAR(Number(card + "Front"), -Foot(vertical, false), kShown);
      EXPECT_NEAR(Number(card + "Rear"), -Foot(vertical, true), kShown);
    }
  }

  std::shared_ptr<sim::MachineModel> machine = std::make_shared<sim::MachineModel>();
  StdScreenshotService screenshots{engine};
};

TEST_P(AlignmentTest, MeasuresCorrectsAndMeasuresAgain) {
  const Kind& k = GetParam();
  store.SetString(BluetoothConnection::kSelectedSensorsKey, std::string(k.s) + ";" + k.m);
  Start(Kit(k.twoAxis));
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(1);
  Press("Canvas/MainMenu/Programs/ShaftAlignment");
  ui.Wait(1);

  // Measuring needs the distances first: the shared panel opens.
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Footer/Message"), "Enter the machine dimensions first.");
  ASSERT_TRUE(Visible(kDimensions));
  Enter("S2M", "250");
  Enter("C2M", "125");
  Enter("M2F", "150");
  Enter("F2F", "250");
  Press(std::string(kDimensions) + "/DoneButton");
  Press(std::string(kSetup) + "/Rows/Speed/ChangeButton");
  ASSERT_TRUE(ui.Type("1500"));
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

INSTANTIATE_TEST_SUITE_P(Units, AlignmentTest,
                         ::testing::Values(Kind{"OneAxis", "QK-S8-20001", "QK-M8-20002", false},
                                           Kind{"TwoAxis", "QK-S7-30001", "QK-M7-30002", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tx::testing
