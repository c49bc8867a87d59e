/*
 * Walks UTF-8 text one character at a time and counts UTF-16 units. StepAt measures a single
 * character; Length and Advance sum its steps, and the slices turn the resulting byte offsets into
 * views. The views point into the caller's text and must not outlive it.
 */
#include "link/Utf16.h"

namespace tx::utf16 {
namespace {

struct Step {
  std::size_t bytes;
  std::size_t units;
};

// Continuation bytes have the bit form 10xxxxxx.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The character that starts at `at`: its length in bytes and in code units.
Step StepAt(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  const std::size_t left = text.size() - at;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (c < 0x80) return {1, 1};
  // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
  if (c >= 0xC2 && c <= 0xDF && left >= 2 && IsContinuation(byte(1))) return {2, 1};
  if (c >= 0xE0 && c <= 0xEF && left >= 3 && IsContinuation(byte(1)) && IsContinuation(byte(2))) {
    // E0 needs a second byte from A0, or the value would fit in two bytes. ED followed by A0 or
    // more would encode a surrogate.
    const bool overlong = c == 0xE0 && byte(1) < 0xA0;
    const bool surrogate = c == 0xED && byte(1) >= 0xA0;
    if (!overlong && !surrogate) return {3, 1};
  }
  if (c >= 0xF0 && c <= 0xF4 && left >= 4 && IsContinuation(byte(1)) && IsContinuation(byte(2)) &&
      IsContinuation(byte(3))) {
    // F0 followed by less than 90 is overlong; F4 followed by 90 or more lies above U+10FFFF.
    const bool overlong = c == 0xF0 && byte(1) < 0x90;
    const bool beyond = c == 0xF4 && byte(1) >= 0x90;
    if (!overlong && !beyond) return {4, 2};
  }
  // Only one byte is consumed, so the next step can pick up a valid character right behind a bad
  // byte.
  return {1, 1};
}

}  // namespace

std::size_t Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Step step = StepAt(text, at);
    at += step.bytes;
    units += step.units;
  }
  return units;
}

std::size_t Advance(std::string_view text, std::size_t from, std::size_t units) {
  if (from > text.size()) return npos;
  std::size_t at = from;
  std::size_t counted = 0;
  while (counted < units) {
    if (at >= text.size()) return npos;
    const Step step = StepAt(text, at);
    at += step.bytes;
    // May pass the target by one: asking for 1 unit at a four-byte character counts 2 and ends
    // after it.
    counted += step.units;
  }
  return at;
}

std::optional<std::string_view> Slice(std::string_view text, std::size_t from, std::size_t units) {
  const std::size_t end = Advance(text, from, units);
  if (end == npos) return std::nullopt;
  return text.substr(from, end - from);
}

std::optional<std::string_view> SliceAfter(std::string_view text, std::size_t from, std::size_t skip,
                                            std::size_t units) {
  const std::size_t start = Advance(text, from, skip);
  if (start == npos) return std::nullopt;
  return Slice(text, start, units);
}

}  // namespace tx::utf16
