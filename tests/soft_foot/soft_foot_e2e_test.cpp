// The soft-foot program end to end through the real main scene, as a technician runs it:
// a pen moved from foot to foot, or a pair of one-axis TD units across the coupling, with
// the simulator's feet lifting by known amounts while loose. The four results, their
// tolerance colours, the screenshot and the soft-foot text file are checked; then the
// ways to measure again, and the machine-dimensions panel.
#include <gtest/gtest.h>

#include <memory>

#include "support/app_fixture.h"
#include "format/DateFormat.h"
#include "frame/SettingsModel.h"
#include "platform/StdScreenshotService.h"
#include "programs/machine_dimensions/UserInputDataModel.h"
#include "sim/devices/MachineModel.h"

namespace tx::testing {
namespace {

constexpr const char* kPen = "VORN-2220-10001";
constexpr const char* kTdS = "QK-S8-20001";
constexpr const char* kTdM = "QK-M8-20002";
constexpr const char* kMeasuring = "Canvas/Softfoot";
constexpr const char* kResults = "Canvas/SoftfootResults";
constexpr const char* kDimensions = "Overlay/MachineDimensions/Card";
const char* const kFeet[] = {"FM1A", "FM2A", "FM2B", "FM1B"};
// How far each foot lifts while loose: one beyond the tolerance, one beyond twice it.
const double kLifts[] = {0.08, 0.01, 0.15, 0.01};

class SoftFootTest : public FirstProgramTest {
 protected:
  SoftFootTest() {
    machine->TurnShaft(0, 0);
    machine->unitDistance = 250;
    machine->footDistance = 125;  // the TD units' spots then move by half the lift each
    for (int foot = 0; foot < 4; ++foot) machine->SetSoftFoot(foot, kLifts[foot]);
    engine.services().Set<ScreenshotService>(&screenshots);
  }

  // The pen rests on foot 1 and the TD units sit on the coupling, all steady.
  SimulatorConfig Kit() {
    SimulatorConfig config;
    auto on = [this](SimulatedDeviceConfig d, sim::MachineMount::Place place, int foot, int side) {
      d.settings.machine = machine;
      d.settings.mount.place = place;
      d.settings.mount.foot = foot;
      d.settings.mount.side = side;
      return d;
    };
    using Place = sim::MachineMount::Place;
    config.devices = {
        on(SteadyDevice(kPen, "00:1A:7D:DA:71:01", {{"d", 0.500}}, 90), Place::Foot, 0, 0),
        on(SteadyDevice(kTdS, "00:1A:7D:DA:72:01", {{"Y", 0.350}}, 88), Place::Coupling, 0, 0),
        on(SteadyDevice(kTdM, "00:1A:7D:DA:72:02", {{"Y", -0.210}}, 74), Place::Coupling, 0, 1),
    };
    config.machine = machine;
    return config;
  }

  void StartWith(const std::string& selection, bool mm) {
    store.SetString(BluetoothConnection::kSelectedSensorsKey, selection);
    Start(Kit());
    ChooseUnit(mm);
    ASSERT_TRUE(WaitForConnected(selection.find(';') == std::string::npos ? 1 : 2));
    ui.Wait(1);
  }
  void OpenSoftFoot() {
    Press("Canvas/MainMenu/Programs/Softfoot");
    ui.Wait(1);
  }
  double Now() const { return engine.time().unscaledTime(); }
  void MovePen(int foot) {
    sim::MachineMount at;
    at.place = sim::MachineMount::Place::Foot;
    at.foot = foot;
    ASSERT_TRUE(plugin->bluetooth().Device(kPen)->Mount(at));
  }
  // Measure, loosen, tighten, confirm: as the guide asks.
  void MeasureFoot(int foot, bool pen) {
    if (pen) MovePen(foot);
    ASSERT_EQ(TextAt(std::string(kMeasuring) + "/Header/Foot"), std::string("Foot ") + kFeet[foot]);
    Press(std::string(kMeasuring) + "/Footer/MeasureButton");
    ui.Wait(2);
    machine->LoosenFoot(foot, Now());
    ui.Wait(2.5);
    machine->TightenFoot(foot, Now());
    ui.Wait(2.5);
    Press(std::string(kMeasuring) + "/Guide/ConfirmButton");
    ui.Wait(0.5);
  }
  void EnterDistances(const std::string& s2m, const std::string& f2f) {
    Press(std::string(kDimensions) + "/S2M/EditButton");
    ASSERT_TRUE(ui.Type(s2m));
    Press(std::string(kDimensions) + "/F2F/EditButton");
    ASSERT_TRUE(ui.Type(f2f));
  }
  std::string Result(int foot) const { return TextAt(std::string(kResults) + "/Feet/" + kFeet[foot] + "/Result/Value"); }
  // Which band the foot's box shows: "WithinTol", "OneTol" or "TwoTol".
  std::string Band(int foot) const {
    const std::string box = std::string(kResults) + "/Feet/" + kFeet[foot] + "/Result/";
    for (const char* band : {"WithinTol", "OneTol", "TwoTol"})
      if (Visible(box + band) && Visible(box + band + "/Mark")) return band;
    return "none";
  }
  // Saves under the name; returns the wall-clock time of the save.
  DateTime SaveAs(const std::string& name) {
    Press(std::string(kResults) + "/Footer/SaveButton");
    EXPECT_TRUE(ui.Type(name));
    const DateTime at = clock.Now();
    ui.Wait(3);
    return at;
  }

  std::shared_ptr<sim::MachineModel> machine = std::make_shared<sim::MachineModel>();
  StdScreenshotService screenshots{engine};
};

struct RunCase {
  const char* name;
  bool pen, mm;
  const char* results[4];
  const char *type, *serial, *dateFormat, *unit, *resolution;
};

class SoftFootRunTest : public SoftFootTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(SoftFootRunTest, FourFeetColouredAndSaved) {
  const RunCase& c = GetParam();
  StartWith(c.pen ? kPen : std::string(kTdS) + ";" + kTdM, c.mm);
  OpenSoftFoot();
  EXPECT_EQ(Visible(kDimensions), !c.pen);  // TD units need the distances first
  if (!c.pen) {
    EnterDistances("250", "125");
    Press(std::string(kDimensions) + "/DoneButton");
    ui.Wait(1);
  }
  // The machine shows what measures: the pen at the foot, or the TD units on the shafts.
  EXPECT_EQ(engine.Find("Machine/Pen") != nullptr, c.pen);
  EXPECT_EQ(engine.Find("Machine/SoftfootUnits/UnitS/Body") != nullptr, !c.pen);
  for (int foot = 0; foot < 4; ++foot) MeasureFoot(foot, c.pen);

  const char* bands[] = {"OneTol", "WithinTol", "TwoTol", "WithinTol"};
  for (int foot = 0; foot < 4; ++foot) {
    EXPECT_EQ(Result(foot), c.results[foot]) << kFeet[foot];
    EXPECT_EQ(Band(foot), bands[foot]) << kFeet[foot];
  }
  const DateTime at = SaveAs("Pump 4");
  EXPECT_TRUE(fs::exists(Data("Pump 4.png")));
  const std::string date = FormatDateTime(at, c.dateFormat) + " " + FormatDateTime(at, "HH:mm");
  EXPECT_EQ(ReadFile(Data("Pump 4.txt")),
            "Asset ID:\t\n"
            "Coupling ID:\t\n"
            "Filename:\tPump 4\t\n"
            "Date:\t" + date + "\t\n"
            "App name:\t\n"
            "Version:\t0.1.0\t\n"
            "Application:\tTrammelux\t\n"
            "Measurement type:\tFootprobe KVT\t\n"
            "\n"
            "Sensor 1, type:\t" + std::string(c.type) + "\t\n"
            "Sensor 1, serial no:\t" + c.serial + "\t\n"
            "\n"
            "Unit:\t" + c.unit + "\t\n"
            "Resolution Offset:\t" + c.resolution + "\t\n"
            "\n"
            "Result:\t\n"
            "Soft foot FM1A\t" + c.results[0] + "\t\n"
            "Soft foot FM1B\t" + c.results[3] + "\t\n"
            "Soft foot FM2A\t" + c.results[1] + "\t\n"
            "Soft foot FM2B\t" + c.results[2] + "\t\n");
  // After the save-info card has been on the screenshot, the way out is guided.
  EXPECT_FALSE(Visible(std::string(kResults) + "/Feet/SaveInfo"));
  Press(std::string(kResults) + "/Footer/ExitButton");
  ui.Wait(1);
  EXPECT_TRUE(Visible("Canvas/MainMenu"));
}

INSTANTIATE_TEST_SUITE_P(
    Samplers, SoftFootRunTest,
    ::testing::Values(RunCase{"PenMillimetres", true, true, {"0.08", "0.01", "0.15", "0.01"}, "P410", "10001",
                              "yyyy-MM-dd", "mm", "0.01"},
                      RunCase{"PenInch", true, false, {"3", "0", "6", "0"}, "P410", "10001", "MM-dd-yyyy", "inch", "1"},
                      RunCase{"OneAxisTdMillimetres", false, true, {"0.08", "0.01", "0.15", "0.01"}, "S8", "20001",
                              "yyyy-MM-dd", "mm", "0.01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoftFootTest, AbortMeasureOneAgainAndAllAgain) {
  StartWith(kPen, true);
  OpenSoftFoot();
  MeasureFoot(0, true);
  // Abort on the second foot leads straight to the results; the others keep what they had.
  MovePen(1);
  Press(std::string(kMeasuring) + "/Footer/MeasureButton");
  ui.Wait(1);
  Press(std::string(kMeasuring) + "/Guide/AbortButton");
  ui.Wait(0.5);
  ASSERT_TRUE(Visible(kResults));
  EXPECT_EQ(Result(0), "0.08");
  for (int foot : {1, 2, 3}) EXPECT_EQ(Result(foot), "-----");

  // One foot again from its card, and back to the results on confirm.
  Press(std::string(kResults) + "/Feet/FM2B/MeasureAgainButton");
  ui.Wait(0.5);
  MeasureFoot(2, true);
  ASSERT_TRUE(Visible(kResults));
  EXPECT_EQ(Result(2), "0.15");

  // Leaving and coming back shows the results of the visit before.
  Press(std::string(kResults) + "/Footer/ExitButton");
  ui.Wait(1);
  OpenSoftFoot();
  for (int foot = 0; foot < 4; ++foot) {
    Press(std::string(kMeasuring) + "/Footer/MeasureButton");
    ui.Wait(0.3);
    Press(std::string(kMeasuring) + "/Guide/AbortButton");
    ui.Wait(0.5);
    if (Visible(kResults)) break;
  }
  EXPECT_EQ(Result(0), "0.08");
  EXPECT_EQ(Result(2), "0.15");

  // All again: cancelled first, then cleared, and the results view stays.
  Press(std::string(kResults) + "/Footer/RemeasureButton");
  Press("Overlay/SoftfootRemeasurePopup/Card/CancelButton");
  EXPECT_EQ(Result(0), "0.08");
  Press(std::string(kResults) + "/Footer/RemeasureButton");
  Press("Overlay/SoftfootRemeasurePopup/Card/YesButton");
  EXPECT_TRUE(Visible(kResults));
  for (int foot = 0; foot < 4; ++foot) EXPECT_EQ(Result(foot), "-----");
}

TEST_F(SoftFootTest, LeavingInTheMiddleOfAFootPutsTheGuideAway) {
  StartWith(kPen, true);
  OpenSoftFoot();
  const std::string guide = std::string(kMeasuring) + "/Guide/ConfirmButton";
  Press(std::string(kMeasuring) + "/Footer/MeasureButton");
  ui.Wait(1);
  EXPECT_TRUE(Visible(guide));
  Press(std::string(kMeasuring) + "/Header/BackButton");
  ui.Wait(1);
  EXPECT_TRUE(Visible("Canvas/MainMenu"));
  OpenSoftFoot();
  EXPECT_FALSE(Visible(guide));
  EXPECT_TRUE(Visible(std::string(kMeasuring) + "/Value/Current"));
  EXPECT_FALSE(Visible(std::string(kMeasuring) + "/Value/Deviation"));
  Press(std::string(kMeasuring) + "/Footer/MeasureButton");
  ui.Wait(1);
  EXPECT_TRUE(Visible(guide));
}

TEST_F(SoftFootTest, ResultsFollowTheUnitAndACancelledNameSavesNothing) {
  StartWith(kPen, true);
  OpenSoftFoot();
  MeasureFoot(0, true);
  Press(std::string(kMeasuring) + "/Footer/MeasureButton");
  ui.Wait(0.2);
  Press(std::string(kMeasuring) + "/Guide/AbortButton");
  ui.Wait(0.5);
  EXPECT_EQ(Result(0), "0.08");
  // The limit stands beside each result and over the legend of the colours, in the unit shown.
  const std::string unitOfFoot = std::string(kResults) + "/Feet/FM1A/Result/Unit";
  const std::string legend = std::string(kResults) + "/Footer/Legend/Limit";
  EXPECT_EQ(TextAt(unitOfFoot), "mm \u00B7 limit 0.06 mm");
  EXPECT_EQ(TextAt(legend), "Limit 0.06 mm");
  engine.FindObjectOfType<SettingsModel>()->unitSettings(SettingsModel::UnitSettings::inch);
  EXPECT_EQ(Result(0), "3");  // shown, and saved, in the unit the file names
  EXPECT_EQ(Band(0), "OneTol");
  EXPECT_EQ(TextAt(unitOfFoot), "mils \u00B7 limit 2.4 mils");
  EXPECT_EQ(TextAt(legend), "Limit 2.4 mils");
  Press(std::string(kResults) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Cancel());
  ui.Wait(3);
  EXPECT_EQ(FilesIn(root / "data"), std::vector<std::string>{});
  EXPECT_TRUE(Visible(std::string(kResults) + "/Footer/SaveButton"));
}

TEST_F(SoftFootTest, DimensionsPanelRefusesBadEntriesAndFollowsTheUnit) {
  StartWith(std::string(kTdS) + ";" + kTdM, true);
  OpenSoftFoot();
  ASSERT_TRUE(Visible(kDimensions));
  const std::string s2m = std::string(kDimensions) + "/S2M/Value";
  const std::string f2f = std::string(kDimensions) + "/F2F/Value";
  const std::string message = std::string(kDimensions) + "/Message";
  const struct {
    const char* typed;
    const char* shown;
    const char* message;
  } entries[] = {
      {"abc", "-----", "S2M: “abc” is not a number; S2M stays unset."},
      {"0", "-----", "S2M must lie within 1 … 20000 mm; S2M stays unset."},
      {"250,5", "250.5", ""},
      {"-3", "250.5", "S2M must lie within 1 … 20000 mm; S2M stays 250.5 mm."},
      {"", "250.5", "S2M: “” is not a number; S2M stays 250.5 mm."},
      {"0.1", "250.5", "S2M must lie within 1 … 20000 mm; S2M stays 250.5 mm."},
      {"0.0000001", "250.5", "S2M must lie within 1 … 20000 mm; S2M stays 250.5 mm."},
      {"20000.1", "250.5", "S2M must lie within 1 … 20000 mm; S2M stays 250.5 mm."},
      {"1e308", "250.5", "S2M must lie within 1 … 20000 mm; S2M stays 250.5 mm."},
      {"1e400", "250.5", "S2M must lie within 1 … 20000 mm; S2M stays 250.5 mm."},
      {"99999999999999999999", "250.5", "S2M must lie within 1 … 20000 mm; S2M stays 250.5 mm."},
      {"inf", "250.5", "S2M: “inf” is not a number; S2M stays 250.5 mm."},
      {"-Infinity", "250.5", "S2M: “-Infinity” is not a number; S2M stays 250.5 mm."},
      {"nan", "250.5", "S2M: “nan” is not a number; S2M stays 250.5 mm."},
      {"0x10", "250.5", "S2M: “0x10” is not a number; S2M stays 250.5 mm."},
      {"1", "1.0", ""},
      {"20000", "20000.0", ""},
      {"+1e3", "1000.0", ""},
      {" 300 ", "300.0", ""},
  };
  for (const auto& e : entries) {
    Press(std::string(kDimensions) + "/S2M/EditButton");
    ASSERT_TRUE(ui.Type(e.typed));
    EXPECT_EQ(TextAt(s2m), e.shown) << e.typed;
    EXPECT_EQ(TextAt(message), e.message) << e.typed;
  }
  EXPECT_EQ(store.GetString(UserInputDataModel::kS2MKey), "300");

  // Until F2F is set too, a TD result is no value, never a number.
  Press(std::string(kDimensions) + "/DoneButton");
  ui.Wait(1);
  MeasureFoot(0, false);
  Press(std::string(kMeasuring) + "/Footer/MeasureButton");
  ui.Wait(0.2);
  Press(std::string(kMeasuring) + "/Guide/AbortButton");
  ui.Wait(0.5);
  EXPECT_EQ(Result(0), "-----");

  // In inch units the distances are shown and entered in inches, and stored in mm.
  Press(std::string(kResults) + "/Footer/ExitButton");
  ui.Wait(1);
  engine.FindObjectOfType<SettingsModel>()->unitSettings(SettingsModel::UnitSettings::inch);
  OpenSoftFoot();
  ASSERT_TRUE(Visible(kDimensions));  // F2F is still missing
  EXPECT_EQ(TextAt(std::string(kDimensions) + "/Unit"), "[in]");
  EXPECT_EQ(TextAt(s2m), "11.81");
  // The same range in inches: 1 mm … 20 m.
  const struct {
    const char* typed;
    const char* message;
  } inches[] = {
      {"0.03", "F2F must lie within 0.039 … 787.402 in; F2F stays unset."},
      {"787.5", "F2F must lie within 0.039 … 787.402 in; F2F stays unset."},
      {"1e308", "F2F must lie within 0.039 … 787.402 in; F2F stays unset."},
  };
  for (const auto& e : inches) {
    Press(std::string(kDimensions) + "/F2F/EditButton");
    ASSERT_TRUE(ui.Type(e.typed));
    EXPECT_EQ(TextAt(f2f), "-----") << e.typed;
    EXPECT_EQ(TextAt(message), e.message) << e.typed;
  }
  Press(std::string(kDimensions) + "/F2F/EditButton");
  ASSERT_TRUE(ui.Type("10"));
  EXPECT_EQ(TextAt(f2f), "10.00");
  EXPECT_EQ(store.GetString(UserInputDataModel::kF2FKey), "254");
  engine.FindObjectOfType<SettingsModel>()->unitSettings(SettingsModel::UnitSettings::mm);
  EXPECT_EQ(TextAt(f2f), "254.0");
  EXPECT_EQ(TextAt(std::string(kDimensions) + "/Unit"), "[mm]");
  Press(std::string(kDimensions) + "/DoneButton");
  EXPECT_FALSE(Visible(kDimensions));
  // With both set the panel stays closed at the next entry; its button opens it.
  Press(std::string(kMeasuring) + "/Header/BackButton");
  ui.Wait(1);
  OpenSoftFoot();
  EXPECT_FALSE(Visible(kDimensions));
  Press(std::string(kMeasuring) + "/Header/DimensionsButton");
  EXPECT_TRUE(Visible(kDimensions));
}

}  // namespace
}  // namespace tx::testing
