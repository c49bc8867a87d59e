// The three-point demo's and the flatness scenes' screens laid out at every tablet shape:
// no label overlaps another or is cut, no icon covers a label. The pictures are kept in the
// build folder for review.
#include <QImage>

#include "support/app_fixture.h"
#include "support/qt_app.h"
#include "qt/QtTextExtents.h"
#include "qt/SceneRenderer.h"
#include "sim/SimulatorConfig.h"
#include "support/layout_check.h"

namespace tx::testing {
namespace {

// Runs the program against the simulator and checks the scenes it reaches at five screen shapes. A
// test connects a pair of units, walks from scene to scene by pressing buttons, and calls
// ExpectHoldsAtEverySize at its stops.
class DemoAndFlatnessScreensTest : public FirstProgramTest {
 protected:
  DemoAndFlatnessScreensTest() {
    QtApp();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    engine.services().Set<TextExtents>(&extents);
  }
  void StartWith(const std::string& selection) {
    // The selection holds two unit ids separated by a semicolon. It is stored before Start so that
    // it is in place when the program comes up, and the wait below expects both units.
    store.SetString(BluetoothConnection::kSelectedSensorsKey, selection);
    Start(SimulatorConfig::Default());
    ChooseUnit(true);
    ASSERT_TRUE(WaitForConnected(2));
    ui.Wait(2.5);
  }
  void ExpectHoldsAtEverySize(const std::string& name) {
    const struct {
      int w, h;
    } sizes[] = {{800, 480}, {1024, 768}, {1280, 720}, {2560, 1600}, {768, 1024}};
    // Kept so that the test can go on at its former size after the loop.
    const Screen original = screen;
    const fs::path folder = fs::path(TRAMMELUX_BINARY_DIR) / "demo_flatness_screens";
    fs::create_directories(folder);
    for (const auto& size : sizes) {
      const std::string shape = std::to_string(size.w) + "x" + std::to_string(size.h);
      screen.width = size.w;
      screen.height = size.h;
      // A frame must run after the size changes, so that the picture and the check see the new
      // layout and not the former one.
      ui.Frame();
      const QString file = QString::fromStdString((folder / (name + "-" + shape + ".png")).string());
      RenderScene(engine, QSize(size.w, size.h)).save(file);
      // A non-fatal expectation: a fault is reported with its scene and shape, and the remaining
      // shapes are still checked.
      EXPECT_EQ(LayoutFaults(engine), "") << name << " at " << shape;
    }
    screen = original;
    ui.Frame();
  }
  void PressAndWait(const std::string& path, double seconds) {
    Press(path);
    ui.Wait(seconds);
  }

  QtTextExtents extents;
};

TEST_F(DemoAndFlatnessScreensTest, TheThreePointDemosCardsHold) {
  StartWith("QK-S7-30001;QK-M7-30002");
  PressAndWait("Canvas/MainMenu/Programs/ThreePointDemo", 2);
  ExpectHoldsAtEverySize("three-point-at-9");
  // The check follows one second after the press to catch the turning stage; the extra wait after
  // it gives the next card time to appear before its button is pressed.
  PressAndWait("Canvas/ThreePointAt9/Footer/NextButton", 1);
  ExpectHoldsAtEverySize("three-point-turning");
  ui.Wait(1.5);
  PressAndWait("Canvas/ThreePointAt12/Footer/NextButton", 2.5);
  ExpectHoldsAtEverySize("three-point-at-3");
}

TEST_F(DemoAndFlatnessScreensTest, TheFlatnessScenesHold) {
  StartWith("QK-S8-20001;QK-M8-20002");
  // The scenes open from one another's buttons, so these steps depend on their order.
  PressAndWait("Canvas/MainMenu/Programs/Flatness", 0.8);
  ExpectHoldsAtEverySize("flatness-config");
  PressAndWait("Canvas/FlatnessConfig/Footer/OverviewButton", 0.6);
  ExpectHoldsAtEverySize("flatness-overview");
  PressAndWait("Canvas/FlatnessOverview/Footer/MeasureButton", 2);
  // Nine points are measured before the check, so that the measure scene and the list and graph
  // after it are laid out with readings.
  for (int point = 0; point < 9; ++point) PressAndWait("Canvas/FlatnessMeasure/Footer/MeasurePointButton", 0.3);
  ExpectHoldsAtEverySize("flatness-measure");
  PressAndWait("Canvas/FlatnessMeasure/Footer/ListButton", 0.6);
  ExpectHoldsAtEverySize("flatness-list");
  PressAndWait("Canvas/FlatnessList/Footer/GraphButton", 0.6);
  ExpectHoldsAtEverySize("flatness-graph");
}

}  // namespace
}  // namespace tx::testing
