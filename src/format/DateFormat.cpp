/*
 * Builds the text in one pass over the pattern, from left to right. FormatDateTime deals with
 * quotes and backslashes itself, measures each run of equal letters and asks Field for its text;
 * characters that Field does not know are copied. The names are fixed English words, so the
 * device's language has no influence.
 */
#include "format/DateFormat.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tx {
namespace {

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                                 "May",     "June",     "July",      "August",
                                                 "September", "October", "November", "December"};
// Indexed by DayOfWeek, which therefore has to count from Sunday as 0.
constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

std::string Padded(int value, int width) {
  char buffer[32];
  // The width is a minimum: 7 at width 2 gives 07, while a four-digit year at width 1 stays whole.
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

std::string Name(const char* full, int run) { return run >= 4 ? full : std::string(full, 3); }

// The text for a run of one pattern letter; false when the letter is not a field.
bool Field(const DateTime& t, char letter, int run, std::string& out) {
  // Midnight and noon both read 12 on this clock, and 13 becomes 1.
  const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  switch (letter) {
    case 'y':
      out = run <= 2 ? Padded(t.year % 100, run) : Padded(t.year, run);
      return true;
    case 'M':
      // Adding 11 turns January into (1 + 11) % 12 = 0 and, unlike subtracting 1, keeps the index
      // from going negative for month 0.
      out = run <= 2 ? Padded(t.month, run) : Name(kMonths[static_cast<std::size_t>((t.month + 11) % 12)], run);
      return true;
    case 'd':
      out = run <= 2 ? Padded(t.day, run) : Name(kDays[static_cast<std::size_t>(t.DayOfWeek())], run);
      return true;
    case 'H': out = Padded(t.hour, std::min(run, 2)); return true;
    case 'h': out = Padded(hour12, std::min(run, 2)); return true;
    case 'm': out = Padded(t.minute, std::min(run, 2)); return true;
    case 's': out = Padded(t.second, std::min(run, 2)); return true;
    case 't': out = std::string(t.hour < 12 ? "AM" : "PM").substr(0, run == 1 ? 1 : 2); return true;
    case 'f': {
      // Digits are cut, not rounded: 45 ms becomes 0450000, of which a run of two shows 04.
      std::string digits = Padded(t.millisecond, 3) + std::string(4, '0');
      out = digits.substr(0, static_cast<std::size_t>(std::min(run, 7)));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

std::string FormatDateTime(const DateTime& value, std::string_view pattern) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = pattern.find(c, i + 1);
      // A quote that is never closed takes the rest of the pattern as plain text.
      const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
      out.append(pattern.substr(i + 1, stop - i - 1));
      i = stop + 1;
      continue;
    }
    if (c == '\\') {
      // A backslash at the very end has nothing to protect and writes nothing.
      if (i + 1 < pattern.size()) out += pattern[i + 1];
      i += 2;
      continue;
    }
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    std::string field;
    if (Field(value, c, static_cast<int>(run), field)) {
      out += field;
      // Skips the whole run even where Field caps its digits, so "HHH" writes the hour once, in
      // two digits.
      i += run;
    } else {
      if (c != '%') out += c;  // "%" only marks a lone letter as a field
      ++i;
    }
  }
  return out;
}

}  // namespace tx
