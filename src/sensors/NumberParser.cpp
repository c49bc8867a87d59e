#include "sensors/NumberParser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tx {
namespace {

constexpr std::string_view kCurrencySign = "\xC2\xA4";  // U+00A4, the invariant currency sign
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only NUL characters may follow a number.
bool OnlyNulsFrom(std::string_view text, std::size_t p) {
  for (; p < text.size(); ++p)
    if (text[p] != '\0') return false;
  return true;
}

// Converts "[-]digits[.digits]e<exp>" to the nearest float; a value too small becomes 0,
// one too large for a float gives NaN.
float ToFloat(const std::string& number, bool negativeExponent) {
  float value = 0;
  const char* end = number.data() + number.size();
  auto result = std::from_chars(number.data(), end, value);
  if (result.ec == std::errc() && result.ptr == end) return value;
  double wide = 0;
  result = std::from_chars(number.data(), end, wide);
  if (result.ec == std::errc() && result.ptr == end)
    return std::fabs(wide) <= std::numeric_limits<float>::max() ? static_cast<float>(wide) : kNaN;
  if (result.ec == std::errc::result_out_of_range && negativeExponent) return number[0] == '-' ? -0.0f : 0.0f;
  return kNaN;
}

}  // namespace

float NumberParser::ParseFloat(std::string_view s) {
  const std::size_t n = s.size();
  std::size_t p = 0;
  bool negative = false, signSeen = false, openParen = false, currencySeen = false;
  const auto currencyAt = [&](std::size_t i) { return !currencySeen && s.substr(i, kCurrencySign.size()) == kCurrencySign; };

  // Before the number: white space (not between a sign and the digits), one sign or an
  // opening parenthesis, one currency sign.
  while (p < n) {
    const char c = s[p];
    if (IsWhite(c) && !(signSeen && !currencySeen)) {
      ++p;
    } else if (!signSeen && (c == '+' || c == '-')) {
      signSeen = true;
      negative = c == '-';
      ++p;
    } else if (!signSeen && c == '(') {
      signSeen = openParen = negative = true;
      ++p;
    } else if (currencyAt(p)) {
      currencySeen = true;
      p += kCurrencySign.size();
    } else {
      break;
    }
  }

  std::string number = negative ? "-" : "";
  bool anyDigit = false, decimalPoint = false;
  for (; p < n; ++p) {
    const char c = s[p];
    if (IsDigit(c)) {
      anyDigit = true;
      number += c;
    } else if (c == '.' && !decimalPoint) {
      decimalPoint = true;
      number += c;
    } else if (c == ',' && anyDigit && !decimalPoint) {
      // thousands separator: skipped
    } else {
      break;
    }
  }
  if (!anyDigit) return kNaN;

  // An exponent counts only when digits follow "e" and its optional sign.
  int exponent = 0;
  bool negativeExponent = false;
  if (p < n && (s[p] == 'e' || s[p] == 'E')) {
    std::size_t q = p + 1;
    if (q < n && (s[q] == '+' || s[q] == '-')) negativeExponent = s[q++] == '-';
    if (q < n && IsDigit(s[q])) {
      for (; q < n && IsDigit(s[q]); ++q) exponent = std::min(exponent * 10 + (s[q] - '0'), 99999);
      p = q;
    } else {
      negativeExponent = false;
    }
  }

  // After the number: white space, a sign when none came before, the closing parenthesis,
  // a currency sign when none came before.
  while (p < n) {
    const char c = s[p];
    if (IsWhite(c)) {
      ++p;
    } else if (!signSeen && (c == '+' || c == '-')) {
      signSeen = true;
      if (c == '-') number.insert(number.begin(), '-');
      ++p;
    } else if (c == ')' && openParen) {
      openParen = false;
      ++p;
    } else if (currencyAt(p)) {
      currencySeen = true;
      p += kCurrencySign.size();
    } else {
      break;
    }
  }
  if (openParen || !OnlyNulsFrom(s, p)) return kNaN;

  number += 'e';
  if (negativeExponent) number += '-';
  number += std::to_string(exponent);
  return ToFloat(number, negativeExponent);
}

std::optional<int> NumberParser::ParseInteger(std::string_view s) {
  std::size_t p = 0;
  while (p < s.size() && IsWhite(s[p])) ++p;
  const std::size_t start = p;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
  const std::size_t digits = p;
  while (p < s.size() && IsDigit(s[p])) ++p;
  if (p == digits) return std::nullopt;
  const std::size_t end = p;
  while (p < s.size() && IsWhite(s[p])) ++p;
  if (!OnlyNulsFrom(s, p)) return std::nullopt;

  int value = 0;
  const char* first = s.data() + (s[start] == '+' ? start + 1 : start);
  const auto result = std::from_chars(first, s.data() + end, value);
  if (result.ec != std::errc() || result.ptr != s.data() + end) return std::nullopt;
  return value;
}

}  // namespace tx
