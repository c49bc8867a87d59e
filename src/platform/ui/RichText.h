#pragma once
// Rich-text markup of labels: <b>…</b>, <i>…</i>, <color=#rrggbb>…</color> (also
// #rrggbbaa) and <size=n>…</size>, nested. A tag that is not one of these, or a closing
// tag without its opening, stays in the text as it was written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace tx {

struct TextStyle {
  bool bold = false;
  bool italic = false;
  Color color = Color::Black();
  float size = 28;  // canvas units
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs of one style each; empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// The text as it reads on screen, without the markup.
std::string StripRichText(std::string_view text);

}  // namespace tx
