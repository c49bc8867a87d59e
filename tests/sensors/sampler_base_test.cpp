// The data sampler base: its state table and the reply-driven loop, shown on the level sampler.
#include <gtest/gtest.h>
#include <cmath>

#include "sensor_fixture.h"

namespace tx::testing {
namespace {

using ComStates = SensorDataSampler::ComStates;

// Connects one level unit and drives the sampler through replies, engine pauses and slot changes.
// Starting the loop sends one command, and each answer from the unit makes the sampler send the
// next, so no timer is needed to keep it going. The tests read the outcome from the sampler's
// state, its step number, its events and the frames the bridge recorded. Reading the frames also
// empties the record, so every count covers just what was sent since the last read.
class SamplerBaseTest : public SensorScene {
 protected:
  void SetUp() override {
    Connect(level1, kLevelA);
    level1->batteryCounter = 30;  // keep the battery request out of the way
    Commands();
  }
  void Answer() { Reply(ReplyFrom("11111", "Ok:Y=+001.000;X=+002.000")); }
};

TEST_F(SamplerBaseTest, EveryReplyRunsTheNextStepWhileActive) {
  EXPECT_TRUE(levels->StartMeasureLoop());
  EXPECT_EQ(levels->comState(), ComStates::ACTIVE);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"T11111 G(YX)"}));
  Answer();
  Answer();
  EXPECT_EQ(Commands().size(), 2u);
  EXPECT_TRUE(levels->StopMeasureLoop());
  Answer();  // the command in flight is answered, and leads nowhere
  EXPECT_TRUE(Commands().empty());
}

TEST_F(SamplerBaseTest, StateTable) {
  // The result column matters for start and stop only; the other actions return nothing and leave
  // it true.
  const struct {
    const char* action;
    ComStates before;
    bool result;
    ComStates after;
    std::size_t commands;
  } cases[] = {
      {"start", ComStates::INACTIVE, true, ComStates::ACTIVE, 1},
      {"start", ComStates::ACTIVE, false, ComStates::ACTIVE, 0},
      {"stop", ComStates::ACTIVE, true, ComStates::INACTIVE, 0},
      {"stop", ComStates::INACTIVE, false, ComStates::INACTIVE, 0},
      {"pause+resume", ComStates::INACTIVE, true, ComStates::INACTIVE, 0},
      {"pause+resume", ComStates::ACTIVE, true, ComStates::ACTIVE, 1},
      {"pause", ComStates::ACTIVE, true, ComStates::INACTIVE, 0},
      {"disable", ComStates::ACTIVE, true, ComStates::INACTIVE, 0},
      {"quit", ComStates::ACTIVE, true, ComStates::INACTIVE, 0},
  };
  for (const auto& c : cases) {
    // All rows share one scene, so each begins by undoing what the previous one may have left: a
    // disabled sampler, a running loop or a paused engine.
    levels->SetEnabled(true);
    levels->StopMeasureLoop();
    engine.SetPaused(false);
    if (c.before == ComStates::ACTIVE) levels->StartMeasureLoop();
    // Moves the step away from 0, so that a row which sends something must first go back to 0 and
    // then advance once to end at 1.
    levels->loopstate = 1;
    // Drops the command sent by the preparing start, which would otherwise count against rows that
    // expect none.
    Commands();
    const std::string action = c.action;
    bool result = true;
    if (action == "start") result = levels->StartMeasureLoop();
    if (action == "stop") result = levels->StopMeasureLoop();
    // Pause and resume are separate checks in this order, so the combined action passes through
    // both.
    if (action == "pause" || action == "pause+resume") engine.SetPaused(true);
    if (action == "pause+resume") engine.SetPaused(false);
    if (action == "disable") levels->SetEnabled(false);
    // Quit has to stay in the last row, since the reset at the top of the loop does not undo it.
    if (action == "quit") engine.Quit();
    EXPECT_EQ(result, c.result) << action;
    EXPECT_EQ(levels->comState(), c.after) << action;
    EXPECT_EQ(Commands().size(), c.commands) << action;
    if (c.commands > 0) {
      EXPECT_EQ(levels->loopstate, 1) << action << ": restarted at step 0, then one step";
    }
  }
}

TEST_F(SamplerBaseTest, StopThenStartRestartsAtStepZero) {
  Connect(level2, kLevelB);
  level2->batteryCounter = 30;
  levels->StartMeasureLoop();
  // The answer moves the loop on to the second unit, whose reply stays outstanding when the loop
  // stops. The new start must ask the first unit again and not wait for it.
  Answer();
  EXPECT_EQ(Commands(), (std::vector<std::string>{"T11111 G(YX)", "T22222 G(YX)"}));
  levels->StopMeasureLoop();
  levels->StartMeasureLoop();
  EXPECT_EQ(Commands(), (std::vector<std::string>{"T11111 G(YX)"}));
}

TEST_F(SamplerBaseTest, ValuesAreANewListEachCall) {
  Answer();
  auto values = levels->GetSensorValues(1);
  ASSERT_EQ(values.size(), 2u);
  // Changes the returned copy; the second call must still give the 1.0 that the unit sent.
  values[0].Values[0].Value = 99;
  values.clear();
  const auto again = levels->GetSensorValues(1);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_FLOAT_EQ(again[0].Values[0].Value, 1.0f);
}

TEST_F(SamplerBaseTest, SlotsAreTypedAndRegisteredWithTheManager) {
  // A sensor of the wrong type empties the slot instead of being stored, so the right one is put
  // back before the checks that follow.
  levels->Sensor2(pen1);
  EXPECT_EQ(levels->Sensor2(), nullptr);
  levels->Sensor2(level2);
  EXPECT_EQ(levels->Sensor2(), level2);
  EXPECT_TRUE(levels->anyConnectedSensors());
  EXPECT_FALSE(pens->anyConnectedSensors());
  // The order follows the sockets 1 to 8 of the rig.
  const std::vector<Sensor*> expected = {pen1, pen2, level1, level2, oneS, oneM, twoS, twoM};
  ASSERT_EQ(link->ConnectableSensors.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(link->ConnectableSensors[i].get(), expected[i]) << i;
}

TEST_F(SamplerBaseTest, RaisesValueAndBatteryEventsOfItsSlots) {
  int values = 0, batteries = 0;
  levels->OnUpdatedValue.Add([&] { ++values; });
  levels->OnUpdatedBatteryValue.Add([&] { ++batteries; });
  // One reply with two readings and a battery level gives two value events but a single battery
  // event.
  Reply(ReplyFrom("11111", "Ok:Y=+001.000;X=+002.000;Battery.Percent=+077"));
  EXPECT_EQ(values, 2);
  EXPECT_EQ(batteries, 1);
  level1->OnUpdatedMinMax.Raise();  // the level sampler takes it as a value update
  EXPECT_EQ(values, 3);
}

TEST_F(SamplerBaseTest, DelayedStepWaitsAQuarterSecond) {
  levels->StartMeasureLoop();
  Commands();
  levels->StartRoutine(levels->delayedmessagesend(false));
  // 0.2 s is short of the delay and 0.3 s in total is past it, yet well below the one second after
  // which a missing reply would be handled.
  engine.Advance(0.2, 0.01);
  EXPECT_TRUE(Commands().empty());
  engine.Advance(0.1, 0.01);
  EXPECT_EQ(Commands().size(), 1u);
}

}  // namespace
}  // namespace tx::testing

namespace tx::testing {
namespace {

// A connected unit's values are live while it answers within its interval plus the margin,
// then read as missing and marked NoReply; the moment it turns silent or answers again the
// sampler says so with OnUpdatedValue, and a reply brings its values back.
TEST_F(SamplerBaseTest, ASilentUnitsValuesAreMissingUntilItAnswersAgain) {
  int updates = 0;
  levels->OnUpdatedValue.Add([&] { ++updates; });
  levels->StartMeasureLoop();
  Answer();
  engine.Tick(0.01);
  const double staleAfter = levels->ReplyIntervalSeconds() + SensorDataSampler::kStaleMarginSeconds;
  const struct {
    double wait;
    bool reply;
    bool fresh;
    int updates;  // OnUpdatedValue raised meanwhile
  } steps[] = {
      {staleAfter - 0.1, false, true, 0},  // one lost reply is asked again within the margin
      {0.2, false, false, 1},              // turns silent, and says so without a reply
      {3.0, false, false, 0},
      {0.0, true, true, 3},                // the reply's A and B, and fresh again
  };
  for (const auto& s : steps) {
    updates = 0;
    engine.Advance(s.wait, 0.05);
    if (s.reply) Answer();
    engine.Tick(0.01);
    const auto values = levels->GetSensorValues(1);
    EXPECT_EQ(levels->IsFresh(level1), s.fresh) << "after " << s.wait;
    EXPECT_EQ(values[0].NoReply, !s.fresh);
    EXPECT_EQ(std::isnan(values[0].Values[0].Value), !s.fresh);
    EXPECT_EQ(levels->SilentSensor(), s.fresh ? nullptr : level1);
    EXPECT_EQ(updates, s.updates) << "after " << s.wait;
  }
}

}  // namespace
}  // namespace tx::testing
