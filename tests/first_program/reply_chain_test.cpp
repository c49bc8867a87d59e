// The live display polls each sensor kind at one steady rate whatever the link delivers:
// replies that arrive twice, or a text nothing asked for that reads as a unit's reply,
// update the values and send nothing, so the polling never multiplies.
#include <gtest/gtest.h>

#include <tuple>

#include "support/app_fixture.h"

namespace tx::testing {
namespace {

struct PolledKit {
  const char* kind;
  SimulatedDeviceConfig first, second;
  std::string unsolicited;  // a well-formed reply of the first unit, as line noise could make it
};

std::vector<PolledKit> Kits() {
  return {
      {"pens", SteadyDevice("VORN-2220-10001", "00:1A:7D:DA:71:01", {{"d", 0.250}}, 95),
       SteadyDevice("VORN-2220-10002", "00:1A:7D:DA:71:02", {{"d", 1.125}}, 90), "<<0:T10001:14:Ok:Y=+000.250:1234:>>"},
      {"level", SteadyDevice("QK-L1-40001", "00:1A:7D:DA:74:01", {{"A", 0.25}, {"B", 0.5}}, 95),
       SteadyDevice("QK-L1-40002", "00:1A:7D:DA:74:02", {{"A", -0.5}, {"B", 0.75}}, 90),
       "<<0:T40001:25:Ok:Y=+000.250;X=+000.500:1234:>>"},
      {"one-axis TD", SteadyDevice("QK-S8-20001", "00:1A:7D:DA:72:01", {{"Y", 0.35}, {"R", 10}}, 95),
       SteadyDevice("QK-M8-20002", "00:1A:7D:DA:72:02", {{"Y", -0.21}, {"R", 20}}, 90),
       "<<0:T20001:22:Ok:R=+010.000;Y=+00.350:1234:>>"},
      {"two-axis TD", SteadyDevice("QK-S7-30001", "00:1A:7D:DA:73:01", {{"Y", 0.5}, {"X", -0.25}, {"R", 12.5}}, 95),
       SteadyDevice("QK-M7-30002", "00:1A:7D:DA:73:02", {{"Y", -0.75}, {"X", 0.125}, {"R", -3.5}}, 90),
       "<<0:T30001:32:Ok:R=+012.500;Y=+00.500;X=-00.250:1234:>>"},
  };
}

class ReplyChainTest : public FirstProgramTest, public ::testing::WithParamInterface<std::tuple<std::size_t, int>> {
 protected:
  // Commands per second written over the next `seconds`.
  double PollingRate(double seconds) {
    const std::size_t before = plugin->bluetooth().writes().size();
    ui.Wait(seconds);
    return static_cast<double>(plugin->bluetooth().writes().size() - before) / seconds;
  }
};

// Duplicates: each unit's next n replies arrive twice; -1: twenty unsolicited replies of the first unit.
TEST_P(ReplyChainTest, DuplicatedAndUnsolicitedRepliesLeaveThePollingRateAsItWas) {
  const auto [kit, duplicates] = GetParam();
  const PolledKit k = Kits().at(kit);
  StartPairOnSensorDisplay(k.first, k.second);
  const double steady = PollingRate(5);
  ASSERT_GT(steady, 5) << "the display polls";
  auto& link = plugin->bluetooth();
  if (duplicates >= 0) {
    link.DuplicateNextReplies(k.first.settings.name, duplicates);
    link.DuplicateNextReplies(k.second.settings.name, duplicates);
    ui.Wait(3);
  } else {
    for (int i = 0; i < 20; ++i) {
      link.InjectText(k.unsolicited);
      ui.Wait(0.05);
    }
  }
  EXPECT_NEAR(PollingRate(5), steady, steady * 0.15);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ReplyChainTest,
                         ::testing::Combine(::testing::Values(0u, 1u, 2u, 3u), ::testing::Values(0, 1, 5, 45, -1)));

}  // namespace
}  // namespace tx::testing
