/*
 * Checks how marked-up text is split into runs of one style each and how the markup is removed.
 * Each table row is parsed from the same base style and compared run by run with the expected text
 * and style.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

namespace tx {
namespace {

// Runs written compactly: text, then "b" bold, "i" italic, the colour and the size.
struct Expected {
  std::string text;
  bool bold = false, italic = false;
  // Black and 28 stand for an unstyled run, so they must match the defaults of TextStyle, from
  // which parsing starts.
  unsigned rgb = 0x000000;
  float size = 28;
};

TEST(RichText, SplitsIntoStyledRuns) {
  struct Case {
    std::string input;
    std::vector<Expected> runs;
  };
  // A closing tag returns to the enclosing style: in the third row b is bold and italic, and c is
  // plain again.
  const Case cases[] = {
      {"plain", {{"plain"}}},
      {"<b>Max</b> 0.12", {{"Max", true}, {" 0.12"}}},
      {"<i>a<b>b</b></i>c", {{"a", false, true}, {"b", true, true}, {"c"}}},
      {"<color=#E65741>red</color>", {{"red", false, false, 0xE65741}}},
      {"<size=40>big</size>small", {{"big", false, false, 0, 40}, {"small"}}},
      {"<b><color=#00FF00>x</color>y</b>", {{"x", true, false, 0x00FF00}, {"y", true}}},
      // Not markup: stays as written.
      {"a < b > c", {{"a < b > c"}}},
      {"<u>x</u>", {{"<u>x</u>"}}},
      {"x</b>", {{"x</b>"}}},
      {"<color=red>x</color>", {{"<color=red>x</color>"}}},
      {"<size=-3>x", {{"<size=-3>x"}}},
      {"<b>open", {{"open", true}}},
      {"", {}},
  };
  TextStyle base;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const auto runs = ParseRichText(c.input, base);
    // Ends the test on a different count, since the loop below indexes both lists.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
      EXPECT_EQ(runs[i].style.italic, c.runs[i].italic);
      EXPECT_EQ(runs[i].style.color, Color::FromRgb(c.runs[i].rgb));
      EXPECT_EQ(runs[i].style.size, c.runs[i].size);
    }
  }
}

TEST(RichText, AlphaInColourAndPlainText) {
  const auto runs = ParseRichText("<color=#FF000080>x</color>", {});
  ASSERT_EQ(runs.size(), 1u);
  // The last two digits are the alpha: 0x80 = 128 of 255, about 0.5.
  EXPECT_NEAR(runs[0].style.color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(StripRichText("<b>S</b>: <color=#123456>+0.012</color> <i>mm</i>"), "S: +0.012 mm");
  EXPECT_EQ(StripRichText("1 < 2"), "1 < 2");
}

}  // namespace
}  // namespace tx
