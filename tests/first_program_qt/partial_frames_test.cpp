// Frames that redraw only a part of the screen leave the same picture as whole ones: the
// live values of a moving pen pair, and the drawer's list rebuilt behind them, drawn frame
// by frame into one kept picture as the window does, against a whole drawing each time.
#include <QImage>
#include <QPainter>
#include <cmath>
#include <optional>

#include "support/app_fixture.h"
#include "support/qt_app.h"
#include "qt/QtTextExtents.h"
#include "qt/SceneRenderer.h"

namespace tx::testing {
namespace {

class PartialFramesTest : public FirstProgramTest {
 protected:
  PartialFramesTest() {
    QtApp();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    renderer.emplace(engine);  // after the Qt application, for its fonts
    engine.services().Set<TextExtents>(&extents);
  }
  ~PartialFramesTest() override { engine.services().Set<TextExtents>(nullptr); }

  // Draws the frame the last ticks left into the kept picture, only where it changed; false
  // when they left none (nothing changed, or live values wait for their next frame).
  bool DrawFrame() {
    const std::optional<Engine::FrameArea> frame = engine.TakeFrame();
    if (!frame) return false;
    QRect area(QPoint(0, 0), size);
    if (!frame->whole) {
      const Rect& r = frame->rect;  // y up
      area = QRect(QPoint(static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(size.height() - (r.y + r.height)))),
                   QPoint(static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(size.height() - r.y))));
      ++partial;
    }
    QPainter painter(&kept);
    renderer->Render(painter, size, area);
    return true;
  }

  // Equal, but for the few steps of smoothing in which a text drawn for the first time at a
  // size differs from the same text drawn again (Qt keeps its glyphs after the first time).
  static bool SamePicture(const QImage& a, const QImage& b) {
    if (a == b) return true;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
        if (std::abs(p.red() - q.red()) > 8 || std::abs(p.green() - q.green()) > 8 || std::abs(p.blue() - q.blue()) > 8)
          return false;
      }
    return true;
  }

  QSize size{1280, 720};
  std::optional<SceneRenderer> renderer;
  QtTextExtents extents;
  QImage kept{size, QImage::Format_ARGB32_Premultiplied};
  int partial = 0;
};

TEST_F(PartialFramesTest, LeaveThePictureAWholeFrameWouldDraw) {
  SimulatorConfig moving = Kit();
  moving.devices[0].settings.values["d"] = Signal{0.25, 0.1, 3.0};
  moving.devices[1].settings.values["d"] = Signal{1.125, 0.05, 5.0};
  moving.devices[1].settings.batteryDrainPerHour = 3600;  // battery news rebuild the drawer's list
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001;VORN-2220-10002");
  Start(moving);
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  OpenSensorDisplay();
  ui.Wait(1);
  kept.fill(Qt::black);
  DrawFrame();
  int mismatches = 0;
  for (int i = 0; i < 150 && mismatches == 0; ++i) {
    ui.Frame();
    if (DrawFrame()) mismatches += !SamePicture(kept, renderer->Render(size));
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(partial, 10);  // the values changed in parts of the screen
}

}  // namespace
}  // namespace tx::testing
