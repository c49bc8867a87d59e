#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "format/DoubleExtension.h"
#include "format/NumberFormat.h"
#include "format/UnitConverter.h"

namespace tx {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A row shared by the rounding and the round-trip tables; the pattern is streamed on failure only
// where it varies.
struct NumberCase {
  double value;
  const char* pattern;
  const char* expected;
};

// Sections separated by semicolons serve positive, negative and zero values. The section depends
// on the rounded result: -0.0049 becomes 0.00 and so takes the plus section, and -0.01 at one
// decimal takes the third section. A negative section supplies its own sign, so -2.0 with (0.0)
// gives (2.0) without a minus, whereas a single section gets the minus put in front.
TEST(NumberFormat, SignedPatternsRoundHalvesAwayFromZero) {
  const NumberCase cases[] = {
      {0.0,        "+0.00;-0.00",     "+0.00"},
      {-0.0,       "+0.00;-0.00",     "+0.00"},
      {-1.234,     "+0.00;-0.00",     "-1.23"},
      {1.236,      "+0.00;-0.00",     "+1.24"},
      {0.125,      "+0.00;-0.00",     "+0.13"},
      {-0.125,     "+0.00;-0.00",     "-0.13"},
      {2.675,      "+0.00;-0.00",     "+2.68"},   // 15 significant digits first: 2.67500…
      {1.005,      "+0.00;-0.00",     "+1.01"},
      {0.0049,     "+0.00;-0.00",     "+0.00"},
      {-0.0049,    "+0.00;-0.00",     "+0.00"},   // a negative that rounds to zero is zero
      {-0.005,     "+0.00;-0.00",     "-0.01"},
      {9.995,      "+0.00;-0.00",     "+10.00"},  // carry into a new integer digit
      {-99.96,     "+0.0;-0.0",       "-100.0"},
      {0.05,       "+0.0;-0.0",       "+0.1"},
      {12.3456,    "+0.000;-0.000",   "+12.346"},
      {-0.0005,    "+0.000;-0.000",   "-0.001"},
      {1234567.891,"+0.00;-0.00",     "+1234567.89"},
      {1e20,       "+0.0;-0.0",       "+100000000000000000000.0"},
      {1e-20,      "+0.00;-0.00",     "+0.00"},
      {3.14159,    "0.000",           "3.142"},
      {-3.14159,   "0.000",           "-3.142"},
      {-0.0001,    "0.000",           "0.000"},
      {5.5,        "+00.000;-00.000", "+05.500"},
      {-123.4,     "+00.000;-00.000", "-123.400"},
      {0.5,        "0",               "1"},
      {-0.5,       "0",               "-1"},
      {1.5,        "#.##",            "1.5"},
      {0.25,       "#.##",            ".25"},
      {2.0,        "0.0#",            "2.0"},
      {7.0,        "0' mm'",          "7 mm"},
      {7.0,        "\\#0",            "#7"},
      {0.0,        "0.0;-0.0;'zero'", "zero"},
      {-0.01,      "0.0;-0.0;'zero'", "zero"},
      {-2.0,       "0.0;(0.0)",       "(2.0)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

TEST(NumberFormat, SinglePrecisionCarriesSevenDigits) {
  // 2.675f is 2.67499995…; as a float it reads 2.675000 and rounds up, widened it does not.
  EXPECT_EQ(FormatSingle(2.675f, "+0.00;-0.00"), "+2.68");
  // Widening keeps the float's error: to 15 digits the value is 2.67499995231628, so the third
  // decimal is 4 and the result stays at 2.67.
  EXPECT_EQ(FormatNumber(static_cast<double>(2.675f), "+0.00;-0.00"), "+2.67");
  EXPECT_EQ(FormatSingle(-12.5f, "+0.0;-0.0"), "-12.5");
}

// The pattern is ignored for these values, so positive infinity gets no plus sign even though the
// pattern asks for one.
TEST(NumberFormat, NonFiniteValuesHaveTheirOwnWords) {
  EXPECT_EQ(FormatNumber(kNaN, "+0.00;-0.00"), "NaN");
  EXPECT_EQ(FormatNumber(kInf, "+0.00;-0.00"), "Infinity");
  EXPECT_EQ(FormatNumber(-kInf, "+0.00;-0.00"), "-Infinity");
}

// Plain notation still holds for 123456789012345 and 0.0001, while 1e15 and 1e-5 switch to an
// exponent of at least two digits. Floats switch earlier, at 1e7.
TEST(NumberFormat, EmptyPatternGivesTheShortestRoundTrip) {
  const NumberCase cases[] = {
      {0.0,     "", "0"},        {1.5,   "", "1.5"},    {-0.1,  "", "-0.1"},
      {100.0,   "", "100"},      {1e15,  "", "1E+15"},  {1e-5,  "", "1E-05"},
      {0.0001,  "", "0.0001"},   {123456789012345.0, "", "123456789012345"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value;
  EXPECT_EQ(FormatSingle(0.1f, ""), "0.1");
  EXPECT_EQ(FormatSingle(1e7f, ""), "1E+07");
}

// Only NaN, of either sign, is replaced by the third argument. Infinities go through the formatter
// and keep their words.
TEST(DoubleExtension, NaNBecomesTheGivenTextInfinitiesAreFormatted) {
  EXPECT_EQ(DoubleExtension::ToStringWithNaNCheck(kNaN, "+0.00;-0.00", "-----"), "-----");
  EXPECT_EQ(DoubleExtension::ToStringWithNaNCheck(-kNaN, "+0.00;-0.00", "-----"), "-----");
  EXPECT_EQ(DoubleExtension::ToStringWithNaNCheck(kNaN, "+0.00;-0.00", ""), "");
  EXPECT_EQ(DoubleExtension::ToStringWithNaNCheck(0.0, "+0.00;-0.00", "-----"), "+0.00");
  EXPECT_EQ(DoubleExtension::ToStringWithNaNCheck(-1.234, "+0.00;-0.00", "-----"), "-1.23");
  EXPECT_EQ(DoubleExtension::ToStringWithNaNCheck(1.236, "+0.00;-0.00", "-----"), "+1.24");
  EXPECT_EQ(DoubleExtension::ToStringWithNaNCheck(kInf, "+0.00;-0.00", "-----"), "Infinity");
  EXPECT_EQ(DoubleExtension::ToStringWithNaNCheck(-kInf, "+0.00;-0.00", "-----"), "-Infinity");
}

// A double is NaN when its exponent bits are all ones and its fraction is not zero. The patterns
// cover a quiet NaN, one with just the lowest fraction bit set and one with the sign bit set;
// infinity has the same exponent but a zero fraction.
TEST(DoubleExtension, NaNTestReadsTheBitPattern) {
  const std::uint64_t patterns[] = {0x7FF8000000000000ULL, 0x7FF0000000000001ULL,
                                    0xFFFFFFFFFFFFFFFFULL};
  for (auto bits : patterns) EXPECT_TRUE(DoubleExtension::IsNaN(std::bit_cast<double>(bits)));
  EXPECT_FALSE(DoubleExtension::IsNaN(kInf));
  EXPECT_FALSE(DoubleExtension::IsNaN(-kInf));
  EXPECT_FALSE(DoubleExtension::IsNaN(0.0));
  EXPECT_FALSE(DoubleExtension::IsNaN(std::numeric_limits<double>::max()));
}

using Unit = UnitSettings;

TEST(UnitConverter, InchDividesBySinglePrecisionTwentyFivePointFour) {
  EXPECT_EQ(UnitConverter::kMillimetresPerInch, 25.4);
  EXPECT_EQ(UnitConverter::kSensorMillimetresPerInch, 25.399999618530273);
  EXPECT_DOUBLE_EQ(UnitConverter::mm2mils(25.4, Unit::inch), 1000.0000150184933);
  EXPECT_NE(UnitConverter::mm2mils(25.4, Unit::inch), 1000.0);
  EXPECT_EQ(UnitConverter::mm2mils(static_cast<double>(25.4f), Unit::inch), 1000.0);
  EXPECT_EQ(FormatNumber(UnitConverter::mm2mils(25.4, Unit::inch), "+0.0;-0.0"), "+1000.0");
  EXPECT_EQ(FormatNumber(UnitConverter::mm2mils(static_cast<double>(25.4f), Unit::inch), "+0.0;-0.0"),
            "+1000.0");
  EXPECT_EQ(FormatNumber(UnitConverter::mm2mils(-0.05, Unit::inch), "+0.0;-0.0"), "-2.0");
  EXPECT_TRUE(std::isnan(UnitConverter::mm2mils(kNaN, Unit::inch)));
}

// The overload for strings converts the label and the one for doubles the value, and both must act
// on inch alone, or a number would be shown with the wrong unit. UNSET behaves like mm here.
TEST(UnitConverter, OtherUnitsLeaveValueAndLabelAlone) {
  for (Unit unit : {Unit::mm, Unit::UNSET}) {
    EXPECT_EQ(UnitConverter::mm2mils(1.2345, unit), 1.2345);
    EXPECT_EQ(UnitConverter::mm2mils(std::string("mm"), unit), "mm");
    EXPECT_EQ(UnitConverter::mm2mils(std::string("mm/m"), unit), "mm/m");
  }
  EXPECT_EQ(UnitConverter::mm2mils(std::string("mm"), Unit::inch), "mils");
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

// Numbers the app wrote itself read back whole and finite, or not at all.
TEST(ReadNumberTest, TheWholeTextAFiniteNumberOrNothing) {
  const struct {
    const char* text;
    std::optional<double> read;
  } cases[] = {{"1.5", 1.5},       {"+0.31", 0.31},    {"-2", -2.0},         {"0.30000000000000004", 0.30000000000000004},
               {"", std::nullopt}, {"+", std::nullopt}, {"3x", std::nullopt}, {" 3", std::nullopt},
               {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt}, {"++1", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ReadNumber(c.text), c.read) << '"' << c.text << '"';
}

}  // namespace
}  // namespace tx
