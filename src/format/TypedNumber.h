#pragma once
// The one reader of numbers that users type into fields: blanks around the number, an optional
// sign, a decimal point or comma. Each field names its plausible range and unit; a text that
// is no number, an infinity, a value too large to hold or one outside the range is refused
// with a message that names the field, the range and the unit, so that a typing slip never
// becomes a measurement's input.
#include <optional>
#include <string>
#include <string_view>

namespace tx {

// A field's name as it starts a sentence ("The speed", "S2M"), its range in the unit typed,
// both ends included, and that unit as it follows a number ("mm", "rpm", "s").
struct NumberField {
  std::string name;
  double lowest = 0;
  double highest = 0;
  std::string unit;
  bool whole = false;  // only whole numbers
};

// The value typed, or why not.
struct TypedNumber {
  std::optional<double> value;
  std::string refusal;  // "S2M must lie within 1 … 20000 mm"; empty when a value was read
};

[[nodiscard]] TypedNumber ParseTypedNumber(std::string_view text, const NumberField& field);

// A field's range as a message shows it: "1 … 20000 mm", "-10 … 10 mm".
[[nodiscard]] std::string RangeText(const NumberField& field);

}  // namespace tx
