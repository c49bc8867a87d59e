#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/MainMenu.h"
#include "frame/StateController.h"
#include "link/BluetoothConnection.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/plugin/PluginUtilities.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiQuery.h"
#include "scene/MainScene.h"
#include "scene/MainSceneContent.h"
#include "sim/SimulatedPlugin.h"

namespace tx {
namespace {

// Sets just the name and address; the rest of the configuration keeps its defaults.
SimulatedDeviceConfig Device(std::string name, std::string address) {
  SimulatedDeviceConfig d;
  d.settings.name = std::move(name);
  d.settings.address = std::move(address);
  return d;
}

// The real main scene on the simulated plugin, with a manual clock and a memory store.
class MainSceneTest : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> preselected) {
    // Services are registered before the scene loads, so they are in place when BuildMainScene
    // runs.
    engine.services().Set<SettingsStore>(&store);
    engine.services().Set<Screen>(&screen);
    preselection.names = std::move(preselected);
    engine.services().Set<SensorPreselection>(&preselection);
    SimulatorConfig config;
    config.devices = {Device("VORN-2220-10001", "00:1A:7D:DA:71:01"), Device("QK-SR306-50001", "00:1A:7D:DA:75:01"),
                      Device("QK-LR306-50002", "00:1A:7D:DA:75:02")};
    InstallSimulatedPlugin(engine, config);
    engine.RegisterScene("Main", BuildMainScene);
    engine.LoadSceneNow("Main");
    engine.Advance(0.5);
  }
  Button* Entry(const std::string& name) const {
    // Entries without a program are inactive, and the search must still find them so that a test
    // can check that they are hidden.
    SceneObject* o = engine.FindIncludingInactive("Canvas/MainMenu/Programs/" + name);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  // Gives one digit per entry in the order of the names, 1 for pressable. In 11111011 only index
  // 5, SensorLog, is closed. Each name must exist in the scene, since the result is used at once.
  std::string Enabled() const {
    std::string on;
    for (const char* name : {"SensorDisplay", "MaxMin", "RunOut", "BearingClearance", "Softfoot", "SensorLog",
                             "ThreePointDemo", "Documentation"})
      on += Entry(name)->interactable() ? '1' : '0';
    return on;
  }
  StateController* Controller() const { return engine.FindObjectOfType<StateController>(); }

  Engine engine;
  MemorySettingsStore store;
  Screen screen;
  SensorPreselection preselection;
};

TEST_F(MainSceneTest, StartsAtTheMenuWithNothingToMeasure) {
  Start({});
  StateController* controller = Controller();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->CurrentState->id, 0);
  EXPECT_NE(dynamic_cast<MainMenu*>(controller->CurrentState.get()), nullptr);
  EXPECT_EQ(screen.sleepTimeout, Screen::kNeverSleep);
  ASSERT_TRUE(VisibleRect(*engine.Find("Canvas/MainMenu")));
  EXPECT_TRUE(VisibleRect(*engine.Find("Canvas/SettingsButton")));
  // With no sensor, just the demo and the documentation can be opened.
  EXPECT_EQ(Enabled(), "00000011");
  EXPECT_NE(DumpVisibleUi(engine).find("No sensors selected"), std::string::npos);
}

TEST_F(MainSceneTest, ATapOnADisabledEntrySaysWhatItWaitsFor) {
  Start({});
  UiDriver driver(engine);
  ASSERT_TRUE(driver.Press("Overlay/FirstStartUnitPopup/Card/MillimetreButton"));
  auto* toasts = static_cast<RecordedToastMessage*>(engine.services().Get<ToastMessage>());
  ASSERT_NE(toasts, nullptr);
  const struct {
    const char* entry;
    const char* message;
  } cases[] = {{"SensorLog", "Sensor log: connect two TD units first"},
               {"MaxMin", "Max / min: connect a pen or a level sensor first"},
               {"SensorDisplay", "Sensor display: connect a sensor first"}};
  for (const auto& c : cases) {
    ASSERT_FALSE(Entry(c.entry)->interactable()) << c.entry;
    const UiResult pressed = driver.Press(std::string("Canvas/MainMenu/Programs/") + c.entry + "/WhyDisabled");
    EXPECT_TRUE(pressed) << c.entry << ": " << pressed.message;
    ASSERT_FALSE(toasts->messages.empty()) << c.entry;
    EXPECT_EQ(toasts->messages.back(), c.message);
  }
  EXPECT_EQ(dynamic_cast<MainMenu*>(Controller()->CurrentState.get()) != nullptr, true);  // nothing opened
  // An entry that can be pressed has no such catcher over it.
  EXPECT_FALSE(VisibleRect(*engine.FindIncludingInactive("Canvas/MainMenu/Programs/Documentation/WhyDisabled")));
}

TEST_F(MainSceneTest, APenSensorEnablesTheGeneralProgramsAndTheDisplay) {
  Start({"VORN-2220-10001"});
  // Connecting takes simulated time, so the clock runs on well past the half second in Start.
  engine.Advance(12);
  EXPECT_EQ(Enabled(), "11111011");
  EXPECT_NE(DumpVisibleUi(engine).find("1 sensor connected: pen"), std::string::npos);
}

TEST_F(MainSceneTest, TwoTdUnitsEnableTheDisplayAndTheLog) {
  Start({"QK-SR306-50001", "QK-LR306-50002"});
  // A reference to the live list, so its size is current at each step.
  const auto& connected = engine.FindObjectOfType<BluetoothConnection>()->ConnectedSensors;
  // Proves that the run passed through the state with one sensor; without it, the log check could
  // succeed with both connecting in the same step.
  bool sawOne = false;
  // Covers 20 simulated seconds in steps of 0.1, checking the log entry after each one.
  for (int step = 0; step < 200; ++step) {
    engine.Advance(0.1);
    sawOne = sawOne || connected.size() == 1;
    // The log entry follows the second unit's connection at once.
    EXPECT_EQ(Enabled()[5] == '1', connected.size() >= 2) << step;
  }
  EXPECT_TRUE(sawOne);
  EXPECT_EQ(Enabled(), "10000111");
  EXPECT_NE(DumpVisibleUi(engine).find("2 sensors connected: TD laser"), std::string::npos);
}

// An entry is shown exactly when its program is built, and each one shown leads to a state
// of its own and back.
TEST_F(MainSceneTest, EveryShownEntryLeadsToItsOwnProgram) {
  Start({});
  std::vector<int> ids;
  for (const ProgramEntry& program : MainScenePrograms()) {
    Button* entry = Entry(program.name);
    ASSERT_NE(entry, nullptr) << program.name;
    EXPECT_EQ(entry->sceneObject().activeSelf(), program.build != nullptr) << program.name;
    if (!program.build) continue;
    // Raising the event directly bypasses the entry's disabled state, which matters because no
    // sensor is selected here.
    entry->onClick.Raise();  // what a press does, whatever the sensors allow
    ASSERT_TRUE(Controller()->CurrentState) << program.name;
    EXPECT_NE(Controller()->CurrentState->id, 0) << program.name;
    ids.push_back(Controller()->CurrentState->id);
    // Returns to the menu, state 0, so that the next entry starts from there.
    Controller()->FinishedCurrentState(0);
    EXPECT_EQ(Controller()->CurrentState->id, 0) << program.name;
  }
  std::sort(ids.begin(), ids.end());
  // Sorting puts equal ids side by side, so finding no adjacent pair means that all of them
  // differ.
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());  // no two entries share a state
}

}  // namespace
}  // namespace tx
