// The sensor log driven through the real main scene as a technician uses it: continuous
// logging against units whose readings drift, a unit that loses its link meanwhile, the
// real threaded interval timer, and naming, cancelling and leaving.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "frame/widgets/ZelmoSensorValuesBox.h"
#include "platform/IntervalTimer.h"
#include "sensor_log_fixture.h"
#include "sim/VirtualDevice.h"

namespace tx::testing {
namespace {

constexpr double kYDrift = 0.001;    // mm per second
constexpr double kXDrift = -0.0005;  // mm per second
constexpr double kRDrift = 0.02;     // degrees per second

class SensorLogRunTest : public SensorLogTest {
 protected:
  // Two-axis units; sensor 1's Y, X and angle drift from the start.
  static SimulatorConfig DriftingPair() {
    SimulatorConfig config = Pair(true);
    Signal& y = config.devices[0].settings.values["Y"];
    Signal& x = config.devices[0].settings.values["X"];
    Signal& r = config.devices[0].settings.values["R"];
    y.slope = kYDrift;
    x.slope = kXDrift;
    r.slope = kRDrift;
    return config;
  }
  std::string BoxTitle(int n) const { return TextAt(std::string(kLog) + "/Values/Sensor" + std::to_string(n) + "/SensorName"); }
};

// The interval typed in the settings drawer holds for the log over the whole range the
// settings allow: a point at the start, the next one after the interval and not before.
TEST_F(SensorLogRunTest, EveryIntervalTheSettingsAllowIsTheLogsInterval) {
  OpenSensorLog(true, true);
  for (const int interval : {2, 150, SettingsModel::kMaxSampleIntervalTime}) {
    SCOPED_TRACE(interval);
    Press("Canvas/SettingsButton");
    ui.Wait(0.6);
    Press("Overlay/SettingsDrawer/SampleInterval/Input");
    ASSERT_TRUE(ui.Type(std::to_string(interval)));
    Press("Overlay/SettingsDrawer/Header/CloseButton");
    ui.Wait(0.6);
    PressAndName("ContinuousLogButton", "Every " + std::to_string(interval));
    EXPECT_EQ(TextAt(std::string(kLog) + "/Footer/WaitSpinner/Label"),
              "Every " + std::to_string(interval) + " s \u00B7 1 point");
    ui.Wait(interval - 0.5);
    EXPECT_EQ(LogList().pointCount, 1u);
    ui.Wait(1);
    EXPECT_EQ(LogList().pointCount, 2u);
    Press(std::string(kLog) + "/Footer/ContinuousLogButton");
    ui.Wait(0.5);
    Press(std::string(kLog) + "/Footer/ConfirmButton");
    ui.Wait(0.5);
  }
}

TEST_F(SensorLogRunTest, AContinuousLogFollowsTheDriftAtTheIntervalOfTheSettings) {
  OpenSensorLog(true, true, DriftingPair());
  Settings().MinMaxSampleIntervalTime(2);
  PressAndName("ContinuousLogButton", "Warm-up");
  const double start = engine.time().unscaledTime();
  EXPECT_TRUE(Log().continuous_log);
  // While it runs only the continuous button (now "Stop") is there; the drawer stays shut.
  EXPECT_TRUE(Visible(std::string(kLog) + "/Footer/ContinuousLogButton"));
  EXPECT_EQ(TextAt(std::string(kLog) + "/Footer/ContinuousLogButton/Label"), "Stop");
  for (const char* hidden : {"SingleLogButton", "ZeroButton", "ListButton", "ConfirmButton", "SaveButton"})
    EXPECT_FALSE(Visible(std::string(kLog) + "/Footer/" + hidden)) << hidden;
  EXPECT_FALSE(Visible("Canvas/SettingsButton"));
  EXPECT_EQ(TextAt(std::string(kLog) + "/Footer/WaitSpinner/Label"), "Every 2 s \u00B7 1 point");

  ui.Wait(60);
  Press(std::string(kLog) + "/Footer/ContinuousLogButton");
  ui.Wait(0.5);
  EXPECT_FALSE(Log().continuous_log);
  EXPECT_EQ(Log().timer(), nullptr);

  const auto lines = DataLines(LogFile("Warm-up"));
  ASSERT_GE(lines.size(), 30u);
  ASSERT_LE(lines.size(), 32u);
  EXPECT_EQ(lines[0][0], "00:00:00");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), 7u) << i;
    const int t = Seconds(lines[i][0]);
    if (i > 0) EXPECT_GE(t - Seconds(lines[i - 1][0]), 1) << i;
    // The readings at the time of the point (the stamp is cut to whole seconds).
    const double at = start + t + 0.5;
    EXPECT_NEAR(std::stod(lines[i][1]), 0.500 + kYDrift * at, 0.0015) << i;
    EXPECT_NEAR(std::stod(lines[i][2]), -0.250 + kXDrift * at, 0.0015) << i;
    EXPECT_NEAR(std::stod(lines[i][3]), 12.5 + kRDrift * at, 0.07) << i;
    EXPECT_EQ(lines[i][4], "-0.750");
  }
  EXPECT_GE(Seconds(lines.back()[0]), 58);

  // The list shows the twenty newest, newest first, and keeps no more.
  Press(std::string(kLog) + "/Footer/ListButton");
  ui.Wait(0.5);
  EXPECT_EQ(LogList().measurementsList.size(), 20u);
  EXPECT_EQ(TextAt(std::string(kLogList) + "/Table/Rows/Content/Row1/Time"), lines.back()[0]);
  EXPECT_EQ(TextAt(std::string(kLogList) + "/Table/Rows/Content/Row20/Time"), lines[lines.size() - 20][0]);
  EXPECT_EQ(engine.Find(std::string(kLogList) + "/Table/Rows/Content/Row21"), nullptr);
  EXPECT_EQ(TextAt(std::string(kLogList) + "/Table/Titles/Sensor1Name"), "S7-30001");
  EXPECT_FALSE(Visible("Canvas/SettingsButton"));
  Press(std::string(kLogList) + "/Header/BackButton");
  ui.Wait(0.5);
  EXPECT_TRUE(Visible("Canvas/SettingsButton"));
  EXPECT_EQ(DataLines(LogFile("Warm-up")).size(), lines.size()) << "opening the list logged nothing";
}

TEST_F(SensorLogRunTest, AUnitThatLosesItsLinkIsLoggedAsMissingAndTheSameFileGoesOn) {
  OpenSensorLog(true, true);
  Log().IntervalSeconds(1);  // the link comes back within a few seconds
  PressAndName("ContinuousLogButton", "Outage");
  ui.Wait(10);
  plugin->bluetooth().DisconnectSuddenly("QK-M7-30002");
  ui.Wait(0.3);
  EXPECT_EQ(BoxTitle(2), "M7-30002  \u2013 link lost");
  EXPECT_EQ(TextAt(std::string(kLog) + "/Values/Sensor2/Y/Number"), "-----");
  EXPECT_TRUE(Log().continuous_log);
  ASSERT_TRUE(WaitForConnected(2)) << "the unit did not come back";
  ui.Wait(6);
  EXPECT_EQ(BoxTitle(2), "M7-30002");
  Press(std::string(kLog) + "/Footer/ContinuousLogButton");
  ui.Wait(0.5);

  const auto lines = DataLines(LogFile("Outage"));
  std::size_t lost = 0, whole = 0, afterLoss = 0;
  for (const auto& line : lines) {
    ASSERT_EQ(line.size(), 7u);
    EXPECT_EQ(line[1], "+0.500") << "sensor 1 logs on";
    const bool missing = line[4] == "-----";
    if (missing) {
      ++lost;
      EXPECT_EQ(line[5], "-----");
      EXPECT_EQ(line[6], "-----");
    } else {
      EXPECT_EQ(line[4], "-0.750");
      ++whole;
      if (lost > 0) ++afterLoss;
    }
  }
  EXPECT_GE(lost, 1u);
  EXPECT_GE(afterLoss, 2u) << "logging went on in the same file after the reconnect";
  EXPECT_EQ(FilesIn(root / "data"), std::vector<std::string>{"Outage-list.txt"});
}

// The app's timer: ticks on a thread of its own while the engine runs in real time.
TEST_F(SensorLogRunTest, TheThreadedTimerHandsItsTicksToTheMainThread) {
  ThreadIntervalTimerFactory threads;
  engine.services().Set<IntervalTimerFactory>(&threads);
  OpenSensorLog(true, true);
  Log().IntervalSeconds(1);
  PressAndName("ContinuousLogButton", "Threaded");
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3500);
  while (std::chrono::steady_clock::now() < until) {
    ui.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_NE(Log().timer(), nullptr);
  EXPECT_NE(dynamic_cast<const ThreadIntervalTimer*>(Log().timer()), nullptr);
  Press(std::string(kLog) + "/Footer/ContinuousLogButton");
  EXPECT_EQ(Log().timer(), nullptr);
  const std::size_t points = DataLines(LogFile("Threaded")).size();
  EXPECT_GE(points, 3u);  // the first point, then one per second of real time
  EXPECT_LE(points, 5u);
  engine.services().Set<IntervalTimerFactory>(nullptr);
}

TEST_F(SensorLogRunTest, CancellingTheNameStartsNothingAndLeavingClosesTheLog) {
  OpenSensorLog(false, true);
  Press(std::string(kLog) + "/Footer/ContinuousLogButton");
  ASSERT_TRUE(ui.Cancel());
  ui.Wait(1);
  EXPECT_FALSE(Log().continuous_log);
  EXPECT_FALSE(Log().saveFileOpen);
  EXPECT_EQ(FilesIn(root / "data"), std::vector<std::string>{});

  Press(std::string(kLog) + "/Footer/ZeroButton");
  EXPECT_TRUE(Log().isZeroed);
  EXPECT_EQ(TextAt(std::string(kLog) + "/Footer/ZeroButton/Label"), "Unzero");
  PressAndName("SingleLogButton", "Pump");
  Press(std::string(kLog) + "/Footer/ContinuousLogButton");
  ui.Wait(5);
  // Back while logging runs asks first; cancelling keeps the log running.
  const std::string card = "Overlay/ConfirmPopup/Card";
  Press(std::string(kLog) + "/Header/BackButton");
  EXPECT_EQ(TextAt(card + "/Title"), "Stop logging?");
  Press(card + "/CancelButton");
  ui.Wait(1);
  EXPECT_TRUE(Log().continuous_log);
  EXPECT_TRUE(Visible(std::string(kLog) + "/Values"));
  // Stopping leaves the program with the points logged so far.
  Press(std::string(kLog) + "/Header/BackButton");
  Press(card + "/ConfirmButton");
  ui.Wait(1);
  EXPECT_FALSE(Log().continuous_log);
  EXPECT_FALSE(Visible(std::string(kLog) + "/Values"));
  EXPECT_EQ(Log().timer(), nullptr);
  EXPECT_FALSE(Log().isZeroed);
  EXPECT_FALSE(Log().saveFileOpen);
  EXPECT_EQ(ReadFile(Public("Pump-list.txt")), LogFile("Pump"));
  EXPECT_GE(DataLines(LogFile("Pump")).size(), 2u);
  EXPECT_TRUE(Visible("Canvas/SettingsButton"));
}

}  // namespace
}  // namespace tx::testing
