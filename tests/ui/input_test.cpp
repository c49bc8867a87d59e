/*
 * Tests the two input sources below the user interface: touches with the wheel, and the on-screen
 * keyboard. Touch events are queued as they arrive, and a tick of the engine turns them into the
 * list for that frame, with one entry per finger. The keyboard tests need no engine: they open a
 * session, edit through the keyboard, and read text and status from the session, which stays
 * readable after it has ended.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/input/TouchInput.h"

namespace tx {
namespace {

struct Seen {
  TouchPhase phase;
  Vector2 position;
  Vector2 delta;
};

class TouchInputTest : public ::testing::Test {
 protected:
  // The touches of the next frame for one finger.
  std::vector<Seen> NextFrame(int finger = 1) {
    // Queued events reach the list only through a tick. The matching touches are copied out, so a
    // result stays valid when the next tick replaces the list.
    engine.Tick(1.0 / 60.0);
    std::vector<Seen> seen;
    for (const Touch& t : input.touches())
      if (t.fingerId == finger) seen.push_back({t.phase, t.position, t.deltaPosition});
    return seen;
  }
  Engine engine;
  // This refers to the engine's own touch input, so the engine must be declared first.
  TouchInput& input = TouchInput::Of(engine);
};

TEST_F(TouchInputTest, OneEventPerFingerAndFrame) {
  // Press and release between two frames: the press is seen first, the release a frame later.
  input.Press(1, {10, 20});
  input.Release(1, {10, 20});
  auto f1 = NextFrame();
  ASSERT_EQ(f1.size(), 1u);
  EXPECT_EQ(f1[0].phase, TouchPhase::Began);
  auto f2 = NextFrame();
  ASSERT_EQ(f2.size(), 1u);
  EXPECT_EQ(f2[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(NextFrame().empty());
}

TEST_F(TouchInputTest, HeldFingerIsStationaryAndMovesCoalesce) {
  input.Press(1, {0, 0});
  NextFrame();
  // A finger that is down stays in the list even when no event came in for it.
  auto still = NextFrame();
  ASSERT_EQ(still.size(), 1u);
  EXPECT_EQ(still[0].phase, TouchPhase::Stationary);
  EXPECT_TRUE(input.IsDown(1));
  input.Move(1, {5, 0});
  input.Move(1, {9, 4});  // many moves before one frame count as one
  auto moved = NextFrame();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].phase, TouchPhase::Moved);
  EXPECT_EQ(moved[0].position, (Vector2{9, 4}));
  // The delta runs from the position in the last frame, (0, 0), and not from the skipped move to
  // (5, 0).
  EXPECT_EQ(moved[0].delta, (Vector2{9, 4}));
  input.Release(1, {12, 4});
  auto up = NextFrame();
  EXPECT_EQ(up[0].phase, TouchPhase::Ended);
  // A release carries its own position and so can move the finger one last time: 12 - 9 = 3
  // across.
  EXPECT_EQ(up[0].delta, (Vector2{3, 0}));
  EXPECT_FALSE(input.IsDown(1));
}

TEST_F(TouchInputTest, ListIsStableWithinAFrameAndFingersAreIndependent) {
  input.Press(1, {1, 1});
  input.Press(2, {2, 2});
  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(input.touchCount(), 2u);
  input.Move(1, {3, 3});  // arrives during the frame: belongs to the next one
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  engine.Tick(1.0 / 60.0);
  // Fingers keep their place in the list from frame to frame: the first pressed is still at index
  // 0.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(TouchInputTest, UnknownFingerAndWheel) {
  input.Release(7, {1, 1});  // never pressed: ignored
  input.Wheel({5, 5}, 2);
  engine.Tick(1.0 / 60.0);
  EXPECT_TRUE(input.touches().empty());
  ASSERT_EQ(input.wheelTurns().size(), 1u);
  // A wheel turn makes no touch. It is listed for a single frame, so the following tick must drop
  // it.
  EXPECT_EQ(input.wheelTurns()[0].delta, 2);
  engine.Tick(1.0 / 60.0);
  EXPECT_TRUE(input.wheelTurns().empty());
}

TEST(OnScreenKeyboard, SessionEndsOnceWithItsStatus) {
  struct Case {
    const char* name;
    // A pointer to the member function that ends the session lets the same checks run for all
    // three ways.
    bool (OnScreenKeyboard::*end)();
    KeyboardStatus status;
  };
  const Case cases[] = {{"done", &OnScreenKeyboard::Submit, KeyboardStatus::Done},
                        {"cancel", &OnScreenKeyboard::Cancel, KeyboardStatus::Canceled},
                        {"focus", &OnScreenKeyboard::DropFocus, KeyboardStatus::LostFocus}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnScreenKeyboard keyboard;
    auto session = keyboard.Open("Pump");
    EXPECT_TRUE(session->visible());
    EXPECT_EQ(keyboard.active(), session.get());
    EXPECT_TRUE(keyboard.MoveCaret(CaretMove::End));  // the proposed text opens selected
    EXPECT_TRUE(keyboard.Insert(" 4"));
    EXPECT_TRUE((keyboard.*c.end)());
    EXPECT_EQ(session->status(), c.status);
    // The session keeps the typed text even when canceled. Going back to the old text is left to
    // whoever opened the keyboard.
    EXPECT_EQ(session->text(), "Pump 4");
    EXPECT_EQ(keyboard.active(), nullptr);
    // Nothing is open any more: typing and ending fail and change nothing.
    EXPECT_FALSE(keyboard.Insert("x"));
    EXPECT_FALSE(keyboard.Submit());
    EXPECT_EQ(session->status(), c.status);
  }
}

TEST(OnScreenKeyboard, OpeningAnotherTakesTheFocus) {
  OnScreenKeyboard keyboard;
  auto first = keyboard.Open("a");
  auto second = keyboard.Open("b");
  // Only one session can be open, and the earlier one is told how it ended rather than being left
  // visible.
  EXPECT_EQ(first->status(), KeyboardStatus::LostFocus);
  EXPECT_TRUE(second->visible());
  second->Close();
  EXPECT_EQ(second->status(), KeyboardStatus::LostFocus);
  EXPECT_EQ(keyboard.active(), nullptr);
}

TEST(OnScreenKeyboard, SingleLineTypingAndBackspaceOverWholeCharacters) {
  OnScreenKeyboard keyboard;
  auto s = keyboard.Open("");
  // The line break and the tab are dropped while the rest of the string goes in, so mixed input is
  // filtered and not refused.
  EXPECT_TRUE(keyboard.Insert("Lä\nge\t€"));  // control characters are not typed
  EXPECT_EQ(s->text(), "Läge€");
  // One backspace removes the whole "€", three bytes in UTF-8, and the later one all of the
  // two-byte "ä". Cutting single bytes would leave broken text.
  EXPECT_TRUE(keyboard.Backspace());
  EXPECT_EQ(s->text(), "Läge");
  EXPECT_TRUE(keyboard.Backspace());
  EXPECT_TRUE(keyboard.Backspace());
  EXPECT_EQ(s->text(), "Lä");
  EXPECT_TRUE(keyboard.Backspace());
  EXPECT_EQ(s->text(), "L");
  EXPECT_TRUE(keyboard.SetText("new"));
  EXPECT_EQ(s->text(), "new");
  // Three of these empty "new" and two find nothing to remove. They still return true: the result
  // says that a session is open, not that the text changed.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(keyboard.Backspace());
  EXPECT_EQ(s->text(), "");
}

}  // namespace
}  // namespace tx
