// Input acts at once in the real scene: the window's loop sleeps between ticks, and a quick
// tap (press and release arriving together, as a mouse click or a finger sends them) and
// the keys typed after it are worked off in the frames right after the wake.
#include <gtest/gtest.h>

#include "platform/input/KeyInput.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeyboardPanel.h"
#include "support/app_fixture.h"
#include "support/sleeping_loop.h"

namespace tx::testing {
namespace {

constexpr double kFrame = SleepingLoop::kFrame;

class InputLatencyTest : public FirstProgramTest {
 protected:
  // A press and a release at the centre of the object, queued at once, and the window woken.
  void QuickTap(const std::string& path) {
    const SceneObject* object = engine.Find(path);
    ASSERT_NE(object, nullptr) << path;
    const std::optional<Rect> r = VisibleRect(*object);
    ASSERT_TRUE(r) << path;
    QuickTapAt({r->x + r->width / 2, r->y + r->height / 2});
  }
  void QuickTapAt(Vector2 point) {
    TouchInput& touches = TouchInput::Of(engine);
    touches.Press(UiDriver::kFinger, point);
    touches.Release(UiDriver::kFinger, point);
    loop.Wake();
  }
  void PressKey(KeyCode code, std::string text = {}) {
    KeyPress key;
    key.code = code;
    key.text = std::move(text);
    KeyInput::Of(engine).Press(key);
    loop.Wake();
  }
  void TypeKeys(const std::string& text) {
    for (char c : text) PressKey(KeyCode::Character, std::string(1, c));
  }
  // Counts the clicks of the button from now on.
  int* CountClicks(const std::string& path) {
    engine.Find(path)->GetComponent<Button>()->onClick.Add([this] { ++clicks; });
    return &clicks;
  }
  // One pen selected and connected, the unit chosen.
  void StartConnected() {
    store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001");
    Start();
    ChooseUnit(true);
    ASSERT_TRUE(WaitForConnected(1));
  }
  // Settles the screen: slides and fades end, the loop goes to sleep.
  void Settle() {
    ui.Wait(2);
    loop.Sleep(3);
  }

  SleepingLoop loop{engine};
  int clicks = 0;
};

struct TapCase {
  const char* name;
  bool drawerOpen;
  const char* button;
};

class QuickTapTest : public InputLatencyTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(QuickTapTest, ActsWithinTwoFrames) {
  StartConnected();
  if (GetParam().drawerOpen) OpenDrawer();
  Settle();
  CountClicks(GetParam().button);
  QuickTap(GetParam().button);
  loop.Sleep(2 * kFrame);
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QuickTapTest,
                         ::testing::Values(TapCase{"MainMenuTile", false, "Canvas/MainMenu/Programs/SensorDisplay"},
                                           TapCase{"SettingsButton", false, "Canvas/SettingsButton"},
                                           TapCase{"DrawerClose", true, "Overlay/SettingsDrawer/Header/CloseButton"}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(InputLatencyTest, TenTapsOnTheKeyGridAtTenASecondTypeTenCharacters) {
  StartConnected();
  OpenDrawer();
  Press(std::string(kDrawer) + "/SamplingTime/Input");
  OnScreenKeyboard& keyboard = OnScreenKeyboard::Of(engine);
  ASSERT_NE(keyboard.active(), nullptr);
  ASSERT_TRUE(keyboard.keyGridShown());
  ASSERT_TRUE(keyboard.SetText(""));
  Settle();
  const KeyboardPanelLayout layout = LayoutKeyboardPanel(ScreenSizeOf(engine), keyboard);
  const auto one = std::find_if(layout.keys.begin(), layout.keys.end(),
                                [](const KeyboardKey& k) { return k.label == "1"; });
  ASSERT_NE(one, layout.keys.end());
  const Vector2 centre{one->rect.x + one->rect.width / 2, one->rect.y + one->rect.height / 2};
  for (int i = 0; i < 10; ++i) {
    QuickTapAt(centre);
    loop.Sleep(0.1);
  }
  ASSERT_NE(keyboard.active(), nullptr);
  EXPECT_EQ(keyboard.active()->text(), "1111111111");
}

TEST_F(InputLatencyTest, KeysTypedRightAfterATapOnAFieldLandInTheField) {
  StartConnected();
  OpenDrawer();
  Settle();
  OnScreenKeyboard& keyboard = OnScreenKeyboard::Of(engine);
  keyboard.SetKeyGridShown(false);  // a physical keyboard
  QuickTap(std::string(kDrawer) + "/SamplingTime/Input");
  TypeKeys("42");
  PressKey(KeyCode::Return);
  loop.Sleep(4 * kFrame);
  EXPECT_EQ(keyboard.active(), nullptr);
  EXPECT_EQ(TextAt(std::string(kDrawer) + "/SamplingTime/Input"), "42");
}

TEST_F(InputLatencyTest, InputNobodyReadsDoesNotKeepTheEngineAwake) {
  StartConnected();
  Settle();
  // Lands on no control: the frames take it and the loop sleeps again.
  QuickTapAt({1, 1});
  TypeKeys("xyz");
  loop.Sleep(2 * kFrame);
  EXPECT_FALSE(TouchInput::Of(engine).pending());
  EXPECT_FALSE(KeyInput::Of(engine).pending());
  EXPECT_LT(loop.Sleep(1), 10);  // a loop kept awake would tick 60 times
}

}  // namespace
}  // namespace tx::testing
