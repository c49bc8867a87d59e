// The pen sensor: reply filter and parsing, averages, zero and half, the min/max exchange.
#include <gtest/gtest.h>

#include <cmath>

#include "sensor_fixture.h"

namespace tx::testing {
namespace {

// Connects the first pen slot and feeds it unit replies, mostly through the manager's receive
// handler, then looks at the fields, texts and events that result. Two counters hooked to the
// slot's events show whether a reply was taken and whether a min/max exchange ended. Frames
// written while connecting are discarded first, so a test that compares commands sees just its
// own.
class PenSensorTest : public SensorScene {
 protected:
  void SetUp() override {
    Connect(pen1, kPenA);
    Commands();
    pen1->OnUpdatedMinMax.Add([this] { ++minMaxResults; });
    pen1->OnReceivedMessage.Add([this] { ++messages; });
  }
  int minMaxResults = 0, messages = 0;
};

TEST_F(PenSensorTest, TakesOnlyRepliesFromItsOwnUnit) {
  const struct {
    std::string text;
    bool taken;
  } cases[] = {
      {ReplyFrom("12345", "Ok:Y=+001.000"), true},
      {ReplyFrom("54321", "Ok:Y=+001.000"), false},
      {"<<0::14:Ok:Y=+001.000:1234:>>", false},  // no address set: an empty sender is no match
      {"<<0:T123456:14:Ok:Y=+001.000:1234:>>", false},
      {"timeout", false},
  };
  // Each reply is awaited: one that nothing awaited drives nothing.
  for (const auto& c : cases) {
    messages = 0;
    pen1->sendCommand("G(Y)", false);
    Reply(c.text);
    EXPECT_EQ(messages, c.taken ? 1 : 0) << c.text;
  }
  pen1->sensorAddress = "AA11";
  pen1->sendCommand("G(Y)", false);
  pen1->rxHandler("<<0:AA11:14:Ok:Y=+001.000:1234:>>");
  EXPECT_EQ(messages, 1);
  pen1->btName = "VORN-2220";  // too short to be bound
  pen1->rxHandler(ReplyFrom("12345", "Ok:Y=+001.000"));
  EXPECT_EQ(messages, 1);
}

TEST_F(PenSensorTest, MinMaxReplies) {
  const struct {
    std::string body;
    float min, max;
    double delta;
  } cases[] = {
      {"Ok:Pen.MinMax=[+000.210,+000.290]", 0.21f, 0.29f, 0.08},
      {"Ok:Pen.MinMax=[-001.500,+002.000]", -1.5f, 2.0f, 3.5},
      {"Ok:Pen.MinMax=[     O.R,+002.000]", NAN, 2.0f, NAN},
      {"Ok:Pen.MinMax=[+000.210,     O.R]", 0.21f, NAN, NAN},
      {"Ok:Pen.MinMax=[+000.210,+00", 0.21f, NAN, NAN},  // cut short (no trailer follows below)
      {"Ok:MinMax=", NAN, NAN, NAN},
      {"Ok:Pen.MinMax=[garbage!,NaN     ]", NAN, NAN, NAN},
  };
  for (const auto& c : cases) {
    // Set again for each row, because any min/max reply, even a cut or garbled one, must end the
    // wait and raise the event once. Otherwise a bad reply would leave the exchange hanging.
    pen1->waitingforminmax = true;
    minMaxResults = 0;
    // Bodies without the closing bracket go out with no trailer, as if the transfer broke off.
    // back() needs a body that is not empty, which holds for all rows.
    const std::string text = c.body.back() == ']' ? ReplyFrom("12345", c.body) : "<<0:T12345:9:" + c.body;
    Reply(text);
    EXPECT_FALSE(pen1->waitingforminmax) << text;
    EXPECT_EQ(minMaxResults, 1) << text;
    if (std::isnan(c.min)) EXPECT_TRUE(std::isnan(pen1->min)) << text;
    else EXPECT_FLOAT_EQ(pen1->min, c.min) << text;
    if (std::isnan(c.max)) EXPECT_TRUE(std::isnan(pen1->max)) << text;
    else EXPECT_FLOAT_EQ(pen1->max, c.max) << text;
    // One missing end makes the difference NaN. The tolerance is there because 0.29f - 0.21f is
    // not exactly 0.08.
    if (std::isnan(c.delta)) EXPECT_TRUE(std::isnan(pen1->GetMinMaxDelta())) << text;
    else EXPECT_NEAR(pen1->GetMinMaxDelta(), c.delta, 1e-6) << text;
  }
}

TEST_F(PenSensorTest, MinMaxTexts) {
  Reply(ReplyFrom("12345", "Ok:Pen.MinMax=[     O.R,+000.290]"));
  EXPECT_EQ(pen1->getMinString(), "-----");
  EXPECT_EQ(pen1->getMaxString(), "+00.29");
  pen1->decimals(3);
  EXPECT_EQ(pen1->getMaxString(), "+00.290");
  // The maximum was readable just before, so the dashes that follow come from the lost connection.
  Disconnect(pen1);
  EXPECT_EQ(pen1->getMaxString(), "-----");
  EXPECT_TRUE(std::isnan(pen1->GetMinMaxDelta()));
}

TEST_F(PenSensorTest, ReadingHistoryAndAverages) {
  Reply(ReplyFrom("12345", "Ok:Y=+001.000"));
  Reply(ReplyFrom("12345", "Ok:Y=+002.000"));
  // The divisor stays the number of entries asked for: (2 + 1) / 3 = 1.0, where dividing by the
  // two valid entries would give 1.5.
  pen1->dRaw[2].valid = false;
  // Newest first: {2 valid, 1 valid, not valid}.
  EXPECT_FLOAT_EQ(pen1->getAverageDRaw(3), 1.0f);
  EXPECT_FLOAT_EQ(pen1->getAverageDRaw(1), 2.0f);
  EXPECT_FLOAT_EQ(pen1->getdRaw(), 2.0f);
  // Asking for no entries gives NaN, not a division by zero or a plausible 0.
  EXPECT_TRUE(std::isnan(pen1->getAverageDRaw(0)));
  for (auto& entry : pen1->dRaw) entry.valid = false;
  EXPECT_TRUE(std::isnan(pen1->getAverageDRaw(3)));  // no valid entry
  Reply("<<0:T12345:9:Ok:Y=+0");  // cut short: a valid NaN
  EXPECT_TRUE(pen1->dRaw[0].valid);
  EXPECT_TRUE(std::isnan(pen1->getAverageDRaw(1)));
}

TEST_F(PenSensorTest, ZeroAndHalf) {
  Reply(ReplyFrom("12345", "Ok:Y=+004.000"));
  pen1->zero();
  pen1->half();
  EXPECT_FLOAT_EQ(pen1->getdDisp(1), 0.0f);
  pen1->unzero();
  // Halving outlives unzero, so it is cleared here; otherwise the next half would already show 1.
  pen1->unhalf();
  pen1->half();
  EXPECT_FLOAT_EQ(pen1->getdDisp(1), 2.0f);
  // Halvings add up, 4 to 2 to 1, and a single unhalf removes them all: the display returns to 4,
  // not 2.
  pen1->half();
  EXPECT_FLOAT_EQ(pen1->getdDisp(1), 1.0f);
  pen1->unhalf();
  EXPECT_FLOAT_EQ(pen1->getdDisp(1), 4.0f);
}

TEST_F(PenSensorTest, MinMaxExchange) {
  pen1->batteryCounter = 1;  // a battery request is due with the next allowed command
  // Real numbers first, so that the NaN found below proves that the start cleared the old result.
  pen1->max = pen1->min = 1;
  pen1->startMinMax(10);
  EXPECT_TRUE(pen1->waitingforminmax);
  EXPECT_TRUE(std::isnan(pen1->max) && std::isnan(pen1->min));
  pen1->searchMinMaxResult();
  // The argument 10 is sent as 10000. The trigger goes out without the battery request that is
  // due, which then travels with the query.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"T12345 S(Pen.Trigger[10000])",
                                                  "T12345 G(Pen.MinMax);G(Battery.Percent)"}));
}

}  // namespace
}  // namespace tx::testing
