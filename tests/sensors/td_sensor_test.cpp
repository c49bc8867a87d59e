// The TD sensor: reply parsing into three histories, refused commands, zero and half.
#include <gtest/gtest.h>

#include <cmath>

#include "sensor_fixture.h"

namespace tx::testing {
namespace {

// Feeds text replies to a one-axis and a two-axis TD unit and checks what ends up in their Y, X
// and R histories, where entry 0 is the newest. The fixture connects a unit under a sampler, and a
// reply reaches the unit only while it is connected and that sampler is current. Shared counters,
// hooked up by Watch or by a handler of the test's own, tell a reply that was heard from one that
// was ignored. The last tests cover what is derived from the histories and what is sent out.
class TdSensorTest : public SensorScene {
 protected:
  int updates = 0, messages = 0, oks = 0;
  void Watch(TdSensor* unit) {
    unit->OnUpdatedValue.Add([this] { ++updates; });
    unit->OnReceivedMessage.Add([this] { ++messages; });
    unit->OnOk.Add([this] { ++oks; });
  }
};

TEST_F(TdSensorTest, TwoAxisReplyWithoutXMarksXValidWithoutShiftingIt) {
  Connect(twoS, kTwoAxisS);
  Watch(twoS);
  twoS->sendCommand("G(R);G(YX)", false);
  Reply(ReplyFrom("55555", "Ok:Y=+01.234;X=-00.500;R=+045.000"));
  twoS->Xraw[0].valid = false;
  twoS->sendCommand("G(R);G(Y)", false);
  Reply(ReplyFrom("55555", "Ok:Y=+02.000;R=-090.500"));
  EXPECT_FLOAT_EQ(twoS->Yraw[0].value, 2.0f);
  EXPECT_FLOAT_EQ(twoS->Yraw[1].value, 1.234f);
  EXPECT_FLOAT_EQ(twoS->Rraw[0].value, -90.5f);
  EXPECT_FLOAT_EQ(twoS->Rraw[1].value, 45.0f);
  EXPECT_FLOAT_EQ(twoS->Xraw[0].value, -0.5f);  // not shifted
  EXPECT_TRUE(twoS->Xraw[0].valid);
  EXPECT_FALSE(twoS->Xraw[1].valid);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(messages, 2);
  EXPECT_EQ(oks, 2);
  EXPECT_FLOAT_EQ(twoS->getYdisp(), 2.0f);
  EXPECT_FLOAT_EQ(twoS->getRdisp(), -90.5f);
}

TEST_F(TdSensorTest, FieldsAreSevenCharactersForPositionsAndEightForTheAngle) {
  Connect(twoS, kTwoAxisS);
  // Y takes "+01.234" and drops the 5; R takes "+045.000" and drops the 4. X also takes seven
  // characters, so a short number runs on into the next field.
  Reply(ReplyFrom("55555", "Ok:Y=+01.2345;X=-1.5;R=+045.0004"));
  EXPECT_FLOAT_EQ(twoS->Yraw[0].value, 1.234f);
  EXPECT_TRUE(std::isnan(twoS->Xraw[0].value));  // "-1.5;R=" is no number
  EXPECT_FLOAT_EQ(twoS->Rraw[0].value, 45.0f);
  // Only three of the angle's eight characters arrive. Under "Ok" the entry is still marked valid,
  // so valid alone does not promise a number.
  Reply("<<0:T55555:9:Ok:R=+04");  // cut short
  EXPECT_TRUE(std::isnan(twoS->Rraw[0].value));
  EXPECT_TRUE(twoS->Rraw[0].valid);
}

// Each row: a refused command's reply for a unit under the given sampler; which newest
// entries become missing values (NaN, not valid) and which are stored.
TEST_F(TdSensorTest, RefusedCommandMarksTheReadingsTheReplyLacks) {
  // The one-axis rows come first: connecting the two-axis unit makes its sampler current, and the
  // one-axis unit would then hear nothing. X is never missing for a one-axis unit, whose X history
  // is left alone.
  const struct {
    bool twoAxis;
    std::string body;
    bool yMissing, xMissing, rMissing;
  } cases[] = {
      {false, "Nok:Y=+01.234", false, false, true},
      {false, "Nok:R=+010.000", true, false, false},
      {false, "Nok", true, false, true},
      {true, "Nok:Y=+01.234", false, true, true},
      {true, "Nok:Y=+01.234;X=+00.100;R=+001.000", false, false, false},
      {true, "Nok", true, true, true},
  };
  for (const auto& c : cases) {
    TdSensor* unit = c.twoAxis ? twoS : oneS;
    if (!unit->isConnected()) Connect(unit, c.twoAxis ? kTwoAxisS : kOneAxisS);
    // Two different seeds show how a missing value is written: a shift would move the 7 into entry
    // 1, while overwriting leaves the 8 there.
    for (auto* h : {&unit->Yraw, &unit->Xraw, &unit->Rraw}) {
      (*h)[0] = {7.0f, true};
      (*h)[1] = {8.0f, true};
    }
    updates = 0;
    unit->OnUpdatedValue.Add([this] { ++updates; }, unit);
    Reply(ReplyFrom(c.twoAxis ? "55555" : "33333", c.body));
    const auto check = [&](const SampleHistory<TdSensor::kHistoryLength>& h, bool missing, const char* what) {
      if (missing) {
        EXPECT_TRUE(std::isnan(h[0].value) && !h[0].valid) << c.body << " " << what;
        EXPECT_FLOAT_EQ(h[1].value, 8.0f) << c.body << " " << what;  // overwritten in place
      } else {
        EXPECT_TRUE(h[0].valid) << c.body << " " << what;
      }
    };
    check(unit->Yraw, c.yMissing, "Y");
    check(unit->Xraw, c.xMissing, "X");
    check(unit->Rraw, c.rMissing, "R");
    EXPECT_GE(updates, 1) << c.body;
    // Without this the next row on the same unit would count each update through several handlers.
    unit->OnUpdatedValue.Clear();
  }
}

TEST_F(TdSensorTest, IgnoresOtherUnitsAndEverythingWhileNotConnected) {
  Connect(oneS, kOneAxisS);
  Watch(oneS);
  Reply(ReplyFrom("44444", "Ok:Y=+01.000;R=+001.000"));
  // The leading digits of the unit's number are not enough for a match.
  Reply(ReplyFrom("3333", "Ok:Y=+01.000"));
  EXPECT_EQ(messages, 0);
  oneS->connectStatus(Sensor::connectionStates::connecting);
  Reply(ReplyFrom("33333", "Ok:Y=+01.000"));
  EXPECT_EQ(messages, 0);
  EXPECT_FALSE(oneS->Yraw[0].valid);
}

TEST_F(TdSensorTest, AveragesArePlainMeansOfTheNewestEntries) {
  Connect(oneS, kOneAxisS);
  Reply(ReplyFrom("33333", "Ok:Y=+01.000;R=+010.000"));
  Reply(ReplyFrom("33333", "Ok:Y=+03.000;R=+020.000"));
  // Entries not yet filled count as 0 and still divide the sum.
  EXPECT_FLOAT_EQ(oneS->getAverageYraw(4), 1.0f);  // (3 + 1 + 0 + 0) / 4
  EXPECT_FLOAT_EQ(oneS->getAverageRraw(2), 15.0f);
  EXPECT_TRUE(std::isnan(oneS->getAverageYraw(0)));
  EXPECT_FLOAT_EQ(oneS->getAverageYraw(100000), 4.0f / 300);  // at most the whole history
}

TEST_F(TdSensorTest, ZeroAndHalf) {
  Connect(twoS, kTwoAxisS);
  Reply(ReplyFrom("55555", "Ok:Y=+04.000;X=-02.000;R=+030.000"));
  twoS->half();
  EXPECT_FLOAT_EQ(twoS->getYdisp(), 2.0f);
  EXPECT_FLOAT_EQ(twoS->getXdisp(), -1.0f);
  EXPECT_FLOAT_EQ(twoS->getRdisp(), 30.0f);  // R shows no half
  twoS->half();
  EXPECT_FLOAT_EQ(twoS->getYdisp(), 1.0f);
  // One call takes back both halvings: after unzero Y reads 4, not 2.
  twoS->unhalf();
  twoS->zero();
  EXPECT_FLOAT_EQ(twoS->getYdisp(), 0.0f);
  EXPECT_FLOAT_EQ(twoS->getRdisp(), 30.0f);  // nor its zero
  EXPECT_FLOAT_EQ(twoS->Rzero, 30.0f);
  twoS->unzero();
  EXPECT_FLOAT_EQ(twoS->getYdisp(), 4.0f);
}

TEST_F(TdSensorTest, UnitsListenOnlyUnderTheCurrentSamplerOfTheirOwnKind) {
  Connect(oneS, kOneAxisS);
  Connect(twoS, kTwoAxisS);  // the two-axis sampler is current now
  Watch(oneS);
  Reply(ReplyFrom("33333", "Ok:Y=+01.000"));
  EXPECT_EQ(messages, 0);
  link->OnSensorDataSamplerChanged.Raise(static_cast<SensorDataSampler*>(oneAxis));
  oneS->sendCommand("G(Y)", false);
  Reply(ReplyFrom("33333", "Ok:Y=+01.000"));
  EXPECT_EQ(messages, 1);
}

TEST_F(TdSensorTest, RecordsTheLastPayloadBeforeTheBatteryRequest) {
  Connect(oneS, kOneAxisS);
  oneS->sendCommand("G(R)", true);
  // The record holds the bare payload, without the address or the battery request that the sent
  // command carries.
  EXPECT_EQ(oneS->lastOutputs, "G(R)");
  EXPECT_TRUE(oneS->lastAllowBatterySampling);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"T33333 G(R);G(Battery.Percent)"}));
}

// Readings taken while the shaft turns need the angle each spot was seen at: a one-axis unit
// exposes at the shutter and sends the spot a reply later, a two-axis unit sends both in one.
TEST_F(TdSensorTest, EachSpotKeepsTheAngleItWasSeenAt) {
  Connect(oneS, kOneAxisS);
  oneS->sendCommand("G(R);S(Shutter);S(Laser.On)", false);
  Reply(ReplyFrom("33333", "Ok:R=+010.000"));
  EXPECT_EQ(oneS->spotReplies, 0u);
  oneS->sendCommand("S(Laser.Off);G(R);S(Y.Bg);G(Y)", false);
  Reply(ReplyFrom("33333", "Ok:R=+012.500;Y=+01.000"));
  EXPECT_EQ(oneS->spotReplies, 1u);
  EXPECT_FLOAT_EQ(oneS->spotAngle, 10.0f);
  oneS->sendCommand("G(R);S(Laser.Off);S(Shutter)", false);
  Reply(ReplyFrom("33333", "Ok:R=+015.000"));  // the angle alone: no new spot
  EXPECT_EQ(oneS->spotReplies, 1u);
  EXPECT_FLOAT_EQ(oneS->spotAngle, 10.0f);

  Connect(twoS, kTwoAxisS);
  twoS->sendCommand("G(R);G(YX)", false);
  Reply(ReplyFrom("55555", "Ok:Y=+01.234;X=-00.500;R=+045.000"));
  EXPECT_EQ(twoS->spotReplies, 1u);
  EXPECT_FLOAT_EQ(twoS->spotAngle, 45.0f);
}

}  // namespace
}  // namespace tx::testing
