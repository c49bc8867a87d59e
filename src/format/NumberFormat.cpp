#include "format/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tx {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

// A magnitude as decimal digits: value = 0.digits × 10^point; no digits means zero.
struct Decimal {
  // The first digit is nonzero and Trim drops trailing zeros, so zero is exactly the empty string:
  // 12.5 is "125" with point 2, 0.05 is "5" with point -1.
  std::string digits;
  int point = 0;
  bool zero() const { return digits.empty(); }
  void Trim() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) point = 0;
  }
};

Decimal FromScientific(const char* text) {
  // "d.ddde±XX" or "de±XX"
  Decimal d;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  d.point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
  d.Trim();
  return d;
}

Decimal ToDecimal(double magnitude, int significant) {
  if (magnitude == 0) return {};
  char buffer[64];
  // One digit stands before the point, so significant - 1 follow it. Fifteen digits also hide
  // binary error: 1.005 is stored slightly lower, yet becomes "1005" and rounds to 1.01 at two
  // decimals.
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
  return FromScientific(buffer);
}

// Rounds to a number of places after the point, halves away from zero.
void Round(Decimal& d, int decimals) {
  // The number of digits that survive. At 0 the first digit still decides: 0.05 to one decimal
  // rounds up to 0.1. Below 0 the value is under a tenth of the last place and becomes zero.
  const int keep = d.point + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d = {};
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    // The carry runs left through nines; if it passes the front, a new 1 goes there and point
    // moves: 9.996 to two decimals goes "999", "000", "1000" with point 2, trimmed to "1", which
    // is 10.
    int i = keep - 1;
    for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i)
      d.digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  d.Trim();
}

struct Token {
  enum Kind { Literal, IntegerDigit, FractionDigit, Point } kind;
  std::string text;
};

struct Section {
  std::vector<Token> tokens;
  int integerPlaces = 0;  // digit placeholders before the point
  int integerMin = 0;     // of them, from the first "0" on
  int fractionPlaces = 0;
  int fractionMin = 0;    // up to the last "0" after the point
  bool empty() const { return tokens.empty(); }
};

std::vector<Section> ParsePattern(std::string_view pattern) {
  std::vector<Section> sections(1);
  bool afterPoint = false;
  int firstIntegerZero = -1;
  // integerMin needs the final count of placeholders, so it is set when a section ends: "#0" has
  // its first zero at index 1 of 2 places, giving 1.
  auto close = [&] {
    Section& s = sections.back();
    s.integerMin = firstIntegerZero < 0 ? 0 : s.integerPlaces - firstIntegerZero;
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Taken afresh for each character, since emplace_back may move the sections.
    Section& s = sections.back();
    const char c = pattern[i];
    switch (c) {
      case ';':
        close();
        if (sections.size() == 3) return sections;
        sections.emplace_back();
        afterPoint = false;
        firstIntegerZero = -1;
        break;
      case '0':
      case '#':
        if (afterPoint) {
          s.tokens.push_back({Token::FractionDigit, {}});
          ++s.fractionPlaces;
          if (c == '0') s.fractionMin = s.fractionPlaces;
        } else {
          s.tokens.push_back({Token::IntegerDigit, {}});
          if (c == '0' && firstIntegerZero < 0) firstIntegerZero = s.integerPlaces;
          ++s.integerPlaces;
        }
        break;
      case '.':
        if (!afterPoint) s.tokens.push_back({Token::Point, {}});
        afterPoint = true;  // later points are not significant
        break;
      case '\'':
      case '"': {
        // A quote left open runs to the end of the pattern. Empty quotes still push a token, so
        // the section counts as filled and can be chosen to print nothing.
        const std::size_t end = pattern.find(c, i + 1);
        const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
        s.tokens.push_back({Token::Literal, std::string(pattern.substr(i + 1, stop - i - 1))});
        i = stop;
        break;
      }
      case '\\':
        if (i + 1 < pattern.size()) s.tokens.push_back({Token::Literal, std::string(1, pattern[++i])});
        break;
      default:
        s.tokens.push_back({Token::Literal, std::string(1, c)});
    }
  }
  close();
  return sections;
}

std::string Render(const Section& s, const Decimal& d, bool minus) {
  const int length = static_cast<int>(d.digits.size());
  std::string integer;
  if (d.point > 0) {
    integer = d.digits.substr(0, static_cast<std::size_t>(std::min(d.point, length)));
    integer.append(static_cast<std::size_t>(std::max(0, d.point - length)), '0');
  }
  std::string fraction;
  for (int j = 0; j < s.fractionPlaces; ++j) {
    // A negative index is a zero between the point and the first digit, an index past the end a
    // trailing one.
    const int index = d.point + j;
    fraction += index >= 0 && index < length ? d.digits[static_cast<std::size_t>(index)] : '0';
  }
  int shownFraction = s.fractionPlaces;
  while (shownFraction > s.fractionMin && fraction[static_cast<std::size_t>(shownFraction - 1)] == '0')
    --shownFraction;

  const int width = std::max(static_cast<int>(integer.size()), s.integerMin);
  const std::string padded = std::string(static_cast<std::size_t>(width) - integer.size(), '0') + integer;
  // Digits beyond the placeholders all go to the first one.
  const int spill = width - s.integerPlaces;

  std::string out = minus ? "-" : "";
  int integerIndex = 0, fractionIndex = 0;
  bool integerWritten = s.integerPlaces > 0;
  for (const Token& t : s.tokens) {
    switch (t.kind) {
      case Token::Literal:
        out += t.text;
        break;
      case Token::IntegerDigit:
        if (integerIndex == 0) {
          out += padded.substr(0, static_cast<std::size_t>(std::max(0, spill + 1)));
        } else if (spill + integerIndex >= 0) {
          out += padded[static_cast<std::size_t>(spill + integerIndex)];
        }
        ++integerIndex;
        break;
      case Token::Point:
        // Without integer placeholders the whole part is written at the point: ".00" turns 12.5
        // into "12.50" and 0.5 into ".50".
        if (!integerWritten) {
          out += padded;
          integerWritten = true;
        }
        if (shownFraction > 0) out += '.';
        break;
      case Token::FractionDigit:
        if (fractionIndex < shownFraction) out += fraction[static_cast<std::size_t>(fractionIndex)];
        ++fractionIndex;
        break;
    }
  }
  return out;
}

// The shortest text that reads back as the same value: fixed for moderate exponents,
// otherwise "d.dddE+XX".
template <class T>
std::string Shortest(T value, int significant) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value),
                                    std::chars_format::scientific);
  *result.ptr = '\0';
  Decimal d = FromScientific(buffer);
  const std::string sign = value < 0 ? "-" : "";
  if (d.zero()) return "0";
  const int exponent = d.point - 1;
  if (exponent > -5 && exponent < significant) {
    Section general;
    general.tokens.push_back({Token::IntegerDigit, {}});
    general.integerPlaces = general.integerMin = 1;
    general.tokens.push_back({Token::Point, {}});
    general.fractionPlaces = std::max(0, static_cast<int>(d.digits.size()) - d.point);
    for (int i = 0; i < general.fractionPlaces; ++i) general.tokens.push_back({Token::FractionDigit, {}});
    return sign + Render(general, d, false);
  }
  std::string mantissa = d.digits.substr(0, 1);
  if (d.digits.size() > 1) mantissa.append(".").append(d.digits, 1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return sign + mantissa + tail;
}

template <class T>
std::string Format(T value, std::string_view pattern, int significant) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (pattern.empty()) return Shortest(value, significant);

  const std::vector<Section> sections = ParsePattern(pattern);
  const bool negative = value < 0;  // negative zero counts as zero
  const bool negativeSection = negative && sections.size() >= 2 && !sections[1].empty();
  const Section* section = negativeSection ? &sections[1] : &sections[0];
  Decimal d = ToDecimal(std::fabs(static_cast<double>(value)), significant);
  Round(d, section->fractionPlaces);
  bool minus = negative && !negativeSection;
  // With "+0.00;-0.00", -0.004 is rounded by the second section, becomes zero and moves back to
  // the first, giving "+0.00".
  if (d.zero()) {
    minus = false;
    if (sections.size() == 3 && !sections[2].empty()) section = &sections[2];
    else if (negative) section = &sections[0];
  }
  return Render(*section, d, minus);
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  return Format(value, pattern, kDoubleDigits);
}

std::string FormatSingle(float value, std::string_view pattern) {
  return Format(value, pattern, kSingleDigits);
}

std::optional<double> ReadNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace tx
