// Lost and late replies for every sensor kind: after the connection manager's time-out the
// slot that awaited the reply lets its sampler ask again; lost replies are counted until
// the unit answers; after too many in a row the link is dropped to be made anew; and a
// reply that comes after it was given up does not make the loop poll twice over.
#include <gtest/gtest.h>

#include "sensor_fixture.h"

namespace tx::testing {
namespace {

using Commands_ = std::vector<std::string>;

class LostReplyTest : public SensorScene {
 protected:
  struct Kind {
    const char* name;
    Sensor* slot;
    SensorDataSampler* sampler;
    const char* device;
    std::string serial;
    std::string askedAgain;  // the command sent after a lost reply
    std::string answer;      // a reply body with a reading
  };

  std::vector<Kind> Kinds() {
    return {
        {"level", level1, levels, kLevelA, "11111", "T11111 G(YX)", "Y=+000.100;X=-000.200"},
        {"pen", pen1, pens, kPenA, "12345", "T12345 G(Y)", "Y=+000.500"},
        {"one-axis TD", oneS, oneAxis, kOneAxisS, "33333", "T33333 S(Laser.Off)", "Ok;R=+012.500;Y=+00.10"},
        {"two-axis TD", twoS, twoAxis, kTwoAxisS, "55555", "T55555 G(R);G(YX)", "Ok;R=+012.500;Y=+00.10;X=-00.20"},
    };
  }

  void LoseReply() { engine.Advance(1.1, 0.05); }
};

TEST_F(LostReplyTest, EveryKindAsksAgainAndCountsTheLostRepliesUntilTheUnitAnswers) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    Connect(k.slot, k.device);
    ASSERT_TRUE(k.sampler->StartMeasureLoop());
    Commands();
    for (int lost = 1; lost <= 3; ++lost) {
      LoseReply();
      EXPECT_EQ(Commands(), Commands_{k.askedAgain}) << "after " << lost << " lost";
      EXPECT_EQ(k.slot->missedReplies(), lost);
    }
    // The answer might be a lost reply coming late: the loop goes on a moment later.
    Reply(ReplyFrom(k.serial, k.answer));
    EXPECT_EQ(k.slot->missedReplies(), 0);
    engine.Advance(Sensor::kAfterLateReplySeconds + 0.05, 0.05);
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_EQ(k.slot->missedReplies(), 0);
    k.sampler->StopMeasureLoop();
    Disconnect(k.slot);
    Commands();
  }
}

TEST_F(LostReplyTest, TooManyLostRepliesInARowDropTheLinkToMakeItAnew) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    Connect(k.slot, k.device);
    ASSERT_TRUE(k.sampler->StartMeasureLoop());
    for (int lost = 1; lost < Sensor::kMaxMissedReplies; ++lost) LoseReply();
    EXPECT_TRUE(k.slot->isConnected());
    Commands();
    LoseReply();
    EXPECT_EQ(k.slot->connectStatus(), Sensor::connectionStates::disconnecting);
    EXPECT_TRUE(Commands().empty());
    link->rxHandler("disconnected bt:" + std::string(k.device) + " socket " + std::to_string(k.slot->btSocket));
    EXPECT_TRUE(k.slot->btName.empty());  // free for the manager's next reconcile step
    k.sampler->StopMeasureLoop();
  }
}

TEST_F(LostReplyTest, AReplyThatComesAfterItWasGivenUpDoesNotDoubleTheLoop) {
  Connect(level1, kLevelA);
  levels->StartMeasureLoop();
  Commands();
  LoseReply();
  EXPECT_EQ(Commands(), Commands_{"T11111 G(YX)"});
  // The late reply to the first command, then the reply to the second: one step after both.
  Reply(ReplyFrom("11111", "Y=+000.500;X=+000.100"));
  EXPECT_TRUE(Commands().empty());
  EXPECT_FLOAT_EQ(level1->getAraw(), 0.5f);  // its reading still counts
  Reply(ReplyFrom("11111", "Y=+000.600;X=+000.100"));
  EXPECT_EQ(Commands(), Commands_{"T11111 G(YX)"});
  // One command is in flight, not two: one time-out, one new command.
  LoseReply();
  EXPECT_EQ(Commands(), Commands_{"T11111 G(YX)"});
}

TEST_F(LostReplyTest, AReplyTakenForALateOneLeavesItsCommandToTimeOutAndBeAskedAgain) {
  Connect(level1, kLevelA);
  levels->StartMeasureLoop();
  LoseReply();  // truly lost: it never comes
  Commands();
  Reply(ReplyFrom("11111", "Y=+000.500;X=+000.100"));  // the answer to the command asked again
  EXPECT_TRUE(Commands().empty());
  LoseReply();
  EXPECT_EQ(Commands(), Commands_{"T11111 G(YX)"});
  Reply(ReplyFrom("11111", "Y=+000.600;X=+000.100"));
  EXPECT_EQ(Commands(), Commands_{"T11111 G(YX)"});
}

TEST_F(LostReplyTest, OnlyTheSlotThatAwaitedTheReplyAsksAgain) {
  Connect(level1, kLevelA);
  Connect(level2, kLevelB);
  levels->StartMeasureLoop();
  EXPECT_EQ(Commands(), Commands_{"T11111 G(YX);G(Battery.Percent)"});
  Reply(ReplyFrom("11111", "Y=+000.500;X=+000.100"));
  EXPECT_EQ(Commands(), Commands_{"T22222 G(YX);G(Battery.Percent)"});
  LoseReply();
  EXPECT_EQ(level1->missedReplies(), 0);
  EXPECT_EQ(level2->missedReplies(), 1);
  EXPECT_EQ(Commands(), Commands_{"T11111 G(YX)"});  // the loop goes on with the first
}

}  // namespace
}  // namespace tx::testing
