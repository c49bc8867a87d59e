/*
 * Exercises which menu entries can be pressed as samplers and sensors come and go. The fixture
 * builds an engine, a Bluetooth manager and a menu with two views, and its helpers create samplers
 * and mark slots as connected. A test enters the menu with a sampler or null, changes the
 * manager's list or raises an event, then compares the entries' state. Two inputs decide that
 * state: the kind of sampler and the number of sensors listed. Changing the list alone is not
 * enough; the menu looks again on entry, on an event or once its watch sees two sensors.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/AppView.h"
#include "frame/MainMenu.h"
#include "link/BluetoothConnection.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/LevelSensor.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/PenSensor.h"
#include "sensors/TdSensor.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx {
namespace {

enum class Kind { None, Pen, Level, OneAxisTd, TwoAxisTd };

// Holds the four kinds of entry in one value, so a single comparison checks them together and a
// failure prints the whole state through the operator below.
struct Entries {
  bool general, softFoot, display, log;
  bool operator==(const Entries&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entries& e) {
  return out << "{general " << e.general << ", soft foot " << e.softFoot << ", display " << e.display << ", log " << e.log << "}";
}

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    manager = engine.CreateObject("Bluetooth")->AddComponent<BluetoothConnection>();
    SceneObject* menuObject = engine.CreateObject("Menu");
    menu = menuObject->AddComponent<MainMenu>();
    menu->btConnection = manager;
    // Both views are attached before NumberViews runs; the view test later finds Intro at index 0
    // and Screen at index 1.
    menuObject->CreateChild("Intro")->AddComponent<AppView>();
    menuObject->CreateChild("Screen")->AddComponent<AppView>();
    menu->NumberViews();
    SceneObject* canvas = engine.CreateObject("Entries");
    for (const char* name : {"MaxMin", "RunOut"})
      menu->Buttons.emplace_back(canvas->CreateChild(name)->AddComponent<Button>());
    menu->oneAxisTdButtons.emplace_back(canvas->CreateChild("Softfoot")->AddComponent<Button>());
    menu->sensorDisplayButton = canvas->CreateChild("Display")->AddComponent<Button>();
    menu->sensorLogButton = canvas->CreateChild("Log")->AddComponent<Button>();
    engine.Tick(0.02);  // the menu's first activation
  }

  template <class Sampler, class Slot>
  SensorDataSampler* Make(const char* name) {
    SceneObject* root = engine.CreateObject(name);
    auto* sampler = root->AddComponent<Sampler>();
    // The first slot goes to Sensor1 and the second to Sensor2. The cast to void gives both arms
    // of the conditional the same type, whatever the Sensor1 setter returns.
    for (int i = 0; i < 2; ++i) {
      auto* slot = root->CreateChild("Slot" + std::to_string(i))->template AddComponent<Slot>();
      slot->btConnection = manager;
      (i == 0 ? static_cast<void>(sampler->Sensor1(slot)) : sampler->Sensor2(slot));
    }
    return sampler;
  }

  // Both TD kinds use TdSensor slots, so only the sampler's type can tell the menu which one it
  // has.
  SensorDataSampler* MakeSampler(Kind kind) {
    switch (kind) {
      case Kind::Pen: return Make<PenDataSampler, PenSensor>("Pen");
      case Kind::Level: return Make<LevelDataSampler, LevelSensor>("Level");
      case Kind::OneAxisTd: return Make<OneAxisTdDataSampler, TdSensor>("Td1");
      case Kind::TwoAxisTd: return Make<TwoAxisTdDataSampler, TdSensor>("Td2");
      case Kind::None: return nullptr;
    }
    return nullptr;
  }

  // Marks a slot connected, as the manager lists it, without raising any event.
  void Connect(Sensor* slot) {
    // Listeners go first, so that setting the status cannot trigger the menu's one-shot listener.
    // The slot is then listed by hand, because the menu counts the manager's list.
    slot->OnSensorConnected.Clear();
    slot->connectStatus(Sensor::connectionStates::isconnected);
    manager->ConnectedSensors.emplace_back(slot);
  }

  Entries Shown() const {
    bool general = true;
    // General is true only if each of the general buttons can be pressed; one disabled button
    // makes it false.
    for (const auto& b : menu->Buttons) general = general && b->interactable();
    return {general, menu->oneAxisTdButtons[0]->interactable(), menu->sensorDisplayButton->interactable(),
            menu->sensorLogButton->interactable()};
  }

  void EnterMenu(SensorDataSampler* sampler) { menu->Enter(nullptr, nullptr, nullptr, sampler, 0); }

  Engine engine;
  BluetoothConnection* manager = nullptr;
  MainMenu* menu = nullptr;
};

// Pen and level samplers open the general entries with one sensor and never the log. A one-axis TD
// needs one sensor for soft foot and two for the log; a two-axis TD never opens soft foot.
TEST_F(MainMenuTest, EntriesFollowSamplerKindAndConnectedSensors) {
  const struct {
    Kind kind;
    int connected;
    Entries expected;
  } cases[] = {
      //                     general soft foot display log
      {Kind::None,      0, {false, false, false, false}},
      {Kind::Pen,       0, {false, false, false, false}},
      {Kind::Pen,       1, {true,  true,  true,  false}},
      {Kind::Pen,       2, {true,  true,  true,  false}},
      {Kind::Level,     0, {false, false, false, false}},
      {Kind::Level,     1, {true,  true,  true,  false}},
      {Kind::Level,     2, {true,  true,  true,  false}},
      {Kind::OneAxisTd, 0, {false, false, false, false}},
      {Kind::OneAxisTd, 1, {false, true,  true,  false}},
      {Kind::OneAxisTd, 2, {false, true,  true,  true}},
      {Kind::TwoAxisTd, 1, {false, false, true,  false}},
      {Kind::TwoAxisTd, 2, {false, false, true,  true}},
  };
  for (const auto& c : cases) {
    // The manager is shared by the rows, so sensors left from the previous row would be counted in
    // this one.
    manager->ConnectedSensors.clear();
    SensorDataSampler* sampler = MakeSampler(c.kind);
    if (sampler) {
      if (c.connected >= 1) Connect(sampler->Sensor1());
      if (c.connected >= 2) Connect(sampler->Sensor2());
    }
    EnterMenu(sampler);
    EXPECT_EQ(Shown(), c.expected) << static_cast<int>(c.kind) << " with " << c.connected;
    // Ends the menu's subscription to the manager before the next row enters it again.
    menu->Exit();
  }
}

TEST_F(MainMenuTest, ASensorListedWithoutASamplerEnablesOnlyTheDisplay) {
  SensorDataSampler* pen = MakeSampler(Kind::Pen);
  Connect(pen->Sensor1());
  EnterMenu(pen);
  EXPECT_EQ(Shown(), (Entries{true, true, true, false}));
  // Without a sampler there is no kind to judge by, so the general and soft foot entries close,
  // while the display needs just a listed sensor and stays open.
  manager->OnSensorDataSamplerChanged.Raise(nullptr);
  EXPECT_EQ(menu->datasampler.get(), nullptr);
  EXPECT_EQ(Shown(), (Entries{false, false, true, false}));
  manager->ConnectedSensors.clear();
  // The list was emptied without notice; this event makes the menu read it again and close the
  // display too.
  manager->OnConnectionChanged.Raise(std::string("disconnected bt:"));
  EXPECT_EQ(Shown(), (Entries{false, false, false, false}));
}

TEST_F(MainMenuTest, AdoptsANewSamplerAndRechecksTheMomentTwoSensorsAreConnected) {
  EnterMenu(nullptr);
  engine.Tick(0.02);
  SensorDataSampler* td = MakeSampler(Kind::TwoAxisTd);
  manager->OnSensorDataSamplerChanged.Raise(td);
  EXPECT_EQ(menu->datasampler.get(), td);
  // The menu attaches to the first sensor of a sampler it adopts while already on screen, not just
  // of one passed on entry.
  EXPECT_EQ(td->Sensor1()->OnSensorConnected.ListenerCount(), 1u);

  // The watched sensor connects (the menu's one-shot listener runs), but only one is listed.
  td->Sensor1()->connectStatus(Sensor::connectionStates::isconnected);
  EXPECT_EQ(td->Sensor1()->OnSensorConnected.ListenerCount(), 0u);
  manager->ConnectedSensors.emplace_back(td->Sensor1());
  // Half a second is 25 steps of 0.02, enough to show that the watch keeps waiting instead of
  // refreshing with one sensor.
  engine.Advance(0.5, 0.02);
  EXPECT_EQ(Shown(), (Entries{false, false, false, false}));  // not refreshed while one is connected

  // Connect raises nothing, so the refresh after the next tick can come only from the menu's own
  // polling of the list.
  Connect(td->Sensor2());
  engine.Tick(0.02);  // the next fixed step
  EXPECT_EQ(Shown(), (Entries{false, false, true, true}));
}

TEST_F(MainMenuTest, WatchesItsEntrySamplerUntilTheNextEntry) {
  SensorDataSampler* pen = MakeSampler(Kind::Pen);
  EnterMenu(pen);
  EXPECT_TRUE(menu->hasSubscribed);
  EXPECT_EQ(pen->OnConnectionChanged.ListenerCount(), 1u);
  menu->Exit();
  // Leaving keeps the sampler subscription but drops the manager's.
  EXPECT_EQ(pen->OnConnectionChanged.ListenerCount(), 1u);
  manager->ConnectedSensors.emplace_back(pen->Sensor1());
  manager->OnConnectionChanged.Raise(std::string("connected socket"));
  // The manager now lists a sensor and has raised its event, but the menu left and no longer
  // listens, so the entries stay closed.
  EXPECT_EQ(Shown(), (Entries{false, false, false, false}));
  // The sampler's own event still reaches the menu after Exit and opens the entries for one pen
  // sensor.
  pen->OnConnectionChanged.Raise();
  EXPECT_EQ(Shown(), (Entries{true, true, true, false}));
  // Entering with another sampler moves the subscription there.
  SensorDataSampler* level = MakeSampler(Kind::Level);
  EnterMenu(level);
  EXPECT_EQ(pen->OnConnectionChanged.ListenerCount(), 0u);
  EXPECT_EQ(level->OnConnectionChanged.ListenerCount(), 1u);
  // Entering twice in a row without Exit must not add a second listener, either on the sampler or
  // on the manager; otherwise each event would be handled twice.
  EnterMenu(level);
  EXPECT_EQ(level->OnConnectionChanged.ListenerCount(), 1u);
  EXPECT_EQ(manager->OnSensorDataSamplerChanged.ListenerCount(), 1u);
}

TEST_F(MainMenuTest, TheIntroViewLeadsToTheMenuScreenAndTheScreenComesBack) {
  EnterMenu(nullptr);
  EXPECT_EQ(menu->CurrentView.get(), menu->Views[0].get());
  menu->Views[0]->Finish();
  EXPECT_EQ(menu->CurrentView.get(), menu->Views[1].get());
  // The last view has no successor, so finishing it shows the same view again, enabled, rather
  // than leaving the menu without one.
  menu->Views[1]->Finish();
  EXPECT_EQ(menu->CurrentView.get(), menu->Views[1].get());
  EXPECT_TRUE(menu->Views[1]->Enabled);
}

}  // namespace
}  // namespace tx
