/*
 * Camera moves, shaft turns and fades are run at 60 frames a second and checked for when they end
 * and where they leave things. RunUntilFinished is shared by the timed view tests: it listens to
 * OnFinished, ticks, and returns the engine time of the end, from which a test subtracts its own
 * start time. Objects are wired before the first tick, and the timed views are entered after it.
 * Times are compared with a tolerance of about a frame, since an end is noticed on a tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "frame/AppState.h"
#include "frame/FadeImage.h"
#include "frame/FadeToBlackTransition.h"
#include "frame/ImmediateTransition.h"
#include "frame/ShaftRotation.h"
#include "frame/SplineTransition.h"
#include "platform/Engine.h"
#include "platform/tween/SplinePath.h"
#include "platform/ui/Image.h"
#include "support/vector_expect.h"

namespace tx {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class TransitionTest : public ::testing::Test {
 protected:
  TransitionTest() {
    camera = &engine.CreateObject("Camera")->transform();
    target = &engine.CreateObject("Target")->transform();
    cameraMarker = &engine.CreateObject("CameraMarker")->transform();
    targetMarker = &engine.CreateObject("TargetMarker")->transform();
    // The markers differ from where camera and target start, so a jump to them cannot be mistaken
    // for standing still.
    cameraMarker->SetLocalPosition({10, 5, -20});
    targetMarker->SetLocalPosition({10, 0, 0});
    camera->SetPosition({0, 0, -10});
  }

  // Ticks frame by frame until the view finished or the time is up; the time it finished.
  std::optional<double> RunUntilFinished(AppView& view, double limit,
                                         const std::function<void()>& eachFrame = {}) {
    // limit is a point in engine time, not a length: a caller that starts late has to add the
    // current time. The result stays empty when the limit passes first. eachFrame runs after each
    // tick, including the one on which the view ends.
    std::optional<double> finishedAt;
    auto handle = view.OnFinished.Add([&](int) { finishedAt = engine.time().time(); });
    while (!finishedAt && engine.time().time() < limit) {
      engine.Tick(kFrame);
      if (eachFrame) eachFrame();
    }
    // The listener refers to a local variable, so it has to go before the function returns.
    view.OnFinished.Remove(handle);
    return finishedAt;
  }

  Engine engine;
  Transform* camera = nullptr;
  Transform* target = nullptr;
  Transform* cameraMarker = nullptr;
  Transform* targetMarker = nullptr;
};

TEST_F(TransitionTest, FadeToBlackJumpsUnseenAndFinishesAt1Point3Seconds) {
  SceneObject* object = engine.CreateObject("Fade");
  auto* fade = object->AddComponent<FadeToBlackTransition>();
  fade->resultingCameraPosition = cameraMarker;
  fade->resultingTargetPosition = targetMarker;
  SceneObject* panel = object->CreateChild("Black");
  auto* image = panel->AddComponent<Image>(Color::Black().WithAlpha(0));
  panel->SetActive(false);
  fade->GUIPanel = panel;
  engine.Tick(kFrame);

  fade->Enter(camera, target);
  EXPECT_TRUE(panel->activeSelf());
  const double start = engine.time().time();
  std::optional<double> jumpedAt;
  float alphaAtJump = -1;
  auto finished = RunUntilFinished(*fade, 3, [&] {
    const double t = engine.time().time() - start;
    if (!jumpedAt && Vector3::Distance(camera->position(), {10, 5, -20}) < 1e-4f) {
      jumpedAt = t;
      alphaAtJump = image->color().a;
    }
    // Half a frame either way picks out one frame: 0.55 s is frame 33 and, below, 1.25 s is frame
    // 75. The image must be fully black by the first and fully clear by the second.
    if (std::fabs(t - 0.55) < kFrame / 2) {
      EXPECT_FLOAT_EQ(image->color().a, 1);
    }
    if (std::fabs(t - 1.25) < kFrame / 2) {
      EXPECT_FLOAT_EQ(image->color().a, 0);
    }
  });
  ASSERT_TRUE(finished);
  EXPECT_NEAR(*finished - start, 1.3, kFrame + 1e-9);
  // The end may come up to one frame late but not early; 1e-9 allows for rounding in the summed
  // times.
  EXPECT_GE(*finished - start, 1.3 - 1e-9);
  ASSERT_TRUE(jumpedAt);
  EXPECT_NEAR(*jumpedAt, 0.7, kFrame + 1e-9);
  EXPECT_FLOAT_EQ(alphaAtJump, 1);  // black when the camera moves
  ExpectNear(target->position(), {10, 0, 0});
  EXPECT_EQ(image->color().r, 0);  // only the alpha changes
}

TEST_F(TransitionTest, ImmediateJumpsAtOnceAndFinishesAfterATenth) {
  auto* jump = engine.CreateObject("Jump")->AddComponent<ImmediateTransition>();
  jump->resultingCameraPosition = cameraMarker;
  jump->resultingTargetPosition = targetMarker;
  engine.Tick(kFrame);
  const double start = engine.time().time();
  jump->Enter(camera, target);
  // Checked without a tick in between, so the jump has to happen inside Enter.
  ExpectNear(camera->position(), {10, 5, -20});
  ExpectNear(target->position(), {10, 0, 0});
  auto finished = RunUntilFinished(*jump, 1);
  ASSERT_TRUE(finished);
  EXPECT_GE(*finished - start, 0.1 - 1e-9);
  EXPECT_LE(*finished - start, 0.1 + kFrame + 1e-9);
}

TEST_F(TransitionTest, ReversedSplineStartsAtItsFarEnd) {
  SceneObject* object = engine.CreateObject("Flight");
  auto* cameraPath = object->CreateChild("CameraPath")->AddComponent<SplinePath>(
      std::vector<Vector3>{{0, 10, -30}, {15, 12, -25}, {30, 10, -20}});
  auto* targetPath = object->CreateChild("TargetPath")->AddComponent<SplinePath>(
      std::vector<Vector3>{{0, 0, 0}, {5, 0, 0}, {12, 2, 0}});
  auto* flight = object->AddComponent<SplineTransition>();
  flight->CameraSpline = cameraPath;
  flight->TargetSpline = targetPath;
  flight->StartPercentage = 0.1f;
  flight->EndPercentage = 1;
  flight->Duration = 2;
  // Reversed, the run goes from 1 down to 0.1, so StartPercentage names where the flight lands.
  flight->reverse = true;
  engine.Tick(kFrame);

  const double start = engine.time().time();
  flight->Enter(camera, target);
  // The target stands at its far end before any tick. The camera is checked one tick later, by
  // when it has moved a little, hence the wider limit of 0.5.
  ExpectNear(target->position(), {12, 2, 0});  // the last anchor of the target path
  engine.Tick(kFrame);
  const Path cameraWorld = cameraPath->WorldPath();
  EXPECT_LT(Vector3::Distance(camera->position(), {30, 10, -20}), 0.5f);  // the far end
  auto finished = RunUntilFinished(*flight, 5);
  ASSERT_TRUE(finished);
  EXPECT_NEAR(*finished - start, 2, kFrame + 1e-9);
  ExpectNear(camera->position(), cameraWorld.PointAt(0.1f));
  ExpectNear(target->position(), targetPath->WorldPath().PointAt(0.1f));
}

TEST_F(TransitionTest, ShaftRotationTurnsAboutItsOwnXAxis) {
  Transform* shaft = &engine.CreateObject("Shaft")->transform();
  shaft->SetRotation(Quaternion::Euler({0, 90, 0}));
  auto* turn = engine.CreateObject("Turn")->AddComponent<ShaftRotation>();
  turn->shaft = shaft;
  turn->targetRotation = 120;
  turn->Duration = 1.5f;
  engine.Tick(kFrame);
  const double start = engine.time().time();
  turn->Enter(camera, target);
  auto finished = RunUntilFinished(*turn, 4);
  ASSERT_TRUE(finished);
  EXPECT_NEAR(*finished - start, 1.5, kFrame + 1e-9);
  // Multiplying on the right applies the 120 degrees in the shaft's own frame, after its 90 degree
  // heading; the other order would turn it about the world's x axis.
  const Quaternion expected = Quaternion::Euler({0, 90, 0}) * Quaternion::AngleAxis(120, {1, 0, 0});
  EXPECT_LT(Quaternion::Angle(shaft->rotation(), expected), 0.05f);
}

TEST_F(TransitionTest, FlightsAndShaftTurnsDrawEveryFrameWhileTheyRunAndNothingAfter) {
  SceneObject* object = engine.CreateObject("Flight");
  auto* flight = object->AddComponent<SplineTransition>();
  flight->CameraSpline = object->CreateChild("CameraPath")->AddComponent<SplinePath>(
      std::vector<Vector3>{{0, 10, -30}, {15, 12, -25}, {30, 10, -20}});
  flight->TargetSpline = object->CreateChild("TargetPath")->AddComponent<SplinePath>(
      std::vector<Vector3>{{0, 0, 0}, {5, 0, 0}, {12, 2, 0}});
  auto* turn = engine.CreateObject("Turn")->AddComponent<ShaftRotation>();
  turn->shaft = &engine.CreateObject("Shaft")->transform();
  turn->targetRotation = 90;
  for (AppView* view : std::initializer_list<AppView*>{flight, turn}) {
    (void)engine.AdvanceWhenDue(1, kFrame);
    // The advance above lets earlier changes be drawn first, so the count from here on belongs to
    // this view.
    const std::uint64_t before = engine.drawnFrames();
    std::uint64_t frames = 0;
    view->Enter(camera, target);
    ASSERT_TRUE(RunUntilFinished(*view, engine.time().time() + 3, [&] { ++frames; })) << view->name();
    EXPECT_EQ(engine.drawnFrames() - before, frames) << view->name();
    EXPECT_GE(frames, 59u) << view->name();  // a second of motion
    const std::uint64_t landed = engine.drawnFrames();
    // Ten seconds at this step would be 600 frames. A count of at most 3 shows that a finished
    // view no longer asks for frames, and the next check that none was drawn.
    EXPECT_LE(engine.AdvanceWhenDue(10, kFrame), 3u) << view->name();
    EXPECT_EQ(engine.drawnFrames(), landed) << view->name();
  }
}

TEST_F(TransitionTest, FlightsAndFadesHideTheSettingsButtonOthersShowIt) {
  SceneObject* object = engine.CreateObject("Program");
  auto* state = object->AddComponent<AppState>();
  SceneObject* button = engine.CreateObject("SettingsButton");
  state->SettingsButton = button;
  object->CreateChild("Flight")->AddComponent<SplineTransition>();
  object->CreateChild("Fade")->AddComponent<FadeToBlackTransition>();
  object->CreateChild("Jump")->AddComponent<ImmediateTransition>();
  object->CreateChild("Turn")->AddComponent<ShaftRotation>();
  object->CreateChild("Screen")->AddComponent<AppView>();
  // Called by hand because no tick runs here. The children are numbered in the order they were
  // created, which is the order of the shown array.
  state->NumberViews();
  const bool shown[] = {false, false, true, true, true};
  state->Enter(camera, target, nullptr, nullptr, 0);
  for (int v = 0; v < 5; ++v) {
    state->setView(v);
    EXPECT_EQ(button->activeSelf(), shown[v]) << v;
  }
}

TEST_F(TransitionTest, FadeImageCallsBackOnceAfterItsFadeTime) {
  SceneObject* object = engine.CreateObject("Fader");
  auto* image = object->AddComponent<Image>(Color::Black().WithAlpha(0));
  auto* fader = object->AddComponent<FadeImage>();
  engine.Tick(kFrame);
  std::vector<double> calls;
  const double start = engine.time().time();
  fader->SetBlack([&] {
    calls.push_back(engine.time().time() - start);
    EXPECT_FLOAT_EQ(image->color().a, 1);
    // Starting the second fade from inside the first one's callback must work; its 0.25 s follow
    // on, for an end near 0.5 s. Each fade can end a frame late, so the second time gets two
    // frames of tolerance.
    fader->Clear([&] { calls.push_back(engine.time().time() - start); });
  });
  engine.Advance(1.0, kFrame);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NEAR(calls[0], 0.25, kFrame + 1e-9);
  EXPECT_NEAR(calls[1], 0.5, 2 * kFrame + 1e-9);
  EXPECT_FLOAT_EQ(image->color().a, 0);
}

}  // namespace
}  // namespace tx
