// The alignment's measuring screen with two units answering 40 times a second draws no more
// frames than the live frame rate, where a frame for every reading would be several times that.
#include "shaft_alignment/alignment_fixture.h"
#include "support/live_frames.h"

namespace tx::testing {
namespace {

class AlignmentFramesTest : public AlignmentTest {};

TEST_F(AlignmentFramesTest, MeasuringDrawsAtMostTheLiveFrameRate) {
  const Kind kind{"TwoAxis", "QK-S7-30001", "QK-M7-30002", true};
  store.SetString(BluetoothConnection::kSelectedSensorsKey, std::string(kind.s) + ";" + kind.m);
  Start(AtFortyReadingsASecond(Kit(kind.twoAxis)));
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(1);
  Press("Canvas/MainMenu/Programs/ShaftAlignment");
  ui.Wait(1);
  EnterSetUp();
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  machine->TurnShaft(20, Now());  // the readings move with the shaft
  engine.SetLiveFrameInterval(0);
  EXPECT_GT(FramesPerSecond(engine, ui, 3), 1.5 * kLiveFramesPerSecond);
  engine.SetLiveFrameInterval(Engine::kDefaultLiveFrameInterval);
  EXPECT_LE(FramesPerSecond(engine, ui, 5), kLiveFramesPerSecond + 0.5);
}

}  // namespace
}  // namespace tx::testing
