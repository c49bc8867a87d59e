// The level and pen samplers: their command cycles, values, zero and half, the primary
// pen and the timed min/max capture.
#include <gtest/gtest.h>

#include <cmath>

#include "sensor_fixture.h"

namespace tx::testing {
namespace {

using Commands_ = std::vector<std::string>;

class LevelSamplerTest : public SensorScene {};

// The battery query rides on the first command to each sensor, so the first two of the four
// commands carry it and the next two ask for readings alone.
TEST_F(LevelSamplerTest, AlternatesBetweenBothSensorsAndAsksEachForItsBatteryFirst) {
  Connect(level1, kLevelA);
  Connect(level2, kLevelB);
  levels->StartMeasureLoop();
  EXPECT_EQ(Drive(4), (Commands_{"T11111 G(YX);G(Battery.Percent)", "T22222 G(YX);G(Battery.Percent)",
                                 "T11111 G(YX)", "T22222 G(YX)"}));
}

// The empty first slot must not hold up the loop: loopstate is 0 both before and after three
// steps, and all three commands go to T22222, only the first with the battery query.
TEST_F(LevelSamplerTest, OnlyTheSecondSensorConnectedGetsEveryStep) {
  Connect(level2, kLevelB);
  levels->StartMeasureLoop();
  EXPECT_EQ(levels->loopstate, 0);
  EXPECT_EQ(Drive(3), (Commands_{"T22222 G(YX);G(Battery.Percent)", "T22222 G(YX)", "T22222 G(YX)"}));
  EXPECT_EQ(levels->loopstate, 0);
}

TEST_F(LevelSamplerTest, ConnectionChangeRunsAStepOnlyWhileActive) {
  Connect(level1, kLevelA);
  EXPECT_TRUE(Commands().empty());
  levels->StartMeasureLoop();
  // Commands() hands over what was sent since the last call, so this discards the loop's first
  // command and leaves only what the second connection causes.
  Commands();
  Connect(level2, kLevelB);
  EXPECT_EQ(Commands(), (Commands_{"T22222 G(YX);G(Battery.Percent)"}));
}

TEST_F(LevelSamplerTest, ValuesZeroAndHalfOfTheFirstSensor) {
  Connect(level1, kLevelA);
  Connect(level2, kLevelB);
  Reply(ReplyFrom("11111", "Ok:Y=+004.000;X=+002.000"));
  Reply(ReplyFrom("22222", "Ok:Y=+001.000;X=-001.000"));
  levels->zero();
  EXPECT_TRUE(levels->isZeroed);
  auto values = levels->GetSensorValues(5);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].SensorName, kLevelA);
  ASSERT_EQ(values[0].Values.size(), 2u);
  EXPECT_EQ(values[0].Values[0].Label, "a");
  EXPECT_EQ(values[0].Values[1].Label, "b");
  EXPECT_EQ(values[0].Values[0].Unit, "mm/m");
  EXPECT_FLOAT_EQ(values[0].Values[0].Value, 0.0f);
  EXPECT_FLOAT_EQ(values[1].Values[0].Value, 1.0f);  // the second sensor keeps its reading
  EXPECT_FLOAT_EQ(values[1].Values[1].Value, -1.0f);
  levels->unzero();
  levels->half();
  EXPECT_TRUE(levels->isHalfed);
  EXPECT_FLOAT_EQ(levels->GetSensorValues(1)[0].Values[0].Value, 2.0f);
  levels->unzero();  // also takes the half away
  EXPECT_FALSE(levels->isHalfed);
  EXPECT_FLOAT_EQ(levels->GetSensorValues(1)[0].Values[0].Value, 4.0f);
  // A disconnected sensor keeps its entry: the name it has now (none), and no values, for
  // its last ones are not live.
  Disconnect(level2);
  values = levels->GetSensorValues(1);
  EXPECT_EQ(values[1].SensorName, "");
  EXPECT_TRUE(std::isnan(values[1].Values[0].Value));
  EXPECT_FALSE(values[1].NoReply);
}

class PenSamplerTest : public SensorScene {};

// Unlike the level sampler, which stays silent until its loop starts, the pen sampler asks for a
// reading and the battery as soon as a pen connects.
TEST_F(PenSamplerTest, ConnectionChangeSendsOneCommandEvenWhileInactive) {
  Connect(pen1, kPenA);
  EXPECT_EQ(Commands(), (Commands_{"T12345 G(Y);G(Battery.Percent)"}));
  Reply(ReplyFrom("12345", "Ok:Y=+000.100"));
  EXPECT_TRUE(Commands().empty());  // its reply leads nowhere while inactive
}

TEST_F(PenSamplerTest, AlternatesBetweenBothPensWhileActive) {
  Connect(pen1, kPenA);
  Connect(pen2, kPenB);
  // The pens answer the command each connection sent.
  Reply(ReplyFrom("12345", "Ok"));
  Reply(ReplyFrom("54321", "Ok"));
  Commands();
  pens->StartMeasureLoop();
  EXPECT_EQ(Drive(3), (Commands_{"T12345 G(Y)", "T54321 G(Y)", "T12345 G(Y)"}));
}

TEST_F(PenSamplerTest, OnlyTheSecondPenConnectedBecomesPrimary) {
  int changes = 0;
  // Has to be added before the pen connects, or the one change counted below would be missed.
  pens->OnConnectionChanged.Add([&] { ++changes; });
  Connect(pen2, kPenB);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pens->primarySensor.get(), pen2);
  // The roles are swapped, not just filled: the unconnected pen1 moves to the secondary place.
  EXPECT_EQ(pens->secondarySensor.get(), pen1);
  Reply(ReplyFrom("54321", "Ok:Y=+000.500"));
  const auto values = pens->GetSensorValues(1);
  ASSERT_EQ(values.size(), 1u);  // one name selected: no entry for the missing pen
  EXPECT_EQ(values[0].SensorName, kPenB);
  ASSERT_EQ(values[0].Values.size(), 1u);
  EXPECT_EQ(values[0].Values[0].Label, "d");
  EXPECT_EQ(values[0].Values[0].Unit, "mm");
  EXPECT_FLOAT_EQ(values[0].Values[0].Value, 0.5f);
  // The first pen connecting later does not take the primary role away.
  Connect(pen1, kPenA);
  EXPECT_EQ(pens->primarySensor.get(), pen2);
}

TEST_F(PenSamplerTest, MissingPensShowAsDashes) {
  // With two names selected, GetSensorValues returns two entries even though just one pen is
  // connected; the missing one is filled with dashes and NaN.
  link->SelectedSensors = {kPenA, kPenB};
  Connect(pen1, kPenA);
  Reply(ReplyFrom("12345", "Ok:Y=+000.200"));
  Reply(ReplyFrom("12345", "Ok:Y=+000.400"));
  auto values = pens->GetSensorValues(2);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].SensorName, kPenA);
  EXPECT_FLOAT_EQ(values[0].Values[0].Value, 0.3f);  // the mean of the newest two
  EXPECT_EQ(values[1].SensorName, "-----");
  EXPECT_TRUE(std::isnan(values[1].Values[0].Value));
  // When the primary pen goes, the connected one takes its place.
  Connect(pen2, kPenB);
  Disconnect(pen1);
  EXPECT_EQ(pens->primarySensor.get(), pen2);
  // The primary pen comes first in the result, so kPenB moves up from the second entry and the
  // dashes take its old place.
  values = pens->GetSensorValues(1);
  EXPECT_EQ(values[0].SensorName, kPenB);
  EXPECT_EQ(values[1].SensorName, "-----");
}

// Follows a 10 s capture by the engine's clock: a trigger to each pen, the wait, then the result
// requests, which go to the second pen only after the first has answered.
TEST_F(PenSamplerTest, MinMaxCaptureTiming) {
  // Without a connected pen the capture is refused.
  EXPECT_FALSE(pens->StartMinMax(10));
  Connect(pen1, kPenA);
  Connect(pen2, kPenB);
  Commands();
  int results = 0;
  pens->OnUpdatedMinMax.Add([&] { ++results; });
  const double start = engine.time().time();
  ASSERT_TRUE(pens->StartMinMax(10));
  // Takes a moment counted from the start of the capture, not a duration: after 10.0, a call with
  // 10.65 advances just 0.65 s. It returns the writes since the previous call with their times
  // from the start, and clears them for the next call.
  const auto sendsUntil = [&](double seconds) {
    engine.Advance(start + seconds - engine.time().time(), 0.01);
    std::vector<std::pair<double, std::string>> sent;
    for (const auto& w : bridge.writes) sent.push_back({w.time - start, Command(w.frame)});
    bridge.writes.clear();
    return sent;
  };
  // The triggers carry the duration in milliseconds, 10 s as 10000, and the first leaves 0.3 s
  // after the start.
  auto sent = sendsUntil(10.0);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NEAR(sent[0].first, 0.3, 0.011);
  EXPECT_EQ(sent[0].second, "T12345 S(Pen.Trigger[10000])");
  EXPECT_EQ(sent[1].second, "T54321 S(Pen.Trigger[10000])");
  // The wait counts from the trigger, so the first request is due at 0.3 + 10 = 10.3 s and its
  // repeat at 10.6 s. Stopping at 10.65 s keeps out the next one, due at about 10.9 s.
  sent = sendsUntil(10.65);
  ASSERT_EQ(sent.size(), 2u);  // the first pen is asked every 0.3 s until it answers
  EXPECT_NEAR(sent[0].first, 10.3, 0.011);
  EXPECT_EQ(sent[0].second, "T12345 G(Pen.MinMax)");
  EXPECT_NEAR(sent[1].first, 10.6, 0.021);  // each wait ends on a frame of 0.01 s
  Reply(ReplyFrom("12345", "Ok:Pen.MinMax=[+000.100,+000.300]"));
  EXPECT_EQ(results, 1);
  sent = sendsUntil(12);
  ASSERT_EQ(sent.size(), 1u);  // then the second pen, once
  EXPECT_EQ(sent[0].second, "T54321 G(Pen.MinMax)");
  // The result is the span of the first pen's reply, 0.300 - 0.100 = 0.2; the second pen has not
  // answered.
  EXPECT_NEAR(pens->GetMinMax(), 0.2, 1e-6);
}

TEST_F(PenSamplerTest, ANewCaptureReplacesOneStillRunning) {
  Connect(pen1, kPenA);
  Commands();
  ASSERT_TRUE(pens->StartMinMax(10));
  engine.Advance(5, 0.01);
  // Starts 5 s into the first capture. Its trigger is due 0.3 s later and its first request 2 s
  // after that, at 2.3 s, just inside the 2.35 s advanced below.
  ASSERT_TRUE(pens->StartMinMax(2));
  engine.Advance(2.35, 0.01);
  EXPECT_EQ(Commands(), (Commands_{"T12345 S(Pen.Trigger[10000])", "T12345 S(Pen.Trigger[2000])",
                                   "T12345 G(Pen.MinMax)"}));
  // Runs well past 10.3 s after the first start, when the replaced capture would have begun its
  // own requests.
  engine.Advance(10, 0.01);
  // rfind with position 0 is a prefix test: a further trigger command would fail it.
  for (const auto& c : Commands()) EXPECT_EQ(c.rfind("T12345 G(Pen.MinMax)", 0), 0u) << c;  // only the new capture asks
}

TEST_F(PenSamplerTest, DisconnectingThePenEndsTheResultRequests) {
  Connect(pen1, kPenA);
  ASSERT_TRUE(pens->StartMinMax(1));
  // The 1 s capture asks from about 1.3 s on, so the pen is disconnected while its requests are
  // still repeating unanswered.
  engine.Advance(2, 0.01);
  Disconnect(pen1);
  // Discards the requests sent before the disconnection. At one every 0.3 s, the two seconds that
  // follow would otherwise bring about six more.
  Commands();
  engine.Advance(2, 0.01);
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace tx::testing
