// The keyboard's text edits like a desktop text field: the proposed text selected on open,
// the caret moved by keys and placed by a tap, deletion either side, select all; and the
// panel's own key grid for touch-only devices.
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/KeyboardPanel.h"

namespace tx {
namespace {

// All steps run on one session, and each starts from the text, caret and selection the one before
// left behind. Adding, removing or moving a step therefore changes what the later ones must
// expect.
TEST(KeyboardEditing, ActsLikeADesktopTextField) {
  using K = OnScreenKeyboard;
  struct Step {
    const char* what;
    std::function<bool(K&)> act;
    const char* text;
    // Counted in bytes, not characters: with "ä" typed after the "P" the caret is at 1 + 2 = 3,
    // and the end of "€1" is 3 + 1 = 4. Placing it at 2 would split the "€", so it falls back to
    // 0.
    std::size_t caret;
    const char* selected;
  };
  const Step steps[] = {
      {"typing replaces the proposed name", [](K& k) { return k.Insert("Pump"); }, "Pump", 4, ""},
      {"home", [](K& k) { return k.MoveCaret(CaretMove::Home); }, "Pump", 0, ""},
      {"right", [](K& k) { return k.MoveCaret(CaretMove::Right); }, "Pump", 1, ""},
      {"typing at the caret", [](K& k) { return k.Insert("ä"); }, "Päump", 3, ""},
      {"left over a whole character", [](K& k) { return k.MoveCaret(CaretMove::Left); }, "Päump", 1, ""},
      {"delete after the caret", [](K& k) { return k.Delete(); }, "Pump", 1, ""},
      {"shift+end selects", [](K& k) { return k.MoveCaret(CaretMove::End, true); }, "Pump", 4, "ump"},
      {"left ends the selection at its start", [](K& k) { return k.MoveCaret(CaretMove::Left); }, "Pump", 1, ""},
      {"backspace before the caret", [](K& k) { return k.Backspace(); }, "ump", 0, ""},
      {"backspace at the start", [](K& k) { return k.Backspace(); }, "ump", 0, ""},
      {"select all", [](K& k) { return k.SelectAll(); }, "ump", 3, "ump"},
      {"backspace takes the selection", [](K& k) { return k.Backspace(); }, "", 0, ""},
      {"a placed caret keeps to whole characters", [](K& k) { return k.Insert("€1") && k.PlaceCaret(2); }, "€1", 0, ""},
      {"end", [](K& k) { return k.MoveCaret(CaretMove::End); }, "€1", 4, ""},
  };
  OnScreenKeyboard keyboard;
  auto session = keyboard.Open("SensorDisplay");
  EXPECT_EQ(session->selectedText(), "SensorDisplay");  // proposed text selected on open
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Steps that have nothing to do, such as backspace at the start, must succeed too.
    EXPECT_TRUE(s.act(keyboard));
    EXPECT_EQ(session->text(), s.text);
    EXPECT_EQ(session->caret(), s.caret);
    EXPECT_EQ(session->selectedText(), s.selected);
  }
}

TEST(KeyboardEditing, ATapInTheFieldPutsTheCaretAtTheNearestCharacterEdge) {
  OnScreenKeyboard keyboard;
  auto session = keyboard.Open("abcd");
  const KeyboardPanelLayout l = LayoutKeyboardPanel({1280, 720});
  // A stand-alone measure of 10 units per byte replaces a real font, so the character edges fall
  // at 0, 10, 20, 30 and 40 from the left.
  const auto tenEach = [](std::string_view text) { return 10.0f * static_cast<float>(text.size()); };
  const float left = KeyboardFieldTextLeft(l, *session, tenEach);
  EXPECT_FLOAT_EQ(left, l.field.x + kFieldTextInset);
  const struct {
    float x;
    std::size_t offset;
  } cases[] = {{left - 30, 0}, {left + 4, 0}, {left + 6, 1}, {left + 24, 2}, {left + 200, 4}};
  for (const auto& c : cases) EXPECT_EQ(KeyboardFieldOffsetAt(l, *session, c.x, tenEach), c.offset) << c.x;
}

TEST(KeyboardGrid, HoldsTheKeysOfAFileNameAboveTheBar) {
  // Without the second argument the layout has no keys of its own, as when a real keyboard does
  // the typing.
  const KeyboardPanelLayout bare = LayoutKeyboardPanel({1280, 720});
  EXPECT_TRUE(bare.keys.empty());
  for (const Vector2 screen : {Vector2{800, 480}, Vector2{1280, 720}, Vector2{768, 1024}, Vector2{2560, 1600}}) {
    const KeyboardPanelLayout l = LayoutKeyboardPanel(screen, true);
    std::string characters;
    for (std::size_t i = 0; i < l.keys.size(); ++i) {
      const Rect& r = l.keys[i].rect;
      EXPECT_GE(r.y, l.field.y + l.field.height) << l.keys[i].label;  // above the bar
      EXPECT_LE(r.y + r.height, l.panel.height + 0.01f) << l.keys[i].label;
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.width, screen.x + 0.01f);
      // Starting at i + 1 compares each pair once. Keys may share an edge, since only an overlap
      // with both width and height counts.
      for (std::size_t j = i + 1; j < l.keys.size(); ++j) {
        const Rect o = r.Intersect(l.keys[j].rect);
        EXPECT_FALSE(o.width > 0 && o.height > 0) << l.keys[i].label << " " << l.keys[j].label;
      }
      // Only keys that type a character are gathered; otherwise letters in the label of some other
      // key could hide a missing one.
      if (l.keys[i].kind == KeyboardKey::Kind::Character) characters += l.keys[i].label;
    }
    for (char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789-_.(),"))
      EXPECT_NE(characters.find(c), std::string::npos) << c;
    EXPECT_LT(l.panel.height, screen.y * 0.75f);  // the list above stays in sight
  }
}

// Shift holds for one key: "p" comes out as "P" and the "u" after it stays small. A key without a
// capital, such as "-", uses it up as well, so shift is off at the end.
TEST(KeyboardGrid, ShiftMakesTheNextLetterACapital) {
  OnScreenKeyboard keyboard;
  auto session = keyboard.Open("");
  EXPECT_TRUE(keyboard.ToggleShift());
  EXPECT_TRUE(keyboard.TypeKey("p"));
  EXPECT_TRUE(keyboard.TypeKey("u"));
  EXPECT_TRUE(keyboard.ToggleShift());
  EXPECT_TRUE(keyboard.TypeKey("-"));
  EXPECT_EQ(session->text(), "Pu-");
  EXPECT_FALSE(keyboard.shifted());
}

}  // namespace
}  // namespace tx
