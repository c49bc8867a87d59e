// The sensor display in the real scene: when a measurement completes, what it stores, the
// unit and formats, zero and half, the measure loop around the drawer and the list, a fresh
// start on every entry, and the basic display.
#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "frame/SettingsModel.h"
#include "platform/ui/Button.h"
#include "programs/sensor_display/SensorDisplayBase.h"
#include "programs/sensor_display/SensorDisplayScene.h"
#include "scene/ScreenKit.h"
#include "sensors/SensorDataSampler.h"

namespace tx::testing {
namespace {

// Drives the display through its buttons and reads back the shown text, the stored list and the
// count of Bluetooth writes. Tests call StartWith first, then open the display.
class SensorDisplayTest : public FirstProgramTest {
 protected:
  // The selection is stored before Start so that it is there when the program comes up. Names are
  // separated by semicolons, so the number of links to wait for is the separators plus one: "A;B"
  // waits for two. An empty selection would still wait for one.
  void StartWith(const std::string& selection, bool mm = true) {
    store.SetString(BluetoothConnection::kSelectedSensorsKey, selection);
    Start();
    ChooseUnit(mm);
    const std::size_t count = std::count(selection.begin(), selection.end(), ';') + 1;
    ASSERT_TRUE(WaitForConnected(count));
  }
  std::string Value(int box, int row = 1) const {
    const SceneObject* b = engine.Find(std::string(kLive) + "/Values/Sensor" + std::to_string(box));
    const SceneObject* r = b ? b->child(static_cast<std::size_t>(row)) : nullptr;
    return r ? TextOf(*r->Find("Number")) : "<none>";
  }
  // Updated-value events from the press of the measure button until the measurement is stored.
  int EventsUntilStored() {
    // Needs the display open and no measurement pending, because an older one finishing would end
    // the count early.
    SensorDataSampler* sampler = Controller().SensorDataSampler();
    int events = 0;
    bool counting = false;
    const std::size_t stored = List().measurementsList.size();
    // Runs after the display's own listener, so the storing event is counted too.
    const auto count = sampler->OnUpdatedValue.Add([&] {
      // Updates before the press and after the storing one are ignored, so the result does not
      // depend on where in the polling cycle the press falls.
      if (!counting) return;
      ++events;
      if (List().measurementsList.size() > stored) counting = false;
    });
    Button* measure = engine.Find(std::string(kLive) + "/Footer/MeasureButton")->GetComponent<Button>();
    // Counting is switched on by the button's own click event, so updates that arrive while the
    // press is being played are told apart correctly.
    const auto start = measure->onClick.Add([&] { counting = true; });
    EXPECT_TRUE(ui.Press(std::string(kLive) + "/Footer/MeasureButton"));
    // Gives up after 300 x 0.05 = 15 s. The caller then gets the count so far, and its comparison
    // with the expected number shows the failure.
    for (int i = 0; i < 300 && List().measurementsList.size() == stored; ++i) ui.Wait(0.05);
    // Both listeners capture local variables by reference, so they must be removed before this
    // method returns.
    sampler->OnUpdatedValue.Remove(count);
    measure->onClick.Remove(start);
    return events;
  }
  // A running total: two equal readings some time apart mean that nothing was sent to a sensor in
  // between.
  std::size_t Writes() const { return plugin->bluetooth().writes().size(); }
};

// The pen's reading is steady, so the average must equal it and only the number of updates is
// really in question.
TEST_F(SensorDisplayTest, OnePenStoresAnEightReadingAverageOnTheNinthUpdateAfterMeasure) {
  StartWith("VORN-2220-10001");
  OpenSensorDisplay();
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor1/SensorName"), "P410-10001");
  // With a single sensor there is neither a second box nor a selector to choose between boxes.
  EXPECT_FALSE(engine.Find(std::string(kLive) + "/Values/Sensor2"));
  EXPECT_FALSE(engine.Find(std::string(kLive) + "/Values/Sensor1/Selector"));
  EXPECT_EQ(EventsUntilStored(), 9);
  const auto& m = List().measurementsList.at(0);
  EXPECT_EQ(m.Type, "ABS");
  ASSERT_EQ(m.SampledSensors.size(), 1u);
  EXPECT_FLOAT_EQ(m.SampledSensors[0].Values[0].Value, 0.25f);
  // While measuring the measure and settings buttons make way for the spinner; after, they return.
  EXPECT_TRUE(Visible(std::string(kLive) + "/Footer/MeasureButton"));
  EXPECT_FALSE(Visible(std::string(kLive) + "/Footer/WaitSpinner"));
  EXPECT_TRUE(Visible("Canvas/SettingsButton"));
}

// Started with inches chosen, so the unit is mils. The level's two values fill rows 1 and 2 of the
// same box.
TEST_F(SensorDisplayTest, LevelValuesAreLabelledAndShownAsLengths) {
  StartWith("QK-L1-40001", false);
  OpenSensorDisplay();
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor1/SensorName"), "L1-40001");
  EXPECT_EQ(TextAt(std::string(kLive) + "/Header/Unit"), "[mils/m]");  // an inclination, per metre
  EXPECT_EQ(TextOf(*engine.Find(std::string(kLive) + "/Values/Sensor1")->child(1)->Find("Caption/Label")), "a");
  EXPECT_EQ(Value(1, 1), "+1.8");
  EXPECT_EQ(Value(1, 2), "-1.2");
}

TEST_F(SensorDisplayTest, TwoPensStoreOnTheSeventeenthUpdateAfterMeasure) {
  StartWith("VORN-2220-10001;VORN-2220-10002");
  OpenSensorDisplay();
  ASSERT_TRUE(ui.Press(std::string(kLive) + "/Footer/MeasureButton"));
  EXPECT_TRUE(Visible(std::string(kLive) + "/Footer/WaitSpinner"));
  EXPECT_FALSE(Visible(std::string(kLive) + "/Footer/MeasureButton"));
  EXPECT_FALSE(Visible("Canvas/SettingsButton"));
  // Lets the first measurement finish, so that the counted one starts from a list of one entry and
  // lands at index 1.
  ui.Wait(3);
  // Two pens need 17 updates where one needs 9, which fits eight readings from each pen plus one.
  EXPECT_EQ(EventsUntilStored(), 17);
  EXPECT_EQ(List().measurementsList.at(1).SampledSensors.size(), 2u);
}

TEST_F(SensorDisplayTest, TheDrawerPausesTheLoopAndAUnitChangeReformatsAtOnce) {
  StartWith("VORN-2220-10001;VORN-2220-10002");
  OpenSensorDisplay();
  EXPECT_EQ(Value(1), "+0.250");
  OpenDrawer();
  ui.Wait(0.5);  // a reply in flight lands
  // Taken only after the last reply has landed; a write total that stays the same for two more
  // seconds shows the loop is at rest.
  const std::size_t paused = Writes();
  ui.Wait(2);
  EXPECT_EQ(Writes(), paused);
  Press(std::string(kDrawer) + "/InchBox");
  CloseDrawer();
  EXPECT_GT(Writes(), paused);
  EXPECT_EQ(TextAt(std::string(kLive) + "/Header/Unit"), "[mils]");
  // 0.250 mm / 0.0254 = 9.84 mils, and 44.29 mils is 1.125 mm in the same way. Millimetres show
  // three decimals, mils two.
  EXPECT_EQ(Value(1), "+9.84");
  EXPECT_EQ(Value(2), "+44.29");
}

TEST_F(SensorDisplayTest, ZeroHalfAndUnzeroButtons) {
  StartWith("VORN-2220-10001");
  OpenSensorDisplay();
  const std::string footer = std::string(kLive) + "/Footer/";
  // Packs the footer into four characters: zero, unzero and half visible or not, then "i" if half
  // can be pressed. "100-" is the plain state, "011i" the zeroed one and "011-" the zeroed one
  // with half already used.
  const auto shown = [&] {
    std::string s;
    for (const char* b : {"ZeroButton", "UnzeroButton", "HalfButton"}) s += Visible(footer + b) ? '1' : '0';
    return s + (engine.Find(footer + "HalfButton") && engine.Find(footer + "HalfButton")->GetComponent<Button>()->interactable() ? "i" : "-");
  };
  // The half button's caption fades with its face while it cannot be pressed.
  const auto captionAlpha = [&] { return CaptionOf(*engine.Find(footer + "HalfButton")->GetComponent<Button>())->drawColor().a; };
  const std::string relative = std::string(kLive) + "/Header/Relative";
  EXPECT_EQ(shown(), "100-");
  EXPECT_EQ(TextAt(relative), "");
  Press(footer + "ZeroButton");
  ui.Wait(0.5);
  EXPECT_EQ(shown(), "011i");
  EXPECT_EQ(Value(1), "+0.000");
  EXPECT_EQ(TextAt(relative), "REL");
  EXPECT_FLOAT_EQ(captionAlpha(), 1);
  // Half can be used once per zeroing: the button stays visible but no longer takes a press until
  // the display is unzeroed and zeroed again.
  Press(footer + "HalfButton");
  EXPECT_EQ(shown(), "011-");
  EXPECT_EQ(TextAt(relative), "REL \u00BD");
  EXPECT_LT(captionAlpha(), 0.5f);
  Press(footer + "UnzeroButton");
  ui.Wait(0.5);
  EXPECT_EQ(shown(), "100-");
  EXPECT_EQ(Value(1), "+0.250");
  EXPECT_EQ(TextAt(relative), "");
}

// The first visit leaves both a zeroed display and a stored entry behind, so the second visit
// proves that each is reset.
TEST_F(SensorDisplayTest, EveryEntryStartsWithAnEmptyListAndUnzeroed) {
  StartWith("VORN-2220-10001");
  OpenSensorDisplay();
  Press(std::string(kLive) + "/Footer/ZeroButton");
  ASSERT_TRUE(Measure());
  Press(std::string(kLive) + "/Header/BackButton");
  ui.Wait(1);
  EXPECT_TRUE(Visible("Canvas/MainMenu"));
  OpenSensorDisplay();
  EXPECT_TRUE(List().measurementsList.empty());
  EXPECT_TRUE(Visible(std::string(kLive) + "/Footer/ZeroButton"));
  EXPECT_EQ(Value(1), "+0.250");
}

TEST_F(SensorDisplayTest, NoMeasurementCompletesWhileTheListIsShown) {
  StartWith("VORN-2220-10001");
  OpenSensorDisplay();
  Press(std::string(kLive) + "/Footer/MeasureButton");
  // The list is opened while the measurement is still pending, and three seconds pass, in which it
  // must not be stored.
  Press(std::string(kLive) + "/Footer/ListButton");
  ui.Wait(3);
  EXPECT_TRUE(Visible(kList));
  EXPECT_TRUE(List().measurementsList.empty());
  Press(std::string(kList) + "/Header/BackButton");
  // Measure is not pressed again, so the one entry found afterwards comes from the press made
  // before the list was opened.
  ui.Wait(3);
  EXPECT_EQ(List().measurementsList.size(), 1u);
}

TEST_F(SensorDisplayTest, TheBasicDisplayShowsShortNamesAndFollowsTheZeroFlags) {
  SensorDisplayBase* basic = nullptr;
  beforeFirstFrame = [&] {
    MainScene scene;
    scene.engine = &engine;
    scene.states = engine.Find("States");
    scene.canvas = engine.Find("Canvas");
    scene.controller = &Controller();
    scene.settingsButton = engine.Find("Canvas/SettingsButton");
    basic = BuildBasicSensorDisplayState(scene);
  };
  StartWith("VORN-2220-10001;VORN-2220-10002");
  Controller().FinishedCurrentState(basic->id);
  ui.Wait(1);
  const std::string live = "Canvas/SensorDisplay";
  ASSERT_EQ(Controller().CurrentState.get(), basic);
  // Its panels carry the same names; the basic state's are the later ones.
  const SceneObject* panel = basic->ValuesPanel->parent();
  EXPECT_EQ(TextOf(*panel->Find("Values/Sensor1/SensorName")), "P10001");
  EXPECT_EQ(TextOf(*panel->Find("Values/Sensor1/d/Number")), "+0.25");
  EXPECT_TRUE(panel->Find("Values/Sensor2/Selector"));
  EXPECT_FALSE(panel->Find("Header/Unit")->activeSelf());
  EXPECT_EQ(basic->list->Sensor1Name->text(), "d P10001");
  EXPECT_EQ(basic->list->Sensor2Name->text(), "d P10002");

  basic->ZeroButton->GetComponent<Button>()->Click();
  EXPECT_TRUE(basic->UnzeroButton->activeSelf());
  EXPECT_FALSE(basic->ZeroButton->activeSelf());
  basic->MeasureButton->GetComponent<Button>()->Click();
  for (int i = 0; i < 100 && basic->list->measurementsList.empty(); ++i) ui.Wait(0.1);
  ASSERT_EQ(basic->list->measurementsList.size(), 1u);
  EXPECT_EQ(basic->list->measurementsList[0].Type, "REL");
}

}  // namespace
}  // namespace tx::testing
