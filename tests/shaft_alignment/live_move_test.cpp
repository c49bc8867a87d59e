// The live move from as found to zero, foot by foot and plane by plane: each foot pair shows
// its correction as the result card rounds it, the words and the arrow of what to do, and
// doing just that on the simulated machine brings it to "in place".
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "alignment_fixture.h"

namespace tx::testing {
namespace {

class LiveMoveTest : public AlignmentTest, public ::testing::WithParamInterface<Kind> {
 protected:
  std::string Foot(const char* foot, const char* part) const {
    return TextAt(std::string(kMove) + "/Content/" + foot + "/" + part);
  }
};

TEST_P(LiveMoveTest, EachFootRunsToInPlaceDoingWhatItsWordsSay) {
  MeasureAsFound(GetParam());
  std::map<std::string, std::string> onCard;  // the result card's corrections, by plane and foot
  for (const char* plane : {"Vertical/", "Horizontal/"})
    for (const char* foot : {"Front", "Rear"}) onCard[std::string(plane) + foot] = TextAt(std::string(kResult) + "/Content/" + plane + foot);
  Press(std::string(kResult) + "/Footer/MoveButton");
  for (const bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    if (!vertical) Press(std::string(kMove) + "/Footer/PlaneButton");
    machine->SetShaftAngle(vertical ? 0 : 90, Now());
    ui.Wait(1.5);
    for (const bool rear : {false, true}) {
      const char* foot = rear ? "Rear" : "Front";
      SCOPED_TRACE(foot);
      const std::string card = std::string(vertical ? "Vertical/" : "Horizontal/") + foot;
      // What the machine needs at that foot, from its own geometry.
      const double needed = -AlignmentTest::Foot(vertical, rear);
      const char* words = vertical ? (needed > 0 ? "add shims" : "remove shims") : (needed > 0 ? "move right" : "move left");
      const char* arrow = vertical ? (needed > 0 ? "↑" : "↓") : (needed > 0 ? "→" : "←");
      EXPECT_EQ(Foot(foot, "Words"), words);
      EXPECT_EQ(Foot(foot, "Arrow"), arrow);
      EXPECT_NEAR(Number(std::string(kMove) + "/Content/" + foot + "/Value"), needed, kShown);
      EXPECT_EQ(Foot(foot, "Value"), onCard[card]) << "rounded as on the result card";
      // Done as said: this foot reads in place, the other one keeps its own words.
      if (vertical) machine->ShimFeet(rear, needed);
      else machine->MoveFeet(rear, needed);
      ui.Wait(1.5);
      EXPECT_EQ(Foot(foot, "Words"), "in place");
      EXPECT_NEAR(Number(std::string(kMove) + "/Content/" + foot + "/Value"), 0, kShown);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPair, LiveMoveTest, ::testing::Values(kOneAxisPair, kTwoAxisPair), KindName);

}  // namespace
}  // namespace tx::testing
