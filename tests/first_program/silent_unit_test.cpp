// The live display with a unit that goes silent, answers late, repeats or garbles its
// replies, for every sensor kind: a silent unit's box says "no reply" and shows no number,
// its status chip says so too, a measurement waits and names the unit, and once the unit
// answers again the values and the measurement go on by themselves.
#include <gtest/gtest.h>

#include <tuple>

#include "support/app_fixture.h"

namespace tx::testing {
namespace {

enum class Fault { Silent, Late, Duplicated, Garbled };

struct UnitKit {
  const char* kind;
  SimulatedDeviceConfig first, second;
  const char* caption;  // the first unit's box caption
};

std::vector<UnitKit> Kits() {
  return {
      {"pens", SteadyDevice("VORN-2220-10001", "00:1A:7D:DA:71:01", {{"d", 0.250}}, 95),
       SteadyDevice("VORN-2220-10002", "00:1A:7D:DA:71:02", {{"d", 1.125}}, 90), "P410-10001"},
      {"level", SteadyDevice("QK-L1-40001", "00:1A:7D:DA:74:01", {{"A", 0.25}, {"B", 0.5}}, 95),
       SteadyDevice("QK-L1-40002", "00:1A:7D:DA:74:02", {{"A", -0.5}, {"B", 0.75}}, 90), "L1-40001"},
      {"one-axis TD", SteadyDevice("QK-S8-20001", "00:1A:7D:DA:72:01", {{"Y", 0.35}, {"R", 10}}, 95),
       SteadyDevice("QK-M8-20002", "00:1A:7D:DA:72:02", {{"Y", -0.21}, {"R", 20}}, 90), "S8-20001"},
      {"two-axis TD", SteadyDevice("QK-S7-30001", "00:1A:7D:DA:73:01", {{"Y", 0.5}, {"X", -0.25}, {"R", 12.5}}, 95),
       SteadyDevice("QK-M7-30002", "00:1A:7D:DA:73:02", {{"Y", -0.75}, {"X", 0.125}, {"R", -3.5}}, 90), "S7-30001"},
  };
}

class SilentUnitTest : public FirstProgramTest, public ::testing::WithParamInterface<std::tuple<std::size_t, Fault>> {
 protected:
  std::string Caption() const { return TextAt(std::string(kLive) + "/Values/Sensor1/SensorName"); }
  std::string FirstNumber() const {
    const SceneObject* box = engine.Find(std::string(kLive) + "/Values/Sensor1");
    const SceneObject* row = box ? box->child(1) : nullptr;
    return row ? TextOf(*row->Find("Number")) : "<none>";
  }
  std::string Chip() const { return TextAt(std::string(kLive) + "/SensorStatus/Sensor1/State"); }
  std::string Message() const { return TextAt(std::string(kLive) + "/Footer/Message"); }
  bool Live() const { return Caption().find("no reply") == std::string::npos && FirstNumber() != "-----"; }
};

TEST_P(SilentUnitTest, WhatShowsWhatIsRefusedAndWhenItResumes) {
  const auto [kit, fault] = GetParam();
  const UnitKit k = Kits().at(kit);
  StartPairOnSensorDisplay(k.first, k.second);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Live()) << Caption() << " " << FirstNumber();
  auto& link = plugin->bluetooth();
  const std::string unit = k.first.settings.name;
  const std::size_t before = List().measurementsList.size();

  switch (fault) {
    case Fault::Silent:
      // Three replies lost in a row: silent from about 1.7 s until the fourth comes at 3 s.
      link.LoseNextReplies(unit, 3);
      ui.Wait(2.2);
      EXPECT_EQ(Caption(), std::string(k.caption) + "  no reply");
      EXPECT_EQ(FirstNumber(), "-----");
      EXPECT_EQ(Chip(), "no reply");
      Press(std::string(kLive) + "/Footer/MeasureButton");
      ui.Wait(0.3);
      EXPECT_EQ(List().measurementsList.size(), before) << "nothing measured from a silent unit";
      EXPECT_EQ(Message(), "Waiting. " + std::string(k.caption) + " does not reply: keep it switched on and within reach.");
      ui.Wait(4);
      EXPECT_TRUE(Live()) << Caption() << " " << FirstNumber();
      EXPECT_EQ(Chip(), "connected");
      EXPECT_EQ(List().measurementsList.size(), before + 1) << "the measurement went on";
      EXPECT_EQ(Message(), "");
      break;
    case Fault::Late:
      // One reply lost is asked again within the margin: the values stay live throughout.
      link.LoseNextReplies(unit, 1);
      for (int i = 0; i < 15; ++i) {
        ui.Wait(0.1);
        ASSERT_TRUE(Live()) << "at " << i * 0.1 << " s: " << Caption() << " " << FirstNumber();
      }
      break;
    case Fault::Duplicated:
      link.DuplicateNextReplies(unit, 5);
      ui.Wait(1);
      EXPECT_TRUE(Live());
      EXPECT_TRUE(Measure());
      break;
    case Fault::Garbled:
      link.GarbleNextReplies(unit, 1);
      for (int i = 0; i < 15; ++i) {
        ui.Wait(0.1);
        EXPECT_EQ(Caption().find("no reply"), std::string::npos) << "one garbled reply is no silence";
      }
      EXPECT_TRUE(Live());
      EXPECT_TRUE(Measure());
      break;
  }
}

std::string Name(const ::testing::TestParamInfo<SilentUnitTest::ParamType>& info) {
  const auto [kit, fault] = info.param;
  const char* faults[] = {"Silent", "Late", "Duplicated", "Garbled"};
  const char* kits[] = {"Pens", "Level", "OneAxisTd", "TwoAxisTd"};
  return std::string(kits[kit]) + faults[static_cast<int>(fault)];
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SilentUnitTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, 4),
                                            ::testing::Values(Fault::Silent, Fault::Late, Fault::Duplicated,
                                                              Fault::Garbled)),
                         Name);

}  // namespace
}  // namespace tx::testing
