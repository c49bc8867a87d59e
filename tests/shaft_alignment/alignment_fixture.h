#pragma once
// A simulated machine with a known misalignment and a pair of TD units with their own
// constants on its coupling, in the real main scene, and the steps of the alignment
// program as a technician takes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/app_fixture.h"
#include "platform/StdScreenshotService.h"
#include "sim/devices/MachineModel.h"

namespace tx::testing {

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

// The two pairs of the kit, for tests that run on each, named by their kind.
inline const Kind kOneAxisPair{"OneAxis", "QK-S8-20001", "QK-M8-20002", false};
inline const Kind kTwoAxisPair{"TwoAxis", "QK-S7-30001", "QK-M7-30002", true};
inline std::string KindName(const ::testing::TestParamInfo<Kind>& info) { return info.param.name; }

class AlignmentTest : public FirstProgramTest {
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

  // Connects the pair and opens the program, in millimetres or in inches.
  void Open(const Kind& k, bool mm = true) {
    store.SetString(BluetoothConnection::kSelectedSensorsKey, std::string(k.s) + ";" + k.m);
    Start(Kit(k.twoAxis));
    ChooseUnit(mm);
    ASSERT_TRUE(WaitForConnected(2));
    ui.Wait(1);
    Press("Canvas/MainMenu/Programs/ShaftAlignment");
    ui.Wait(1);
  }
  // Enters the machine's distances on the dimensions card (opening it unless it is open),
  // in millimetres or in inches, and the speed.
  void EnterSetUp(bool mm = true) {
    if (!Visible(kDimensions)) Press(std::string(kSetup) + "/Rows/Dimensions/ChangeButton");
    Enter("S2M", mm ? "250" : "9.84252");
    Enter("C2M", mm ? "125" : "4.92126");
    Enter("M2F", mm ? "150" : "5.90551");
    Enter("F2F", mm ? "250" : "9.84252");
    Press(std::string(kDimensions) + "/DoneButton");
    Press(std::string(kSetup) + "/Rows/Speed/ChangeButton");
    ASSERT_TRUE(ui.Type("1500"));
  }

  // Opens the program with the pair, enters the set-up and measures the as-found result at
  // 9, 12 and 3 o'clock.
  void MeasureAsFound(const Kind& k) {
    Open(k);
    EnterSetUp();
    Press(std::string(kSetup) + "/Footer/MeasureButton");
    ui.Wait(1);
    MeasureThree();
  }

  std::shared_ptr<sim::MachineModel> machine = std::make_shared<sim::MachineModel>();
  StdScreenshotService screenshots{engine};
};

}  // namespace tx::testing
