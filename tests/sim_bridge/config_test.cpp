/*
 * Checks how configuration text is turned into simulator settings. The parser writes into a
 * configuration the caller has already filled, so the tests start from the default kit and see
 * what a text replaces and what it leaves alone. It returns false on a mistake and gives the line
 * and the reason in the error string. The last test goes through the file loader, which adds
 * errors of its own for paths it cannot read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/SimulatorConfig.h"

namespace tx {
namespace {

TEST(SimulatorConfig, DefaultKitHasEveryKindTwice) {
  const SimulatorConfig c = SimulatorConfig::Default();
  std::vector<std::string> names;
  for (const auto& d : c.devices) names.push_back(d.settings.name);
  // The whole list is compared, so adding, renaming or reordering a device of the kit fails here.
  EXPECT_EQ(names, (std::vector<std::string>{"VORN-2220-10001", "VORN-2220-10002", "QK-S8-20001", "QK-M8-20002",
                                             "QK-S7-30001", "QK-M7-30002", "QK-L1-40001", "QK-L1-40002",
                                             "VORN-2211-40003", "VORN-2212-40004"}));
  for (const auto& d : c.devices) {
    // Six pairs of hex digits and five colons make 17 characters.
    EXPECT_EQ(d.settings.address.size(), 17u);
    EXPECT_DOUBLE_EQ(d.replyDelayMin, 0.020);
    EXPECT_DOUBLE_EQ(d.replyDelayMax, 0.040);
  }
}

TEST(SimulatorConfig, AFileReplacesTheDevicesAndSetsTheRest) {
  // Settings before the first section apply to the whole simulation, and a reply delay given there
  // is the default for devices without one of their own. A "#" starts a comment at the beginning
  // of a line or after a value. A value line begins with its offset, followed by pairs of a term
  // and its number.
  const char* text = R"(# two pens that misbehave
seed = 42
reply-delay = 0.05 0.08
discovery-time = 2.5
bluetooth = off

[device]
name = VORN-2220-55555
address = 00:1A:7D:DA:79:01
battery = 35
battery-drain = 10
loss = 0.1
garbage = 0.05
late = 0.02
value d = 0.25 amplitude 0.05 period 8 slope 0.001

[device]
name = VORN-2220-55556   # address made up, timing from the top
reply-delay = 0.01
advertising = no
refuse-connection = yes
value d = -1.5

[fault]
at = 12
kind = lose-replies
device = VORN-2220-55555
count = 3

[fault]
at = 20
kind = bluetooth-on
)";
  SimulatorConfig c = SimulatorConfig::Default();
  std::string error;
  ASSERT_TRUE(ParseSimulatorConfig(text, c, error)) << error;
  EXPECT_EQ(c.seed, 42u);
  EXPECT_DOUBLE_EQ(c.discoverySeconds, 2.5);
  EXPECT_FALSE(c.bluetoothOn);
  // Naming devices replaces the ten of the default kit; it does not add to them.
  ASSERT_EQ(c.devices.size(), 2u);
  const auto& a = c.devices[0];
  EXPECT_EQ(a.settings.address, "00:1A:7D:DA:79:01");
  EXPECT_DOUBLE_EQ(a.settings.battery, 35);
  EXPECT_DOUBLE_EQ(a.settings.batteryDrainPerHour, 10);
  // This pen sets no delay, so it takes 0.05 to 0.08 from the top of the text.
  EXPECT_DOUBLE_EQ(a.replyDelayMin, 0.05);
  EXPECT_DOUBLE_EQ(a.replyDelayMax, 0.08);
  EXPECT_DOUBLE_EQ(a.lossRate, 0.1);
  EXPECT_DOUBLE_EQ(a.garbageRate, 0.05);
  EXPECT_DOUBLE_EQ(a.lateRate, 0.02);
  const Signal d = a.settings.values.at("d");
  EXPECT_DOUBLE_EQ(d.offset, 0.25);
  EXPECT_DOUBLE_EQ(d.amplitude, 0.05);
  EXPECT_DOUBLE_EQ(d.period, 8);
  EXPECT_DOUBLE_EQ(d.slope, 0.001);
  const auto& b = c.devices[1];
  // The second pen gives no address and gets a made-up one, which must have the usual form and
  // differ from its neighbour's.
  EXPECT_EQ(b.settings.address.size(), 17u);
  EXPECT_NE(b.settings.address, a.settings.address);
  // A single number sets both ends of the range, giving a fixed delay, and takes precedence over
  // the range at the top.
  EXPECT_DOUBLE_EQ(b.replyDelayMin, 0.01);
  EXPECT_DOUBLE_EQ(b.replyDelayMax, 0.01);
  EXPECT_FALSE(b.advertising);
  EXPECT_TRUE(b.refusesConnection);
  // A lone number is a complete value; the terms after it are optional.
  EXPECT_DOUBLE_EQ(b.settings.values.at("d").offset, -1.5);
  ASSERT_EQ(c.faults.size(), 2u);
  EXPECT_EQ(c.faults[0].kind, SimulatedFault::Kind::LoseReplies);
  EXPECT_EQ(c.faults[0].count, 3);
  EXPECT_DOUBLE_EQ(c.faults[0].at, 12);
  EXPECT_EQ(c.faults[1].kind, SimulatedFault::Kind::BluetoothOn);
}

// The devices of the default kit already have delays of 20 to 40 ms, and the setting at the top
// must overwrite those in all ten. The text also gives the fault's kind before its time, as the
// order within a section is free.
TEST(SimulatorConfig, WithoutDevicesTheDefaultKitStaysAndTakesTheTiming) {
  SimulatorConfig c = SimulatorConfig::Default();
  std::string error;
  ASSERT_TRUE(ParseSimulatorConfig("reply-delay = 0.1 0.2\n[fault]\nkind = bluetooth-off\nat = 5\n", c, error)) << error;
  EXPECT_EQ(c.devices.size(), 10u);
  for (const auto& d : c.devices) EXPECT_DOUBLE_EQ(d.replyDelayMax, 0.2);
  EXPECT_EQ(c.faults.size(), 1u);
}

TEST(SimulatorConfig, MistakesAreReportedWithTheirLine) {
  // Device names in faults are checked against the finished list: one case names A-2 before its
  // section appears, and only the later fault on a default device that the text has replaced
  // fails. Made-up addresses count the devices from 0, so the first gets 02:5A:00:00:00:00 and the
  // second 02:5A:00:00:00:01. A clash is reported at the address line, or at the section header if
  // the address was made up.
  const std::pair<const char*, const char*> cases[] = {
      {"speed = 3", "line 1: unknown setting speed"},
      {"seed = -1", "line 1: seed must be a whole number"},
      {"seed = 1.5", "line 1: seed must be a whole number"},
      {"\n\nreply-delay = 0.04 0.02", "line 3: a reply delay runs from 0 to 60 s"},
      {"reply-delay = fast", "line 1: a reply delay is one or two numbers"},
      {"bluetooth = maybe", "line 1: expected on or off"},
      {"[devices]", "line 1: unknown section"},
      {"[device]\naddress = 00:11:22:33:44:55\n[device]\nname = A-1", "line 3: the device before this line has no name"},
      {"[device]\nname = A;B", "line 2: a device name must not be empty"},
      {"[device]\nname = A-1\naddress = 00-11-22-33-44-55", "line 3: an address reads like"},
      {"[device]\nname = A-1\nbattery = 120", "line 3: expected a number from 0 to 100"},
      {"[device]\nname = A-1\nloss = 2", "line 3: expected a number from 0 to 1"},
      {"[device]\nname = A-1\nvalue d = 1 amplitude", "line 3: a term needs a number"},
      {"[device]\nname = A-1\nvalue d = 1 wobble 2", "line 3: unknown term wobble"},
      {"[device]\nname = A-1\nvalue d = nan", "line 3: a value reads"},
      {"[device]\nname = A-1\ncolour = red", "line 3: unknown device setting colour"},
      {"[device]", "line 1: the device before this line has no name"},
      {"[fault]\nat = 3", "line 2: the fault before this line has no kind"},
      {"[fault]\nkind = disconnect", "line 2: the fault before this line names no device"},
      {"[fault]\nkind = explode", "line 2: unknown fault kind explode"},
      {"[fault]\nkind = lose-replies\ndevice = A-1\ncount = 0", "line 4: count must be a whole number"},
      {"just words", "line 1: expected \"key = value\""},
      {"soft-foot = 0.08 0.01 0.01", "line 1: soft-foot is four lifts"},
      {"soft-foot = 0.08 0.01 0.01 -1", "line 1: soft-foot is four lifts"},
      {"shaft-speed = fast", "line 1: expected degrees per second"},
      {"s2m = 0", "line 1: expected a number from 1"},
      {"[device]\nname = A-1\nmount = foot 5", "line 3: mount is shaft, bed, foot 1 to 4"},
      {"[device]\nname = A-1\nmount = coupling X", "line 3: mount is shaft, bed, foot 1 to 4"},
      {"[fault]\nkind = disconnect\nat = 2\ndevice = VORN-2220-99999",
       "line 4: the fault names the device VORN-2220-99999, which is not simulated"},
      {"[device]\nname = A-1\n[fault]\ndevice = A-2\nkind = lose-replies\n[device]\nname = A-2\n[fault]\nkind = garbage-replies\n"
       "device = VORN-2220-10001",
       "line 10: the fault names the device VORN-2220-10001, which is not simulated"},
      {"[device]\nname = A-1\naddress = 00:1A:7D:DA:79:01\n[device]\nname = A-2\naddress = 00:1A:7D:DA:79:01",
       "line 6: the device A-2 has the address 00:1A:7D:DA:79:01 of the device A-1"},
      {"[device]\nname = A-1\n[device]\nname = A-2\naddress = 02:5A:00:00:00:00",
       "line 5: the device A-2 has the address 02:5A:00:00:00:00 of the device A-1"},
      {"[device]\nname = A-1\naddress = 02:5A:00:00:00:01\n[device]\nname = A-2",
       "line 4: the device A-2 has the address 02:5A:00:00:00:01 of the device A-1"},
      {"[device]\nname = A-1\nmount = BEARING_X", "line 3: mount is shaft, bed, foot 1 to 4"},
      {"runout = 0.04 0.03 0.05 0.02 0.02", "line 1: runout is six values"},
      {"runout = 0.04 0.03 0.05 0.02 0.02 11", "line 1: runout is six values"},
      {"bearing-play = 0.1", "line 1: bearing-play is two values"},
      {"lift-cycle = -2", "line 1: expected a number from 0"},
  };
  for (const auto& [text, why] : cases) {
    // A new configuration for each case keeps one text from building on what a failed one has
    // already changed.
    SimulatorConfig c = SimulatorConfig::Default();
    std::string error;
    EXPECT_FALSE(ParseSimulatorConfig(text, c, error)) << text;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // table may therefore leave out the end of a long message, but never the line number.
    EXPECT_EQ(error.rfind(why, 0), 0u) << text << " gave: " << error;
  }
}

TEST(SimulatorConfig, TheMachineTakesFeetShaftDistancesAndMountedDevices) {
  SimulatorConfig c = SimulatorConfig::Default();
  std::string error;
  ASSERT_TRUE(ParseSimulatorConfig("soft-foot = 0.08 0.01 0 0.15\nshaft-speed = 0\ns2m = 300\nf2f = 500\n"
                                   "[device]\nname = VORN-2220-1\nmount = foot 3\n"
                                   "[device]\nname = QK-M8-2\nmount = coupling M\n"
                                   "[device]\nname = QK-L1-3\n",
                                   c, error))
      << error;
  // The machine is held by a pointer that the checks below follow, so the test must stop if there
  // is none.
  ASSERT_TRUE(c.machine);
  const double lifts[] = {0.08, 0.01, 0, 0.15};
  for (int foot = 0; foot < 4; ++foot) EXPECT_EQ(c.machine->SoftFoot(foot), lifts[foot]);
  // With a shaft speed of 0 the angle must not depend on the time.
  EXPECT_EQ(c.machine->ShaftAngle(100), c.machine->ShaftAngle(0));
  EXPECT_EQ(c.machine->unitDistance, 300);
  EXPECT_EQ(c.machine->footDistance, 500);
  ASSERT_EQ(c.devices.size(), 3u);
  using Place = sim::MachineMount::Place;
  // Mounted devices refer to the machine of the configuration itself, so what they measure can
  // come from one common state.
  EXPECT_EQ(c.devices[0].settings.machine, c.machine);
  EXPECT_EQ(c.devices[0].settings.mount.place, Place::Foot);
  // Feet are numbered from 1 in the text and from 0 in the code, so "foot 3" is index 2.
  EXPECT_EQ(c.devices[0].settings.mount.foot, 2);
  EXPECT_EQ(c.devices[1].settings.mount.place, Place::Coupling);
  // Side 1 is M, side 0 is S.
  EXPECT_EQ(c.devices[1].settings.mount.side, 1);
  EXPECT_EQ(c.devices[2].settings.machine, nullptr);  // without a mount a device stands alone
}

TEST(SimulatorConfig, TheMachineTakesRunoutPerPointBearingPlayAndPensAtPoints) {
  SimulatorConfig c = SimulatorConfig::Default();
  std::string error;
  ASSERT_TRUE(ParseSimulatorConfig("runout = 0.01 0.02 0.03 0.04 0.05 0.06\nbearing-play = 0.2 0.15\nlift-cycle = 3\n"
                                   "[device]\nname = VORN-2220-1\nmount = BEARING_S\n",
                                   c, error))
      << error;
  ASSERT_TRUE(c.machine);
  // The values follow the order of the points: point 0 gets 0.01 and point 5 gets 0.06. The
  // product need not equal the parsed decimal to the last bit, hence the comparison with a
  // tolerance.
  for (int p = 0; p < sim::kRunoutPoints; ++p)
    EXPECT_DOUBLE_EQ(c.machine->Runout(static_cast<sim::MeasurePoint>(p)), 0.01 * (p + 1)) << p;
  // The text gives the play of M first although M has index 1, so the first number, 0.2, belongs
  // to index 1 and the second to index 0.
  EXPECT_DOUBLE_EQ(c.machine->BearingPlay(1), 0.2);  // M
  EXPECT_DOUBLE_EQ(c.machine->BearingPlay(0), 0.15);
  EXPECT_DOUBLE_EQ(c.machine->liftCycle, 3);
  // The helper's cycle: down for its first half, up to the play for the second.
  EXPECT_DOUBLE_EQ(c.machine->ShaftLift(0, 1.0), 0);
  // A cycle of 3 s changes over at 1.5 s: 1.0 s is in the lower half, and 2.5 s is in the upper
  // one, where side 0 rises by its play of 0.15.
  EXPECT_DOUBLE_EQ(c.machine->ShaftLift(0, 2.5), 0.15);
  EXPECT_EQ(c.devices[0].settings.machine, c.machine);
  EXPECT_EQ(c.devices[0].settings.mount.place, sim::MachineMount::Place::Point);
  EXPECT_EQ(c.devices[0].settings.mount.point, sim::MeasurePoint::BEARING_S);
}

TEST(SimulatorConfig, LoadsAFileAndReportsOneThatIsMissing) {
  // The process id keeps test runs that share the temporary folder from using each other's file.
  const auto path = std::filesystem::temp_directory_path() / ("tx-sim-" + std::to_string(::getpid()) + ".conf");
  // The unnamed stream is destroyed at the end of this statement, which writes and closes the file
  // before it is loaded.
  std::ofstream(path) << "seed = 9\n";
  SimulatorConfig c = SimulatorConfig::Default();
  std::string error;
  EXPECT_TRUE(LoadSimulatorConfig(path.string(), c, error)) << error;
  EXPECT_EQ(c.seed, 9u);
  // The removed file serves again below as the path that does not exist.
  std::filesystem::remove(path);
  // A folder given for the file is no empty configuration.
  const auto folder = std::filesystem::temp_directory_path() / ("tx-sim-dir-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::pair<std::string, std::string> unreadable[] = {
      {path.string(), "No such file or directory"},
      {folder.string(), "Is a directory"},
  };
  for (const auto& [file, reason] : unreadable) {
    EXPECT_FALSE(LoadSimulatorConfig(file, c, error)) << file;
    // The whole message is compared, with the reason in the system's own words, so a folder and a
    // missing file can be told apart.
    EXPECT_EQ(error, "cannot read " + file + " (" + reason + ")");
  }
  std::filesystem::remove(folder);
}

}  // namespace
}  // namespace tx
