// Numbers in sensor replies: every style the invariant culture accepts, and garbage.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "sensors/NumberParser.h"

namespace tx {
namespace {

// Runs tables of texts through ParseFloat and ParseInteger and compares each result with the value
// beside it. The two report failure differently: a float comes back as NaN, an integer as an empty
// optional, so no ordinary number has to double as an error.
constexpr float kNaN = NAN;

// Separators are dropped without a check for groups of three, so 1,2,3 is 123, but none may lead
// the number or follow the decimal point. Overflow and underflow differ: 1e39 is beyond float and
// fails, 1e-50 becomes 0. The currency sign has its own literal because its hex escape would
// otherwise swallow the digits after it.
TEST(NumberParserTest, Floats) {
  struct Case {
    // A std::string built with a length keeps embedded zero bytes; a plain C string would end at
    // the first.
    std::string text;
    float expected;  // NaN: not a number
  } cases[] = {
      // fixed fields as units send them
      {"+001.234", 1.234f}, {"-000.500", -0.5f}, {"+00.000", 0.0f}, {"100", 100.0f},
      // white space
      {"  12.5  ", 12.5f}, {"\t12.5\r\n", 12.5f}, {"   ", kNaN}, {"", kNaN}, {"1 000", kNaN},
      // signs before and after
      {"12.5-", -12.5f}, {"12.5 -", -12.5f}, {"+12.5", 12.5f}, {"12.5+", 12.5f},
      {"- 12.5", kNaN}, {"+-1", kNaN}, {"-1-", kNaN}, {"--1", kNaN},
      // parentheses
      {"(1.5)", -1.5f}, {"( 1.5 )", kNaN}, {"(1.5 )", -1.5f}, {"(1.5", kNaN}, {"1.5)", kNaN},
      {"-(1.5)", kNaN}, {"(-1.5)", kNaN}, {"(1.5)-", kNaN}, {"(1.5))", kNaN},
      // decimal point and thousands separators
      {".5", 0.5f}, {"5.", 5.0f}, {".", kNaN}, {"1.2.3", kNaN}, {"1,234.5", 1234.5f},
      {"1,2,3", 123.0f}, {",123", kNaN}, {"1.2,3", kNaN}, {"1;2", kNaN},
      // exponent
      {"1.5e3", 1500.0f}, {"1.5E-3", 0.0015f}, {"2e+2", 200.0f}, {"1e", kNaN}, {"1e+", kNaN},
      {"e5", kNaN}, {"1e5.5", kNaN}, {"1e-50", 0.0f}, {"1e39", kNaN}, {"3.4e38", 3.4e38f},
      {"1e99999999", kNaN}, {"1e-99999999", 0.0f},
      // currency sign
      {"\xC2\xA4" "12.5", 12.5f}, {"12.5\xC2\xA4", 12.5f}, {"\xC2\xA4 12.5", 12.5f},
      {"-\xC2\xA4" "12.5", -12.5f}, {"\xC2\xA4\xC2\xA4" "1", kNaN}, {"$12.5", kNaN},
      // texts that are not numbers
      {"NaN", kNaN}, {"Infinity", kNaN}, {"-Infinity", kNaN}, {"O.R", kNaN}, {"   O.R  ", kNaN},
      {"+01.23:", kNaN}, {"12abc", kNaN}, {"0x10", kNaN}, {std::string("1.5\0\0", 5), 1.5f},
      {std::string("1\0" "5", 3), kNaN},
  };
  for (const Case& c : cases) {
    const float got = NumberParser::ParseFloat(c.text);
    // NaN is unequal even to itself, so the failing rows need isnan.
    if (std::isnan(c.expected))
      EXPECT_TRUE(std::isnan(got)) << "'" << c.text << "' gave " << got;
    else
      EXPECT_FLOAT_EQ(got, c.expected) << "'" << c.text << "'";
  }
}

// The integer style is narrower: blanks and a leading sign pass, while a decimal point,
// parentheses or a value beyond int give no result.
TEST(NumberParserTest, Integers) {
  struct Case {
    std::string text;
    std::optional<int> expected;
  } cases[] = {
      {"085", 85},       {"100", 100},   {" 85", 85},         {"85 ", 85},        {"+85", 85},
      {"-5", -5},        {"8.5", {}},    {"", {}},            {" + ", {}},        {"1 0", {}},
      {"85%", {}},       {"O.R", {}},    {"99999999999", {}}, {"0x1", {}},        {"(5)", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberParser::ParseInteger(c.text), c.expected) << "'" << c.text << "'";
}

}  // namespace
}  // namespace tx
