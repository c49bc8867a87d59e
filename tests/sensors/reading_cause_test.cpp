// The cause a hint names for a unit without a complete reading: what its last reply with
// readings held (a garbled field, the unit's "O.R"), or its silence.
#include <gtest/gtest.h>

#include "sensor_fixture.h"

namespace tx::testing {
namespace {

class ReadingCauseTest : public SensorScene {};

TEST_F(ReadingCauseTest, EachKindNamesWhatItSaw) {
  const struct {
    const char* kind;
    Sensor* slot;
    SensorDataSampler* sampler;
    const char* device;
    std::string reply;
    std::string cause;
    std::string hint;
  } cases[] = {
      {"pen reads", pen1, pens, kPenA, ReplyFrom("12345", "Ok:Y=+000.500"), "", "No reading from the unit yet: wait a moment."},
      {"pen O.R", pen1, pens, kPenA, ReplyFrom("12345", "Ok:Y=     O.R"), "out of range",
       "The unit reads out of range: bring it back into its measuring range."},
      {"pen cut short", pen1, pens, kPenA, "<<0:T12345:14:Ok:Y=+0\x93", "garbled reply",
       "The unit sends garbled replies: bring the tablet closer to it."},
      {"level garbled", level1, levels, kLevelA, ReplyFrom("11111", "Ok:Y=+0#1.000;X=+000.100"), "garbled reply",
       "The unit sends garbled replies: bring the tablet closer to it."},
      {"TD O.R", twoS, twoAxis, kTwoAxisS, ReplyFrom("55555", "Ok:R=+045.000;Y=    O.R;X=    O.R"),
       "beam off the detector", "No reading from the unit: bring its beam onto the detector."},
      {"TD laser only", twoS, twoAxis, kTwoAxisS, ReplyFrom("55555", "Ok"), "beam off the detector",
       "No reading from the unit: bring its beam onto the detector."},  // no readings: the last cause stands
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    if (!c.slot->isConnected()) Connect(c.slot, c.device);
    Reply(c.reply);
    EXPECT_EQ(c.sampler->ReadingCause(c.slot), c.cause);
    EXPECT_EQ(c.sampler->NoReadingHint(c.slot, "the unit"), c.hint);
  }
}

TEST_F(ReadingCauseTest, SilenceAndAbsenceComeBeforeWhatTheLastReplyHeld) {
  Connect(pen1, kPenA);
  Reply(ReplyFrom("12345", "Ok:Y=     O.R"));
  engine.Advance(pens->ReplyIntervalSeconds() + SensorDataSampler::kStaleMarginSeconds + 0.1, 0.05);
  EXPECT_EQ(pens->ReadingCause(pen1), "no reply");
  EXPECT_EQ(pens->NoReadingHint(pen1, "the pen"), "The pen does not reply: keep it switched on and within reach.");
  Disconnect(pen1);
  EXPECT_EQ(pens->ReadingCause(pen1), "not connected");
  EXPECT_EQ(pens->NoReadingHint(pen1, "the pen"), "The pen is not connected: wait until it connects again.");
}

}  // namespace
}  // namespace tx::testing
