#pragma once
// Character arithmetic on UTF-8 texts in UTF-16 code units, the unit in which the plugin's
// texts and the sensor frame count characters. A byte that is not part of a valid UTF-8
// sequence counts as one unit (it stands for a replacement character); a character outside
// the basic plane counts as two. Positions are byte offsets into the text.
#include <cstddef>
#include <optional>
#include <string_view>

namespace tx::utf16 {

inline constexpr std::size_t npos = std::string_view::npos;

// The number of UTF-16 code units of the text.
[[nodiscard]] std::size_t Length(std::string_view text);

// The byte offset reached after `units` code units from byte offset `from`, or npos when
// the text ends first. A cut through a character of two units keeps the whole character.
[[nodiscard]] std::size_t Advance(std::string_view text, std::size_t from, std::size_t units);

// The `units` code units that start at byte offset `from`, or nothing when the text is
// shorter than that.
[[nodiscard]] std::optional<std::string_view> Slice(std::string_view text, std::size_t from, std::size_t units);

// Like Slice, starting `skip` code units after byte offset `from`.
[[nodiscard]] std::optional<std::string_view> SliceAfter(std::string_view text, std::size_t from, std::size_t skip,
                                                         std::size_t units);

}  // namespace tx::utf16
