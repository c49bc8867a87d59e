#include <gtest/gtest.h>

#include <memory>

#include "link/BluetoothConnection.h"
#include "link_fixture.h"
#include "link_scene.h"
#include "platform/Log.h"
#include "platform/plugin/PluginUtilities.h"

namespace tx {
namespace {

using testing::LinkServices;
using testing::RecordingBridge;
using Texts = std::vector<std::string>;

// Short against the delays under test, so Start and Deliver hardly move the clock.
constexpr double kFrame = 0.01;
// Selected but never found: each reconcile step raises OnFoundUnit once for it.
constexpr const char* kAbsent = "VORN-2220-99999";

// The connection manager alone on its scene object, with a recording bridge.
class Manager {
 public:
  // The OS text is what the permission code later reads the API level from. Handlers are added
  // before the first frame runs, so events raised during start-up are counted too.
  explicit Manager(std::string os = "Android OS 13 / API-33 (TQ3A)") : services(engine, std::move(os)) {
    TrammeluxBluetooth::SetUtilities(&toast, nullptr);
    connection = engine.CreateObject("BluetoothConnection")->AddComponent<BluetoothConnection>();
    connection->OnFoundUnit.Add([this] { ++foundUnits; });
    connection->OnDiscoveryChanged.Add([this] { ++discoveryChanges; });
    connection->OnConnectionChanged.Add([this](const std::string& t) { connectionTexts.push_back(t); });
    connection->OnReceivedData.Add([this](const std::string& t) { received.push_back(t); });
    // These checks sit in the handler, so an error event raised in any test that uses Manager must
    // carry false for both values.
    connection->OnBluetoothError.Add([this](bool available, bool enabled) {
      ++bluetoothErrors;
      EXPECT_FALSE(available);
      EXPECT_FALSE(enabled);
    });
  }
  // The body of a destructor runs before the members go, so the toast still exists while the
  // static side lets go of it.
  ~Manager() { TrammeluxBluetooth::DetachUtilities(&toast, nullptr); }

  void Start() { engine.Tick(kFrame); }
  // Posts the text to the same object and method names that the bridge is set up with, then runs
  // one frame so that the outcome can be checked.
  void Deliver(const std::string& text) {
    engine.PostMessage("BluetoothConnection", "rxHandler", text);
    engine.Tick(kFrame);
  }
  // Clears only what the tests have recorded. The selection, the search state and the running
  // timers of the connection stay as they are.
  void ResetCounts() {
    foundUnits = discoveryChanges = bluetoothErrors = 0;
    connectionTexts.clear();
    received.clear();
    bridge.Take();
  }

  // The order of these members matters. Services is built from the engine and so comes after it,
  // and destruction in reverse order ends services and engine before the toast and the bridge.
  RecordingBridge bridge;
  RecordedToastMessage toast;
  Engine engine;
  LinkServices services;
  // Points to a component on one of the engine's objects; Manager does not delete it.
  BluetoothConnection* connection = nullptr;
  int foundUnits = 0, discoveryChanges = 0, bluetoothErrors = 0;
  Texts connectionTexts, received;
};

TEST(ConnectionManagerStart, BindsTheBridgeAsksForBluetoothAndSearchesForAStoredSelection) {
  Manager m;
  // The stored text is split at ";" during the first frame, so it has to be written before Start.
  m.services.settings.SetString("SELECTEDSENSORS", "VORN-2220-12345;QK-S7-12345");
  m.Start();
  EXPECT_EQ(m.bridge.Take(),
            (Texts{"GetInstance(BluetoothConnection,0)", "A_SetupRxCallback(rxHandler)", "A_ComDebugOn(false)"}));
  EXPECT_EQ(m.connection->SelectedSensors, (Texts{"VORN-2220-12345", "QK-S7-12345"}));
  EXPECT_EQ(m.toast.bluetoothRequests, 1);
  m.engine.Advance(0.45);
  EXPECT_TRUE(m.bridge.Take().empty());  // the search starts half a second later
  m.engine.Advance(0.1);
  EXPECT_EQ(m.bridge.Take(), Texts{"A_startBleDiscovery()"});
}

// A lone ";" splits into empty pieces only, which must count as no selection, so no search follows
// even after a full second.
TEST(ConnectionManagerStart, NoSearchWithoutASelection) {
  for (const char* stored : {"", ";"}) {
    Manager m;
    m.services.settings.SetString("SELECTEDSENSORS", stored);
    m.Start();
    m.engine.Advance(1.0);
    EXPECT_TRUE(m.connection->SelectedSensors.empty()) << stored;
    EXPECT_EQ(m.bridge.Take().size(), 3u) << stored;  // instance, callback, debug off
  }
}

// Storage permissions come first, then the location pair up to level 30 or the Bluetooth pair from
// level 31. The last three rows have no dash, nothing after the dash and no number after it; each
// is treated like a recent system.
TEST(ConnectionManagerStart, PermissionsAskedForByApiLevel) {
  const Texts storage = {"android.permission.READ_EXTERNAL_STORAGE", "android.permission.WRITE_EXTERNAL_STORAGE"};
  const Texts location = {"android.permission.ACCESS_FINE_LOCATION", "android.permission.ACCESS_COARSE_LOCATION"};
  const Texts bluetooth = {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"};
  struct Case {
    const char* os;
    Texts then;
  } cases[] = {
      {"Android OS 11 / API-30 (RKQ1)", location},
      {"Android OS 8 / API-26 (OPR6)", location},
      {"Android OS 12 / API-31 (SP1A)", bluetooth},
      {"Android OS 13 / API-33 (TQ3A)", bluetooth},
      {"Linux 6.1 / Debian 12", bluetooth},  // no level: a current system
      {"x-", bluetooth},
      {"x-ab", bluetooth},
  };
  for (const auto& c : cases) {
    Manager m(c.os);
    // Only a permission answered with ShouldAsk is requested, so the ones this row expects are
    // given that answer.
    for (const auto& p : storage) m.services.permissions.answers[p] = PermissionStatus::ShouldAsk;
    for (const auto& p : c.then) m.services.permissions.answers[p] = PermissionStatus::ShouldAsk;
    m.Start();
    Texts expected = storage;
    expected.insert(expected.end(), c.then.begin(), c.then.end());
    EXPECT_EQ(m.services.permissions.requests, expected) << c.os;
  }
}

TEST(ConnectionManagerStart, GrantedOrDeniedPermissionsAreNotRequestedAndTheLevelIsLogged) {
  // The level line is logged below the usual threshold, so the threshold is lowered before Start.
  // It goes back to Warning afterwards, because the setting is global and would affect later
  // tests.
  Log::SetMinimumLevel(LogLevel::Debug);
  LogCapture log;
  Manager m("Android OS 11 / API-30 (RKQ1)");
  m.services.permissions.answers["android.permission.READ_EXTERNAL_STORAGE"] = PermissionStatus::Denied;
  m.services.permissions.answers["android.permission.ACCESS_FINE_LOCATION"] = PermissionStatus::ShouldAsk;
  m.Start();
  Log::SetMinimumLevel(LogLevel::Warning);
  EXPECT_EQ(m.services.permissions.requests, Texts{"android.permission.ACCESS_FINE_LOCATION"});
  EXPECT_TRUE(log.Contains("System API level: 30. Requesting location permission."));
}

// The sender id is the field after the first ":" and must have six characters, counted as
// characters and not bytes. "T12345" makes the text a reply, while "T1234" leaves it an event
// text. The id alone is not enough: with 5 instead of 0 in front of it the text is no reply.
TEST(ConnectionManagerReplies, RoutingBySenderId) {
  // In the accented row the literal is closed and reopened after \xA9, because a hex escape takes
  // in all hex digits that follow and would swallow 3456.
  struct Case {
    const char* text;
    bool reply;  // raised as OnReceivedData and clears the awaited reply
  } cases[] = {
      {"<<0:T12345:9:Ok:Y=+001.234:1234:>>", true},
      {"<<0:T12345", true},
      {"<0", true},                                 // no ":" at all
      {"<<0:T1234:3:Ok:1234:>>", false},             // sender id of 5 characters
      {"<<0:T123456:3:Ok:1234:>>", false},
      {"<<0::3:Ok:1234:>>", false},
      {"<<0:", false},
      {"<<0:T\xC3\xA9""3456:3:Ok:1234:>>", true},    // six characters, seven bytes
      {"<<5:T12345:3:Ok:1234:>>", false},            // not for the app: an event text
      {"", false},
  };
  for (const auto& c : cases) {
    Manager m;
    m.Start();
    // Puts the manager into the waiting state, so a reply can be seen to clear waitingForMessage
    // and an event text to leave it set.
    m.connection->sendCommand("<<T12345:0:6:G(YX):1234:>>", 1, 1.0);
    m.Deliver(c.text);
    EXPECT_EQ(m.received, c.reply ? Texts{c.text} : Texts{}) << c.text;
    EXPECT_EQ(m.connection->waitingForMessage, !c.reply) << c.text;
  }
}

// The second command restarts the wait. It goes out at 0.5 s, so nothing has arrived at 1.48 s,
// although the first command is by then more than a second old; "timeout" arrives by 1.52 s. Three
// more seconds bring no second one.
TEST(ConnectionManagerReplies, LostReplyBecomesTimeoutOnceASecondAfterTheLastCommand) {
  Manager m;
  m.Start();
  m.bridge.Take();
  m.connection->sendCommand("<<T12345:0:6:G(YX):1234:>>", 1, 1.0);
  EXPECT_EQ(m.bridge.Take(), Texts{"A_sendCommand(<<T12345:0:6:G(YX):1234:>>,1)"});
  m.engine.Advance(0.5);
  m.connection->sendCommand("<<T54321:0:6:G(YX):1234:>>", 2, 1.0);
  m.engine.Advance(0.98);
  EXPECT_TRUE(m.received.empty());
  m.engine.Advance(0.04);
  EXPECT_EQ(m.received, Texts{"timeout"});
  m.engine.Advance(3.0);
  EXPECT_EQ(m.received, Texts{"timeout"});
  EXPECT_FALSE(m.connection->waitingForMessage);
}

// The reply comes about half a second into the wait, and the two seconds after it would expose a
// timeout that was still pending.
TEST(ConnectionManagerReplies, AReplyInTimeCancelsTheTimeout) {
  Manager m;
  m.Start();
  m.connection->sendCommand("<<T12345:0:6:G(YX):1234:>>", 1, 1.0);
  m.engine.Advance(0.5);
  m.Deliver("<<0:T12345:3:Ok:1234:>>");
  m.engine.Advance(2.0);
  EXPECT_EQ(m.received, Texts{"<<0:T12345:3:Ok:1234:>>"});
}

// One expected row. Reconciles and foundUnits both end up in the same OnFoundUnit counter and are
// listed apart only to show where each count comes from.
struct EventCase {
  const char* text;
  int reconciles;        // OnFoundUnit raised by the reconcile step for the absent selection
  int foundUnits;        // OnFoundUnit raised by a recorded device
  bool connectionEvent;  // passed on through OnConnectionChanged
  int discoveryChanges;
  bool discoveringAfter;
  int bluetoothErrors;
  bool bridgeAgain;  // createBTInstance ran again
};

// A found pen counts twice: once when it is recorded and once when the reconcile step misses the
// absent selection, so the first row expects 1 + 1 = 2. The VORN-2211 row expects 0, as that
// device is not recorded and causes no reconcile.
TEST(ConnectionManagerEvents, EveryEventTextAndItsReconcile) {
  const EventCase cases[] = {
      // text                                              rec found conn disc  after  err   again
      {"found bt:VORN-2220-12345;00:11:22:33:44:55",         1,  1,   false, 0,  false, 0, false},
      {"found bt:VORN-2211-12345;00:11:22:33:44:55",         0,  0,   false, 0,  false, 0, false},
      {"disconnected bt:VORN-2220-12345 socket 1",           1,  0,   true,  0,  false, 0, false},
      {"connected socket 1 bt:VORN-2220-12345",              1,  0,   true,  0,  false, 0, false},
      {"connect socket failed 1 bt:VORN-2220-12345",         1,  0,   true,  0,  false, 0, false},
      {"discovery started",                                  0,  0,   false, 1,  true,  0, false},
      {"discovery finished",                                 1,  0,   false, 1,  false, 0, false},
      {"Error: Bluetooth adapter not available",             0,  0,   false, 0,  false, 1, false},
      {"Error: Bluetooth not enabled",                       0,  0,   false, 0,  false, 0, false},
      {"Bluetooth enabled",                                  1,  0,   false, 0,  false, 0, false},
      {"BT state: on",                                       0,  0,   false, 0,  false, 0, true},
      {"BT state: off",                                      0,  0,   false, 0,  false, 1, false},
      {"<<5:T12345:4:Nok:1234:>>",                           1,  0,   false, 0,  false, 0, false},
      {"something else",                                     1,  0,   false, 0,  false, 0, false},
      {"",                                                   1,  0,   false, 0,  false, 0, false},
      // The first marker in table order decides.
      {"found bt:VORN-2220-12345;discovery started",         1,  1,   false, 0,  false, 0, false},
      {"discovery started;BT state: off",                    0,  0,   false, 1,  true,  0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Manager m;
    m.services.settings.SetString("SELECTEDSENSORS", kAbsent);
    m.Start();
    // Long enough to pass the search at half a second and short enough to stay clear of the
    // reconcile every two seconds, so neither disturbs the counts.
    m.engine.Advance(0.6);  // the start-up search request
    m.ResetCounts();
    m.Deliver(c.text);
    EXPECT_EQ(m.foundUnits, c.reconciles + c.foundUnits);
    EXPECT_EQ(m.connectionTexts, c.connectionEvent ? Texts{c.text} : Texts{});
    EXPECT_EQ(m.discoveryChanges, c.discoveryChanges);
    EXPECT_EQ(m.connection->discovering, c.discoveringAfter);
    EXPECT_EQ(m.bluetoothErrors, c.bluetoothErrors);
    // Bluetooth coming on sets the bridge up anew with the first two start-up calls, without
    // switching debug output off again.
    const Texts again = {"GetInstance(BluetoothConnection,0)", "A_SetupRxCallback(rxHandler)"};
    EXPECT_EQ(m.bridge.Take(), c.bridgeAgain ? again : Texts{});
    // None of these texts counts as a reply, not even the one that looks like a sensor message.
    EXPECT_TRUE(m.received.empty());
  }
}

// The steps share one manager, so each starts from the state the one before left. The change event
// is raised only when the text differs: reporting the missing adapter twice gives 1 and then 0. An
// empty state means there is no problem to show.
TEST(ConnectionManagerEvents, AdapterEventsSetTheAdapterStateTheDrawerShows) {
  struct Step {
    const char* text;
    const char* stateAfter;
    int changes;
  } steps[] = {
      {"Error: Bluetooth adapter not available", "Bluetooth adapter not available", 1},
      {"Error: Bluetooth adapter not available", "Bluetooth adapter not available", 0},
      {"BT state: on", "", 1},
      {"BT state: off", "Bluetooth not enabled", 1},
      {"Error: Bluetooth not enabled", "Bluetooth not enabled", 0},
      {"discovery finished", "Bluetooth not enabled", 0},
      {"Bluetooth enabled", "", 1},
  };
  Manager m;
  m.Start();
  int changes = 0;
  m.connection->OnAdapterStateChanged.Add([&] { ++changes; });
  for (const Step& s : steps) {
    changes = 0;
    m.Deliver(s.text);
    EXPECT_EQ(m.connection->adapterState, s.stateAfter) << s.text;
    EXPECT_EQ(changes, s.changes) << s.text;
  }
}

// The list builds up from step to step, so a rejected text has to leave the earlier names as they
// were. The text is measured with its prefix: "found bt:" has 9 characters, so "found
// bt:VORN-2220-1" has 20, below the 24 needed, and "found bt:QK-S8" has 14, below 20.
TEST(ConnectionManagerEvents, FoundDeviceRecording) {
  struct Step {
    const char* text;
    const char* availableAfter;
  } steps[] = {
      {"found bt:VORN-2220-12345;00:11:22:33:44:55", "VORN-2220-12345"},
      {"found bt:VORN-2220-12345;00:11:22:33:44:55", "VORN-2220-12345"},  // once only
      {"found bt:VORN-2211-12345;00:11:22:33:44:56", "VORN-2220-12345"},  // not a pen
      {"found bt:QK-S7-12345;00:11:22:33:44:55", "VORN-2220-12345;QK-S7-12345"},
      {"found bt:QK-S7-12345;00:11:22:33:44:55", "VORN-2220-12345;QK-S7-12345"},
      {"found bt:QK-BT-24680;00:11:22:33:44:57", "VORN-2220-12345;QK-S7-12345"},
      {"found bt:VORN-P410-54321;00:11:22:33:44:58", "VORN-2220-12345;QK-S7-12345;VORN-P410-54321"},
      {"found bt:QK-S8-777;00:11:22:33:44:59", "VORN-2220-12345;QK-S7-12345;VORN-P410-54321;QK-S8-777"},
      {"found bt:QK-S8", "VORN-2220-12345;QK-S7-12345;VORN-P410-54321;QK-S8-777"},        // shorter than 20
      {"found bt:VORN-2220-1", "VORN-2220-12345;QK-S7-12345;VORN-P410-54321;QK-S8-777"},  // shorter than 24
      // Read past the end or backwards: ignored.
      {"found bt:QK-S7-99999 00:11:22:33:44:55", "VORN-2220-12345;QK-S7-12345;VORN-P410-54321;QK-S8-777"},
      {"x;found bt:QK-S7-88888;00:11:22:33:44:55", "VORN-2220-12345;QK-S7-12345;VORN-P410-54321;QK-S8-777"},
      {"0123456789012345found bt:QK-S", "VORN-2220-12345;QK-S7-12345;VORN-P410-54321;QK-S8-777"},
      {"0123456789012345found bt:VORN-2220-1", "VORN-2220-12345;QK-S7-12345;VORN-P410-54321;QK-S8-777"},
      {"found bt:;QK-S7-77777;00:11:22:33:44:55", "VORN-2220-12345;QK-S7-12345;VORN-P410-54321;QK-S8-777"},
  };
  Manager m;
  m.Start();
  for (const auto& s : steps) {
    m.Deliver(s.text);
    EXPECT_EQ(m.connection->availableSensors, s.availableAfter) << s.text;
  }
  // The names are kept as one text joined with ";" and split only when asked for.
  EXPECT_EQ(m.connection->getAvailableSensors(),
            (Texts{"VORN-2220-12345", "QK-S7-12345", "VORN-P410-54321", "QK-S8-777"}));
}

TEST(ConnectionManagerSearch, ANewSearchKeepsTheFoundNamesStaleUntilItEndsWithoutThem) {
  Manager m;
  m.services.settings.SetString("SELECTEDSENSORS", "QK-S7-33333");
  m.Start();
  for (const char* found : {"found bt:QK-S7-11111;00:11:22:33:44:01", "found bt:QK-S7-22222;00:11:22:33:44:02",
                            "found bt:QK-S7-33333;00:11:22:33:44:03", "discovery finished"})
    m.Deliver(found);
  EXPECT_TRUE(m.connection->StartDiscovery());
  EXPECT_EQ(m.connection->availableSensors, "QK-S7-11111;QK-S7-22222;QK-S7-33333");
  EXPECT_EQ(m.connection->staleSensors, (Texts{"QK-S7-11111", "QK-S7-22222", "QK-S7-33333"}));
  m.Deliver("discovery started");
  m.Deliver("found bt:QK-S7-22222;00:11:22:33:44:02");
  m.Deliver("found bt:QK-S7-44444;00:11:22:33:44:04");
  EXPECT_FALSE(m.connection->isStale("QK-S7-22222"));
  EXPECT_TRUE(m.connection->isStale("QK-S7-11111"));
  EXPECT_EQ(m.connection->availableSensors, "QK-S7-11111;QK-S7-22222;QK-S7-33333;QK-S7-44444");
  // The end drops what the search did not see again, but not the selected unit.
  m.Deliver("discovery finished");
  EXPECT_EQ(m.connection->availableSensors, "QK-S7-22222;QK-S7-33333;QK-S7-44444");
  EXPECT_TRUE(m.connection->staleSensors.empty());
}

TEST(ConnectionManagerSearch, StartWaitsCancelWaitsLess) {
  Manager m;
  m.Start();
  m.Deliver("found bt:QK-S7-12345;00:11:22:33:44:55");
  m.bridge.Take();
  EXPECT_TRUE(m.connection->StartDiscovery());
  m.engine.Advance(0.45);
  EXPECT_TRUE(m.bridge.Take().empty());
  m.engine.Advance(0.1);
  EXPECT_EQ(m.bridge.Take(), Texts{"A_startBleDiscovery()"});
  m.connection->CancelDiscovery();
  m.engine.Advance(0.15);
  EXPECT_TRUE(m.bridge.Take().empty());
  m.engine.Advance(0.1);
  EXPECT_EQ(m.bridge.Take(), Texts{"A_cancelDiscovery()"});
}

// The absent selection makes each reconcile step visible as one OnFoundUnit. Resetting the counts
// does not restart the timer, so the steps fall just after 1.9 s and again about two seconds
// later.
TEST(ConnectionManagerTick, ReconcilesEveryTwoSeconds) {
  Manager m;
  m.services.settings.SetString("SELECTEDSENSORS", kAbsent);
  m.Start();
  m.ResetCounts();
  m.engine.Advance(1.9);
  EXPECT_EQ(m.foundUnits, 0);
  m.engine.Advance(0.2);
  EXPECT_EQ(m.foundUnits, 1);
  m.engine.Advance(2.0);
  EXPECT_EQ(m.foundUnits, 2);
}

TEST(ConnectionManagerSelection, StoredOnEveryChangeAndSelectingTwiceChangesNothing) {
  Manager m;
  m.Start();
  m.connection->SelectSensor("VORN-2220-12345");
  m.connection->SelectSensor("QK-S7-12345");
  EXPECT_EQ(m.services.settings.GetString("SELECTEDSENSORS"), "VORN-2220-12345;QK-S7-12345");
  m.ResetCounts();
  // Selecting a selected sensor still reports true. That sensor has not been found, so a reconcile
  // step would have raised OnFoundUnit and shown up in the count.
  EXPECT_TRUE(m.connection->SelectSensor("QK-S7-12345"));
  EXPECT_EQ(m.foundUnits, 0);  // no reconcile step
  // Set by hand, to show that unselecting a sensor changes the stored selection but not the found
  // names.
  m.connection->availableSensors = "QK-S7-12345";
  EXPECT_TRUE(m.connection->UnselectSensor("VORN-2220-12345"));
  EXPECT_EQ(m.services.settings.GetString("SELECTEDSENSORS"), "QK-S7-12345");
  EXPECT_EQ(m.connection->availableSensors, "QK-S7-12345");  // what was found stays found
  m.connection->UnselectSensor("QK-S7-12345");
  // Removing the last sensor stores an empty text, so the old selection does not come back at the
  // next start.
  EXPECT_EQ(m.services.settings.GetString("SELECTEDSENSORS"), "");
}

// No time is advanced before the checks, so this cancel goes out directly and not after the delay
// that CancelDiscovery has. No "discovery finished" is delivered in between, so the search still
// counts as running and unselecting cancels it again.
TEST(ConnectionManagerSelection, ARunningSearchIsCancelledAtOnce) {
  Manager m;
  m.Start();
  m.Deliver("discovery started");
  m.bridge.Take();
  m.connection->SelectSensor("VORN-2220-12345");
  EXPECT_EQ(m.bridge.Take(), Texts{"A_cancelDiscovery()"});
  m.connection->UnselectSensor("VORN-2220-12345");
  EXPECT_EQ(m.bridge.Take(), Texts{"A_cancelDiscovery()"});
}

// Calls the handler directly, without Start, since passing the event on needs neither the bridge
// nor a selection.
TEST(ConnectionManagerBattery, ConnectedSensorBatteryIsPassedOn) {
  Manager m;
  int raised = 0;
  m.connection->OnUpdatedConnectedSensorBattery.Add([&] { ++raised; });
  m.connection->OnConnectedSensorBatteryUpdated();
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace tx
