#include "format/TypedNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "format/NumberFormat.h"

namespace tx {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A typed text quoted in a message, cut short so that the message stays on its line.
std::string Echo(std::string_view typed) {
  constexpr std::size_t kLongest = 20;
  if (typed.size() <= kLongest) return std::string(typed);
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return std::string(typed.substr(0, cut)) + "…";
}

std::string Bound(double value) { return FormatNumber(value, "0.###"); }

}  // namespace

std::string RangeText(const NumberField& field) {
  return Bound(field.lowest) + " … " + Bound(field.highest) + (field.unit.empty() ? "" : " " + field.unit);
}

TypedNumber ParseTypedNumber(std::string_view text, const NumberField& field) {
  const std::string_view trimmed = Trimmed(text);
  std::string number(trimmed);
  // A decimal comma, as many keyboards offer it, reads as the point.
  if (const auto comma = number.find(','); comma != std::string::npos && number.find('.') == std::string::npos)
    number[comma] = '.';
  if (number.starts_with('+') && !number.starts_with("+-")) number.erase(0, 1);
  const std::string notANumber = field.name + ": “" + Echo(trimmed) + "” is not a number";
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (end != number.data() + number.size()) return {std::nullopt, notANumber};
  const std::string outside = field.name + (field.whole ? " must be a whole number, " : " must lie within ") +
                              RangeText(field);
  // Too large or too small to hold is outside any range; "inf" and "nan" are no numbers.
  if (ec == std::errc::result_out_of_range) return {std::nullopt, outside};
  if (ec != std::errc() || !std::isfinite(value)) return {std::nullopt, notANumber};
  if (value < field.lowest || value > field.highest || (field.whole && value != std::floor(value)))
    return {std::nullopt, outside};
  return {value == 0 ? 0.0 : value, ""};  // no "-0"
}

}  // namespace tx
