// Drawing on demand in the real scene: screens where nothing moves draw nothing and let the
// engine sleep; the sensor display draws only when its values change.
#include <gtest/gtest.h>


#include "support/app_fixture.h"
#include "support/live_frames.h"
#include "platform/ui/Text.h"

namespace tx::testing {
namespace {

// Seconds per tick. Ten seconds hold 600 of them, so a screen that ticked at full rate would far
// exceed the limit of 12 below.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kPen = "VORN-2220-10001";
constexpr const char* kPens = "VORN-2220-10001;VORN-2220-10002";

class DrawingTest : public FirstProgramTest {
 protected:
  // The selection has to be in the store before Start builds the scene, because the app connects a
  // stored selection at its start.
  void StartWith(const std::string& selection) {
    store.SetString(BluetoothConnection::kSelectedSensorsKey, selection);
    Start();
  }
  // A failed ASSERT leaves just this helper; the calling test records the failure and goes on with
  // its next line.
  void ConnectAndOpenSensorDisplay(std::size_t sensors) {
    ChooseUnit(true);
    ASSERT_TRUE(WaitForConnected(sensors));
    OpenSensorDisplay();
  }
  // The texts of the live value boxes.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    if (const SceneObject* values = engine.Find(std::string(kLive) + "/Values"))
      for (const Text* text : values->GetComponentsInChildren<Text>()) texts.push_back(text->text());
    return texts;
  }
};

enum class StaticScreen { FirstStartQuestion, MainMenu, DrawerOpen, MeasurementsList };

class StaticScreenTest : public DrawingTest, public ::testing::WithParamInterface<StaticScreen> {
 protected:
  // The screens lie along one path, and each case stops where its screen is reached. The list
  // alone needs a sensor, so it alone starts with a stored pen.
  void Reach(StaticScreen screen) {
    StartWith(screen == StaticScreen::MeasurementsList ? kPen : "");
    if (screen == StaticScreen::FirstStartQuestion) return;
    ChooseUnit(true);
    if (screen == StaticScreen::DrawerOpen) OpenDrawer();
    if (screen != StaticScreen::MeasurementsList) return;
    ASSERT_TRUE(WaitForConnected(1));
    OpenSensorDisplay();
    Press(std::string(kLive) + "/Footer/ListButton");
  }
};

TEST_P(StaticScreenTest, DrawsNoFrameOverTenSecondsAndLetsTheEngineSleep) {
  Reach(GetParam());
  ui.Wait(4);  // slides and fades end, a search finds the sensors in reach
  const std::uint64_t frames = engine.drawnFrames();
  const std::uint64_t ticks = engine.AdvanceWhenDue(10, kFrame);
  EXPECT_EQ(engine.drawnFrames(), frames);
  // The connection manager's reconcile step wakes it every 2 s, nothing else.
  EXPECT_LE(ticks, 12u);
}

std::string ScreenName(const ::testing::TestParamInfo<StaticScreen>& info) {
  // Indexed by the enum's value, so the names must keep the order of StaticScreen.
  static const char* const kNames[] = {"FirstStartQuestion", "MainMenu", "DrawerOpen", "MeasurementsList"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Screens, StaticScreenTest,
                         ::testing::Values(StaticScreen::FirstStartQuestion, StaticScreen::MainMenu,
                                           StaticScreen::DrawerOpen, StaticScreen::MeasurementsList),
                         ScreenName);

TEST_F(DrawingTest, TheSensorDisplayDrawsAtMostOneFramePerChangeOfItsValues) {
  SimulatorConfig moving = Kit();
  // Devices 0 and 1 of Kit are the two pens named in kPens; their steady readings are replaced
  // before Start hands the kit to the plugin.
  moving.devices[0].settings.values["d"] = Signal{0.25, 0.1, 3.0};
  moving.devices[1].settings.values["d"] = Signal{1.125, 0.05, 5.0};
  store.SetString(BluetoothConnection::kSelectedSensorsKey, kPens);
  Start(moving);
  ConnectAndOpenSensorDisplay(2);
  ui.Wait(1);
  int changes = 0;
  std::uint64_t frames = 0;
  std::vector<std::string> shown = BoxTexts();
  for (int i = 0; i < 600; ++i) {
    const std::uint64_t before = engine.drawnFrames();
    ui.Frame();
    frames += engine.drawnFrames() - before;
    const std::vector<std::string> now = BoxTexts();
    // Adds 0 or 1, so two boxes changing in the same frame count as one change.
    changes += now != shown;
    shown = now;
  }
  // Without this a frozen display would pass, as 0 frames are no more than 0 changes.
  EXPECT_GT(changes, 20);  // the pens' readings move
  EXPECT_LE(frames, static_cast<std::uint64_t>(changes));
}

TEST_F(DrawingTest, TheSensorDisplayDrawsAtMostTheLiveFrameRateAtFortyReadingsASecond) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, kPens);
  Start(AtFortyReadingsASecond(Kit()));
  ConnectAndOpenSensorDisplay(2);
  ui.Wait(1);
  engine.SetLiveFrameInterval(0);  // a frame for every change
  EXPECT_GT(FramesPerSecond(engine, ui, 3), 1.5 * kLiveFramesPerSecond);
  engine.SetLiveFrameInterval(Engine::kDefaultLiveFrameInterval);
  EXPECT_LE(FramesPerSecond(engine, ui, 5), kLiveFramesPerSecond + 0.5);
}

}  // namespace
}  // namespace tx::testing
