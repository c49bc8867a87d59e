/*
 * Checks that the static functions of TrammeluxBluetooth become the right calls on the attached
 * bridge and hand its answers back. A RecordingBridge notes the calls as text, while its found,
 * bonded and answer members decide what the callers get. Take returns the calls noted so far and
 * empties the record, so each step is compared on its own. An instance has to be created before
 * other calls reach the bridge, which the fixture does for the tests that use it.
 */
#include <gtest/gtest.h>

#include "link/TrammeluxBluetooth.h"
#include "link_fixture.h"
#include "platform/plugin/PluginUtilities.h"

namespace tx {
namespace {

using testing::RecordingBridge;
using Calls = std::vector<std::string>;

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without an
    // instance.
    ASSERT_TRUE(TrammeluxBluetooth::createBTInstance("BluetoothConnection", "rxHandler"));
    // Drops the two set-up calls, so that tests compare only what they cause themselves.
    bridge.Take();
  }
  RecordingBridge bridge;
};

// Works without the fixture because it needs the state before createBTInstance. Until then a
// search reports false, a command returns an empty text and the bridge hears nothing.
TEST(BridgeSetup, InstanceThenCallbackAndNothingWorksBefore) {
  RecordingBridge bridge;
  EXPECT_FALSE(TrammeluxBluetooth::startDiscovery(false, true));
  EXPECT_EQ(TrammeluxBluetooth::sendCommand("<<T1:0:1::1234:>>", 1), "");
  EXPECT_TRUE(bridge.calls.empty());

  EXPECT_TRUE(TrammeluxBluetooth::createBTInstance("BluetoothConnection", "rxHandler"));
  // The instance has to come first, as the callback is set up on it.
  EXPECT_EQ(bridge.Take(), (Calls{"GetInstance(BluetoothConnection,0)", "A_SetupRxCallback(rxHandler)"}));
}

TEST(BridgeSetup, NoCallbackWhenTheInstanceFails) {
  RecordingBridge bridge;
  bridge.instanceAvailable = false;
  EXPECT_FALSE(TrammeluxBluetooth::createBTInstance("BluetoothConnection", "rxHandler"));
  EXPECT_EQ(bridge.Take(), (Calls{"GetInstance(BluetoothConnection,0)"}));
  EXPECT_EQ(TrammeluxBluetooth::ajo(), nullptr);
}

// The inner scope ends the bridge's life while an instance exists. The static state outlives it,
// so ajo must be null afterwards, or later calls would go to a destroyed object.
TEST(BridgeSetup, ADetachedBridgeIsNoLongerCalled) {
  {
    RecordingBridge gone;
    ASSERT_TRUE(TrammeluxBluetooth::createBTInstance("X", "rxHandler"));
  }
  EXPECT_EQ(TrammeluxBluetooth::ajo(), nullptr);
  EXPECT_FALSE(TrammeluxBluetooth::cancelDiscovery());
}

// The classic search wins when both kinds are asked for, and asking for neither counts as success
// without a call.
TEST_F(BridgeTest, DiscoveryKinds) {
  struct Case {
    bool classic, ble;
    Calls calls;
  } cases[] = {
      {false, false, {}},
      {false, true, {"A_startBleDiscovery()"}},
      {true, false, {"A_startDiscovery()"}},
      {true, true, {"A_startDiscovery()"}},
  };
  // With false as the bridge's answer, a result of true can only come from the path that makes no
  // call.
  bridge.answer = false;
  for (const auto& c : cases) {
    const bool result = TrammeluxBluetooth::startDiscovery(c.classic, c.ble);
    EXPECT_EQ(result, c.calls.empty()) << c.classic << c.ble;  // the bridge's answer, or true without a call
    EXPECT_EQ(bridge.Take(), c.calls);
  }
  TrammeluxBluetooth::cancelDiscovery();
  EXPECT_EQ(bridge.Take(), Calls{"A_cancelDiscovery()"});
}

// The list holds name;address pairs joined by ";", in the form getFoundDevices returns.
struct AddressCase {
  const char* list;
  const char* name;
  const char* address;  // empty: no address
};

// LookUpAddress works on the list it is given, so no bridge is needed. "VORN-2220-12345" has 15
// characters, so its address is the 17 characters from offset 16 after the start of the name;
// "QK-S7-12345" has 11, so its address starts at offset 12.
TEST(AddressLookup, FoundDeviceTextTable) {
  const AddressCase cases[] = {
      {"VORN-2220-12345;00:11:22:33:44:55", "VORN-2220-12345", "00:11:22:33:44:55"},
      {"QK-S7-12345;00:11:22:33:44:66", "QK-S7-12345", "00:11:22:33:44:66"},
      {"VORN-2220-11111;00:11:22:33:44:01;QK-S8-22222;00:11:22:33:44:02;VORN-2220-33333;00:11:22:33:44:03",
       "VORN-2220-33333", "00:11:22:33:44:03"},
      {"VORN-2220-11111;00:11:22:33:44:01;QK-S8-22222;00:11:22:33:44:02", "QK-S8-22222", "00:11:22:33:44:02"},
      // The same name twice: the address after its first occurrence.
      {"VORN-2220-12345;00:11:22:33:44:01;VORN-2220-12345;00:11:22:33:44:02", "VORN-2220-12345",
       "00:11:22:33:44:01"},
      // "QK-BT-" names are never connected; unknown names have no address.
      {"QK-BT-12345;00:11:22:33:44:55", "QK-BT-12345", ""},
      {"VORN-2220-12345;00:11:22:33:44:55", "VORN-2220-54321", ""},
      {"MyPhone;00:11:22:33:44:55", "MyPhone", ""},
      {"VORN-2220-12345;00:11:22:33:44:55", "", ""},
      // Too short to hold an address after the name, or a "QK-" name never followed by ";".
      {"VORN-2220-12345;00:11:22:33", "VORN-2220-12345", ""},
      {"VORN-2220-12345", "VORN-2220-12345", ""},
      {"QK-S7-12345,00:11:22:33:44:55", "QK-S7-12345", ""},
      {"QK-S7-12345;00:11", "QK-S7-12345", ""},
      {"", "QK-S7-12345", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TrammeluxBluetooth::LookUpAddress(c.list, c.name), c.address) << c.list;
}

// Both directions look the name up among the found devices and pass the number on unchanged.
TEST_F(BridgeTest, ConnectAndDisconnectUseTheLookedUpAddress) {
  bridge.found = {"VORN-2220-12345;00:11:22:33:44:55", "QK-S7-12345;00:11:22:33:44:66", "QK-BT-12345;00:11:22:33:44:77"};
  EXPECT_TRUE(TrammeluxBluetooth::connectDevice("VORN-2220-12345", 1));
  EXPECT_TRUE(TrammeluxBluetooth::disconnectDevice("QK-S7-12345", 3));
  EXPECT_EQ(bridge.Take(), (Calls{"A_connectDevice(00:11:22:33:44:55,1)", "A_disconnectDevice(00:11:22:33:44:66,3)"}));

  // A name without an address is refused before the bridge is called, which the empty record below
  // confirms.
  EXPECT_FALSE(TrammeluxBluetooth::connectDevice("QK-BT-12345", 1));
  EXPECT_FALSE(TrammeluxBluetooth::connectDevice("", 1));
  EXPECT_FALSE(TrammeluxBluetooth::disconnectDevice("VORN-2220-99999", 1));
  EXPECT_TRUE(bridge.Take().empty());

  // Once an address is found, the result is the bridge's own answer.
  bridge.answer = false;
  EXPECT_FALSE(TrammeluxBluetooth::connectDevice("VORN-2220-12345", 2));
}

TEST_F(BridgeTest, BondingReadsTheAddressAfterAnyName) {
  bridge.found = {"QK-BT-12345;00:11:22:33:44:77", "MyPhone;00:11:22:33:44:88"};
  // None of these names is in the found list, so unbonding can only succeed by reading this one.
  bridge.bonded = {"VORN-2220-12345;00:11:22:33:44:99", "QK-S8-12345;00:11:22:33:44:98"};
  // An 11-character name: the 17 characters 16 after its start, whatever they hold.
  EXPECT_TRUE(TrammeluxBluetooth::bondDevice("QK-BT-12345"));
  EXPECT_TRUE(TrammeluxBluetooth::checkIfConnected("QK-BT-12345"));
  // This name has 15 characters, so with the ";" the address starts exactly 16 after the start of
  // the name.
  EXPECT_TRUE(TrammeluxBluetooth::unbondDevice("VORN-2220-12345"));  // looked up among the bonded devices
  EXPECT_FALSE(TrammeluxBluetooth::bondDevice(""));
  // In the joined text of 55 characters this name starts at 30, so 17 characters from 46 would
  // have to run to 63.
  EXPECT_FALSE(TrammeluxBluetooth::bondDevice("MyPhone"));            // too close to the end
  EXPECT_EQ(bridge.Take(), (Calls{"A_bondDevice(1:22:33:44:77;MyP)", "A_checkIfConnected(1:22:33:44:77;MyP)",
                                  "A_unbondDevice(00:11:22:33:44:99)"}));
}

// Reading the found devices leaves no entry in the record, so the expected calls start with the
// command.
TEST_F(BridgeTest, ListsAreJoinedAndOtherCallsPassThrough) {
  bridge.found = {"VORN-2220-12345;00:11:22:33:44:55", "QK-S7-12345;00:11:22:33:44:66"};
  EXPECT_EQ(TrammeluxBluetooth::getFoundDevices(), "VORN-2220-12345;00:11:22:33:44:55;QK-S7-12345;00:11:22:33:44:66");
  EXPECT_EQ(TrammeluxBluetooth::sendCommand("<<T12345:0:6:G(YX):1234:>>", 2), "sent");
  TrammeluxBluetooth::comDebugOn(false);
  // The filter crosses the bridge as one text joined with ";" and is read back as a list of two.
  TrammeluxBluetooth::setBtUnitFilter({"VORN", "QK"});
  EXPECT_EQ(bridge.Take(), (Calls{"A_sendCommand(<<T12345:0:6:G(YX):1234:>>,2)", "A_ComDebugOn(false)",
                                  "A_SetUnitFilter(VORN;QK)"}));
  EXPECT_EQ(TrammeluxBluetooth::getBtUnitFilter(), (Calls{"VORN", "QK"}));
  EXPECT_EQ(TrammeluxBluetooth::getInternalName(), "tablet");
  EXPECT_TRUE(TrammeluxBluetooth::openSerialPorts());
}

// A name that matches no type gives an empty text rather than an error.
TEST(BridgeNames, TypeFromNameIsCaseSensitive) {
  EXPECT_EQ(TrammeluxBluetooth::GetTypeFromName("VORN-P410-12345"), "PEN");
  EXPECT_EQ(TrammeluxBluetooth::GetTypeFromName("vorn-p410-12345"), "");
  EXPECT_EQ(TrammeluxBluetooth::GetTypeFromName("VORN-2220-12345"), "");
}

TEST(BridgeUtilities, UiActionsReachTheUtilities) {
  RecordedToastMessage toast;
  RecordedShareContent share;
  // The static side only borrows these two local objects, so they are detached again before the
  // test ends and destroys them.
  TrammeluxBluetooth::SetUtilities(&toast, &share);
  TrammeluxBluetooth::MakeToast("Saved");
  TrammeluxBluetooth::requestBluetooth();
  TrammeluxBluetooth::SharePic("/data/shot.png");
  TrammeluxBluetooth::MakeShare("hello");
  TrammeluxBluetooth::DetachUtilities(&toast, &share);
  TrammeluxBluetooth::MakeToast("after");  // no utility: logged, not called

  EXPECT_EQ(toast.messages, Calls{"Saved"});
  EXPECT_EQ(toast.bluetoothRequests, 1);
  EXPECT_EQ(share.pictures, Calls{"/data/shot.png"});
  EXPECT_EQ(share.texts, Calls{"hello"});
}

}  // namespace
}  // namespace tx
