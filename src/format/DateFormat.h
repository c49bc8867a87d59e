#pragma once
// Formats a local date and time with a custom pattern in the invariant culture, as the lists,
// file names and reports write their time stamps.
//
// Runs of a letter: "yyyy" four-digit year ("yy" two digits, "y" without padding); "MM"
// two-digit month ("M" unpadded, "MMM" "Mar", "MMMM" "March"); "dd" day of the month ("d",
// "ddd" "Tue", "dddd" "Tuesday"); "HH" hour of the 24-hour clock, "hh" of the 12-hour clock,
// "tt" "AM"/"PM"; "mm" minute; "ss" second; "f"… tenths, hundredths, milliseconds. Text in
// single or double quotes and a character after "\" stand for themselves, as does every other
// character; ":" and "/" are the invariant time and date separators.
#include <string>
#include <string_view>

#include "platform/WallClock.h"

namespace tx {

[[nodiscard]] std::string FormatDateTime(const DateTime& value, std::string_view pattern);

}  // namespace tx
