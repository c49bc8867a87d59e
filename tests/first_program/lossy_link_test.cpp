// The sensor display on links that lose, damage or delay replies at 1 %, 10 % and 30 %, for
// every sensor kind: the values keep coming, and every measurement completes or ends with a
// message, well within its time; nothing waits for ever.
#include <gtest/gtest.h>

#include <tuple>

#include "support/app_fixture.h"
#include "programs/sensor_display/SensorDisplayBase.h"

namespace tx::testing {
namespace {

// The order matters: Name() casts these values to int and uses them as an index into its own list
// of fault names, so a new or moved fault has to be matched there.
enum class Fault { Lost, Damaged, Late };

struct LinkKit {
  const char* kind;
  SimulatedDeviceConfig first, second;
};

// Each entry pairs two devices of one kind with fixed values and batteries. The position in this
// list is the test's first parameter, so it must agree with the kit names in Name() and with the
// Range at the end of the file.
std::vector<LinkKit> Kits() {
  return {
      {"pens", SteadyDevice("VORN-2220-10001", "00:1A:7D:DA:71:01", {{"d", 0.250}}, 95),
       SteadyDevice("VORN-2220-10002", "00:1A:7D:DA:71:02", {{"d", 1.125}}, 90)},
      {"level", SteadyDevice("QK-L1-40001", "00:1A:7D:DA:74:01", {{"A", 0.25}, {"B", 0.5}}, 95),
       SteadyDevice("QK-L1-40002", "00:1A:7D:DA:74:02", {{"A", -0.5}, {"B", 0.75}}, 90)},
      {"one-axis TD", SteadyDevice("QK-S8-20001", "00:1A:7D:DA:72:01", {{"Y", 0.35}, {"R", 10}}, 95),
       SteadyDevice("QK-M8-20002", "00:1A:7D:DA:72:02", {{"Y", -0.21}, {"R", 20}}, 90)},
      {"two-axis TD", SteadyDevice("QK-S7-30001", "00:1A:7D:DA:73:01", {{"Y", 0.5}, {"X", -0.25}, {"R", 12.5}}, 95),
       SteadyDevice("QK-M7-30002", "00:1A:7D:DA:73:02", {{"Y", -0.75}, {"X", 0.125}, {"R", -3.5}}, 90)},
  };
}

class LossyLinkTest : public FirstProgramTest,
                      public ::testing::WithParamInterface<std::tuple<std::size_t, Fault, double>> {
 protected:
  // The nested conditional picks one of the three rate fields as an assignable target, so a run
  // changes a single kind of fault and leaves the other two rates as SteadyDevice set them.
  static void Apply(Fault fault, double rate, SimulatedDeviceConfig& device) {
    (fault == Fault::Lost ? device.lossRate : fault == Fault::Damaged ? device.garbageRate : device.lateRate) = rate;
  }
  // The spinner stands in for "a measurement is pending", so the wait loop needs no access to the
  // display's inner state.
  bool Measuring() const { return Visible(std::string(kLive) + "/Footer/WaitSpinner"); }
  std::string Number(int box, int row) const {
    const SceneObject* b = engine.Find(std::string(kLive) + "/Values/Sensor" + std::to_string(box));
    const SceneObject* r = b ? b->child(static_cast<std::size_t>(row)) : nullptr;
    return r ? TextOf(*r->Find("Number")) : "<none>";
  }
};

// Both devices get the same fault at the same rate. The test measures three times in a row, then
// checks that live readings come back.
TEST_P(LossyLinkTest, ValuesKeepComingAndEveryMeasurementEnds) {
  const auto [kit, fault, rate] = GetParam();
  LinkKit k = Kits().at(kit);
  Apply(fault, rate, k.first);
  Apply(fault, rate, k.second);
  SimulatorConfig config;
  // A fixed seed keeps the simulated faults the same from run to run, so a failing combination can
  // be repeated.
  config.seed = 7;
  config.devices = {k.first, k.second};
  store.SetString(BluetoothConnection::kSelectedSensorsKey, k.first.settings.name + ";" + k.second.settings.name);
  Start(config);
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  OpenSensorDisplay();
  ui.Wait(2);

  int stored = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t before = List().measurementsList.size();
    Press(std::string(kLive) + "/Footer/MeasureButton");
    double waited = 0;
    // Waits in steps of 0.1 s and stops as soon as the spinner goes. The two seconds beyond
    // kMeasureSeconds let the display's own time limit strike first.
    for (; Measuring() && waited < SensorDisplayBase::kMeasureSeconds + 2; waited += 0.1) ui.Wait(0.1);
    ASSERT_FALSE(Measuring()) << "measurement " << i << " still waits";
    // A grown list means the measurement was stored. If it did not grow, the footer must carry a
    // message, so a silent end fails the test.
    const bool done = List().measurementsList.size() > before;
    stored += done;
    EXPECT_TRUE(done || !TextAt(std::string(kLive) + "/Footer/Message").empty()) << "measurement " << i;
    ui.Wait(1);  // the sensors may be connecting anew
    ASSERT_TRUE(WaitForConnected(2));
  }
  // Low rates cost time, not measurements.
  if (rate < 0.2) EXPECT_EQ(stored, 3);
  // Each box shows a reading again within a few seconds.
  for (int box : {1, 2}) {
    // Polls for up to 100 x 0.1 = 10 s, since at the moment of looking a box may still show the
    // dashes that stand for no reading.
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i) {
      ui.Wait(0.1);
      shown = Number(box, 1) != "-----";
    }
    EXPECT_TRUE(shown) << "box " << box;
  }
}

// Builds a readable name from the three parameters: kit 1, Late and 0.30 give
// "LevelLate30Percent". Only letters and digits are used, as test names require, and the names
// must stay unique.
std::string Name(const ::testing::TestParamInfo<LossyLinkTest::ParamType>& info) {
  const auto [kit, fault, rate] = info.param;
  const char* faults[] = {"Lost", "Damaged", "Late"};
  const char* kits[] = {"Pens", "Level", "OneAxisTd", "TwoAxisTd"};
  return std::string(kits[kit]) + faults[static_cast<int>(fault)] + std::to_string(static_cast<int>(rate * 100)) + "Percent";
}

// Four kits, three faults and three rates make 36 runs.
INSTANTIATE_TEST_SUITE_P(EveryKind, LossyLinkTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, 4),
                                            ::testing::Values(Fault::Lost, Fault::Damaged, Fault::Late),
                                            ::testing::Values(0.01, 0.10, 0.30)),
                         Name);

}  // namespace
}  // namespace tx::testing
