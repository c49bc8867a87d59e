// The level sensor: reply parsing, history, averages, zero and half, texts.
#include <gtest/gtest.h>

#include <cmath>

#include "sensor_fixture.h"

namespace tx::testing {
namespace {

// In the table of replies this stands both for a value left untouched and for a field that did not
// parse to a number; the pushes and updates columns tell the two apart.
constexpr float kNaN = NAN;

// NaN is unequal to itself, so an expected NaN needs its own check; EXPECT_FLOAT_EQ would fail
// even when both are NaN.
void ExpectValue(float got, float expected, const std::string& context) {
  if (std::isnan(expected)) EXPECT_TRUE(std::isnan(got)) << context << " gave " << got;
  else EXPECT_FLOAT_EQ(got, expected) << context;
}

class LevelSensorTest : public SensorScene {
 protected:
  // Both slots are connected, so a reply has to be matched to its unit by serial. The counters are
  // attached to level1 alone, and after connecting, so they count only what the replies of a test
  // raise on it.
  void SetUp() override {
    Connect(level1, kLevelA);
    Connect(level2, kLevelB);
    level1->OnUpdatedValue.Add([this] { ++updates; });
    level1->OnReceivedMessage.Add([this] { ++messages; });
    level1->OnUpdatedBattery.Add([this] { ++batteries; });
    level1->OnOk.Add([this] { ++oks; });
    level1->OnNok.Add([this] { ++noks; });
  }
  int updates = 0, messages = 0, batteries = 0, oks = 0, noks = 0;
};

TEST_F(LevelSensorTest, StartsAsALevelSlotWithAnEmptyHistory) {
  EXPECT_EQ(level1->TypeString, "L");
  // SetUp has already connected the sensor, so this also shows that connecting stores no reading.
  for (const auto& entry : level1->Araw) EXPECT_FALSE(entry.valid);
  EXPECT_FLOAT_EQ(level1->getAverageAraw(5), 0.0f);  // entries not valid count as zero
}

TEST_F(LevelSensorTest, Replies) {
  const struct {
    std::string text;
    float a, b, r;
    int pushes;  // entries stored in each touched history
    int updates, battery, oks, noks, messages;
  } cases[] = {
      {ReplyFrom("11111", "Ok:Y=+001.234;X=-000.500"), 1.234f, -0.5f, kNaN, 1, 2, 100, 1, 0, 1},
      {ReplyFrom("11111", "Ok:R=+045.000"), kNaN, kNaN, 45.0f, 0, 1, 100, 1, 0, 1},
      {ReplyFrom("11111", "Ok:Y=+001.234;Battery.Percent=+085"), 1.234f, kNaN, kNaN, 1, 1, 85, 1, 0, 1},
      // Fields cut short by the end of the text, or markers at the very end.
      {"<<0:T11111:9:Ok:Y=+01", kNaN, kNaN, kNaN, 1, 1, 100, 1, 0, 1},
      {"<<0:T11111:9:Ok:X=", kNaN, kNaN, kNaN, 1, 1, 100, 1, 0, 1},
      {"<<0:T11111:9:Ok:Battery.Percent=+0", kNaN, kNaN, kNaN, 0, 0, 100, 1, 0, 1},
      // Fields that are not numbers, or not a percentage.
      {ReplyFrom("11111", "Ok:Y=NaN     ;X=Infinity"), kNaN, kNaN, kNaN, 1, 2, 100, 1, 0, 1},
      {ReplyFrom("11111", "Ok:Y=   O.R  ;X=+1e+0050"), kNaN, kNaN, kNaN, 1, 2, 100, 1, 0, 1},
      {ReplyFrom("11111", "Ok:Battery.Percent=+8.5"), kNaN, kNaN, kNaN, 0, 0, 100, 1, 0, 1},
      {ReplyFrom("11111", "Ok:Battery.Percent=+999"), kNaN, kNaN, kNaN, 0, 0, 100, 1, 0, 1},
      {ReplyFrom("11111", "Ok:Battery.Percent=+-01"), kNaN, kNaN, kNaN, 0, 0, 100, 1, 0, 1},
      // Repeated markers: the first occurrence counts, once.
      {ReplyFrom("11111", "Ok:Y=+001.000;Y=+002.000"), 1.0f, kNaN, kNaN, 1, 1, 100, 1, 0, 1},
      {ReplyFrom("11111", "Nok"), kNaN, kNaN, kNaN, 0, 0, 100, 0, 1, 1},
      {ReplyFrom("11111", "Ok:Nok:Y=+000.100"), 0.1f, kNaN, kNaN, 1, 1, 100, 1, 1, 1},
      // Not this unit's reply: ignored completely.
      {ReplyFrom("22222", "Ok:Y=+001.234;X=-000.500"), kNaN, kNaN, kNaN, 0, 0, 100, 0, 0, 0},
      {"<<0:T1111:14:Ok:Y=+001.234:1234:>>", kNaN, kNaN, kNaN, 0, 0, 100, 0, 0, 0},
      {"timeout", kNaN, kNaN, kNaN, 0, 0, 100, 0, 0, 0},
      {"Y=+001.234;X=-000.500", kNaN, kNaN, kNaN, 0, 0, 100, 0, 0, 0},
  };
  for (const auto& c : cases) {
    level1->Aval = level1->Bval = level1->Rval = kNaN;
    level1->batterylevel = 100;
    MarkAllInvalid(level1->Araw);
    MarkAllInvalid(level1->Braw);
    updates = messages = batteries = oks = noks = 0;
    level1->sendCommand("G(YX)", false);  // awaited, so that a reply taken drives the loop
    level1->rxHandler(c.text);
    ExpectValue(level1->Aval, c.a, c.text + " A");
    ExpectValue(level1->Bval, c.b, c.text + " B");
    ExpectValue(level1->Rval, c.r, c.text + " R");
    const bool aPushed = level1->Araw[0].valid, bPushed = level1->Braw[0].valid;
    EXPECT_EQ(aPushed || bPushed, c.pushes > 0) << c.text;
    EXPECT_FALSE(level1->Araw[1].valid) << c.text;
    EXPECT_EQ(updates, c.updates) << c.text;
    EXPECT_EQ(level1->batterylevel, c.battery) << c.text;
    EXPECT_EQ(batteries, c.battery != 100 ? 1 : 0) << c.text;
    EXPECT_EQ(oks, c.oks) << c.text;
    EXPECT_EQ(noks, c.noks) << c.text;
    EXPECT_EQ(messages, c.messages) << c.text;
  }
}

TEST_F(LevelSensorTest, TwoLevelSensorsEachTakeOnlyTheirOwnReplies) {
  Reply(ReplyFrom("22222", "Ok:Y=+002.000;X=+003.000"));
  // Still NaN because no reading has reached level1 since the start.
  EXPECT_TRUE(std::isnan(level1->Aval));
  EXPECT_FLOAT_EQ(level2->Aval, 2.0f);
  EXPECT_FLOAT_EQ(level2->Bval, 3.0f);
  EXPECT_EQ(messages, 0);
}

TEST_F(LevelSensorTest, HistoryKeepsTheNewest22AndAveragesCountInvalidAsZero) {
  Reply(ReplyFrom("11111", "Ok:Y=+001.000;X=+010.000"));
  Reply(ReplyFrom("11111", "Ok:Y=+002.000;X=+020.000"));
  // Three of the five entries are still empty and add zero, so the result is 3 / 5 = 0.6. The B
  // average below spans just the two stored entries: (20 + 10) / 2 = 15.
  EXPECT_FLOAT_EQ(level1->getAverageAraw(5), (2.0f + 1.0f) / 5);
  EXPECT_FLOAT_EQ(level1->getAverageBraw(2), 15.0f);
  EXPECT_FLOAT_EQ(level1->getAverageAraw(1), 2.0f);
  // A count of zero or less gives NaN, not 0, which could be mistaken for a reading.
  EXPECT_TRUE(std::isnan(level1->getAverageAraw(0)));
  EXPECT_TRUE(std::isnan(level1->getAverageAraw(-3)));
  // Thirty replies overrun the 22 entries and push out the earlier 1.0 and 2.0. The count of 100
  // is then cut to 22; dividing by 100 would give 88 / 100 = 0.88.
  for (int i = 0; i < 30; ++i) Reply(ReplyFrom("11111", "Ok:Y=+004.000"));
  EXPECT_FLOAT_EQ(level1->getAverageAraw(100), 4.0f);  // at most 22 entries
  Reply(ReplyFrom("11111", "Ok:Y=   O.R  "));
  EXPECT_TRUE(level1->Araw[0].valid);  // a missing reading is stored as a valid NaN
  // A stored NaN makes the whole average NaN, whereas an entry that is not valid merely adds zero.
  EXPECT_TRUE(std::isnan(level1->getAverageAraw(3)));
  EXPECT_FLOAT_EQ(level1->Araw[1].value, 4.0f);
}

TEST_F(LevelSensorTest, ZeroAndHalf) {
  Reply(ReplyFrom("11111", "Ok:Y=+004.000;X=-002.000;R=+010.000"));
  level1->half();
  EXPECT_FLOAT_EQ(level1->getAdisp(), 2.0f);
  EXPECT_FLOAT_EQ(level1->getBdisp(), -1.0f);
  // Halving adds up: 4.0 becomes 2.0, then 1.0. The single unhalf below takes both away, as the
  // full difference of 1.0 after the next reply shows.
  level1->half();
  EXPECT_FLOAT_EQ(level1->getAdisp(), 1.0f);
  level1->unhalf();
  level1->zero();
  EXPECT_FLOAT_EQ(level1->getAdisp(), 0.0f);
  EXPECT_FLOAT_EQ(level1->getRdisp(), 0.0f);
  // The zero keeps the readings it was taken at, 4.0 and -2.0, so the new ones show as 5 - 4 = 1
  // and -1 - (-2) = 1, while the raw value stays 5.0.
  Reply(ReplyFrom("11111", "Ok:Y=+005.000;X=-001.000"));
  EXPECT_FLOAT_EQ(level1->getAdisp(), 1.0f);
  EXPECT_FLOAT_EQ(level1->getBdisp(), 1.0f);
  EXPECT_FLOAT_EQ(level1->getAraw(), 5.0f);
  // The zero is subtracted before halving: (5 - 4) / 2 = 0.5. Halving first would give 2.5 - 4 =
  // -1.5.
  level1->half();
  EXPECT_FLOAT_EQ(level1->getAdisp(), 0.5f);
  level1->unzero();
  level1->unhalf();
  EXPECT_FLOAT_EQ(level1->getAdisp(), 5.0f);
}

// Of the counts tried, 2 gives two decimals, while 0, 3 and 4 all end up at three. The setting
// shapes the A text alone.
TEST_F(LevelSensorTest, DecimalsAndTexts) {
  Reply(ReplyFrom("11111", "Ok:Y=+001.500;X=-000.250"));
  const struct {
    int decimals;
    int resolution;
    const char* format;
    const char* a;
  } cases[] = {{2, 2, "00.00", "+01.50"}, {3, 3, "00.000", "+01.500"}, {4, 3, "00.000", "+01.500"}, {0, 3, "00.000", "+01.500"}};
  for (const auto& c : cases) {
    // A marker value, to show that setting the decimals also puts the dashes back as the default
    // text.
    level1->myDefaultString = "x";
    level1->decimals(c.decimals);
    EXPECT_EQ(level1->decimals(), c.resolution);
    EXPECT_EQ(level1->myFormatString, c.format);
    EXPECT_EQ(level1->myDefaultString, "-----");
    EXPECT_EQ(level1->getAdispString(), c.a) << c.decimals;
    EXPECT_EQ(level1->getBdispString(), "-00.250") << c.decimals;  // always three decimals
  }
  // No battery reply has arrived in this test, so this is the level the slot starts with.
  EXPECT_EQ(level1->getBatt(), "100");
}

}  // namespace
}  // namespace tx::testing
