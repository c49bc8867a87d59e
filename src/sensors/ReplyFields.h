#pragma once
// Reads values out of a sensor reply by its markers. A field is a fixed number of
// characters (UTF-16 code units, as the units count them) at a fixed distance from a
// marker's first occurrence; a field that the text cuts short, or that is not a number,
// reads as no value. Nothing here reads past the end of a text.
#include <optional>
#include <string_view>

namespace tx::reply {

[[nodiscard]] inline bool Has(std::string_view text, std::string_view marker) {
  return text.find(marker) != std::string_view::npos;
}

// The text holds `prefix`, then `id`, then ":" (a sender field such as "0:T" and a serial).
// An empty id never matches.
[[nodiscard]] bool HasSender(std::string_view text, std::string_view prefix, std::string_view id);

// The number in the `width` characters that follow the marker; NaN without one.
[[nodiscard]] float NumberAfter(std::string_view text, std::string_view marker, std::size_t width);

// What the `width` characters after the marker hold: a number, the unit's "O.R" (it cannot
// take the reading), or something cut short or unreadable. Nothing when the marker is absent.
enum class FieldState { number, outOfRange, garbled };
[[nodiscard]] std::optional<FieldState> StateAfter(std::string_view text, std::string_view marker, std::size_t width);

// The battery percentage: the 3 characters that start 17 after "Battery", read as an
// integer from 0 to 100; nothing when the field is cut short, not an integer or out of range.
[[nodiscard]] std::optional<int> BatteryPercent(std::string_view text);

// A pen's captured minimum and maximum ("MinMax=" field); "O.R" (out of range) or a field
// that is cut short or not a number gives NaN for that value.
struct MinMax {
  float min;
  float max;
};
[[nodiscard]] MinMax ReadMinMax(std::string_view text);

}  // namespace tx::reply
