// The shaft alignment by keyboard: Return starts measuring from the set-up and takes each
// position.
#include "shaft_alignment/alignment_fixture.h"

#include "platform/input/KeyInput.h"

namespace tx::testing {
namespace {

class AlignmentKeysTest : public AlignmentTest {
 protected:
  void Key(KeyCode code) {
    KeyPress key;
    key.code = code;
    KeyInput::Of(engine).Press(key);
    ui.Frame();
  }
};

TEST_F(AlignmentKeysTest, ReturnMeasuresAndTakesEachPosition) {
  Open(Kind{"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  EnterSetUp();
  Key(KeyCode::Return);  // Measure
  ui.Wait(1);
  ASSERT_TRUE(Visible(std::string(kMeasure) + "/Footer/TakeButton"));
  for (double a : {-90.0, 0.0, 90.0}) {
    machine->SetShaftAngle(a, Now());
    ui.Wait(2);
    Key(KeyCode::Return);  // Take position
  }
  ui.Wait(0.5);
  EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Positions"), "3 positions: -90°, 0°, 90°");
}

}  // namespace
}  // namespace tx::testing
