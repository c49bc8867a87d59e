/*
 * Checks how ParseAppOptions turns the value after --select into a list of unit names, and what it
 * reports when that value is absent.
 */
#include <gtest/gtest.h>

#include "qt/AppOptions.h"

namespace tx {
namespace {

// Empty pieces are dropped: ",A,,B," gives A and B, not five names.
TEST(SelectOption, NamesAreSplitAtCommas) {
  const struct {
    const char* value;
    std::vector<std::string> names;
  } cases[] = {
      {"VORN-2220-10001", {"VORN-2220-10001"}},
      {"VORN-2220-10001,QK-S7-30001", {"VORN-2220-10001", "QK-S7-30001"}},
      {",A,,B,", {"A", "B"}},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseAppOptions({"--sim", "--select", c.value}, AppOptions{});
    // Stops here on failure, since the next line dereferences options.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->select, c.names) << c.value;
  }
}

TEST(SelectOption, NeedsAValue) {
  const ParsedOptions parsed = ParseAppOptions({"--select"}, AppOptions{});
  EXPECT_FALSE(parsed.options);
  EXPECT_NE(parsed.error.find("--select"), std::string::npos);
  EXPECT_TRUE(ParseAppOptions({}, AppOptions{}).options->select.empty());
}

}  // namespace
}  // namespace tx
