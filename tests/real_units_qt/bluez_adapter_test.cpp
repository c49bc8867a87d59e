// The adapter as BlueZ reports it, with the real main scene on the Qt Bluetooth bridge:
// BlueZ not running, no adapter, one that appears after the start, one switched off and on
// during a measurement; the drawer and the main menu say how Bluetooth stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "link/PluginEvents.h"
#include "real_units_qt/bluez_fixture.h"
#include "support/script_run.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPen1 = "VORN-2220-10001";
constexpr const char* kPen2 = "VORN-2220-10002";
constexpr const char* kAdapterState = "Overlay/SettingsDrawer/AdapterState";
constexpr const char* kMenuState = "Canvas/MainMenu/Status/State";
constexpr const char* kRows = "Overlay/SettingsDrawer/SensorList/Content/";

class BluezAdapterTest : public BluezTest {
 protected:
  std::string RowNote(const std::string& name) const {
    return Visible(kRows + name + "/Reason") ? TextAt(kRows + name + "/Reason") : "";
  }
};

struct Missing {
  const char* what;
  bool bluez;  // BlueZ is on the bus, without an adapter
  const char* toast;
  const char* drawer;
};

// The app without a way to Bluetooth starts, says so in a toast and in the drawer, and
// keeps running through a search.
TEST(BluezMissing, TheAppStartsSaysWhatIsMissingAndKeepsRunning) {
  const Missing cases[] = {
      {"BlueZ not running", false, QtBluetoothBridge::kNotRunningMessage, "Bluetooth not running"},
      {"no adapter", true, QtBluetoothBridge::kNoAdapterMessage, "Bluetooth adapter not available"},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.what);
    MockBluez bluez;
    std::string error;
    if (c.bluez) ASSERT_TRUE(bluez.Start(error)) << error;
    else ASSERT_TRUE(MockBluez::StartBus(error)) << error;
    const std::string script = std::string("wait 1\nscreenshot toast.png\nexpect Toast/Strip/Label ") + c.toast +
                               "\npress Overlay/FirstStartUnitPopup/Card/MillimetreButton\n"
                               "press Canvas/SettingsButton\nwait 2\nexpect " + kAdapterState + " " + c.drawer +
                               "\nscreenshot drawer.png\npress Overlay/SettingsDrawer/SearchButton\nwait 2\n"
                               "expect " + kAdapterState + " " + c.drawer +
                               "\npress Overlay/SettingsDrawer/Header/CloseButton\nwait 1\n"
                               "expect " + kMenuState + " " + c.drawer + "\n";
    const fs::path out = fs::path(TRAMMELUX_BINARY_DIR) / "bluetooth-missing" / (c.bluez ? "no-adapter" : "no-bluez");
    fs::create_directories(out.parent_path());
    const fs::path file = out.parent_path() / (out.filename().string() + ".script");
    std::ofstream(file) << script;
    ASSERT_EQ(PlayDocsScript(file.string(), out, {"--bluetooth"}), 0);
    for (const char* shot : {"toast.png", "drawer.png"}) EXPECT_TRUE(fs::exists(out / shot)) << shot;
  }
}

TEST_F(BluezAdapterTest, AnAdapterThatAppearsAfterTheStartIsUsed) {
  StartBluez(TerminalKit(), false);
  StartApp(std::string(kPen1) + ";" + kPen2);
  OpenDrawer();
  ASSERT_TRUE(WaitFor([&] { return TextAt(kAdapterState) == "Bluetooth adapter not available"; }));
  ASSERT_EQ(bluez.AddAdapter(), "");
  AddUnits(TerminalKit());
  EXPECT_TRUE(WaitFor([&] { return !Visible(kAdapterState); }, 10));
  EXPECT_TRUE(WaitForConnected(2));
}

TEST_F(BluezAdapterTest, TheAdapterSwitchedOffDuringAMeasurementEndsItAndItsUnitsComeBackWhenOn) {
  StartOnPens();
  ASSERT_TRUE(ui.Press(std::string(kLive) + "/Footer/MeasureButton"));

  ASSERT_EQ(bluez.SetPowered(false), "");
  ASSERT_TRUE(WaitFor([&] { return Connection().ConnectedSensors.empty(); }));
  EXPECT_EQ(Connection().adapterState, "Bluetooth not enabled");
  for (const char* pen : {kPen1, kPen2}) EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const std::string& e) {
    return e.starts_with("disconnected bt:" + std::string(pen));
  })) << pen;
  EXPECT_TRUE(WaitFor([&] { return Visible("Overlay/ConnectionLostPopup"); })) << "the measurement ends with a message";
  EXPECT_TRUE(List().measurementsList.empty());
  ASSERT_TRUE(ui.Press("Overlay/ConnectionLostPopup/Card/OkButton"));
  ui.Wait(1);
  ASSERT_TRUE(ui.Press(std::string(kLive) + "/Header/BackButton"));
  ui.Wait(1);
  EXPECT_EQ(TextAt(kMenuState), "Bluetooth not enabled");
  OpenDrawer();
  EXPECT_EQ(TextAt(kAdapterState), "Bluetooth not enabled");
  // The units found stay listed, as out of reach.
  for (const char* pen : {kPen1, kPen2}) EXPECT_EQ(RowNote(pen), "unreachable") << pen;

  ASSERT_EQ(bluez.SetPowered(true), "");
  EXPECT_TRUE(WaitForConnected(2));
  EXPECT_FALSE(Visible(kAdapterState));
  for (const char* pen : {kPen1, kPen2}) EXPECT_EQ(RowNote(pen), "") << pen;
  CloseDrawer();
  EXPECT_EQ(TextAt(kMenuState), "2 sensors connected: pen");
}

TEST_F(BluezAdapterTest, ANewSearchKeepsTheUnitsFoundAndDropsOnlyThoseItDidNotSeeAgain) {
  StartBluez();
  StartApp("");
  OpenDrawer();
  ASSERT_TRUE(WaitFor([&] { return Connection().getAvailableSensors().size() == 4; }, 10));
  ASSERT_TRUE(WaitFor([&] { return !Connection().discovering; }, 60));
  ASSERT_EQ(bluez.Call("UnitGone", {QStringLiteral("00:1A:7D:DA:73:02")}), "");

  ASSERT_TRUE(ui.Press("Overlay/SettingsDrawer/SearchButton"));
  ASSERT_TRUE(WaitFor([&] { return Connection().discovering; }));
  // Every row stays while the search runs; the one not seen again is marked.
  for (const char* name : {kPen1, kPen2, "QK-S7-30001", "QK-M7-30002"}) EXPECT_TRUE(Visible(kRows + std::string(name))) << name;
  EXPECT_TRUE(WaitFor([&] { return RowNote("QK-M7-30002") == "not seen yet"; }));
  EXPECT_EQ(RowNote(kPen1), "");
  // A unit can be ticked while the search runs.
  ASSERT_TRUE(ui.Press(kRows + std::string(kPen1)));
  ui.Wait(0.5);
  ASSERT_TRUE(ui.Press(kRows + std::string(kPen2)));
  EXPECT_TRUE(WaitForConnected(2));
  EXPECT_TRUE(WaitFor([&] { return !Connection().discovering; }, 60));
  EXPECT_TRUE(WaitFor([&] { return !Visible(kRows + std::string("QK-M7-30002")); }));
  EXPECT_EQ(Connection().getAvailableSensors(), (std::vector<std::string>{kPen1, kPen2, "QK-S7-30001"}));
}

}  // namespace
}  // namespace tx::testing
