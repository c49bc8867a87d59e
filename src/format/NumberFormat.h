#pragma once
// Formats numbers with custom patterns in the invariant culture (point as decimal separator),
// the way every screen and every text file of the app writes its values.
//
// A pattern has up to three sections separated by ";": positive values and zero; negative
// values (written without an automatic minus, so "+0.00;-0.00" signs every number); zero.
// A negative value that rounds to zero takes the first section (or the zero section).
// In a section "0" is a digit that is always shown, "#" a digit shown only when significant,
// the first "." the decimal point; text in single or double quotes and a character after "\"
// stand for themselves, as does every other character. A number is first taken to its
// significant digits (15 for double, 7 for single precision), then rounded to the pattern's
// decimals, halves away from zero. NaN gives "NaN", infinities "Infinity" and "-Infinity".
// An empty pattern gives the shortest text that reads back as the same number.
#include <optional>
#include <string>
#include <string_view>

namespace tx {

[[nodiscard]] std::string FormatNumber(double value, std::string_view pattern);
// The same for a single-precision value, which carries only 7 significant digits.
[[nodiscard]] std::string FormatSingle(float value, std::string_view pattern);

// A number as the app writes it (a file's field, a stored setting, a script's word): the whole
// text, an optional leading "+", finite; nothing otherwise. Numbers a user types go through
// ParseTypedNumber instead.
[[nodiscard]] std::optional<double> ReadNumber(std::string_view text);

}  // namespace tx
