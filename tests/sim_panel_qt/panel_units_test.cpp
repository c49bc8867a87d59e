// The units and the machine as the panel changes them: a unit switched off shows as lost
// and comes back when switched on, a silent one goes stale; hiding the panel changes
// nothing and nothing of it is written; a script's sim lines reach the same actions.
#include "sim/SimulatedBluetooth.h"
#include "sim/SimulatorActions.h"
#include "sim_panel_qt/sim_panel_fixture.h"

namespace tx::testing {
namespace {

constexpr const char* kPen = "VORN-2220-10001";
constexpr const char* kChip = "Canvas/SensorDisplay/SensorStatus/Sensor1/";

TEST_F(SimPanelTest, AUnitSwitchedOffOnThePanelShowsAsLostAndReturnsWhenSwitchedOn) {
  StartWithUnits({kPen});
  OpenSensorDisplay();
  EXPECT_EQ(TextAt(std::string(kChip) + "State"), "connected");

  OpenPanel();
  Press(std::string(kPanel) + "Tabs/Units");
  EXPECT_EQ(PanelText("Units/Unit/Value"), kPen);
  EXPECT_EQ(PanelText("Units/State/Value"), "connected");
  Press(std::string(kPanel) + "Units/Link/SwitchButton");
  EXPECT_EQ(PanelText("Units/State/Value"), "switched off");
  EXPECT_EQ(PanelText("Units/Link/SwitchButton"), "Switch on");
  ClosePanel();
  ui.Frame();
  EXPECT_EQ(TextAt(std::string(kChip) + "State"), "lost");
  ui.Wait(10);  // the app keeps trying, but a unit that is off cannot be reached
  EXPECT_NE(TextAt(std::string(kChip) + "State"), "connected");
  EXPECT_FALSE(plugin->bluetooth().IsConnected(kPen));

  OnPanel("Units", {"Link/SwitchButton"});
  for (int i = 0; i < 200 && TextAt(std::string(kChip) + "State") != "connected"; ++i) ui.Wait(0.1);
  EXPECT_EQ(TextAt(std::string(kChip) + "State"), "connected");
}

TEST_F(SimPanelTest, FaultsAndBatteryOfTheChosenUnit) {
  StartWithUnits({kPen});
  OnPanel("Units", {"Battery/Minus", "Battery/Minus", "Lost/Plus", "Lost/Plus", "Garbled/Plus", "Link/ReplyButton"});
  const SimulatedBluetooth::UnitFaults faults = plugin->bluetooth().FaultsOf(kPen);
  EXPECT_DOUBLE_EQ(faults.lossRate, 0.20);
  EXPECT_DOUBLE_EQ(faults.garbageRate, 0.10);
  EXPECT_TRUE(faults.silent);
  EXPECT_NEAR(plugin->bluetooth().Device(kPen)->Battery(Now()), 72, 0.01);  // 92 % at start
  // The next unit of the kit, chosen with the arrow, is left as it was.
  OpenPanel();
  Press(std::string(kPanel) + "Units/Unit/Next");
  EXPECT_EQ(PanelText("Units/Unit/Value"), "VORN-2220-10002");
  EXPECT_EQ(PanelText("Units/Lost/Value"), "0 %");
  EXPECT_EQ(PanelText("Units/State/Value"), "not connected");
  Press(std::string(kPanel) + "Units/Unit/Previous");
  EXPECT_EQ(PanelText("Units/State/Value"), "connected, not replying");
  EXPECT_EQ(PanelText("Units/Battery/Value"), "72 %");
  // Before the first unit of the kit comes its last.
  Press(std::string(kPanel) + "Units/Unit/Previous");
  EXPECT_EQ(PanelText("Units/Unit/Value"), "VORN-2212-40004");
  EXPECT_EQ(PanelText("Units/Mount/Value"), "not on the machine");
  Press(std::string(kPanel) + "Units/Unit/Next");
  EXPECT_EQ(PanelText("Units/Unit/Value"), kPen);
}

TEST_F(SimPanelTest, HidingThePanelLeavesTheMachineAsItIsAndNothingIsWritten) {
  StartWithUnits({});
  OnPanel("Shaft", {"Speed/StopButton", "TurnTo/At90"});
  OnPanel("Feet", {"Foot2/LoosenButton", "Foot2/Plus"});
  OnPanel("Align", {"VerticalOffset/PlusMore"});
  OnPanel("Points", {"BearingS/LiftButton"});
  ui.Wait(5);
  sim::MachineModel& m = Machine();
  EXPECT_EQ(m.ShaftRate(), 0);
  EXPECT_DOUBLE_EQ(m.ShaftAngle(Now()), 90);
  EXPECT_TRUE(m.FootLoose(1));
  EXPECT_NEAR(m.FootLift(1, Now()), 0.09, 1e-9);  // the kit's 0.08 mm and one step
  EXPECT_NEAR(m.verticalOffset, 0.20, 1e-9);
  EXPECT_NEAR(m.ShaftLift(0, Now()), m.BearingPlay(0), 1e-9);
  EXPECT_FALSE(Visible("SimPanel/Panel"));
  EXPECT_TRUE(Visible("SimPanel/ShowButton"));
  EXPECT_EQ(FilesIn(root / "data"), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(root / "public"));
}

TEST_F(SimPanelTest, DraggingTheDialTurnsTheShaftToWhereTheFingerPoints) {
  StartWithUnits({});
  OpenPanel();
  Press(std::string(kPanel) + "Tabs/Shaft");
  const Rect dial = engine.Find(std::string(kPanel) + "Shaft/Dial")->transform().worldRect();
  const Vector2 centre{dial.x + dial.width / 2, dial.y + dial.height / 2};
  const float r = dial.width / 3;
  // From 12 o'clock round to 3 o'clock (to the right), then down to 6 o'clock.
  ui.Drag({centre.x, centre.y + r}, {centre.x + r, centre.y}, 0.5);
  EXPECT_EQ(Machine().ShaftRate(), 0);
  EXPECT_NEAR(Machine().ShaftAngle(Now()), 90, 1);
  EXPECT_EQ(PanelText("Shaft/Angle/Value"), "90°");
  ui.Wait(1);
  EXPECT_FALSE(Visible(kDrawer)) << "a drag on the panel is no swipe that opens the drawer";
  ui.Drag({centre.x + r, centre.y}, {centre.x, centre.y - r}, 0.5);
  EXPECT_NEAR(Machine().ShaftAngle(Now()), 180, 1);
}

// A script line and the panel's control end in the same state of the simulator.
TEST_F(SimPanelTest, ScriptLinesActLikeThePanelsControls) {
  StartWithUnits({});
  SimulatorActions actions(engine);
  const struct {
    std::vector<std::string> line;
    std::string refused;
  } lines[] = {
      {{"preset", "Soft", "foot:", "one", "loose", "foot"}, ""},
      {{"drift", "0.02"}, ""},
      {{"battery", kPen, "40"}, ""},
      {{"faults", kPen, "25", "5"}, ""},
      {{"silent", kPen, "on"}, ""},
      {{"switch", kPen, "off"}, ""},
      {{"preset", "Nothing"}, "no preset \"Nothing\""},
      {{"drift", "2"}, "sim drift needs mm per minute, -1 to 1"},
      {{"battery", kPen, "101"}, "sim battery needs DEVICE and 0 to 100 %"},
      {{"battery", "QK-NONE-1", "50"}, "no simulated device QK-NONE-1"},
      {{"faults", kPen, "25"}, "sim faults needs DEVICE, lost and garbled replies, 0 to 100 % each"},
      {{"switch", kPen, "maybe"}, "sim switch needs DEVICE and on or off"},
  };
  for (const auto& l : lines) EXPECT_EQ(actions.Run(l.line), l.refused) << l.line[0];
  EXPECT_EQ(Machine().SoftFoot(2), 0.15);
  EXPECT_EQ(Machine().DriftRate(), 0.02);
  const SimulatedBluetooth::UnitFaults faults = plugin->bluetooth().FaultsOf(kPen);
  EXPECT_FALSE(faults.switchedOn);
  EXPECT_TRUE(faults.silent);
  EXPECT_DOUBLE_EQ(faults.lossRate, 0.25);
  EXPECT_NEAR(plugin->bluetooth().Device(kPen)->Battery(Now()), 40, 0.01);

  // The panel shows what the script did, and its preset undoes it as the script's does.
  OpenPanel();
  Press(std::string(kPanel) + "Tabs/Units");
  EXPECT_EQ(PanelText("Units/State/Value"), "switched off");
  EXPECT_EQ(PanelText("Units/Lost/Value"), "25 %");
  Press(std::string(kPanel) + "Tabs/Shaft");
  EXPECT_EQ(PanelText("Shaft/Drift/Value"), "0.020 mm/min");
  Press(std::string(kPanel) + "Tabs/Presets");
  Press(std::string(kPanel) + "Presets/Row5/Preset5");
  EXPECT_EQ(plugin->bluetooth().FaultsOf(kPen).switchedOn, true);
  EXPECT_EQ(plugin->bluetooth().FaultsOf(kPen).lossRate, 0);
  EXPECT_EQ(Machine().DriftRate(), 0);
}

}  // namespace
}  // namespace tx::testing
