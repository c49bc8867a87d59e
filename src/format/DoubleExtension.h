#pragma once
// Formats a value for display and files, writing a caller-given text where there is no reading.
#include <string>
#include <string_view>

namespace tx {

class DoubleExtension {
 public:
  // NanString when val is NaN, otherwise val formatted with the custom pattern (see
  // NumberFormat.h). Infinities are not missing readings and are formatted.
  [[nodiscard]] static std::string ToStringWithNaNCheck(double val, std::string_view formatstring,
                                                        std::string_view NanString);
  // NaN by its bit pattern (exponent all ones, mantissa not zero), so that no compiler
  // setting can fold the test away.
  [[nodiscard]] static bool IsNaN(double val);
};

}  // namespace tx
