// The flatness scenes: reached from the main menu with the simulator, scene after scene
// through black while the global controller, the link and the settings live on; the number
// typed in the configuration; points measured into the grid, listed and drawn as a surface;
// and the way back into the app with the units still connected.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/app_fixture.h"
#include "programs/flatness/FlatnessFit.h"
#include "programs/flatness/GeoRectFlatnessData.h"
#include "programs/flatness/GlobalController.h"
#include "programs/flatness/SceneControllers.h"
#include "format/DoubleExtension.h"
#include "frame/FadeImage.h"
#include "frame/SettingsModel.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "sim/SimulatorConfig.h"

namespace tx::testing {
namespace {

// Two of the tests drive the whole app on simulated units, and OpenFlatness must run first in
// both. It brings the app into the flatness configuration and keeps the addresses of the link, the
// settings and the global controller. After each scene change the first test compares those
// addresses, so a rebuilt object fails even if its contents are equal. The second carries one set
// of measured points through the grid, the list and the surface. The last needs no app: it feeds
// texts straight to a configuration controller in an engine of its own.
class FlatnessTest : public FirstProgramTest {
 protected:
  // Two one-axis TD units across the coupling, connected, the second one's reading drifting
  // as over an uneven surface; then the flatness entry.
  void OpenFlatness() {
    SimulatorConfig config = SimulatorConfig::Default();
    for (SimulatedDeviceConfig& device : config.devices)
      if (device.settings.name == "QK-M8-20002") device.settings.values["Y"] = Signal{0.05, 0.04, 1.3, 0};
    // Stored before Start, so both units connect without a press on their rows in the drawer.
    store.SetString(BluetoothConnection::kSelectedSensorsKey, "QK-S8-20001;QK-M8-20002");
    Start(config);
    ChooseUnit(true);
    // A failed ASSERT leaves only this helper, not the calling test. The pointers below then stay
    // null, which is why the tests check global before using it.
    ASSERT_TRUE(WaitForConnected(2));
    ui.Wait(2.5);
    // Taken while the main app's scene is still up, so later comparisons are with the app's own
    // objects. The global controller is looked up only after the flatness entry.
    link = &Connection();
    settings = engine.FindObjectOfType<SettingsModel>();
    Press("Canvas/MainMenu/Programs/Flatness");
    ui.Wait(0.8);
    global = engine.FindObjectOfType<GlobalController>();
  }
  // Gives -1 when there is no black image, so a missing fade cannot pass for a fully transparent
  // one, which is 0.
  float FadeAlpha() const {
    const SceneObject* black = engine.Find("FlatnessFade/Black");
    return black ? black->GetComponent<Image>()->color().a : -1;
  }

  BluetoothConnection* link = nullptr;
  SettingsModel* settings = nullptr;
  GlobalController* global = nullptr;
};

TEST_F(FlatnessTest, ScenesReplaceEachOtherThroughBlackAndTheSharedObjectsLiveOn) {
  OpenFlatness();
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(engine.currentScene(), GlobalController::ConfigScene);
  EXPECT_EQ(engine.Find("States"), nullptr);  // the main app's scene is gone
  EXPECT_EQ(global->btConnection.get(), link);
  EXPECT_EQ(global->Settings.get(), settings);
  EXPECT_EQ(FadeAlpha(), 0);
  GeoRectFlatnessData* data = global->dataModel.get();

  const struct {
    const char* press;
    const char* scene;
  } changes[] = {
      {"Canvas/FlatnessConfig/Footer/OverviewButton", GlobalController::OverviewScene},
      {"Canvas/FlatnessOverview/Footer/MeasureButton", GlobalController::MeasureScene},
      {"Canvas/FlatnessMeasure/Footer/ListButton", GlobalController::ListScene},
      {"Canvas/FlatnessList/Footer/GraphButton", GlobalController::Graph3DScene},
      {"Canvas/FlatnessGraph/Footer/ListButton", GlobalController::ListScene},
      {"Canvas/FlatnessList/Header/BackButton", GlobalController::OverviewScene},
      {"Canvas/FlatnessOverview/Footer/GraphButton", GlobalController::Graph3DScene},
      {"Canvas/FlatnessGraph/Header/BackButton", GlobalController::OverviewScene},
      {"Canvas/FlatnessOverview/Header/BackButton", GlobalController::ConfigScene},
  };
  for (const auto& change : changes) {
    const std::string before = engine.currentScene();
    Press(change.press);
    ui.Wait(0.1);  // fading to black
    EXPECT_EQ(engine.currentScene(), before) << change.press;
    EXPECT_GT(FadeAlpha(), 0.2f) << change.press;
    EXPECT_LT(FadeAlpha(), 0.9f) << change.press;
    ui.Wait(0.2);  // black after 0.25 s: the next scene, fading in
    EXPECT_EQ(engine.currentScene(), change.scene) << change.press;
    EXPECT_GT(FadeAlpha(), 0.5f) << change.press;
    ui.Wait(0.3);
    EXPECT_EQ(FadeAlpha(), 0) << change.press;
    EXPECT_EQ(engine.FindObjectsOfType<GlobalController>().size(), 1u) << change.press;
    EXPECT_EQ(engine.FindObjectOfType<GlobalController>(), global) << change.press;
    EXPECT_EQ(global->dataModel.get(), data) << change.press;
    EXPECT_EQ(&Connection(), link) << change.press;
  }

  // Back into the app: the flatness objects go, the units stay connected.
  Press("Canvas/FlatnessConfig/Header/BackButton");
  ui.Wait(1.0);
  EXPECT_EQ(engine.currentScene(), GlobalController::AppScene);
  EXPECT_EQ(engine.FindObjectOfType<GlobalController>(), nullptr);
  EXPECT_EQ(engine.Find("FlatnessFade"), nullptr);
  EXPECT_EQ(&Connection(), link);
  EXPECT_EQ(engine.FindObjectOfType<SettingsModel>(), settings);
  EXPECT_EQ(Connection().ConnectedSensors.size(), 2u);
  EXPECT_TRUE(Visible("Canvas/MainMenu/Programs/SensorDisplay"));
  OpenSensorDisplay();
  ui.Wait(2);
  EXPECT_NE(TextAt(std::string(kLive) + "/Values/Sensor1/Y/Number"), "-----");
}

TEST_F(FlatnessTest, TheTypedNumberReachesTheOverviewAndPointsFillTheGridListAndSurface) {
  OpenFlatness();
  ASSERT_NE(global, nullptr);
  Press("Canvas/FlatnessConfig/Footer/OverviewButton");
  ui.Wait(0.6);
  EXPECT_EQ(TextAt("Canvas/FlatnessOverview/Card/Value"), "NaN");  // nothing entered yet
  Press("Canvas/FlatnessOverview/Header/BackButton");
  ui.Wait(0.6);
  Press("Canvas/FlatnessConfig/Card/Input");
  ASSERT_TRUE(ui.Type("2"));
  Press("Canvas/FlatnessConfig/Footer/OverviewButton");
  ui.Wait(0.6);
  EXPECT_EQ(TextAt("Canvas/FlatnessOverview/Card/Value"), "2");

  Press("Canvas/FlatnessOverview/Footer/MeasureButton");
  ui.Wait(2);
  EXPECT_EQ(TextAt("Canvas/FlatnessMeasure/Values/SensorName"), "QK-M8-20002");
  EXPECT_NE(TextAt("Canvas/FlatnessMeasure/Values/Y/Value"), "-----");
  for (int point = 0; point < 4; ++point) {
    Press("Canvas/FlatnessMeasure/Footer/MeasurePointButton");
    ui.Wait(0.3);
  }
  EXPECT_EQ(TextAt("Canvas/FlatnessMeasure/Values/NextPoint"), "Next point A1 · 4 of 4 measured");
  const auto& grid = global->dataModel->MeasurePoints();
  ASSERT_EQ(grid.size(), 2u);
  std::vector<std::string> names;
  float lowest = INFINITY, highest = -INFINITY;
  for (const auto& row : grid)
    for (const auto& p : row) {
      names.push_back(p.Name());
      lowest = std::min(lowest, p.Y), highest = std::max(highest, p.Y);
    }
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "B1", "A2", "B2"}));

  Press("Canvas/FlatnessMeasure/Footer/ListButton");
  ui.Wait(0.6);
  for (const auto& name : names)
    EXPECT_EQ(TextAt("Canvas/FlatnessList/Table/Rows/Content/" + name + "/Point"), name);
  EXPECT_EQ(TextAt("Canvas/FlatnessList/Table/Rows/Content/B2/Y"),
            DoubleExtension::ToStringWithNaNCheck(grid[1][1].Y, "+0.000;-0.000", "-----"));
  // One-axis units read no X: the list shows none, as the measure screen does.
  EXPECT_EQ(TextAt("Canvas/FlatnessList/Table/Rows/Content/B2/X"), "-----");

  Press("Canvas/FlatnessList/Footer/GraphButton");
  ui.Wait(0.6);
  // The flatness is the spread about the points' fitted plane, beside the plane's tilt.
  std::vector<flatness::SurfacePoint> points;
  for (const auto& row : grid)
    for (const auto& p : row) points.push_back({p.DistToColumn, p.DistToRow, p.Y});
  const auto fit = flatness::FitPlane(points);
  ASSERT_TRUE(fit);
  EXPECT_EQ(TextAt("Canvas/FlatnessGraph/Flatness"),
            "Flatness " + DoubleExtension::ToStringWithNaNCheck(fit->flatness, "0.000", "-----") + " mm over 4 points");
  EXPECT_EQ(TextAt("Canvas/FlatnessGraph/Tilt"),
            "Tilt of the fitted plane: " + DoubleExtension::ToStringWithNaNCheck(fit->tiltColumns, "+0.000;-0.000", "") +
                " mm per column, " + DoubleExtension::ToStringWithNaNCheck(fit->tiltRows, "+0.000;-0.000", "") +
                " mm per row");
  // A pillar per point: the higher a point stands above the plane, the taller its pillar.
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = 0; j < points.size(); ++j) {
      const SceneObject* a = engine.Find("Surface/" + names[i]);
      const SceneObject* b = engine.Find("Surface/" + names[j]);
      ASSERT_TRUE(a && b) << names[i] << names[j];
      if (fit->residuals[i] < fit->residuals[j] - 1e-6)
        EXPECT_LT(a->transform().localScale().y, b->transform().localScale().y) << names[i] << names[j];
    }
  EXPECT_NE(lowest, highest);  // the reading drifts from point to point
}

// A unit that stops replying: the point is not taken and the line says which unit is silent;
// once it answers again the point is taken.
TEST_F(FlatnessTest, ASilentUnitsPointIsRefusedUntilItAnswers) {
  OpenFlatness();
  Press("Canvas/FlatnessConfig/Card/Input");
  ASSERT_TRUE(ui.Type("2"));
  Press("Canvas/FlatnessConfig/Footer/OverviewButton");
  ui.Wait(0.6);
  Press("Canvas/FlatnessOverview/Footer/MeasureButton");
  ui.Wait(2);
  plugin->bluetooth().LoseNextReplies("QK-M8-20002", 3);
  ui.Wait(2.2);
  EXPECT_EQ(TextAt("Canvas/FlatnessMeasure/Values/Y/Value"), "-----");
  Press("Canvas/FlatnessMeasure/Footer/MeasurePointButton");
  EXPECT_EQ(TextAt("Canvas/FlatnessMeasure/Values/NextPoint"),
            "Not measured. QK-M8-20002 does not reply: keep it switched on and within reach.");
  EXPECT_TRUE(global->dataModel->MeasurePoints().empty());
  ui.Wait(4);
  Press("Canvas/FlatnessMeasure/Footer/MeasurePointButton");
  EXPECT_EQ(TextAt("Canvas/FlatnessMeasure/Values/NextPoint"), "Next point B1 · 1 of 4 measured");
}

// The configuration on its own: which texts become value1 and raise the change (blanks
// around the number are read past, as in every typed field).
TEST(FlatnessConfigurationTest, OnlyWholeNumbersInTheIntegerRangeAreTaken) {
  Engine engine;
  auto* data = engine.CreateObject("Data")->AddComponent<GeoRectFlatnessData>();
  auto* config = engine.CreateObject("Config")->AddComponent<ConfigurationController>();
  config->dataModel = data;
  int raised = 0;
  data->OnValueChanged.Add([&raised] { ++raised; });
  const struct {
    const char* text;
    float value1;  // NaN: unchanged from the start
    int raises;
  } cases[] = {
      {"42", 42, 1},        {"-7", -7, 1},          {"2147483647", 2147483647.0f, 1},
      {"2147483648", NAN, 0}, {"12a", NAN, 0},     {" 3", 3, 1},
      {"", NAN, 0},         {"4.5", NAN, 0},        {"inf", NAN, 0},
      {"-2147483649", NAN, 0},
  };
  for (const auto& c : cases) {
    data->VALUE1(NAN);
    raised = 0;
    config->OnInputChanged(c.text);
    if (std::isnan(c.value1)) {
      EXPECT_TRUE(std::isnan(data->VALUE1())) << c.text;
    } else {
      EXPECT_EQ(data->VALUE1(), c.value1) << c.text;
    }
    EXPECT_EQ(raised, c.raises) << c.text;
  }
  EXPECT_EQ(GeneralText(42), "42");
  EXPECT_EQ(GeneralText(NAN), "NaN");
}

}  // namespace
}  // namespace tx::testing
