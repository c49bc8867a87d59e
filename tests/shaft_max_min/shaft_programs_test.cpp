// Run-out and bearing clearance end to end, as a technician runs them: a pen picked in the
// drawer, the program opened from the main menu, the pen moved from point to point on the
// simulated machine, each point recorded and confirmed, one point measured again, the
// results saved as a screenshot and a text file; and a pen whose link drops mid-recording.
#include <gtest/gtest.h>

#include <fstream>

#include "support/app_fixture.h"
#include "format/DateFormat.h"
#include "frame/SettingsModel.h"
#include "platform/StdScreenshotService.h"
#include "sim/SimulatedBluetooth.h"
#include "sim/devices/MachineModel.h"

namespace tx::testing {
namespace {

using Point = sim::MeasurePoint;
constexpr const char* kPen = "VORN-2220-10001";

class ShaftProgramsTest : public FirstProgramTest {
 protected:
  // One pen resting steadily at 0.250 mm on a machine whose shaft turns once in 3 s, the
  // default sampling time, so that a recording sees a whole turn.
  void StartWithPen(bool mm) {
    SimulatorConfig config;
    config.machine = machine;
    config.devices = {SteadyDevice(kPen, "00:1A:7D:DA:71:01", {{"d", 0.250}}, 95)};
    config.devices[0].settings.machine = machine;
    config.devices[0].settings.mount.place = sim::MachineMount::Place::Point;
    machine->TurnShaft(120, 0);
    engine.services().Set<ScreenshotService>(&pictures);
    Start(config);
    ChooseUnit(mm);
    OpenDrawer();
    ui.Wait(4);
    PressSensorRow(kPen);
    ASSERT_TRUE(WaitForConnected(1));
    CloseDrawer();
  }

  void Open(const std::string& program) {
    name = program;
    Press("Canvas/MainMenu/Programs/" + program);
    ui.Wait(2.5);
    ASSERT_TRUE(Visible(Overview("/Points")));
  }
  std::string Overview(const std::string& path) const { return "Canvas/" + name + path; }
  std::string Measuring(const std::string& path) const { return "Canvas/" + name + "Point" + path; }
  std::string ResultText(int k) const { return TextAt(Overview("/Points/Point" + std::to_string(k) + "/Result/Value")); }
  bool ResultShown(int k) const { return Visible(Overview("/Points/Point" + std::to_string(k) + "/Result/Value")); }

  void MovePen(Point point) {
    sim::MachineMount mount{sim::MachineMount::Place::Point};
    mount.point = point;
    ASSERT_TRUE(plugin->bluetooth().Device(kPen)->Mount(mount));
  }
  void ChoosePoint(int k) {
    Press(Overview("/Points/Point" + std::to_string(k)));
    ui.Wait(1.6);
    ASSERT_TRUE(Visible(Measuring("/Footer/StartButton")));
  }
  // Starts a recording, with `during` run one second in, and waits for its result.
  void Record(const std::function<void()>& during = {}) {
    Press(Measuring("/Footer/StartButton"));
    ui.Wait(1);
    EXPECT_TRUE(Visible(Measuring("/Guide/CountDown/SecondsLeft")));
    if (during) during();
    ui.Wait(3);
  }
  // In millimetres, one second into a recording of the coupling rim of the motor.
  void RecordAtTheFirstRunOutPoint() {
    StartWithPen(true);
    Open("RunOut");
    MovePen(Point::CPL_M_VERT);
    ChoosePoint(0);
    Press(Measuring("/Footer/StartButton"));
    ui.Wait(1);
  }
  void Confirm() {
    Press(Measuring("/Footer/ConfirmButton"));
    ui.Wait(1.6);
  }
  double Now() const { return engine.time().unscaledTime(); }

  std::shared_ptr<sim::MachineModel> machine = std::make_shared<sim::MachineModel>();
  StdScreenshotService pictures{engine};
  std::string name;
};

std::string Head(const std::string& file, const std::string& date, const std::string& method, const std::string& unit,
                 const std::string& resolution) {
  return "Asset ID:\t\nCoupling ID:\t\nFilename:\t" + file + "\t\nDate:\t" + date +
         "\t\nApp name:\t\nVersion:\t0.1.0\t\nApplication:\tTrammelux\t\nMeasurement type:\t" + method +
         "\t\n\nSensor 1, type:\tP410\t\nSensor 1, serial no:\t10001\t\n\nUnit:\t" + unit + "\t\nResolution:\t" +
         resolution + "\t\n\nResult:\t\n";
}

TEST_F(ShaftProgramsTest, RunOutMeasuresEveryPointThenOnePointAgainAndSaves) {
  // Each point's run-out on the machine, in the program's order of points.
  const struct {
    Point point;
    const char* caption;
    double runout;
    const char* shown;
  } points[] = {{Point::CPL_M_VERT, "Coupling M, rim", 0.041, "0.041"},
                {Point::CPL_S_VERT, "Coupling S, rim", 0.062, "0.062"},
                {Point::CPL_M_HOR, "Coupling M, face", 0.032, "0.032"},
                {Point::CPL_S_HOR, "Coupling S, face", 0.024, "0.024"},
                {Point::SHAFT_M, "Shaft M", 0.018, "0.018"},
                {Point::SHAFT_S, "Shaft S", 0.076, "0.076"}};
  for (const auto& p : points) machine->SetRunout(p.point, p.runout);
  StartWithPen(true);
  Open("RunOut");
  EXPECT_FALSE(Visible(Overview("/Footer/SaveButton")));  // nothing to save yet

  for (int k = 0; k < 6; ++k) {
    MovePen(points[k].point);
    ChoosePoint(k);
    EXPECT_EQ(TextAt(Measuring("/Header/Title")), points[k].caption);
    ui.Wait(0.5);
    EXPECT_TRUE(Visible(Measuring("/LiveValue/Value"))) << k;  // the live reading beside the pen
    Record();
    EXPECT_EQ(TextAt(Measuring("/LiveValue/Value")), points[k].shown) << k;
    EXPECT_TRUE(Visible(Measuring("/Footer/ConfirmButton")));
    Confirm();
    EXPECT_EQ(ResultText(k), points[k].shown) << k;
  }

  // Measuring point 3 again after the coupling was refitted replaces only that point.
  machine->SetRunout(Point::CPL_M_HOR, 0.012);
  MovePen(Point::CPL_M_HOR);
  ChoosePoint(2);
  Record();
  Confirm();
  for (int k = 0; k < 6; ++k) EXPECT_EQ(ResultText(k), k == 2 ? "0.012" : points[k].shown) << k;

  Press(Overview("/Footer/SaveButton"));
  ASSERT_TRUE(ui.Type("Pump 7"));
  const DateTime saved = clock.Now();
  EXPECT_TRUE(Visible(Overview("/SaveInfo")));
  EXPECT_EQ(TextAt(Overview("/SaveInfo/Line0")), "Pump 7");
  ui.Wait(2.5);
  EXPECT_FALSE(Visible(Overview("/SaveInfo")));
  EXPECT_TRUE(fs::exists(Data("Pump 7.png")));
  EXPECT_EQ(ReadFile(Data("Pump 7.txt")),
            Head("Pump 7", FormatDateTime(saved, "yyyy-MM-dd HH:mm"), "Shaft Run-Out", "mm", "0.01") +
                "Coupling M, rim\t0.041\t\nCoupling S, rim\t0.062\t\nCoupling M, face\t0.012\t\n"
                "Coupling S, face\t0.024\t\nShaft M\t0.018\t\nShaft S\t0.076\t\n");

  // Every point shown and saved: leaving is what the screen suggests now.
  Press(Overview("/Header/ExitButton"));
  ui.Wait(2);
  EXPECT_TRUE(Visible("Canvas/MainMenu"));
}

TEST_F(ShaftProgramsTest, BearingClearanceReadsThePlayWhileTheShaftIsLiftedInMils) {
  machine->SetBearingPlay(1, 0.120);  // M
  machine->SetBearingPlay(0, 0.090);
  machine->TurnShaft(0, 0);
  StartWithPen(false);
  machine->TurnShaft(0, Now());
  Open("BearingClearance");
  EXPECT_EQ(TextAt(Overview("/Header/Unit")), "[mils]");

  const struct {
    Point point;
    int side;
    const char* shown;
  } bearings[] = {{Point::BEARING_M, 1, "4.7"}, {Point::BEARING_S, 0, "3.5"}};
  for (int k = 0; k < 2; ++k) {
    MovePen(bearings[k].point);
    ChoosePoint(k);
    EXPECT_NE(TextAt(Measuring("/Guide/Text")).find("Do not turn"), std::string::npos);
    Record([&] { machine->LiftShaft(bearings[k].side, true, Now()); });
    machine->LiftShaft(bearings[k].side, false, Now());
    EXPECT_EQ(TextAt(Measuring("/LiveValue/Value")), bearings[k].shown) << k;
    Confirm();
    EXPECT_EQ(ResultText(k), bearings[k].shown) << k;
  }

  Press(Overview("/Footer/SaveButton"));
  ASSERT_TRUE(ui.Type("Fan 2"));
  const DateTime saved = clock.Now();
  ui.Wait(2.5);
  EXPECT_EQ(ReadFile(Data("Fan 2.txt")),
            Head("Fan 2", FormatDateTime(saved, "MM-dd-yyyy HH:mm"), "Bearing Clearance", "inch", "1") +
                "Bearing M\t4.7\t\nBearing S\t3.5\t\n");
}

TEST_F(ShaftProgramsTest, APenLostDuringARecordingLeavesNoValueAndMeasuresAgainOnceBack) {
  machine->SetRunout(Point::CPL_M_VERT, 0.042);
  RecordAtTheFirstRunOutPoint();
  plugin->bluetooth().DisconnectSuddenly(kPen);
  ui.Wait(0.1);

  // No result of this recording, and the screen says why; the connection popup says the pen is gone.
  EXPECT_FALSE(Visible(Measuring("/LiveValue/Value")));
  EXPECT_FALSE(Visible(Measuring("/Footer/ConfirmButton")));
  EXPECT_FALSE(Visible(Measuring("/Guide/CountDown")));
  EXPECT_NE(TextAt(Measuring("/Status")).find("link was lost"), std::string::npos);
  EXPECT_TRUE(Visible("Overlay/ConnectionLostPopup/Card"));
  Press("Overlay/ConnectionLostPopup/Card/OkButton");
  // Leaving the point keeps it empty.
  Press(Measuring("/Header/BackButton"));
  ui.Wait(1.6);
  EXPECT_FALSE(ResultShown(0));
  EXPECT_FALSE(Visible(Overview("/Footer/SaveButton")));

  // The pen comes back; the same point then records as before.
  ASSERT_TRUE(WaitForConnected(1));
  ui.Wait(1);
  EXPECT_FALSE(Visible("Overlay/ConnectionLostPopup/Card"));
  ChoosePoint(0);
  EXPECT_EQ(TextAt(Measuring("/Status")), "");
  Record();
  EXPECT_EQ(TextAt(Measuring("/LiveValue/Value")), "0.042");
  Confirm();
  EXPECT_EQ(ResultText(0), "0.042");
}

TEST_F(ShaftProgramsTest, ResultsFollowTheUnitAndClearedPointsAreNotWritten) {
  machine->SetRunout(Point::CPL_M_VERT, 0.042);
  machine->SetRunout(Point::CPL_S_VERT, 0.062);
  StartWithPen(true);
  Open("RunOut");
  const Point order[] = {Point::CPL_M_VERT, Point::CPL_S_VERT};
  for (int k = 0; k < 2; ++k) {
    MovePen(order[k]);
    ChoosePoint(k);
    Record();
    Confirm();
  }
  // Switching the unit shows the kept millimetres in mils, so a file never mixes units.
  engine.FindObjectOfType<SettingsModel>()->unitSettings(SettingsModel::UnitSettings::inch);
  ui.Frame();
  EXPECT_EQ(ResultText(0), "1.7");
  EXPECT_EQ(ResultText(1), "2.4");

  Press(Overview("/Footer/ClearButton"));
  Press(std::string("Overlay/RunOutClearPopup/Card/ClearButton"));
  EXPECT_FALSE(ResultShown(0));
  EXPECT_FALSE(ResultShown(1));
  EXPECT_FALSE(Visible(Overview("/Footer/SaveButton")));

  // Measured afresh, only the second point is in the file; the cleared one is not a 0.
  MovePen(Point::CPL_S_VERT);
  ChoosePoint(1);
  Record();
  Confirm();
  Press(Overview("/Footer/SaveButton"));
  ASSERT_TRUE(ui.Type("Pump 8"));
  ui.Wait(2.5);
  const std::string text = ReadFile(Data("Pump 8.txt"));
  EXPECT_NE(text.find("Unit:\tinch\t\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.find("Result:")), "Result:\t\nCoupling S, rim\t2.4\t\n");
}

TEST_F(ShaftProgramsTest, ARecordingLeftHalfwayGivesNoResultToTheNextPoint) {
  RecordAtTheFirstRunOutPoint();
  Press(Measuring("/Header/BackButton"));
  ui.Wait(1.6);
  EXPECT_FALSE(ResultShown(0));
  // The abandoned recording's answer comes while the next point shows its live reading.
  ChoosePoint(1);
  ui.Wait(4);
  EXPECT_FALSE(Visible(Measuring("/Footer/ConfirmButton")));
  EXPECT_TRUE(Visible(Measuring("/Footer/StartButton")));
  const std::string live = TextAt(Measuring("/LiveValue/Value"));
  EXPECT_TRUE(live.starts_with("+") || live.starts_with("-")) << live;  // the pen's signed reading, not a range
}

TEST_F(ShaftProgramsTest, TheSamplingTimeChangesWhereTheRecordingStartsAndCountsDownBySeconds) {
  StartWithPen(true);
  Open("RunOut");
  ChoosePoint(0);
  const std::string seconds = Measuring("/Footer/SamplingTime/Seconds");
  EXPECT_EQ(TextAt(seconds), "3 s");
  Press(Measuring("/Footer/SamplingTime/More"));
  EXPECT_EQ(TextAt(seconds), "4 s");
  const std::string range = "The sampling time must be a whole number, 1 … 99 s.";
  const struct {
    const char* typed;
    const char* shown;
    std::string said;
  } entries[] = {
      {"2", "2 s", ""},
      {"abc", "2 s", "The sampling time: “abc” is not a number."},
      {"0", "2 s", range},
      {"100", "2 s", range},
      {"2.5", "2 s", range},
      {"1e308", "2 s", range},
      {"99999999999999999999", "2 s", range},
      {"inf", "2 s", "The sampling time: “inf” is not a number."},
      {"99", "99 s", ""},
      {" 2 ", "2 s", ""},
  };
  for (const auto& e : entries) {
    Press(seconds);
    ASSERT_TRUE(ui.Type(e.typed));
    EXPECT_EQ(TextAt(seconds), e.shown) << e.typed;
    EXPECT_EQ(TextAt(Measuring("/Status")), e.said) << e.typed;
  }
  EXPECT_EQ(engine.FindObjectOfType<SettingsModel>()->MinMaxSamplingTime(), 2);

  Press(Measuring("/Footer/StartButton"));
  EXPECT_FALSE(Visible(Measuring("/Footer/SamplingTime")));
  for (const char* left : {"2", "1", "0"}) {
    EXPECT_EQ(TextAt(Measuring("/Guide/CountDown/SecondsLeft")), left);
    ui.Wait(1);
  }
}

}  // namespace
}  // namespace tx::testing

namespace tx::testing {
namespace {

// A machine chosen in the library from the run-out's overview names the run-out's result file.
TEST_F(ShaftProgramsTest, ARunOutForAMachineOfTheLibraryCarriesItsNameAndAssetId) {
  fs::create_directories(Data("Machines"));
  std::ofstream(Data("Machines/Fan 2.txt")) << "Machine file:\t1\t\nName:\tFan 2\t\nAsset ID:\tF-0007\t\nFixed machine:\tS\t\n";
  machine->SetRunout(Point::CPL_M_VERT, 0.041);
  StartWithPen(true);
  Open("RunOut");
  Press(Overview("/Header/MachineButton"));
  ui.Wait(0.5);
  Press("Canvas/Machines/Table/Rows/Content/Machine1");
  Press("Canvas/Machines/Footer/UseButton");
  MovePen(Point::CPL_M_VERT);
  ChoosePoint(0);
  Record();
  Confirm();
  Press(Overview("/Footer/SaveButton"));
  ASSERT_TRUE(ui.Type("Fan 2 run-out"));
  ui.Wait(2.5);
  const std::string text = ReadFile(Data("Fan 2 run-out.txt"));
  EXPECT_TRUE(text.starts_with("Asset ID:\tF-0007\t\nCoupling ID:\tFan 2\t\nFilename:\tFan 2 run-out\t\n")) << text;
}

}  // namespace
}  // namespace tx::testing
