// The first program's screens as the technician sees them, drawn offscreen: the drawer
// with connected sensors, the live values of a pen pair and of two-axis TD units, and the
// list. The pictures are kept in the build folder for review.
#include <QImage>

#include "first_program/first_program_fixture.h"
#include "first_program_qt/qt_app.h"
#include "qt/SceneRenderer.h"

namespace tx::testing {
namespace {

class ScreensTest : public FirstProgramTest {
 protected:
  ScreensTest() {
    QtApp();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
  }
  QImage Shot(const std::string& name) {
    ui.Frame();
    QImage image = RenderScene(engine, QSize(screen.width, screen.height));
    const fs::path folder = fs::path(TRAMMELUX_BINARY_DIR) / "first_program_screens";
    fs::create_directories(folder);
    image.save(QString::fromStdString((folder / (name + ".png")).string()));
    return image;
  }
  static QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, image.height() - 1 - y); }
};

TEST_F(ScreensTest, PenPair) {
  Start();
  ChooseUnit(true);
  OpenDrawer();
  ui.Wait(4);
  PressSensorRow("VORN-2220-10001");
  ui.Wait(0.2);
  PressSensorRow("VORN-2220-10002");
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(3);
  Shot("drawer");
  CloseDrawer();
  OpenSensorDisplay();
  Press(std::string(kLive) + "/Values/Sensor2/Selector/P-P");
  ui.Wait(1);
  Shot("live-pens");
  ASSERT_TRUE(Measure());
  Press(std::string(kLive) + "/Footer/ZeroButton");
  ui.Wait(1);
  ASSERT_TRUE(Measure());
  Shot("live-pens-zeroed");
  Press(std::string(kLive) + "/Footer/ListButton");
  ui.Wait(1);
  Shot("list-pens");
  Press(std::string(kList) + "/Footer/SaveButton");
  ui.Wait(0.2);
  Shot("list-keyboard");
}

TEST_F(ScreensTest, TwoAxisPair) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "QK-S7-30001;QK-SR306-50002");
  Start();
  ChooseUnit(false);
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(2);
  OpenSensorDisplay();
  ui.Wait(1);
  Shot("live-td");
  ASSERT_TRUE(Measure());
  Press(std::string(kLive) + "/Footer/ListButton");
  ui.Wait(1);
  Shot("list-td");
  OpenDrawer();
  Shot("drawer-td");
}

}  // namespace
}  // namespace tx::testing
