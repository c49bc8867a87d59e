// The running sensor log with two TD units answering 40 times a second draws no more frames
// than the live frame rate, where a frame for every reading would be several times that.
#include "sensor_log/sensor_log_fixture.h"
#include "support/live_frames.h"

namespace tx::testing {
namespace {

TEST_F(SensorLogTest, ARunningLogDrawsAtMostTheLiveFrameRate) {
  OpenSensorLog(true, true, AtFortyReadingsASecond(Pair(true)));
  Settings().MinMaxSampleIntervalTime(2);
  PressAndName("ContinuousLogButton", "Frames");
  ui.Wait(1);
  engine.SetLiveFrameInterval(0);
  EXPECT_GT(FramesPerSecond(engine, ui, 3), 1.5 * kLiveFramesPerSecond);
  engine.SetLiveFrameInterval(Engine::kDefaultLiveFrameInterval);
  EXPECT_LE(FramesPerSecond(engine, ui, 5), kLiveFramesPerSecond + 0.5);
}

}  // namespace
}  // namespace tx::testing
