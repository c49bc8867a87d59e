// The TD samplers: the one-axis cycle with one and with two units, the two-axis cycle,
// lost replies, connection changes and values.
#include <gtest/gtest.h>

#include <cmath>

#include "sensor_fixture.h"

namespace tx::testing {
namespace {

using Commands_ = std::vector<std::string>;

// The rows of the one-axis cycle, as the units receive them.
const std::string kRow[] = {
    "S(Laser.Off)",
    "S(Laser.On)",
    "G(R);S(Shutter);S(Laser.On)",
    "G(R);S(Laser.Off);S(Shutter)",
    "S(Laser.Off);G(R);S(Y.Bg);G(Y)",
    "G(R);S(Y.Bg);G(Y);S(Laser.On)",
};
// A fresh unit is due for a battery request, so this follows its first command and is absent from
// the next 29.
const std::string kBattery = ";G(Battery.Percent)";
const std::string kFirst = "T33333 ";
const std::string kSecond = "T44444 ";

// Nothing is connected in advance, because which units are present, and in what order they appear,
// decides the cycle under test.
class TdSamplerTest : public SensorScene {};

TEST_F(TdSamplerTest, OneAxisCycleWithBothUnits) {
  Connect(oneS, kOneAxisS);
  Connect(oneM, kOneAxisM);
  EXPECT_TRUE(Commands().empty());  // inactive: connection changes send nothing
  oneAxis->StartMeasureLoop();
  // Rows 0 and 1 run once to set the lasers, then rows 2 to 5 repeat. Even rows go to the first
  // unit and odd rows to the second.
  EXPECT_EQ(Drive(9), (Commands_{kFirst + kRow[0] + kBattery, kSecond + kRow[1] + kBattery, kFirst + kRow[2],
                                 kSecond + kRow[3], kFirst + kRow[4], kSecond + kRow[5], kFirst + kRow[2],
                                 kSecond + kRow[3], kFirst + kRow[4]}));
}

TEST_F(TdSamplerTest, OneAxisCycleWithOnlyTheSecondUnit) {
  Connect(oneM, kOneAxisM);
  oneAxis->StartMeasureLoop();
  // Alone, the second unit gets only its odd rows: row 1 twice, then 3, 3, 5 over and over.
  EXPECT_EQ(Drive(8), (Commands_{kSecond + kRow[1] + kBattery, kSecond + kRow[1], kSecond + kRow[3],
                                 kSecond + kRow[3], kSecond + kRow[5], kSecond + kRow[3], kSecond + kRow[3],
                                 kSecond + kRow[5]}));
}

TEST_F(TdSamplerTest, OneAxisCycleKeepsPollingASingleFirstUnit) {
  Connect(oneS, kOneAxisS);
  oneAxis->StartMeasureLoop();
  // The first unit alone gets only even rows: after rows 0 and 2 the pattern is 2, 4, 4,
  // repeating.
  EXPECT_EQ(Drive(9), (Commands_{kFirst + kRow[0] + kBattery, kFirst + kRow[2], kFirst + kRow[2], kFirst + kRow[4],
                                 kFirst + kRow[4], kFirst + kRow[2], kFirst + kRow[4], kFirst + kRow[4],
                                 kFirst + kRow[2]}));
}

TEST_F(TdSamplerTest, LostReplyRestartsTheOneAxisCycleOnce) {
  Connect(oneS, kOneAxisS);
  Connect(oneM, kOneAxisM);
  oneAxis->StartMeasureLoop();
  Drive(4);  // rows 0 to 3; the reply to row 3 is lost
  // Just over the one second a reply may take, in small ticks so that the timeout is noticed along
  // the way.
  engine.Advance(1.1, 0.05);
  // Starts over at row 0 and not at the lost row 3, so both lasers are set again before any
  // reading. Drive leaves the last of these commands unanswered.
  EXPECT_EQ(Drive(2), (Commands_{kFirst + kRow[0], kSecond + kRow[1]}));
  // The second unit's answer might be its lost reply coming late: the cycle goes on a moment later.
  Reply(ReplyFrom("44444", "Ok"));
  EXPECT_TRUE(Commands().empty());
  engine.Advance(Sensor::kAfterLateReplySeconds + 0.05, 0.05);
  EXPECT_EQ(Commands(), (Commands_{kFirst + kRow[2]}));
  // The plugin's refusal event makes every connected slot handle a lost reply: one restart.
  Commands();
  // Two slots are connected and both react; a restart for each would send row 0 twice.
  Reply("Error :Nok: on the link");
  EXPECT_EQ(Commands(), (Commands_{kFirst + kRow[0]}));
}

TEST_F(TdSamplerTest, LostReplyLetsTheTwoAxisCycleGoOn) {
  Connect(twoS, kTwoAxisS);
  twoAxis->StartMeasureLoop();
  Commands();
  engine.Advance(1.1, 0.05);
  // Unlike the one-axis cycle, this one moves on to the reading and does not repeat the laser
  // command.
  EXPECT_EQ(Commands(), (Commands_{"T55555 G(R);G(YX)"}));
}

TEST_F(TdSamplerTest, ConnectionChangeRunsAStepOnlyWhenNoReplyIsAwaited) {
  Connect(oneS, kOneAxisS);
  oneAxis->StartMeasureLoop();
  EXPECT_EQ(Commands(), (Commands_{kFirst + kRow[0] + kBattery}));
  Connect(oneM, kOneAxisM);  // the first unit's reply is still awaited: it drives the cycle on
  EXPECT_TRUE(Commands().empty());
  Reply(ReplyFrom("33333", "Ok"));
  EXPECT_EQ(Commands(), (Commands_{kSecond + kRow[1] + kBattery}));
  // The unit whose reply is awaited drops out: the other one is asked at once.
  Disconnect(oneM);
  EXPECT_EQ(Commands(), (Commands_{kFirst + kRow[2]}));
}

TEST_F(TdSamplerTest, AReplyAwaitedWhenTheLinkDroppedDoesNotHoldBackTheReconnectedUnit) {
  Connect(twoS, kTwoAxisS);
  twoAxis->StartMeasureLoop();
  EXPECT_EQ(Commands(), (Commands_{"T55555 S(Laser.On)" + kBattery}));
  Disconnect(twoS);  // before its reply came
  EXPECT_TRUE(Commands().empty());
  // No reply has arrived, so the next command can only come from the connection change. That works
  // only if the dropped link also ended the old wait.
  Connect(twoS, kTwoAxisS);
  EXPECT_EQ(Commands(), (Commands_{"T55555 G(R);G(YX)"}));
}

TEST_F(TdSamplerTest, TwoAxisCycleWithBothUnits) {
  Connect(twoS, kTwoAxisS);
  Connect(twoM, kTwoAxisM);
  twoAxis->StartMeasureLoop();
  // Each unit gets its laser command once, then the readings alternate between the two.
  EXPECT_EQ(Drive(6), (Commands_{"T55555 S(Laser.On)" + kBattery, "T66666 S(Laser.On)" + kBattery,
                                 "T55555 G(R);G(YX)", "T66666 G(R);G(YX)", "T55555 G(R);G(YX)",
                                 "T66666 G(R);G(YX)"}));
}

TEST_F(TdSamplerTest, TwoAxisCycleWithOneUnit) {
  Connect(twoM, kTwoAxisM);
  twoAxis->StartMeasureLoop();
  EXPECT_EQ(Drive(3), (Commands_{"T66666 G(R);G(YX)" + kBattery, "T66666 G(R);G(YX)", "T66666 G(R);G(YX)"}));
  EXPECT_EQ(twoAxis->loopstate, 0);
  // Stopped before the units are swapped, so that neither connection change sends a command of its
  // own.
  twoAxis->StopMeasureLoop();
  Disconnect(twoM);
  Commands();
  Connect(twoS, kTwoAxisS);
  twoAxis->StartMeasureLoop();
  // With the first unit alone the laser command comes first; the second unit alone, above, was
  // read from the start.
  EXPECT_EQ(Drive(5), (Commands_{"T55555 S(Laser.On)" + kBattery, "T55555 G(R);G(YX)", "T55555 G(R);G(YX)",
                                 "T55555 G(R);G(YX)", "T55555 G(R);G(YX)"}));
}

TEST_F(TdSamplerTest, ValuesOfConnectedAndMissingUnits) {
  const auto expectMissing = [](const SensorDataSampler::SensorValues& entry, std::vector<std::string> labels) {
    EXPECT_EQ(entry.SensorName, "-----");
    // A size mismatch must end the helper here, since the loop below indexes both lists.
    ASSERT_EQ(entry.Values.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_EQ(entry.Values[i].Label, labels[i]);
      EXPECT_TRUE(std::isnan(entry.Values[i].Value));
    }
  };
  for (const auto& entry : oneAxis->GetSensorValues(1)) expectMissing(entry, {"Y", "R"});
  for (const auto& entry : twoAxis->GetSensorValues(1)) expectMissing(entry, {"Y", "X", "R"});
  // The loops above would pass on an empty list, so the number of entries is checked as well.
  ASSERT_EQ(twoAxis->GetSensorValues(1).size(), 2u);

  Connect(twoM, kTwoAxisM);
  // The fields arrive as R, Y, X but must be listed as Y, X, R: the order is the sampler's and not
  // the reply's.
  Reply(ReplyFrom("66666", "Ok:R=+012.500;Y=+01.000;X=-02.000"));
  const auto values = twoAxis->GetSensorValues(1);
  expectMissing(values[0], {"Y", "X", "R"});
  EXPECT_EQ(values[1].SensorName, kTwoAxisM);
  const std::vector<Sensor::SensorValue> expected = {{"Y", 1.0f, "mm"}, {"X", -2.0f, "mm"}, {"R", 12.5f, "deg"}};
  ASSERT_EQ(values[1].Values.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(values[1].Values[i].Label, expected[i].Label);
    EXPECT_FLOAT_EQ(values[1].Values[i].Value, expected[i].Value);
    EXPECT_EQ(values[1].Values[i].Unit, expected[i].Unit);
  }
}

TEST_F(TdSamplerTest, CommandWords) {
  EXPECT_EQ(TdDataSampler::Set("Laser.On"), "S(Laser.On)");
  EXPECT_EQ(TdDataSampler::Get("YX"), "G(YX)");
  // Started with no unit connected, so the first command goes out when the unit appears, and
  // clearing it also removes the battery request.
  oneAxis->StartMeasureLoop();
  Connect(oneS, kOneAxisS);
  Commands();
  // Puts the cycle in the middle, so that row 0 below shows a real restart.
  oneAxis->loopstate = 4;
  oneAxis->RestartSampleLoop();
  EXPECT_EQ(Commands(), (Commands_{kFirst + kRow[0]}));
}

}  // namespace
}  // namespace tx::testing
