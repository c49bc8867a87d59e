/*
 * Computes the rectangles of the keyboard panel in screen pixels and maps between text offsets and
 * x positions in its field. The panel is stacked from the bottom up: the bar with field and
 * buttons, then the key grid, then the prompt, each placed at the panel height reached so far and
 * then raising it. The order of these steps therefore matters.
 */
#include "platform/ui/KeyboardPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace tx {

namespace {

using Kind = KeyboardKey::Kind;

// Rows of eleven columns; the last row's keys span several columns.
constexpr int kGridColumns = 11;
constexpr float kKeyHeight = 52, kKeyGap = 8, kGridPad = 12, kGridMaxWidth = 1280;

// At 1280 x 720 the scale is 1: the grid is 1256 wide, a column about 106.9, and the lowest row
// starts at 112 + 12 = 124. Five rows of 60, less the last gap and plus the padding, raise the
// panel to 428.
void AddGrid(KeyboardPanelLayout& l, Vector2 screen) {
  static const char* const kRows[] = {"1234567890", "qwertyuiop-", "asdfghjkl_.", "zxcvbnm(),"};
  const float s = l.scale;
  const float width = std::min(screen.x, kGridMaxWidth * s) - 2 * kGridPad * s;
  const float left = (screen.x - width) / 2;
  const float column = (width - (kGridColumns - 1) * kKeyGap * s) / kGridColumns;
  const float rowStep = (kKeyHeight + kKeyGap) * s;
  const float bottom = l.panel.height + kGridPad * s;
  // Row 0 is the top one and y grows upwards, hence 4 - row. A wide key also covers the gaps
  // between its columns.
  const auto place = [&](int row, int firstColumn, int columns) {
    const float x = left + firstColumn * (column + kKeyGap * s);
    const float y = bottom + (4 - row) * rowStep;
    return Rect{x, y, columns * column + (columns - 1) * kKeyGap * s, kKeyHeight * s};
  };
  for (int row = 0; row < 4; ++row) {
    // The strings leave room for backspace at the end of row 0 and shift at the start of row 3;
    // longer ones would run into them or past the grid.
    int c = row == 3 ? 1 : 0;  // shift takes the first column of the last letter row
    for (const char* k = kRows[row]; *k; ++k) l.keys.push_back({place(row, c++, 1), Kind::Character, std::string(1, *k)});
  }
  l.keys.push_back({place(0, 10, 1), Kind::Backspace, "\u232B"});
  l.keys.push_back({place(3, 0, 1), Kind::Shift, "\u21E7"});
  l.keys.push_back({place(4, 0, 2), Kind::Left, "\u2190"});
  l.keys.push_back({place(4, 2, 7), Kind::Space, "space"});
  l.keys.push_back({place(4, 9, 2), Kind::Right, "\u2192"});
  l.panel.height = bottom + 5 * rowStep - kKeyGap * s + kGridPad * s;
}

}  // namespace

KeyboardPanelLayout LayoutKeyboardPanel(Vector2 screen, const OnScreenKeyboard& keyboard) {
  return LayoutKeyboardPanel(screen, keyboard.keyGridShown(), !keyboard.prompt().empty());
}

KeyboardPanelLayout LayoutKeyboardPanel(Vector2 screen, bool keyGrid, bool prompt) {
  const float s = Canvas::ScaleFor(screen);
  constexpr float kHeight = 112, kMargin = 20, kGap = 16, kButtonWidth = 168, kButtonHeight = 72;
  KeyboardPanelLayout l;
  l.scale = s;
  l.panel = {0, 0, screen.x, kHeight * s};
  // Placed from the right edge: at scale 1 and width 1280, done starts at 1092, cancel at 908, and
  // the field fills 20 to 892.
  l.done = {screen.x - (kMargin + kButtonWidth) * s, kMargin * s, kButtonWidth * s, kButtonHeight * s};
  l.cancel = {l.done.x - (kGap + kButtonWidth) * s, kMargin * s, kButtonWidth * s, kButtonHeight * s};
  l.field = {kMargin * s, kMargin * s, l.cancel.x - (kGap + kMargin) * s, kButtonHeight * s};
  if (keyGrid) AddGrid(l, screen);
  if (prompt) {
    constexpr float kPromptHeight = 44;
    l.prompt = {0, l.panel.height, screen.x, kPromptHeight * s};
    l.panel.height += kPromptHeight * s;
  }
  return l;
}

// Shifts the text left just far enough to keep the caret in view: with room for 800 pixels and the
// caret at 850, it moves by 50.
float KeyboardFieldTextLeft(const KeyboardPanelLayout& l, const KeyboardSession& session,
                            const FieldTextWidth& width) {
  const float inner = l.field.x + kFieldTextInset * l.scale;
  const float room = l.field.width - 2 * kFieldTextInset * l.scale - 4 * l.scale;
  const float caret = width(std::string_view(session.text()).substr(0, session.caret()));
  return inner - std::max(0.0f, caret - room);
}

// Tries each character boundary and returns the byte offset nearest to x; a tie goes to the
// earlier one. It starts from the same left edge as KeyboardFieldTextLeft gives, so scrolled text
// is matched too.
std::size_t KeyboardFieldOffsetAt(const KeyboardPanelLayout& l, const KeyboardSession& session, float x,
                                  const FieldTextWidth& width) {
  const std::string& text = session.text();
  const float left = KeyboardFieldTextLeft(l, session, width);
  std::size_t best = 0;
  float bestDistance = std::abs(x - left);
  for (std::size_t at = 1; at <= text.size(); ++at) {
    if (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;  // inside a character
    const float distance = std::abs(x - (left + width(std::string_view(text).substr(0, at))));
    if (distance < bestDistance) {
      best = at;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace tx
