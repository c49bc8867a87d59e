/*
 * Separates missing readings from real ones before formatting: NaN yields the caller's text, and
 * other values go to FormatNumber.
 */
#include "format/DoubleExtension.h"

#include <bit>
#include <cstdint>

#include "format/NumberFormat.h"

namespace tx {

bool DoubleExtension::IsNaN(double val) {
  constexpr std::uint64_t kExponent = 0x7FF0000000000000ULL;
  constexpr std::uint64_t kMantissa = 0x000FFFFFFFFFFFFFULL;
  const auto bits = std::bit_cast<std::uint64_t>(val);
  // An infinity also has all exponent bits set, but its mantissa is zero, so the second test keeps
  // it out.
  return (bits & kExponent) == kExponent && (bits & kMantissa) != 0;
}

std::string DoubleExtension::ToStringWithNaNCheck(double val, std::string_view formatstring,
                                                  std::string_view NanString) {
  if (IsNaN(val)) return std::string(NanString);
  return FormatNumber(val, formatstring);
}

}  // namespace tx
