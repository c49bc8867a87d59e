// Drawing on demand: which changes draw a frame, and when a sleeping engine must tick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tx {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A panel with a label and a picture, a hidden panel with a label, and a 3-D box.
struct Scene {
  Scene() {
    SceneObject* panel = engine.CreateObject("Panel");
    panel->transform().rect();
    label = panel->CreateChild("Label")->AddComponent<Text>();
    label->SetText("12.5");
    picture = panel->CreateChild("Picture")->AddComponent<Image>();
    hidden = engine.CreateObject("Hidden");
    hiddenLabel = hidden->CreateChild("Label")->AddComponent<Text>();
    hidden->SetActive(false);
    box = engine.CreateObject("Box");
    mesh = box->AddComponent<MeshRenderer>();
    engine.CreateObject("Camera")->AddComponent<Camera>();
    // Creating all this counts as a visible change. Drawing it here leaves nothing pending, so
    // that a later count belongs to the tested change alone.
    engine.Tick(kFrame);
  }
  // Frames drawn by one tick after the change.
  std::uint64_t FramesAfter(const std::function<void(Scene&)>& change) {
    // The counter only grows, so the difference is what this one tick drew: 0 when the change was
    // not visible, 1 when it was.
    const std::uint64_t before = engine.drawnFrames();
    change(*this);
    engine.Tick(kFrame);
    return engine.drawnFrames() - before;
  }

  // The engine owns the objects and components that the pointers below refer to. One case destroys
  // the box, after which its pointers must not be used.
  Engine engine;
  Text* label;
  Image* picture;
  SceneObject* hidden;
  Text* hiddenLabel;
  SceneObject* box;
  MeshRenderer* mesh;
};

TEST(Drawing, AFrameIsDrawnOnlyAfterAVisibleChange) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    std::uint64_t frames;
  };
  // The cases that expect 0 for an equal value lean on the starting state: a picture is white and
  // an object sits at the origin. If such a default changes, the case turns into a real change and
  // expects 1.
  const Case cases[] = {
      {"nothing", [](Scene&) {}, 0},
      {"the same text", [](Scene& s) { s.label->SetText("12.5"); }, 0},
      {"a new text", [](Scene& s) { s.label->SetText("12.6"); }, 1},
      {"a text on a hidden object", [](Scene& s) { s.hiddenLabel->SetText("new"); }, 0},
      {"a colour", [](Scene& s) { s.picture->SetColor(Color::Black()); }, 1},
      {"the same colour", [](Scene& s) { s.picture->SetColor(Color::White()); }, 0},
      {"a tint", [](Scene& s) { s.picture->SetTint(Color::White().WithAlpha(0.5f)); }, 1},
      {"a sprite", [](Scene& s) { s.picture->SetSprite("frame/chevron"); }, 1},
      {"a fill amount", [](Scene& s) { s.picture->SetFillAmount(0.5f); }, 1},
      {"a layout written", [](Scene& s) { s.label->transform().rect().sizeDelta.x += 4; }, 1},
      {"a layout written back", [](Scene& s) {
         // The layout is handed out by reference, so no setter sees these writes. What counts is
         // whether the value differs by the time of the tick; adding 4 and taking it off again
         // leaves the layout as it was drawn.
         RectLayout& r = s.label->transform().rect();
         r.sizeDelta.x += 4;
         r.sizeDelta.x -= 4;
       }, 0},
      {"a layout only read", [](Scene& s) { (void)s.label->transform().rect().pivot; }, 0},
      {"an anchored position", [](Scene& s) { s.label->transform().SetAnchoredPosition({3, 0}); }, 1},
      {"a 3-D position", [](Scene& s) { s.box->transform().SetPosition({0, 1, 0}); }, 1},
      {"the same 3-D position", [](Scene& s) { s.box->transform().SetPosition({0, 0, 0}); }, 0},
      {"a rotation", [](Scene& s) { s.box->transform().Rotate({1, 0, 0}, 5); }, 1},
      {"a scale", [](Scene& s) { s.box->transform().SetLocalScale({2, 2, 2}); }, 1},
      {"a move of a hidden object", [](Scene& s) { s.hidden->transform().SetPosition({5, 0, 0}); }, 0},
      {"a mesh colour", [](Scene& s) { s.mesh->SetColor(Color::Black()); }, 1},
      {"an object shown", [](Scene& s) { s.hidden->SetActive(true); }, 1},
      {"an object hidden", [](Scene& s) { s.box->SetActive(false); }, 1},
      {"an object left as it is", [](Scene& s) { s.box->SetActive(true); }, 0},
      {"a component disabled", [](Scene& s) { s.label->SetEnabled(false); }, 1},
      {"an object made", [](Scene& s) { s.engine.CreateObject("New"); }, 1},
      {"an object destroyed", [](Scene& s) { s.engine.Destroy(s.box); }, 1},
      {"the keyboard opened", [](Scene& s) { (void)OnScreenKeyboard::Of(s.engine).Open("Pump"); }, 1},
  };
  for (const Case& c : cases) {
    // Each case gets its own scene, so that a change made by one cannot show up in the count of
    // the next.
    Scene scene;
    EXPECT_EQ(scene.FramesAfter(c.change), c.frames) << c.what;
  }
}

TEST(Drawing, TypingBetweenTicksIsDrawnAfterTheNextOne) {
  Scene scene;
  OnScreenKeyboard& keyboard = OnScreenKeyboard::Of(scene.engine);
  // Opening the keyboard changes the picture too. The tick draws that and TakeFrame uses it up, so
  // the checks below see only the typing.
  const auto session = keyboard.Open("Pump");
  scene.engine.Tick(kFrame);
  (void)scene.engine.TakeFrame();
  ASSERT_TRUE(keyboard.Insert(" 4"));  // as the window does between ticks
  // Typing makes a tick due at once but draws nothing by itself, so there is no new frame to take
  // yet.
  EXPECT_FALSE(scene.engine.TakeFrame());
  EXPECT_EQ(scene.engine.SecondsUntilDue(), 0);
  const std::uint64_t before = scene.engine.drawnFrames();
  scene.engine.Tick(kFrame);
  EXPECT_EQ(scene.engine.drawnFrames(), before + 1);
  // Taking a frame clears it: the first call reports the frame just drawn, the second finds none.
  EXPECT_TRUE(scene.engine.TakeFrame());
  EXPECT_FALSE(scene.engine.TakeFrame());
}

// Counts its Update calls; can be told to tick only when woken.
class Poller : public Component {
 public:
  // A negative delay means that Update asks for no further wake.
  explicit Poller(bool onlyWhenWoken, double wakeIn = -1) : wakeIn_(wakeIn) {
    if (onlyWhenWoken) UpdateOnlyWhenWoken();
  }
  int updates = 0;

 protected:
  void Update() override {
    ++updates;
    // The request covers one wake, so it is made anew on each Update.
    if (wakeIn_ >= 0) engine().WakeIn(wakeIn_);
  }

 private:
  double wakeIn_;
};

// The kind picks what the routine waits for. The engine is held by reference across the
// suspension, so it has to outlive the routine.
Routine Waits(Engine& engine, int kind) {
  switch (kind) {
    case 0: co_await WaitForSeconds{2}; break;
    case 1: co_await WaitForSecondsRealtime{1.5}; break;
    case 2: co_await NextFrame{}; break;
    // This and the next wait have conditions that stay false. They differ in who looks: this one
    // is polled and needs a tick every frame, while the woken one needs none until something wakes
    // it.
    case 3: co_await WaitUntil{[] { return false; }}; break;
    case 4: co_await WaitUntilWoken{[] { return false; }}; break;
    // The deadline is worked out from the current time whenever it is asked for, so it stays 3 s
    // ahead.
    case 5: co_await WaitUntilDeadline{[&engine] { return engine.time().unscaledTime() + 3; }}; break;
    case 6: co_await NextFixedStep{}; break;
  }
}

TEST(Drawing, TheEngineSaysWhenTheNextTickIsDue) {
  constexpr double kNever = Engine::kNeverDue;
  // Builds a setup step for the table. The kind is captured by value because the returned function
  // runs long after this call has ended.
  auto start = [](int kind) {
    return [kind](Engine& e) { (void)e.routines().Start(Waits(e, kind), nullptr); };
  };
  struct Case {
    const char* what;
    std::function<void(Engine&)> setup;
    int ticks;  // after the setup: components start in the first
    double due;
  };
  const Case cases[] = {
      {"nothing", [](Engine&) {}, 0, kNever},
      {"a wait of 2 s", start(0), 0, 2},
      {"a wait of 2 s at half speed", [&](Engine& e) {
         // At half speed, 2 s of scaled time take 2 / 0.5 = 4 real seconds, and the due time is
         // given in real seconds.
         e.time().SetTimeScale(0.5);
         start(0)(e);
       }, 0, 4},
      {"a wait of 2 s with time stopped", [&](Engine& e) {
         // With the scaled clock standing still the wait cannot run out, so it gives no reason to
         // tick.
         e.time().SetTimeScale(0);
         start(0)(e);
       }, 0, kNever},
      {"a real-time wait of 1.5 s", start(1), 0, 1.5},
      {"a wait for the next frame", start(2), 0, 0},
      {"a polled condition", start(3), 0, 0},
      {"a condition that waits to be woken", start(4), 0, kNever},
      {"a deadline 3 s on", start(5), 0, 3},
      // Two frames of 1/60 s leave 1/30 s in the fixed-step clock: the next step is 1/150 s away.
      {"a fixed step", start(6), 0, 2 * EngineTime::kFixedDeltaTime - 2 * kFrame},
      {"a posted message", [](Engine& e) { e.PostMessage("Nobody", "Hear", "x"); }, 0, 0},
      {"a frame asked for", [](Engine& e) { e.RequestFrame(); }, 0, 0},
      {"a component that updates every frame", [](Engine& e) { e.CreateObject("P")->AddComponent<Poller>(false); },
       2, 0},
      {"the same, hidden", [](Engine& e) {
         // A component that updates every frame would make each tick due, but not while its object
         // is inactive.
         SceneObject* o = e.CreateObject("P");
         o->AddComponent<Poller>(false);
         o->SetActive(false);
       }, 2, kNever},
      {"a component that updates when woken", [](Engine& e) { e.CreateObject("P")->AddComponent<Poller>(true); },
       2, kNever},
      {"the same, asking to be woken in 0.7 s",
       [](Engine& e) { e.CreateObject("P")->AddComponent<Poller>(true, 0.7); }, 2, 0.7},
  };
  for (const Case& c : cases) {
    Engine engine;
    // These two ticks clear the first drawing, which would otherwise make every case due at once.
    // They also put the 1/30 s into the fixed-step clock that the fixed step case counts on, so
    // their number matters.
    engine.Tick(kFrame);
    engine.Tick(kFrame);  // the first frame is drawn
    c.setup(engine);
    for (int i = 0; i < c.ticks; ++i) engine.Tick(kFrame);
    // The value for never is a marker and is compared exactly. The others are sums of frame times
    // and need a small tolerance.
    if (c.due == kNever) EXPECT_EQ(engine.SecondsUntilDue(), kNever) << c.what;
    else EXPECT_NEAR(engine.SecondsUntilDue(), c.due, 1e-6) << c.what;
  }
}

TEST(Drawing, AChangeBetweenTicksIsDueAtOnceAndDrawnByTheNextTick) {
  Scene scene;
  // Nothing may be due before the change, or the 0 that follows would prove nothing about the new
  // text.
  scene.engine.Tick(kFrame);
  EXPECT_EQ(scene.engine.SecondsUntilDue(), Engine::kNeverDue);
  scene.label->SetText("new");
  EXPECT_EQ(scene.engine.SecondsUntilDue(), 0);
  scene.engine.Tick(kFrame);
  EXPECT_EQ(scene.engine.SecondsUntilDue(), Engine::kNeverDue);
}

TEST(Drawing, PostingFromAnotherThreadWakesTheFrontEnd) {
  Engine engine;
  // The handler may run on the posting thread, hence the atomic counter. Joining before the checks
  // makes sure that the post is complete.
  std::atomic<int> wakes{0};
  engine.SetWakeHandler([&wakes] { ++wakes; });
  std::thread poster([&engine] { engine.PostMessage("Slot", "OnReply", "Y=1"); });
  poster.join();
  EXPECT_EQ(wakes.load(), 1);
  EXPECT_EQ(engine.SecondsUntilDue(), 0);
}

TEST(Drawing, ATweenDrawsEveryFrameWhileItRunsAndStopsAfter) {
  Scene scene;
  Engine& engine = scene.engine;
  engine.Tick(kFrame);
  bool done = false;
  Tween::Move(scene.box->transform(), {10, 0, 0}, 0.5).OnComplete([&done] { done = true; });
  int ticks = 0;
  std::uint64_t frames = 0;
  while (!done) {
    // A front end that sleeps until the due time would stall the animation if this were ever above
    // 0 while the tween runs.
    ASSERT_EQ(engine.SecondsUntilDue(), 0) << "after " << ticks << " frames";
    const std::uint64_t before = engine.drawnFrames();
    engine.Tick(kFrame);
    frames += engine.drawnFrames() - before;
    ++ticks;
  }
  EXPECT_EQ(frames, static_cast<std::uint64_t>(ticks));
  // Half a second at 60 ticks a second takes at least 30 ticks, which rules out a tween that jumps
  // to its end.
  EXPECT_GE(ticks, 30);
  const std::uint64_t after = engine.drawnFrames();
  // Ten seconds hold 600 frame times, yet an idle engine needs 3 ticks at most to pass them and
  // draws nothing more.
  EXPECT_LE(engine.AdvanceWhenDue(10, kFrame), 3u);
  EXPECT_EQ(engine.drawnFrames(), after);
}

// A live value that a posted reading changes 40 times a second, on a loop that sleeps until
// the engine is due: every change is shown, the newest within the live frame interval, and
// frames come at most that often; a tap among the readings draws at once.
TEST(Drawing, LiveChangesDrawAtMostTenFramesASecondAndTheNewestWithinATenth) {
  Scene scene;
  Engine& engine = scene.engine;
  ASSERT_EQ(engine.liveFrameInterval(), 0.1);
  int reading = 0;
  scene.label->RegisterMessageHandler("Reading", [&](const std::string& text) { scene.label->SetText(text); });
  double now = 0, lastDrawn = -1, shownChangedAt = 0, worstWait = 0;
  std::string drawn = scene.label->text();  // what the last frame showed
  int frames = 0;
  double nextReading = 0;
  while (now < 5) {
    // The loop sleeps until the next reading arrives or the engine is due, at most 60 ticks a second.
    const double due = std::max(kFrame, std::min(engine.SecondsUntilDue(), nextReading - now));
    now += due;
    if (now >= nextReading - 1e-9) {
      engine.PostMessage("Label", "Reading", std::to_string(++reading));
      shownChangedAt = shownChangedAt > 0 ? shownChangedAt : now;
      nextReading += 0.025;
    }
    const std::uint64_t before = engine.drawnFrames();
    engine.Tick(due);
    if (engine.drawnFrames() > before) {
      EXPECT_GE(now - lastDrawn, 0.1 - 1e-6) << "at " << now;
      lastDrawn = now;
      ++frames;
      drawn = scene.label->text();
      if (shownChangedAt > 0) worstWait = std::max(worstWait, now - shownChangedAt);
      shownChangedAt = 0;
    }
  }
  EXPECT_LE(frames, 51);
  EXPECT_GE(frames, 45);
  EXPECT_LE(worstWait, 0.1 + kFrame);
  // The readings stop: the last one is drawn when the engine next says it is due.
  const double due = engine.SecondsUntilDue();
  EXPECT_LE(due, 0.1);
  const std::uint64_t beforeLast = engine.drawnFrames();
  engine.Tick(std::max(kFrame, due));
  if (engine.drawnFrames() > beforeLast) drawn = scene.label->text();
  EXPECT_EQ(drawn, std::to_string(reading));

  // A tap draws in its own tick, however soon after the last frame.
  engine.PostMessage("Label", "Reading", "tap");
  engine.Tick(kFrame);
  TouchInput::Of(engine).Press(1, {5, 5});
  const std::uint64_t before = engine.drawnFrames();
  scene.picture->SetColor(Color::Black());
  engine.Tick(kFrame);
  EXPECT_EQ(engine.drawnFrames(), before + 1);
}

}  // namespace
}  // namespace tx
