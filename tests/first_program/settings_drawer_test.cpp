// The settings drawer in the real scene: the first-start unit question, opening and closing
// by button, tap beside it and swipe, the slide, the search buttons, the sensor list's rules,
// battery symbols, the timing inputs, the two links, and the two automatic pen popups.
#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "frame/BTDeviceListItem.h"
#include "frame/SettingsController.h"
#include "frame/SettingsModel.h"
#include "frame/widgets/ScreenDimmer.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace tx::testing {
namespace {

using Drawer = SettingsModel::DrawerStates;

class SettingsDrawerTest : public FirstProgramTest {
 protected:
  SettingsController& Controller() const { return *engine.FindObjectOfType<SettingsController>(); }
  SettingsModel& Settings() const { return *engine.FindObjectOfType<SettingsModel>(); }
  float DrawerX() const { return engine.Find(kDrawer)->transform().position().x; }
  bool Dimmed() const { return engine.FindObjectOfType<ScreenDimmer>()->dimmed(); }
  bool Interactable(const std::string& device) const {
    const SceneObject* row = engine.Find(kSensorRows + device);
    return row && row->GetComponent<Button>()->interactable();
  }
  int Searches() const {
    int n = 0;
    for (const auto& posted : plugin->bluetooth().posted()) n += posted.text.find("discovery started") != std::string::npos;
    return n;
  }
  void TypeInto(const std::string& input, const std::string& text) {
    Press(input);
    ASSERT_TRUE(ui.Type(text));
    ui.Wait(0.1);
  }
  // Times typed into a timing field of the drawer: what is stored and shown after each, and
  // what the line beside the field says.
  struct TimingEntry {
    const char* typed;
    int stored;
    const char* said;
  };
  void ExpectTimings(const std::string& field, int (SettingsModel::*stored)() const,
                     std::initializer_list<TimingEntry> entries) {
    for (const TimingEntry& e : entries) {
      SCOPED_TRACE(e.typed);
      TypeInto(std::string(kDrawer) + "/" + field + "/Input", e.typed);
      EXPECT_EQ((Settings().*stored)(), e.stored);
      EXPECT_EQ(TextAt(std::string(kDrawer) + "/" + field + "/Input"), std::to_string(e.stored));
      EXPECT_EQ(TextAt(std::string(kDrawer) + "/" + field + "/Message"), e.said);
    }
  }
};

TEST_F(SettingsDrawerTest, FirstStartAsksForTheUnitUntilOneIsChosen) {
  Start();
  EXPECT_TRUE(Visible("Overlay/FirstStartUnitPopup/Card/Question"));
  EXPECT_FALSE(Visible(std::string(kDrawer) + "/MillimetreBox/Box/Checkmark"));
  EXPECT_FALSE(Visible(std::string(kDrawer) + "/InchBox/Box/Checkmark"));
  // Nothing behind the question takes a tap.
  EXPECT_FALSE(ui.Press("Canvas/SettingsButton"));
  ChooseUnit(false);
  EXPECT_FALSE(Visible("Overlay/FirstStartUnitPopup"));
  EXPECT_EQ(store.GetInt(SettingsModel::kUnitKey, -1), 1);
  OpenDrawer();
  EXPECT_TRUE(Visible(std::string(kDrawer) + "/InchBox/Box/Checkmark"));
  Press(std::string(kDrawer) + "/MillimetreBox");
  EXPECT_TRUE(Visible(std::string(kDrawer) + "/MillimetreBox/Box/Checkmark"));
  EXPECT_FALSE(Visible(std::string(kDrawer) + "/InchBox/Box/Checkmark"));
  EXPECT_EQ(store.GetInt(SettingsModel::kUnitKey, -1), 0);
}

TEST_F(SettingsDrawerTest, OpensOnceSearchesWhenNothingIsConnectedAndClosesOnce) {
  Start();
  ChooseUnit(true);
  EXPECT_EQ(Searches(), 0);
  OpenDrawer();
  EXPECT_EQ(Settings().drawerState(), Drawer::OPEN);
  EXPECT_TRUE(Dimmed());
  EXPECT_EQ(Searches(), 1);
  EXPECT_TRUE(Visible(std::string(kDrawer) + "/StopSearchButton"));
  EXPECT_FALSE(Visible(std::string(kDrawer) + "/SearchButton"));
  EXPECT_TRUE(Visible(std::string(kDrawer) + "/SearchSpinner"));
  const float open = DrawerX();
  Controller().OpenSettingsDrawer();
  ui.Wait(0.6);
  EXPECT_EQ(DrawerX(), open);
  EXPECT_EQ(Searches(), 1);

  // A tap beside the drawer closes it.
  TapAt({1140, 360});
  ui.Wait(0.6);
  EXPECT_EQ(Settings().drawerState(), Drawer::CLOSED);
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(DrawerX(), 0);
  Controller().CloseSettingsDrawer();
  EXPECT_EQ(Settings().drawerState(), Drawer::CLOSED);

  // With a sensor connected, opening does not search again.
  OpenDrawer();
  ui.Wait(4);
  PressSensorRow("VORN-2220-10001");
  ASSERT_TRUE(WaitForConnected(1));
  CloseDrawer();
  const int before = Searches();
  OpenDrawer();
  ui.Wait(1);
  EXPECT_EQ(Searches(), before);
}

TEST_F(SettingsDrawerTest, SlidesNineHundredNinetyUnitsScaledToTheScreenInHalfASecond) {
  screen.width = 2560;
  screen.height = 1440;
  Start();
  ChooseUnit(true);
  Press("Canvas/SettingsButton");
  EXPECT_EQ(Settings().drawerState(), Drawer::OPEN);  // before the slide has ended
  ui.Wait(0.25);
  EXPECT_NEAR(DrawerX(), 990, 40);
  ui.Wait(0.3);
  EXPECT_FLOAT_EQ(DrawerX(), 1980);
  Controller().CloseSettingsDrawer();
  ui.Wait(0.5);
  EXPECT_FLOAT_EQ(DrawerX(), 0);
}

TEST_F(SettingsDrawerTest, ReversingASlideEndsAtTheOtherSidesRestingPlace) {
  Start();
  ChooseUnit(true);
  Controller().OpenSettingsDrawer();
  ui.Wait(0.3);
  Controller().CloseSettingsDrawer();
  ui.Wait(0.1);
  Controller().OpenSettingsDrawer();
  ui.Wait(0.6);
  EXPECT_FLOAT_EQ(DrawerX(), 990);
}

TEST_F(SettingsDrawerTest, SwipesOpenAndClose) {
  Start();
  ChooseUnit(true);
  ui.Drag({200, 360}, {500, 370}, 0.2);
  ui.Wait(0.6);
  EXPECT_EQ(Settings().drawerState(), Drawer::OPEN);
  ui.Drag({900, 360}, {600, 350}, 0.2);
  ui.Wait(0.6);
  EXPECT_EQ(Settings().drawerState(), Drawer::CLOSED);
}

TEST_F(SettingsDrawerTest, SelectedDevicesLeadTheListAndShortNamesAreLeftOut) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "AB;VORN-2220-19999");
  Start();
  ChooseUnit(true);
  OpenDrawer();
  ui.Wait(4);
  const SceneObject* rows = engine.Find(std::string(kDrawer) + "/SensorList/Content");
  std::vector<std::string> names;
  for (const auto& row : rows->children())
    if (row->activeSelf()) names.push_back(row->name());
  EXPECT_EQ(names, (std::vector<std::string>{"VORN-2220-19999", "VORN-2220-10001", "VORN-2220-10002", "QK-S7-30001",
                                             "QK-SR306-50002", "QK-L1-40001"}));
  // Two names are selected: no other row can be ticked.
  EXPECT_TRUE(Interactable("VORN-2220-19999"));
  EXPECT_FALSE(Interactable("VORN-2220-10001"));
  EXPECT_FALSE(Interactable("QK-S7-30001"));
}

// A busy workshop: devices reported in one frame rebuild the list once, not once each.
TEST_F(SettingsDrawerTest, DevicesFoundInOneFrameBuildEachRowOnce) {
  SimulatorConfig config;
  config.discoverySeconds = 0.2;  // every device is heard at the same instant
  for (int i = 0; i < 60; ++i)
    config.devices.push_back(
        SteadyDevice("QK-S7-" + std::to_string(31000 + i), "02:5B:00:00:00:" + std::to_string(10 + i), {{"Y", 0}}, 90));
  Start(config);
  ChooseUnit(true);
  int built = 0;
  Prefab row = Controller().rowTemplate;
  Controller().rowTemplate = [&built, row](Engine& e, SceneObject* parent) {
    ++built;
    return row(e, parent);
  };
  OpenDrawer();
  ui.Wait(1);
  EXPECT_EQ(built, 60);
  // Rows replaced in this frame are no longer found, though they go only at its end.
  Controller().UpdateSensorList();
  EXPECT_EQ(SettingsController::GetAllTaggedWith(SettingsController::kRowTag, *Controller().scrollview).size(), 60u);
}

TEST_F(SettingsDrawerTest, APenPairsOnlyWithAPen) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10002");
  Start();
  ChooseUnit(true);
  OpenDrawer();
  ui.Wait(4);
  EXPECT_TRUE(Interactable("VORN-2220-10001"));
  EXPECT_FALSE(Interactable("QK-L1-40001"));
  EXPECT_FALSE(Interactable("QK-S7-30001"));
  PressSensorRow("VORN-2220-10001");
  ASSERT_TRUE(WaitForConnected(2));
  EXPECT_FALSE(Interactable("QK-SR306-50002"));
  EXPECT_TRUE(Interactable("VORN-2220-10001"));
  // Unticking both frees the other rows again.
  PressSensorRow("VORN-2220-10001");
  PressSensorRow("VORN-2220-10002");
  Press(std::string(kDrawer) + "/SearchButton");
  ui.Wait(4);
  EXPECT_TRUE(Interactable("QK-SR306-50002"));
  EXPECT_TRUE(Interactable("QK-S7-30001"));
  EXPECT_TRUE(Connection().SelectedSensors.empty());
}

TEST_F(SettingsDrawerTest, ConnectedRowsShowBatteryAndKindTheTimingInputFollowsTheSampler) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "QK-S7-30001");
  Start();
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(1));
  OpenSensorDisplay();  // a unit reports its battery while it is polled
  ui.Wait(3);
  OpenDrawer();
  const std::string row = kSensorRows + std::string("QK-S7-30001");
  EXPECT_EQ(TextAt(row + "/DeviceType"), "S");
  EXPECT_EQ(engine.Find(row + "/Battery")->GetComponent<Image>()->sprite(), "drawer/battery-1");
  EXPECT_EQ(TextAt(row + "/BatteryPercent"), "88 %");
  EXPECT_FALSE(Visible(kSensorRows + std::string("QK-L1-40001") + "/Battery"));
  EXPECT_FALSE(Visible(kSensorRows + std::string("QK-L1-40001") + "/BatteryPercent"));
  EXPECT_TRUE(Visible(std::string(kDrawer) + "/SampleInterval"));
  EXPECT_FALSE(Visible(std::string(kDrawer) + "/SamplingTime"));

  // Typed intervals against 2 … 999 s (the field takes digits and a sign only): a refusal
  // says why beside the field and the old value stays; a long text is read whole, never cut
  // to three digits.
  ExpectTimings("SampleInterval", &SettingsModel::MinMaxSampleIntervalTime,
                {{"1", 10, "The interval must be a whole number, 2 … 999 s; 10 s stays."},
                 {"45", 45, ""},
                 {"1500", 45, "The interval must be a whole number, 2 … 999 s; 45 s stays."},
                 {"1000", 45, "The interval must be a whole number, 2 … 999 s; 45 s stays."},
                 {"99999999999999999999", 45, "The interval must be a whole number, 2 … 999 s; 45 s stays."},
                 {"-5", 45, "The interval must be a whole number, 2 … 999 s; 45 s stays."},
                 {"", 45, "The interval: “” is not a number; 45 s stays."},
                 {"999", 999, ""},
                 {"2", 2, ""},
                 {" +30 ", 30, ""}});
  EXPECT_EQ(store.GetInt(SettingsModel::kSampleIntervalTimeKey, 0), 30);
}

TEST_F(SettingsDrawerTest, SamplingTimeOutsideItsRangeIsRefusedWithTheRange) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001");
  Start();
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(1));
  OpenDrawer();
  EXPECT_EQ(TextAt(std::string(kDrawer) + "/SamplingTime/Input"), "3");
  ExpectTimings("SamplingTime", &SettingsModel::MinMaxSamplingTime,
                {{"150", 3, "The sampling time must be a whole number, 0 … 99 s; 3 s stays."},
                 {"-1", 3, "The sampling time must be a whole number, 0 … 99 s; 3 s stays."},
                 {"99999999999", 3, "The sampling time must be a whole number, 0 … 99 s; 3 s stays."},
                 {"99", 99, ""},
                 {"0", 0, ""},
                 {" +7 ", 7, ""}});
  // What the field would not let through is refused all the same.
  for (const char* typed : {"12x", "1e400", "inf", "7.5"}) EXPECT_FALSE(Controller().SamplingTimeOnValueChanged(typed));
  EXPECT_EQ(Settings().MinMaxSamplingTime(), 7);
}

TEST_F(SettingsDrawerTest, LinksOpenTheMakersPagesOnTheConfiguredHost) {
  Start();
  ChooseUnit(true);
  OpenDrawer();
  Press(std::string(kDrawer) + "/ManualsButton");
  store.SetString(SettingsController::kWebHostKey, "https://docs.example.test/");
  Press(std::string(kDrawer) + "/PrivacyButton");
  EXPECT_EQ(urls.opened, (std::vector<std::string>{"https://www.zelmo.se/Downloads/Manuals/",
                                                   "https://docs.example.test/privacy-policy/"}));
}

TEST_F(SettingsDrawerTest, BatterySymbolsByLevel) {
  Start();
  const SettingsController& c = Controller();
  const std::pair<int, const char*> cases[] = {{100, "drawer/battery-0"}, {91, "drawer/battery-0"},
                                              {90, "drawer/battery-1"},  {71, "drawer/battery-1"},
                                              {70, "drawer/battery-2"},  {51, "drawer/battery-2"},
                                              {50, "drawer/battery-3"},  {31, "drawer/battery-3"},
                                              {30, "drawer/battery-4"},  {0, "drawer/battery-4"}};
  for (const auto& [percent, sprite] : cases) EXPECT_EQ(c.GetBatterySprite(percent), sprite) << percent;
}

TEST_F(SettingsDrawerTest, WhichDeviceMayJoinTheOneSelected) {
  Start();
  BTDeviceListItem* row = engine.CreateObject("Row")->AddComponent<BTDeviceListItem>();
  struct Case {
    const char* device;
    const char* selected;
    bool blocked;
  } cases[] = {
      {"VORN-2211-12345", "VORN-2213-23456", false},  // LM306 joins SM306
      {"VORN-2213-12345", "VORN-2213-23456", false},  // SM306 joins SM306
      {"VORN-2220-12345", "VORN-2230-23456", false},  // pens with pens
      {"VORN-2230-12345", "VORN-2220-23456", false},
      {"VORN-2220-12345", "QK-L1-23456", true},
      {"VORN-2214-12345", "VORN-2214-23456", true},  // SR306 would need an MR306
      {"QK-S7-12345", "QK-S7-23456", true},
      {"VORN-2212-12345", "VORN-2213-23456", true},  // LR306 has no partner rule
      {"QK-BT-23456", "QK-BT-34567", true},          // single-letter roles
      {"QK-L1-12345", "QK-L1-23456", false},         // level units with level units
      {"QK-L1-12345", "VORN-2220-23456", true},
      {"QK-X1-12345", "QK-X1-23456", true},          // a kind that pairs with nothing
  };
  for (const Case& c : cases) {
    row->SensorName = c.device;
    EXPECT_EQ(SettingsController::IsDeviceNotCompatible(*row, c.selected), c.blocked) << c.device << " + " << c.selected;
  }
}

// A device that can join no other sensor is greyed out with the reason and warned of once,
// however often the list is rebuilt; the default kit has none.
TEST_F(SettingsDrawerTest, ADeviceThatPairsWithNothingSaysSoOnce) {
  LogCapture log;
  SimulatorConfig config = Kit();
  config.devices.push_back(SteadyDevice("QK-X1-60001", "00:1A:7D:DA:76:01", {{"Y", 0}}, 80));
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001");
  Start(config);
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(1));
  OpenDrawer();
  Press(std::string(kDrawer) + "/SearchButton");
  ui.Wait(4);
  for (int i = 0; i < 3; ++i) Controller().UpdateSensorList();
  ui.Frame();  // the rows replaced go at the end of the frame
  EXPECT_FALSE(Interactable("QK-X1-60001"));
  EXPECT_EQ(TextAt(kSensorRows + std::string("QK-X1-60001/Reason")), "no partner");
  EXPECT_FALSE(Interactable("QK-L1-40001"));  // a level unit does not join a pen: no reason to give
  EXPECT_FALSE(Visible(kSensorRows + std::string("QK-L1-40001/Reason")));
  int warnings = 0;
  for (const auto& line : log.Lines()) {
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
    warnings += line.text.find("No partner rule") != std::string::npos;
  }
  EXPECT_EQ(warnings, 1);
}

TEST_F(SettingsDrawerTest, TheDefaultKitHasNoDeviceWithoutAPartner) {
  LogCapture log;
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "QK-L1-40001");
  Start(SimulatorConfig::Default());
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(1));
  OpenDrawer();
  Press(std::string(kDrawer) + "/SearchButton");
  ui.Wait(4);
  EXPECT_TRUE(Interactable("QK-L1-40002"));     // the second level unit may join the first
  EXPECT_FALSE(Interactable("VORN-2220-10001"));  // a pen may not
  Controller().ListItemOnClick("QK-L1-40002");  // its row lies below the fold of the list
  EXPECT_TRUE(WaitForConnected(2));
  EXPECT_FALSE(log.Contains("No partner rule"));
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(SettingsDrawerTest, LostPenConnectionPopsUpOnlyForAPenThatWasConnected) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "QK-S7-30001");
  Start();
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(1));
  const std::string card = "Overlay/ConnectionLostPopup/Card";
  EXPECT_FALSE(Visible(card));  // TD units in use: the pen popup keeps away

  OpenDrawer();
  PressSensorRow("QK-S7-30001");
  ui.Wait(2);
  Press(std::string(kDrawer) + "/SearchButton");
  ui.Wait(4);
  PressSensorRow("VORN-2220-10001");
  ASSERT_TRUE(WaitForConnected(1));
  CloseDrawer();
  plugin->bluetooth().DisconnectSuddenly("VORN-2220-10001");
  ui.Wait(0.5);
  EXPECT_TRUE(Visible(card));
  EXPECT_TRUE(Dimmed());
  Press(card + "/OkButton");
  EXPECT_FALSE(Visible(card));
  EXPECT_FALSE(Dimmed());
  // The manager reconnects the pen; a deliberate unselect raises no alarm.
  ASSERT_TRUE(WaitForConnected(1));
  OpenDrawer();
  PressSensorRow("VORN-2220-10001");
  ui.Wait(2);
  EXPECT_TRUE(Connection().ConnectedSensors.empty());
  EXPECT_FALSE(Visible(card));
}

TEST_F(SettingsDrawerTest, UnselectingTheWatchedPenOfAPairRaisesNoAlarm) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001;VORN-2220-10002");
  Start();
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  OpenDrawer();
  PressSensorRow("VORN-2220-10001");
  ui.Wait(3);
  EXPECT_FALSE(Visible("Overlay/ConnectionLostPopup/Card"));
  EXPECT_EQ(Connection().ConnectedSensors.size(), 1u);
  // The unselected pen stays listed, unticked, and may join the pen still selected; the
  // other devices found stay listed too.
  ASSERT_TRUE(engine.Find(kSensorRows + std::string("VORN-2220-10001")));
  EXPECT_FALSE(engine.Find(kSensorRows + std::string("VORN-2220-10001"))->GetComponent<BTDeviceListItem>()->isChecked);
  EXPECT_TRUE(Interactable("VORN-2220-10001"));
  EXPECT_TRUE(engine.Find(kSensorRows + std::string("QK-S7-30001")));
  // The drawer stays usable: the other pen's row still takes the tap.
  PressSensorRow("VORN-2220-10002");
  ui.Wait(2);
  EXPECT_TRUE(Connection().SelectedSensors.empty());
  // Ticked again, a pen connects without a new search.
  PressSensorRow("VORN-2220-10001");
  EXPECT_TRUE(WaitForConnected(1));
}

TEST_F(SettingsDrawerTest, LowPenBatteryPopsUp) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001");
  Start();
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(1));
  OpenSensorDisplay();
  plugin->bluetooth().Device("VORN-2220-10001")->SetBattery(15, engine.time().unscaledTime());
  const std::string card = "Overlay/LowBatteryPopup/Card";
  for (int i = 0; i < 100 && !Visible(card); ++i) ui.Wait(0.1);
  EXPECT_TRUE(Visible(card));
}

}  // namespace
}  // namespace tx::testing
