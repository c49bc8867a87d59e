// The one reader of typed numbers: what it reads, what it refuses and how the refusal reads.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "format/TypedNumber.h"

namespace tx {
namespace {

TEST(TypedNumber, ReadsPlainNumbersAndRefusesTheRestNamingTheRange) {
  const NumberField distance{"S2M", 1, 20000, "mm"};
  const NumberField target{"The target", -10, 10, "mm"};
  const NumberField seconds{"The interval", 2, 999, "s", true};
  const std::string range = "S2M must lie within 1 … 20000 mm";
  const struct {
    const NumberField& field;
    const char* typed;
    std::optional<double> value;
    std::string refusal;
  } cases[] = {
      {distance, "250", 250, ""},
      {distance, " 250.5\t", 250.5, ""},
      {distance, "250,5", 250.5, ""},
      {distance, "+1e3", 1000, ""},
      {distance, "1", 1, ""},
      {distance, "20000", 20000, ""},
      {distance, "0.999", std::nullopt, range},
      {distance, "20000.01", std::nullopt, range},
      {distance, "0", std::nullopt, range},
      {distance, "0.0000001", std::nullopt, range},  // would show as 0.0
      {distance, "-3", std::nullopt, range},
      {distance, "1e308", std::nullopt, range},
      {distance, "99999999999999999999", std::nullopt, range},
      {distance, "1e400", std::nullopt, range},   // too large to hold
      {distance, "1e-400", std::nullopt, range},  // too small to hold
      {distance, "inf", std::nullopt, "S2M: “inf” is not a number"},
      {distance, "-infinity", std::nullopt, "S2M: “-infinity” is not a number"},
      {distance, "NaN", std::nullopt, "S2M: “NaN” is not a number"},
      {distance, "0x1A", std::nullopt, "S2M: “0x1A” is not a number"},
      {distance, "12 mm", std::nullopt, "S2M: “12 mm” is not a number"},
      {distance, "1,5.0", std::nullopt, "S2M: “1,5.0” is not a number"},
      {distance, "+-5", std::nullopt, "S2M: “+-5” is not a number"},
      {distance, "", std::nullopt, "S2M: “” is not a number"},
      {distance, "   ", std::nullopt, "S2M: “” is not a number"},
      {distance, "123456789012345678901234", std::nullopt, range},
      {distance, "1234567890123456789012x", std::nullopt, "S2M: “12345678901234567890…” is not a number"},
      {target, "-10", -10, ""},
      {target, "-0", 0, ""},
      {target, "0.0000001", 0.0000001, ""},
      {target, "10.001", std::nullopt, "The target must lie within -10 … 10 mm"},
      {seconds, "45", 45, ""},
      {seconds, "1500", std::nullopt, "The interval must be a whole number, 2 … 999 s"},
      {seconds, "2.5", std::nullopt, "The interval must be a whole number, 2 … 999 s"},
      {seconds, "1e2", 100, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const TypedNumber typed = ParseTypedNumber(c.typed, c.field);
    EXPECT_EQ(typed.value, c.value);
    EXPECT_EQ(typed.refusal, c.refusal);
    if (typed.value && *typed.value == 0) {
      EXPECT_FALSE(std::signbit(*typed.value)) << "no -0";
    }
  }
}

TEST(TypedNumber, RangesReadAsTheyAreTyped) {
  EXPECT_EQ(RangeText({"F2F", 1 / 25.4, 20000 / 25.4, "in"}), "0.039 … 787.402 in");
  EXPECT_EQ(RangeText({"Points", 2, 10, ""}), "2 … 10");
}

}  // namespace
}  // namespace tx
