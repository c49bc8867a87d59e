// The sensor log's screens at every tablet shape: the log before a name, a running
// continuous log, a lost link and the list of the newest points. No text overlaps another
// or is cut; the pictures are kept in the build folder for review.
#include <QImage>

#include "support/qt_app.h"
#include "qt/QtTextExtents.h"
#include "sensor_log/sensor_log_fixture.h"
#include "support/every_shape.h"

namespace tx::testing {
namespace {

class SensorLogScreensTest : public SensorLogTest {
 protected:
  SensorLogScreensTest() {
    QtApp();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    engine.services().Set<TextExtents>(&extents);
  }
  void ExpectHoldsAtEverySize(const std::string& name) {
    ExpectHoldsAtEveryShape(engine, screen, ui, fs::path(TRAMMELUX_BINARY_DIR) / "sensor_log_screens", name);
  }
  QtTextExtents extents;
};

TEST_F(SensorLogScreensTest, EveryScreenHoldsAtEveryShape) {
  OpenSensorLog(true, true);
  ExpectHoldsAtEverySize("log");
  PressAndName("SingleLogButton", "Coupling warm-up");
  ui.Wait(0.3);
  ExpectHoldsAtEverySize("log-open");
  Press(std::string(kLog) + "/Footer/ContinuousLogButton");
  ui.Wait(3);
  plugin->bluetooth().DisconnectSuddenly("QK-M7-30002");
  ui.Wait(0.3);
  ExpectHoldsAtEverySize("logging-link-lost");
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(30);
  Press(std::string(kLog) + "/Footer/ContinuousLogButton");
  Press(std::string(kLog) + "/Footer/ListButton");
  ui.Wait(0.5);
  ExpectHoldsAtEverySize("list");
}

}  // namespace
}  // namespace tx::testing
