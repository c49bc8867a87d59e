/*
 * Plays through the demo scene by object path, checking labels, transforms and the size of its
 * controls. Each test loads the scene afresh and runs one frame; the driver then presses, types,
 * drags and lets time pass. A press returns false when the control cannot be reached or used, and
 * the tests check that as well as success.
 */
#include "ui/ui_fixture.h"

#include "platform/Camera.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiQuery.h"
#include "scene/Scenes.h"

namespace tx::testing {
namespace {

// The demo scene driven as a user would, on a manual clock.
class DemoTest : public ::testing::Test {
 protected:
  DemoTest() {
    engine.services().Set<Screen>(&screen);
    RegisterScenes(engine);
    engine.LoadSceneNow("Demo");
    driver.Frame();
  }
  std::string Text(const char* path) { return *driver.TextAt(path); }
  // The engine keeps a pointer to the screen and the driver a reference to the engine. Members are
  // destroyed in reverse order, so this order keeps each alive for as long as it is used.
  Screen screen;
  Engine engine;
  UiDriver driver{engine};
};

TEST_F(DemoTest, EveryControlIsBigEnoughForAFinger) {
  int controls = 0;
  for (Selectable* s : engine.FindObjectsOfType<Selectable>()) {
    const Vector2 size = s->transform().size();
    EXPECT_GE(size.x, kMinTouchSize) << s->sceneObject().Path();
    EXPECT_GE(size.y, kMinTouchSize) << s->sceneObject().Path();
    ++controls;
  }
  // The exact total guards against a loop that passes because it found too few controls. Adding a
  // control to the scene means changing it.
  EXPECT_EQ(controls, 4 + 50);
}

TEST_F(DemoTest, CountTypePickAndFly) {
  ASSERT_TRUE(driver.Press("Canvas/Controls/CountButton"));
  EXPECT_EQ(Text("Canvas/Controls/CountLabel"), "Pressed 1 time");
  ASSERT_TRUE(driver.Press("Canvas/Controls/CountButton"));
  EXPECT_EQ(Text("Canvas/Controls/CountLabel"), "Pressed 2 times");

  ASSERT_TRUE(driver.Press("Canvas/Controls/NameInput"));
  ASSERT_TRUE(driver.Type("Pump 4"));
  EXPECT_EQ(Text("Canvas/Controls/Greeting"), "Hello, Pump 4!");

  ASSERT_TRUE(driver.Press("Canvas/List/Content/Row3"));
  EXPECT_EQ(Text("Canvas/Selected"), "Selected: Row 3");
  EXPECT_FALSE(driver.Press("Canvas/List/Content/Row30"));  // below the fold
  // A quick upward drag moves the list towards its later rows, and the wait gives it time to come
  // to rest before Row30 is looked for.
  driver.Drag({1070, 150}, {1070, 700}, 0.2);
  driver.Wait(4);
  ASSERT_TRUE(VisibleRect(*engine.Find("Canvas/List/Content/Row30")));

  const Vector3 start = engine.Find("Camera")->transform().position();
  ASSERT_TRUE(driver.Press("Canvas/Controls/FlyButton"));
  EXPECT_EQ(Text("Canvas/Controls/FlyButton"), "Flying…");
  EXPECT_FALSE(driver.Press("Canvas/Controls/FlyButton"));  // not while flying
  driver.Wait(2);
  EXPECT_GT(Vector3::Distance(engine.Find("Camera")->transform().position(), start), 3);
  // With the 2 s above this makes 4.1 s, by which time the flight is over, the button is ready and
  // the camera is back where it began.
  driver.Wait(2.1);
  EXPECT_EQ(Text("Canvas/Controls/FlyButton"), "Fly around");
  EXPECT_LT(Vector3::Distance(engine.Find("Camera")->transform().position(), start), 0.01f);
}

TEST_F(DemoTest, TheToggleStopsTheBox) {
  Transform& box = engine.Find("Box")->transform();
  const Quaternion before = box.rotation();
  driver.Wait(0.5);
  EXPECT_NEAR(Quaternion::Angle(before, box.rotation()), 20, 0.5f);  // 40 degrees a second
  ASSERT_TRUE(driver.Press("Canvas/Controls/TurnToggle"));
  const Quaternion stopped = box.rotation();
  driver.Wait(1);
  EXPECT_EQ(box.rotation(), stopped);
  ASSERT_TRUE(driver.Press("Canvas/Controls/TurnToggle"));
  driver.Wait(0.5);
  // Half a second turns the box by about 20 degrees. Only a lower bound is checked, so frames
  // spent on the press itself do not matter.
  EXPECT_GT(Quaternion::Angle(stopped, box.rotation()), 15);
}

}  // namespace
}  // namespace tx::testing
