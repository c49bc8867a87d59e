/*
 * Checks when coroutines started on a component run, wait, resume and stop. StartRoutine runs a
 * routine at once up to its first wait; after that the engine's ticks resume it when its time,
 * frame, fixed step, condition or awaited routine is due. The routines append to a log in their
 * component, and the tests compare that log after moving engine time by known amounts. A routine
 * belongs to the component that started it, so stopping, disabling or destroying that component
 * ends it.
 */
#include "engine_fixture.h"

namespace tx::testing {
namespace {

// A component whose routines write into a journal.
class Runner : public Component {
 public:
  std::vector<std::string> log;

  // The label is taken by value so that it is copied into the coroutine frame; a reference could
  // dangle once the routine has been suspended.
  Routine Waits(double seconds, std::string label) {
    log.push_back(label + " begins");
    co_await WaitForSeconds{seconds};
    // Cutting to four characters turns "0.100000" into "0.10".
    log.push_back(label + " at " + std::to_string(engine().time().time()).substr(0, 4));
  }
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      log.push_back("frame " + std::to_string(engine().time().frameCount()));
      co_await NextFrame{};
    }
  }
  Routine Fixed() {
    co_await NextFixedStep{};
    log.push_back("fixed at " + std::to_string(engine().time().fixedTime()).substr(0, 4));
  }
  // Takes a pointer because the test changes the flag while the routine waits; the flag must live
  // as long as the wait does.
  Routine Until(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("condition met");
  }
  Routine Parent() {
    log.push_back("parent begins");
    // Awaiting a Routine directly starts it as a child, which runs to its own first wait before
    // control returns to the caller of StartRoutine.
    co_await Waits(0.5, "child");
    log.push_back("parent ends");
  }
  Routine AwaitOther(RoutineId other) {
    co_await WaitForRoutine{other};
    log.push_back("other done");
  }
};

class RoutineTest : public EngineTest {
 protected:
  // The engine is a member of the base fixture, so it is already built when this initializer uses
  // it.
  Runner* runner = engine.CreateObject("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesWhenDue) {
  runner->StartRoutine(runner->Waits(0.1, "w"));
  EXPECT_EQ(runner->log, (std::vector<std::string>{"w begins"}));
  engine.Tick(0.05);
  EXPECT_EQ(runner->log.size(), 1u);
  engine.Tick(0.05);
  EXPECT_EQ(runner->log.back(), "w at 0.10");
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitsUseScaledTime) {
  engine.time().SetTimeScale(0.5);
  runner->StartRoutine(runner->Waits(1.0, "w"));
  // At half speed 1.9 seconds count as 0.95, just short of the wait; the next 0.2 bring it to
  // 1.05.
  engine.Advance(1.9, 0.1);
  EXPECT_EQ(runner->log.size(), 1u);
  engine.Advance(0.2, 0.1);
  EXPECT_EQ(runner->log.size(), 2u);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  runner->StartRoutine(runner->Frames());
  engine.Tick(0.016);
  engine.Tick(0.016);
  engine.Tick(0.016);
  // Frame 0 is logged by StartRoutine before any tick. The first two ticks log frames 1 and 2, and
  // the third lets the loop end.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
}

TEST_F(RoutineTest, NextFixedStepResumesAfterTheFixedStep) {
  runner->StartRoutine(runner->Fixed());
  engine.Tick(0.01);
  EXPECT_TRUE(runner->log.empty());
  // The two ticks add up to 0.02, which is the first fixed step.
  engine.Tick(0.01);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"fixed at 0.02"}));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
  bool flag = false;
  runner->StartRoutine(runner->Until(&flag));
  engine.Tick(0.016);
  EXPECT_TRUE(runner->log.empty());
  flag = true;
  engine.Tick(0.016);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"condition met"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutine) {
  runner->StartRoutine(runner->Parent());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"parent begins", "child begins"}));
  engine.Advance(0.6, 0.1);
  EXPECT_EQ(runner->log.back(), "parent ends");

  runner->log.clear();
  RoutineId other = runner->StartRoutine(runner->Waits(0.3, "o"));
  runner->StartRoutine(runner->AwaitOther(other));
  engine.Advance(0.2, 0.1);
  // Only "o begins" is there at 0.2; the wait ends at 0.3, within the next Advance.
  EXPECT_EQ(runner->log.size(), 1u);
  engine.Advance(0.2, 0.1);
  EXPECT_EQ(runner->log.back(), "other done");
}

TEST_F(RoutineTest, StoppedWhileWaitingNeverResumes) {
  RoutineId id = runner->StartRoutine(runner->Waits(0.1, "w"));
  // Both routines are due at the same time, so the test shows that stopping one leaves the other
  // alone.
  RoutineId kept = runner->StartRoutine(runner->Waits(0.1, "k"));
  runner->StopRoutine(id);
  EXPECT_FALSE(engine.routines().IsRunning(id));
  EXPECT_TRUE(engine.routines().IsRunning(kept));
  engine.Advance(0.5, 0.1);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "w at 0.10"), 0);
  EXPECT_EQ(runner->log.back(), "k at 0.10");
}

TEST_F(RoutineTest, StoppingTheParentAlsoEndsAWaitedChildOfTheSameOwner) {
  runner->StartRoutine(runner->Parent());
  runner->StopAllRoutines();
  engine.Advance(1.0, 0.1);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"parent begins", "child begins"}));
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
  runner->StartRoutine(runner->Waits(0.1, "w"));
  runner->SetEnabled(false);
  // Enabling the component again does not revive routines that were stopped when it was disabled.
  runner->SetEnabled(true);
  engine.Advance(0.5, 0.1);
  EXPECT_EQ(runner->log.size(), 1u);

  runner->StartRoutine(runner->Waits(0.1, "x"));
  engine.Destroy(&runner->sceneObject());
  engine.Advance(0.5, 0.1);
  // Asked of the engine and not of the runner, which has been destroyed by now.
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

// A routine that stops every routine of its own component while it runs.
class SelfStopper : public Component {
 public:
  int resumed = 0;
  Routine Loop() {
    for (;;) {
      ++resumed;
      // The routine is still executing when it is stopped, so its frame has to last until the
      // co_await below; after that it is not resumed. The first run happens in StartRoutine, the
      // second in the first tick, which leaves the count at 2.
      if (resumed == 2) StopAllRoutines();
      co_await NextFrame{};
    }
  }
};

TEST_F(EngineTest, RoutineStoppingItselfEndsCleanly) {
  auto* s = engine.CreateObject("s")->AddComponent<SelfStopper>();
  s->StartRoutine(s->Loop());
  engine.Advance(0.1, 0.016);
  EXPECT_EQ(s->resumed, 2);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace tx::testing
