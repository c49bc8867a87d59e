// The first program's screens as the technician sees them, drawn offscreen: the drawer
// with connected sensors, the live values of a pen pair and of two-axis TD units, and the
// list. The pictures are kept in the build folder for review.
#include <QImage>

#include "support/app_fixture.h"
#include "support/qt_app.h"
#include "qt/QtTextExtents.h"
#include "qt/SceneRenderer.h"
#include "support/layout_check.h"

namespace tx::testing {
namespace {

class ScreensTest : public FirstProgramTest {
 protected:
  ScreensTest() {
    QtApp();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    engine.services().Set<TextExtents>(&extents);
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
  // Pixels of the ink colour (near black) in a box given from the bottom left corner.
  static int InkPixels(const QImage& image, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += At(image, i, j).lightness() < 80 ? 1 : 0;
    return n;
  }
  // Lays the screen out at each tablet shape, keeps a picture of it and checks its boxes.
  void ExpectHoldsAtEverySize(const std::string& name) {
    struct Size {
      int w, h;
    };
    const Size sizes[] = {{800, 480}, {1024, 768}, {1280, 720}, {2560, 1600}, {768, 1024}};
    const Screen original = screen;
    for (const Size& size : sizes) {
      const std::string shape = std::to_string(size.w) + "x" + std::to_string(size.h);
      screen.width = size.w;
      screen.height = size.h;
      Shot(name + "-" + shape);
      EXPECT_EQ(LayoutFaults(engine), "") << name << " at " << shape;
    }
    screen = original;
    ui.Frame();
  }
  void MeasureTimes(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(Measure()) << i;
  }

  void CheckEveryShape(const std::string& name, const std::string& selection) {
    store.SetString(BluetoothConnection::kSelectedSensorsKey, selection);
    Start();
    ChooseUnit(true);
    ASSERT_TRUE(WaitForConnected(2));
    ui.Wait(2);
    OpenSensorDisplay();
    if (name == "pens") Press(std::string(kLive) + "/Values/Sensor2/Selector/P-P");
    Press(std::string(kLive) + "/Footer/ZeroButton");
    ui.Wait(1);
    ExpectHoldsAtEverySize("live-" + name);
    MeasureTimes(9);
    Press(std::string(kLive) + "/Footer/ListButton");
    ui.Wait(1);
    ExpectHoldsAtEverySize("list-" + name);
  }

  QtTextExtents extents;
  static constexpr QColor kAccent{0xE6, 0x57, 0x41};
  // Equal but for what smoothing the edges of drawn pictures leaves.
  static bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 10 && std::abs(a.green() - b.green()) <= 10 &&
           std::abs(a.blue() - b.blue()) <= 10;
  }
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
  const QImage drawer = Shot("drawer");
  EXPECT_TRUE(Near(At(drawer, 60, 443), kAccent));   // the first pen's row is ticked
  EXPECT_TRUE(Near(At(drawer, 60, 363), kAccent));   // and the second's
  EXPECT_FALSE(Near(At(drawer, 60, 283), kAccent));  // a TD unit's is not
  CloseDrawer();
  OpenSensorDisplay();
  Press(std::string(kLive) + "/Values/Sensor2/Selector/P-P");
  ui.Wait(1);
  const QImage live = Shot("live-pens");
  EXPECT_TRUE(Near(At(live, 900, 228), kAccent));    // P-P is the chosen view of the second pen
  EXPECT_TRUE(Near(At(live, 1230, 40), kAccent));    // the measure button
  // Both live values are drawn large: many ink pixels in each value row.
  EXPECT_GT(InkPixels(live, 200, 330, 400, 100), 4000);
  EXPECT_GT(InkPixels(live, 830, 330, 400, 100), 4000);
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
  const QImage td = Shot("live-td");
  // Three value rows per unit, each with a number drawn.
  for (int y : {390, 280, 172}) EXPECT_GT(InkPixels(td, 250, y, 350, 70), 2000) << y;
  ASSERT_TRUE(Measure());
  Press(std::string(kLive) + "/Footer/ListButton");
  ui.Wait(1);
  const QImage list = Shot("list-td");
  EXPECT_GT(InkPixels(list, 40, 530, 220, 40), 300);  // "#", "Time", "Type" above the TD columns
  OpenDrawer();
  Shot("drawer-td");
}

// The programs fill a grid of two columns, row by row in menu order, on every shape.
TEST_F(ScreensTest, MainMenuFillsAGridAndHoldsOnEveryTabletShape) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001;VORN-2220-10002");
  Start();
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(1);
  std::vector<Rect> tiles;
  for (const auto& child : engine.Find("Canvas/MainMenu/Programs")->children())
    if (child->activeSelf() && child->name() != "Header") tiles.push_back(child->transform().worldRect());
  ASSERT_GE(tiles.size(), 2u);
  for (std::size_t i = 0; i + 1 < tiles.size(); ++i) {
    if (i % 2 == 0) {
      EXPECT_FLOAT_EQ(tiles[i + 1].y, tiles[i].y) << i;  // side by side
      EXPECT_GT(tiles[i + 1].x, tiles[i].x + tiles[i].width) << i;
    } else {
      EXPECT_LT(tiles[i + 1].y + tiles[i + 1].height, tiles[i].y) << i;  // the next row, below
    }
  }
  const Rect panel = engine.Find("Canvas/MainMenu/Programs")->transform().worldRect();
  EXPECT_LT(panel.y, tiles.back().y);  // the panel ends below the last row, not further
  EXPECT_GT(panel.y, tiles.back().y - 40);
  ExpectHoldsAtEverySize("menu");
}

// The live values and a list longer than the screen, with pens (and their combined column)
// and with two-axis TD units, on every tablet shape.
TEST_F(ScreensTest, PensHoldOnEveryTabletShape) { CheckEveryShape("pens", "VORN-2220-10001;VORN-2220-10002"); }
TEST_F(ScreensTest, TwoAxisUnitsHoldOnEveryTabletShape) { CheckEveryShape("td", "QK-S7-30001;QK-SR306-50002"); }

// The max/min program in mils (its widest numbers): the pens' cards while recording and with
// results, and its list, on every tablet shape.
TEST_F(ScreensTest, MaxMinHoldsOnEveryTabletShape) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001;VORN-2220-10002");
  Start();
  ChooseUnit(false);
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(2);
  Press("Canvas/MainMenu/Programs/MaxMin");
  ui.Wait(1);
  Press("Canvas/MaxMin/Footer/StartButton");
  ui.Wait(1);
  ExpectHoldsAtEverySize("max-min-recording");
  ui.Wait(3.5);
  Press("Canvas/MaxMin/Values/Pen2/SensorName/Selector/P+P");
  ui.Wait(0.5);
  ExpectHoldsAtEverySize("max-min-result");
  for (int i = 0; i < 9; ++i) Press("Canvas/MaxMin/Footer/SaveToListButton");
  Press("Canvas/MaxMin/Footer/ListButton");
  ui.Wait(1);
  ExpectHoldsAtEverySize("max-min-list");
}

}  // namespace
}  // namespace tx::testing
