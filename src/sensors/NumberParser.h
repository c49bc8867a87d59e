#pragma once
// Reads the numbers in sensor replies as the invariant culture reads "any number style":
// white space around the number, a sign before or after it, parentheses for a negative
// value, a point as decimal separator, "," as thousands separator after the first digit,
// an exponent, and the currency sign U+00A4 before or after the number. Anything else,
// and any value that is not a finite 32-bit number (NaN and infinity texts, overflow),
// gives no number. Independent of the process locale.
#include <optional>
#include <string_view>

namespace tx {

class NumberParser {
 public:
  NumberParser() = delete;

  // The number as a 32-bit float, or NaN when the text is not one.
  [[nodiscard]] static float ParseFloat(std::string_view text);
  // An integer with optional white space around it and an optional leading sign.
  [[nodiscard]] static std::optional<int> ParseInteger(std::string_view text);
};

}  // namespace tx
