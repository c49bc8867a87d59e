// A unit that stops replying without disconnecting, on the measure screen: with the M unit
// silent and the shaft turned on, the screen shows no angle, no "At rest" and no Take, and
// names the silent unit; nothing is taken at the old angle, and once the unit answers again
// the position is taken where the shaft stands.
#include <gtest/gtest.h>

#include "alignment_fixture.h"

namespace tx::testing {
namespace {

class SilentAlignmentUnitTest : public AlignmentTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(SilentAlignmentUnitTest, StopsTakeAndAtRestUntilItAnswers) {
  {
    const Kind& k = GetParam();
    Open(k);
    EnterSetUp();
    Press(std::string(kSetup) + "/Footer/MeasureButton");
    ui.Wait(1);
    const std::string info = std::string(kMeasure) + "/Content/Info/";
    const std::string take = std::string(kMeasure) + "/Footer/TakeButton";
    TakeAt(0);
    TakeAt(90);
    // M goes silent (four replies lost in a row), and the shaft is turned to 9 o'clock.
    plugin->bluetooth().LoseNextReplies(k.m, 4);
    machine->SetShaftAngle(-90, Now());
    const struct {
      double wait;
      const char* steady;
      const char* angles;  // the start of the angles line
      bool takeable;
    } steps[] = {
        {2.0, "The M unit does not reply: keep it switched on and within reach.", "S -----", false},
        {1.5, "The M unit does not reply: keep it switched on and within reach.", "S -----", false},
        {3.5, "At rest: take the position", "S -90.0°", true},
    };
    for (const auto& s : steps) {
      ui.Wait(s.wait);
      EXPECT_EQ(TextAt(info + "Steady"), s.steady);
      EXPECT_EQ(TextAt(info + "Angles").substr(0, std::string(s.angles).size()), s.angles) << TextAt(info + "Angles");
      EXPECT_EQ(static_cast<bool>(ui.Press(take)), s.takeable);
      EXPECT_EQ(TextAt(info + "Positions"), s.takeable ? "3 positions: 0°, 90°, -90°" : "2 positions: 0°, 90°");
      EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Steady").find("NaN"), std::string::npos);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPair, SilentAlignmentUnitTest, ::testing::Values(kOneAxisPair, kTwoAxisPair), KindName);

}  // namespace
}  // namespace tx::testing
