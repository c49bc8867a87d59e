// docs/machines.script played by the real application on simulated units: the machine made
// on the first visit fills the set-up of the second, both results carry its name and asset
// ID, and its history lists both visits.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/script_run.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

TEST(MachinesScript, TwoVisitsOfOneMachineCarryItAndFillItsHistory) {
  const fs::path out = fs::path(TRAMMELUX_BINARY_DIR) / "machines";
  ASSERT_EQ(PlayDocsScript("machines.script", out), 0);
  const std::string machine = ReadWhole(out / "data" / "Machines" / "Pump 4.txt");
  EXPECT_NE(machine.find("Asset ID:\tP-0042\t\n"), std::string::npos) << machine;
  EXPECT_NE(machine.find("Speed rpm:\t1480\t\n"), std::string::npos) << machine;
  for (const char* visit : {"Pump 4 March.txt", "Pump 4 June.txt"}) {
    const std::string text = ReadWhole(out / "data" / visit);
    EXPECT_TRUE(text.starts_with("Asset ID:\tP-0042\t\nCoupling ID:\tPump 4\t\n")) << visit << "\n" << text;
    EXPECT_NE(text.find("Speed:\t1480\t\n"), std::string::npos) << visit;
  }
  EXPECT_NE(ReadWhole(out / "data" / "Pump 4 June.txt").find("Date:\t2024-06-04 10:0"), std::string::npos);
  EXPECT_TRUE(fs::exists(out / "machines-3-history.png"));
}

}  // namespace
}  // namespace tx::testing
