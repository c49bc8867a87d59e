// The soft-foot calculator on the samplers of the main scene, fed reading by reading: the
// pen and TD readings, the ten settling updates, the start value, the deviations either
// side, missing readings and distances, and a restart of one foot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../sensors/sensor_rig.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "programs/soft_foot/ResultsDataModel.h"
#include "programs/soft_foot/SoftfootCalculator.h"
#include "programs/machine_dimensions/UserInputDataModel.h"
#include "sensors/PenSensor.h"
#include "sensors/SampleHistory.h"
#include "sensors/TdSensor.h"

namespace tx::testing {
namespace {

// NaN means "not set" or "no value" throughout. It compares unequal even to itself, so the tests
// check for it with std::isnan.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class CalculatorTest : public ::testing::Test {
 protected:
  CalculatorTest() {
    distances = engine.CreateObject("Distances")->AddComponent<UserInputDataModel>(&store);
  }

  void ConnectPen() { rig.pen1->connectStatus(Sensor::connectionStates::isconnected); rig.pens->primarySensor = rig.pen1; }
  void ConnectTd() {
    rig.oneS->connectStatus(Sensor::connectionStates::isconnected);
    rig.oneM->connectStatus(Sensor::connectionStates::isconnected);
  }
  // One pen reading, as the pen's reply stores it, and the sampler's update.
  void Pen(float d) {
    // The reading is stored before the event is raised, so the calculator finds it in place when
    // its listener runs.
    rig.pen1->Dval = d;
    PushSample(rig.pen1->dRaw, d);
    rig.pens->OnUpdatedValue.Raise();
  }
  // One Y of each TD unit (first M, then S: the sampler's order) and the update.
  void Td(float m, float s) {
    PushSample(rig.oneS->Yraw, m);
    PushSample(rig.oneM->Yraw, s);
    rig.oneAxis->OnUpdatedValue.Raise();
  }
  // The literal 10 pins kSettlingUpdates, because other tests rely on it: the TD test feeds eleven
  // updates to reach the start value.
  void Settle(SoftfootCalculator& c, float pen) {
    for (int i = 0; i < SoftfootCalculator::kSettlingUpdates; ++i) Pen(pen);
    EXPECT_EQ(c.numberOfSamples, 10);
  }

  // The order of these members matters: the rig is built on the engine, so the engine must be
  // constructed before it and destroyed after it.
  Engine engine;
  MemorySettingsStore store;
  SensorRig rig{engine};
  UserInputDataModel* distances = nullptr;
};

struct PenCase {
  const char* name;
  std::vector<float> readings;  // after the ten settling updates; the first is the start value
  float maxDev;                 // NaN: no value
  // Signed as start value minus reading, both beginning at 0. For 5.00, 5.02, 4.97 the rise gives
  // min -0.02 and the fall gives max 0.03; maxDev is the larger of the two magnitudes, 0.03.
  float min, max;
};

TEST_F(CalculatorTest, PenDeviationsFromTheStartValue) {
  const PenCase cases[] = {
      {"steady", {5.00f, 5.00f, 5.00f}, 0.00f, 0.0f, 0.0f},
      {"falls and rises", {5.00f, 5.02f, 4.97f}, 0.03f, -0.02f, 0.03f},
      {"only rises", {1.00f, 1.05f, 1.08f, 1.02f}, 0.08f, -0.08f, 0.0f},
      {"only falls", {1.00f, 0.94f, 0.99f}, 0.06f, 0.0f, 0.06f},
      {"negative readings", {-2.00f, -2.10f, -1.95f}, 0.10f, -0.05f, 0.10f},
      {"start value only", {5.00f}, kNaN, 0.0f, 0.0f},
  };
  ConnectPen();
  for (const PenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The sampler is shared by all cases, so each case gets its own calculator, which stops
    // listening when it is destroyed at the end of the loop body.
    SoftfootCalculator calc(rig.pens, distances);
    int raised = 0;
    calc.OnUpdatedSoftFootValue.Add([&raised] { ++raised; });
    Settle(calc, 99.0f);  // readings while settling do not count
    for (float r : c.readings) Pen(r);
    EXPECT_EQ(calc.startValue, c.readings.front());
    EXPECT_EQ(calc.currentValue, c.readings.back());
    EXPECT_NEAR(calc.min, c.min, 1e-5);
    EXPECT_NEAR(calc.max, c.max, 1e-5);
    if (std::isnan(c.maxDev))
      EXPECT_TRUE(std::isnan(calc.maxDev));
    else
      EXPECT_NEAR(calc.maxDev, c.maxDev, 1e-5);
    // Neither the settling updates nor the start value raise the event; each reading after them
    // raises it once.
    EXPECT_EQ(raised, static_cast<int>(c.readings.size()) - 1);
    EXPECT_EQ(calc.numberOfSamples, 10 + static_cast<int>(c.readings.size()));
  }
}

TEST_F(CalculatorTest, MissingReadingsGiveNoValueNotZero) {
  struct Case {
    const char* name;
    // In the TD cases this flag connects the TD pair, not a pen. The one pen case has it false, so
    // no pen is connected anywhere in this test.
    bool penConnected;
    float s2m, f2f;  // TD only, NaN: not set
    bool td;
  };
  // A zero S2M would be a division by zero in the TD formula; the expected result is NaN, as for a
  // distance that was not set, and not infinity.
  const Case cases[] = {
      {"no connected pen", false, 0, 0, false},
      {"TD without S2M", true, kNaN, 400.0f, true},
      {"TD without F2F", true, 200.0f, kNaN, true},
      {"TD without either", true, kNaN, kNaN, true},
      {"TD with S2M zero", true, 0.0f, 400.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both distances are written in every case, NaN included, because the store would otherwise
    // keep those of the case before.
    distances->S2M(c.s2m);
    distances->F2F(c.f2f);
    if (c.penConnected) ConnectTd();
    SoftfootCalculator calc(c.td ? static_cast<SensorDataSampler*>(rig.oneAxis) : rig.pens, distances);
    for (int i = 0; i < 20; ++i) {
      // The reading changes with each update, so a calculator that went on without the missing
      // input would show a deviation here. Twenty updates also go well past the ten for settling
      // and the start value.
      if (c.td) Td(0.1f * static_cast<float>(i), 0.2f);
      else Pen(0.1f * static_cast<float>(i));
    }
    // Updates are counted even when they yield no reading.
    EXPECT_EQ(calc.numberOfSamples, 20);
    EXPECT_TRUE(std::isnan(calc.maxDev)) << calc.maxDev;
  }
}

TEST_F(CalculatorTest, TdReadingFromBothUnitsAndTheDistances) {
  struct Case {
    const char* name;
    float s2m, f2f;
    float mStart, sStart;  // Y while settling and at the start value (eleventh update)
    float mNow, sNow;      // Y afterwards
    // For "S rises", S gains 0.02, so 400 × 0.02 × 2 / 200 = 0.08. For "both, apart", S gains 0.02
    // while M loses 0.01, so 600 × 0.03 × 2 / 300 = 0.12.
    float now;             // the reading then
  };
  // reading = F2F × ((S − S0) − (M − M0)) × 2 / S2M, from the newest four Y of each unit
  const Case cases[] = {
      {"still", 200, 400, 0.35f, -0.21f, 0.35f, -0.21f, 0.0f},
      {"S rises", 200, 400, 0.35f, -0.21f, 0.35f, -0.19f, 0.08f},
      {"M rises", 250, 250, 0.0f, 0.0f, 0.04f, 0.0f, -0.08f},
      {"both rise alike", 100, 50, 1.0f, 1.0f, 1.3f, 1.3f, 0.0f},
      {"both, apart", 300, 600, -1.0f, 2.0f, -1.01f, 2.02f, 0.12f},
  };
  ConnectTd();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    distances->S2M(c.s2m);
    distances->F2F(c.f2f);
    SoftfootCalculator calc(rig.oneAxis, distances);
    // Ten updates settle and the eleventh gives the start value. The rig keeps its histories
    // between cases, but by then the newest four Y of each unit all belong to this case.
    for (int i = 0; i < 11; ++i) Td(c.mStart, c.sStart);
    EXPECT_FLOAT_EQ(calc.MYSoftfootoffset, c.mStart);
    EXPECT_FLOAT_EQ(calc.SYSoftfootoffset, c.sStart);
    // The offsets equal the Y values at this point, so the first reading is zero whatever the
    // units show.
    EXPECT_NEAR(calc.startValue, 0.0f, 1e-5);
    // Four updates replace the whole window of newest Y values; with fewer, some from the start
    // would still enter the reading.
    for (int i = 0; i < 4; ++i) Td(c.mNow, c.sNow);
    EXPECT_NEAR(calc.currentValue, c.now, 1e-5);
    EXPECT_NEAR(calc.maxDev, std::fabs(c.now), 1e-5);
  }
}

TEST_F(CalculatorTest, RestartingAFootStartsAfreshAndKeepsTheTdOffsets) {
  ConnectPen();
  SoftfootCalculator calc(rig.pens, distances);
  Settle(calc, 2.0f);
  for (float r : {2.0f, 2.3f}) Pen(r);
  EXPECT_NEAR(calc.maxDev, 0.3f, 1e-5);
  // An arbitrary mark, set by hand to show that ResetCalculations leaves the offset alone while it
  // clears the count, the values and the extremes.
  calc.MYSoftfootoffset = 0.5f;
  calc.ResetCalculations();
  EXPECT_EQ(calc.numberOfSamples, 0);
  EXPECT_TRUE(std::isnan(calc.maxDev));
  EXPECT_TRUE(std::isnan(calc.startValue));
  EXPECT_TRUE(std::isnan(calc.currentValue));
  EXPECT_EQ(calc.min, 0);
  EXPECT_EQ(calc.max, 0);
  EXPECT_EQ(calc.MYSoftfootoffset, 0.5f);
  // The count is back at zero, so ten updates are ignored again; if the 7.0 counted, the deviation
  // below would be far larger.
  Settle(calc, 7.0f);
  for (float r : {2.3f, 2.31f}) Pen(r);
  // Measured from the new start value 2.3. Had the first foot's 2.0 survived the reset, this would
  // be 0.31.
  EXPECT_NEAR(calc.maxDev, 0.01f, 1e-5);
}

TEST_F(CalculatorTest, DetachedCalculatorNoLongerListens) {
  ConnectPen();
  SoftfootCalculator calc(rig.pens, distances);
  Pen(1.0f);
  calc.Detach();
  Pen(1.0f);
  // Only the update before Detach was counted.
  EXPECT_EQ(calc.numberOfSamples, 1);
  {
    // Subscribes and is destroyed at once. The raise after this block is the check itself: a
    // listener left behind would be called on a dead object.
    SoftfootCalculator gone(rig.pens, distances);
  }
  Pen(1.0f);  // the destroyed calculator left the sampler's listeners
}

TEST(ResultsDataModelTest, StoresFourFeetAndIgnoresOthers) {
  Engine engine;
  auto* results = engine.CreateObject("Results")->AddComponent<ResultsDataModel>();
  int changes = 0;
  results->OnDataChanged.Add([&changes] { ++changes; });
  // The indices just outside 0 to 3: writing to them stores nothing and raises no event, and
  // reading them gives NaN.
  for (int foot : {-1, 4}) {
    results->setSoftFootResults(foot, 1.0f);
    EXPECT_TRUE(std::isnan(results->getSoftFootResults(foot)));
  }
  EXPECT_EQ(changes, 0);
  for (int foot = 0; foot < 4; ++foot) {
    EXPECT_TRUE(std::isnan(results->getSoftFootResults(foot)));
    // Each foot gets a different value, so a mix-up of indices would show: foot 2 must read 0.03.
    results->setSoftFootResults(foot, 0.01f * static_cast<float>(foot + 1));
  }
  EXPECT_EQ(changes, 4);
  EXPECT_FLOAT_EQ(results->getSoftFootResults(2), 0.03f);
  results->resetSoftFootResults();
  // A reset clears the results without raising OnDataChanged, so listeners are not told of it.
  EXPECT_EQ(changes, 4);
  for (int foot = 0; foot < 4; ++foot) EXPECT_TRUE(std::isnan(results->getSoftFootResults(foot)));
}

TEST(UserInputDataModelTest, DistancesLiveInTheStoredSettings) {
  Engine engine;
  MemorySettingsStore store;
  auto* first = engine.CreateObject("A")->AddComponent<UserInputDataModel>(&store);
  auto* second = engine.CreateObject("B")->AddComponent<UserInputDataModel>(&store);
  int changes = 0;
  first->OnUserInputChanged.Add([&changes] { ++changes; });
  for (auto d : {UserInputDataModel::Distance::S2M, UserInputDataModel::Distance::C2M,
                 UserInputDataModel::Distance::M2F, UserInputDataModel::Distance::F2F})
    EXPECT_TRUE(std::isnan(first->Get(d)));
  first->S2M(212.5f);
  first->C2M(0.1f);
  first->M2F(150);
  first->F2F(400);
  EXPECT_EQ(changes, 4);
  // The comparisons are exact, so the stored text must give back the very same float, even for
  // 0.1, which has no exact binary form.
  EXPECT_EQ(second->S2M(), 212.5f);  // another program's model reads the same values
  EXPECT_EQ(second->C2M(), 0.1f);
  EXPECT_EQ(second->M2F(), 150.0f);
  EXPECT_EQ(second->F2F(), 400.0f);
  EXPECT_EQ(store.GetString(UserInputDataModel::kS2MKey), "212.5");
  // The text starts with a valid digit, so a parser that stopped at the first bad character would
  // return 4; the whole text has to be a number. The change bypasses the models, so the read below
  // also shows that no old 400 is kept.
  store.SetString(UserInputDataModel::kF2FKey, "4oo");  // a damaged stored text
  EXPECT_TRUE(std::isnan(second->F2F()));
  // Setting NaN removes the key instead of storing a text for it.
  first->F2F(kNaN);
  EXPECT_FALSE(store.HasKey(UserInputDataModel::kF2FKey));
}

}  // namespace
}  // namespace tx::testing
