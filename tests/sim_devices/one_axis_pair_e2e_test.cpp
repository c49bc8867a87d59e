// A one-axis TD pair on a turning machine, connected through the simulated plugin as a
// user would: select both units, search, measure. The cycle runs row after row, the
// readings follow the machine, and a lost reply restarts the cycle.
#include <gtest/gtest.h>

#include <cmath>

#include "sensors/sensor_fixture.h"
#include "platform/Log.h"
#include "sim/SimulatedPlugin.h"

namespace tx::testing {
namespace {

constexpr const char* kFirst = "QK-S8-20001";
constexpr const char* kSecond = "QK-M8-20002";  // the movable unit, for the "M" slot

const std::string kRow[] = {
    "S(Laser.Off)",
    "S(Laser.On)",
    "G(R);S(Shutter);S(Laser.On)",
    "G(R);S(Laser.Off);S(Shutter)",
    "S(Laser.Off);G(R);S(Y.Bg);G(Y)",
    "G(R);S(Y.Bg);G(Y);S(Laser.On)",
};

class OneAxisPairTest : public ::testing::Test {
 protected:
  OneAxisPairTest() {
    machine->verticalOffset = 0.2;
    machine->horizontalOffset = 0;
    machine->verticalAngle = -0.4;  // mm/m: ∓0.05 mm at the units 125 mm either side
    machine->horizontalAngle = 0;
    std::vector<std::unique_ptr<VirtualDevice>> devices;
    devices.push_back(Unit(kFirst, "00:1A:7D:DA:72:01", 0));
    devices.push_back(Unit(kSecond, "00:1A:7D:DA:72:02", 1));
    sim = &InstallSimulatedPlugin(engine, std::make_unique<SimulatedBluetooth>(engine, SimulatorConfig{},
                                                                              std::move(devices)))
               .bluetooth();
    sim->RecordTraffic(true);
    engine.Tick(0.01);
  }

  std::unique_ptr<VirtualDevice> Unit(const char* name, const char* address, int side) {
    VirtualDeviceSettings settings;
    settings.name = name;
    settings.address = address;
    settings.machine = machine;
    settings.mount = {sim::MachineMount::Place::Coupling, 0, side, 0};
    return VirtualDevice::Create(std::move(settings));
  }

  void ConnectBoth() {
    rig.link->SelectSensor(kFirst);
    rig.link->SelectSensor(kSecond);
    rig.link->StartDiscovery();
    engine.Advance(12, 0.02);
    ASSERT_TRUE(rig.oneS->isConnected() && rig.oneM->isConnected()) << rig.link->LogAll() << "\n" << Posted();
    ASSERT_EQ(rig.link->SensorDataSampler(), rig.oneAxis);
  }

  // The payloads written since `from`, as "unit payload", unit 1 or 2.
  std::vector<std::string> WrittenSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto& writes = sim->writes();
    for (std::size_t i = from; i < writes.size(); ++i) {
      const std::string command = Command(writes[i].frame);
      const std::string receiver = command.substr(0, command.find(' '));
      out.push_back((receiver == ReceiverId(rig.oneS) ? "1 " : "2 ") + command.substr(command.find(' ') + 1));
    }
    return out;
  }

  // What the plugin reported, one text a line with its time.
  std::string Posted() const {
    std::string lines;
    for (const auto& p : sim->posted()) lines += std::to_string(p.time) + " " + p.text + "\n";
    return lines;
  }

  static std::string ReceiverId(const Sensor* slot) { return "T" + slot->getSerialFromName(); }

  LogCapture log;  // the manager warns of the missing toast utility
  Engine engine;
  std::shared_ptr<sim::MachineModel> machine = std::make_shared<sim::MachineModel>();
  SensorRig rig{engine};
  SimulatedBluetooth* sim = nullptr;
};

TEST_F(OneAxisPairTest, CycleRunsRowAfterRowAndReadsTheMachine) {
  ConnectBoth();
  const std::size_t start = sim->writes().size();
  ASSERT_TRUE(rig.oneAxis->StartMeasureLoop());
  engine.Advance(1.0, 0.01);
  const std::vector<std::string> written = WrittenSince(start);
  ASSERT_GE(written.size(), 12u);
  const std::string battery = ";G(Battery.Percent)";
  const std::vector<std::string> expected = {"1 " + kRow[0] + battery, "2 " + kRow[1] + battery, "1 " + kRow[2],
                                             "2 " + kRow[3], "1 " + kRow[4], "2 " + kRow[5], "1 " + kRow[2],
                                             "2 " + kRow[3], "1 " + kRow[4], "2 " + kRow[5]};
  EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + expected.size()), expected);

  // At rest at 0°: S reads the axis at its place, M the axis at its place turned about
  // (its detector faces the other way).
  const auto values = rig.oneAxis->GetSensorValues(1);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NEAR(values[0].Values[0].Value, 0.25f, 0.0011f);
  EXPECT_NEAR(values[1].Values[0].Value, -0.15f, 0.0011f);
  EXPECT_NEAR(values[0].Values[1].Value, 0.0f, 0.0011f);

  // A quarter turn: the units turn with the shaft and the vertical part leaves Y.
  machine->SetShaftAngle(90, engine.time().unscaledTime());
  engine.Advance(1.0, 0.01);
  const auto turned = rig.oneAxis->GetSensorValues(1);
  EXPECT_NEAR(turned[0].Values[1].Value, 90.0f, 0.0011f);
  EXPECT_NEAR(turned[0].Values[0].Value, 0.0f, 0.0011f);
  EXPECT_NEAR(turned[1].Values[0].Value, 0.0f, 0.0011f);
}

TEST_F(OneAxisPairTest, LostReplyRestartsTheCycleAtRowZero) {
  ConnectBoth();
  ASSERT_TRUE(rig.oneAxis->StartMeasureLoop());
  engine.Advance(0.5, 0.01);
  sim->LoseNextReplies(kFirst, 1);
  engine.Advance(0.2, 0.01);
  const std::size_t lost = sim->writes().size();  // nothing more goes out until the time-out
  engine.Advance(0.7, 0.01);
  EXPECT_EQ(sim->writes().size(), lost);
  engine.Advance(1.0, 0.01);
  const std::vector<std::string> after = WrittenSince(lost);
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[0], "1 " + kRow[0]);
  EXPECT_EQ(after[1], "2 " + kRow[1]);
  EXPECT_EQ(after[2], "1 " + kRow[2]);
  // One cycle only: every later write follows the one before it in the table.
  for (std::size_t i = 1; i < after.size(); ++i) EXPECT_NE(after[i].substr(0, 1), after[i - 1].substr(0, 1)) << i;
}

}  // namespace
}  // namespace tx::testing
