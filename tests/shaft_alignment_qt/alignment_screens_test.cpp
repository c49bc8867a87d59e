// The alignment program's screens at every tablet shape, in millimetres and in inches:
// the machine-dimensions card over the dimmed set-up, set-up, measuring with two positions
// over a narrow arc, the result with the readings check and the live move; and the same
// shared card in soft foot. No text overlaps another or is cut; the pictures are kept in
// the build folder.
#include <cmath>

#include "support/qt_app.h"
#include "qt/QtTextExtents.h"
#include "shaft_alignment/alignment_fixture.h"
#include "support/every_shape.h"

namespace tx::testing {
namespace {

class AlignmentScreensTest : public AlignmentTest {
 protected:
  AlignmentScreensTest() {
    QtApp();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    engine.services().Set<TextExtents>(&extents);
  }
  void ExpectHoldsAtEveryShape(const std::string& name) {
    testing::ExpectHoldsAtEveryShape(engine, screen, ui, fs::path(TRAMMELUX_BINARY_DIR) / "alignment_screens", name);
  }
  QtTextExtents extents;
};

TEST_F(AlignmentScreensTest, EveryScreenHoldsAtEveryShape) {
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  Press(std::string(kSetup) + "/Rows/Dimensions/ChangeButton");
  Enter("S2M", "250");
  ExpectHoldsAtEveryShape("dimensions");
  EnterSetUp();
  ExpectHoldsAtEveryShape("setup");
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  TakeAt(0);
  TakeAt(70);
  EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Arc"), "Arc 70°, missing 290°: narrow, 90° or more is better");
  ExpectHoldsAtEveryShape("measuring");
  TakeAt(180);
  TakeAt(-90);
  Press(std::string(kMeasure) + "/Footer/ResultButton");
  ui.Wait(1);
  ExpectHoldsAtEveryShape("result");
  // A plane's grade is the plane's, offset and angle together: it reads beside the plane's
  // name, not on the offset's line.
  for (const char* plane : {"Vertical", "Horizontal"}) {
    SCOPED_TRACE(plane);
    const auto middle = [this, plane](const char* name) {
      const Rect r = engine.Find(std::string(kResult) + "/Content/" + plane + "/" + name)->transform().worldRect();
      return r.y + r.height / 2;
    };
    EXPECT_NEAR(middle("Grade"), middle("Title"), 1);
    EXPECT_GT(std::fabs(middle("Grade") - middle("Offset")), 10);
  }
  Press(std::string(kResult) + "/Footer/MoveButton");
  ui.Wait(1);
  ExpectHoldsAtEveryShape("move");
}

// Soft foot opens the same card at once for a pair of TD units.
TEST_F(AlignmentScreensTest, SoftFootsDimensionsCardHoldsAtEveryShape) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "QK-S8-20001;QK-M8-20002");
  Start(Kit(false));
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(1);
  Press("Canvas/MainMenu/Programs/Softfoot");
  ui.Wait(1);
  ASSERT_TRUE(Visible("Overlay/MachineDimensions/Card"));
  ExpectHoldsAtEveryShape("softfoot-dimensions");
}

}  // namespace
}  // namespace tx::testing

namespace tx::testing {
namespace {

// The machine library over the set-up and a machine's history with two visits and their
// trend, at every shape.
TEST_F(AlignmentScreensTest, TheMachineLibraryAndAHistoryHoldAtEveryShape) {
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  EnterSetUp();
  Press(std::string(kSetup) + "/Header/MachineButton");
  Press("Canvas/Machines/Footer/NewButton");
  ASSERT_TRUE(ui.Type("Pump 4 of the cooling water loop"));
  Press("Canvas/Machines/Footer/EditButton");
  ASSERT_TRUE(ui.Type("P-0042-17"));
  ASSERT_TRUE(ui.Type("Plant 2, hall B, bay 14"));
  ASSERT_TRUE(ui.Type(""));
  ExpectHoldsAtEveryShape("machines");
  Press("Canvas/Machines/Footer/UseButton");
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  MeasureThree();
  Press(std::string(kResult) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Pump 4 as found"));
  ui.Wait(3);
  Press(std::string(kResult) + "/Header/BackButton");
  Press(std::string(kMeasure) + "/Header/BackButton");
  Press(std::string(kSetup) + "/Header/MachineButton");
  ui.Wait(0.5);
  Press("Canvas/Machines/Table/Rows/Content/Machine1");
  Press("Canvas/Machines/Footer/HistoryButton");
  ExpectHoldsAtEveryShape("machine-history");
}

}  // namespace
}  // namespace tx::testing
