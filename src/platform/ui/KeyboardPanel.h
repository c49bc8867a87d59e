#pragma once
// Where the on-screen keyboard's panel sits while a keyboard session is visible: a bar
// along the bottom of the screen with the text being typed, a cancel and a done button.
// The pointer router and the renderer share this layout. Screen pixels, y up.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>
#include <string_view>

#include "platform/Math.h"
#include "platform/input/OnScreenKeyboard.h"

namespace tx {

// A key of the on-screen grid: a character to type, or one of the editing keys.
struct KeyboardKey {
  enum class Kind { Character, Shift, Backspace, Left, Right, Space };
  Rect rect;
  Kind kind = Kind::Character;
  std::string label;  // the character typed (lower case), or the key's caption
};

struct KeyboardPanelLayout {
  Rect panel, field, cancel, done;
  Rect prompt;  // the prompt's line at the top of the panel; empty without a prompt
  std::vector<KeyboardKey> keys;  // empty without the key grid
  float scale = 1;  // screen pixels per canvas unit
};

// With `keyGrid` the panel holds, above its bar, the keys a file name needs: digits,
// letters, "-", "_", ".", "(", ")", ",", a space bar, shift, backspace and the caret keys.
KeyboardPanelLayout LayoutKeyboardPanel(Vector2 screenPixels, bool keyGrid = false, bool prompt = false);
// The panel as the keyboard shows it now (its key grid and prompt).
KeyboardPanelLayout LayoutKeyboardPanel(Vector2 screenPixels, const OnScreenKeyboard& keyboard);

// The field's text in one line at kFieldTextSize: where it starts so that the caret stays in
// view, and which caret offset a point of the field stands for. `width` measures a line of
// the field's text in pixels.
constexpr float kFieldTextSize = 28;     // canvas units
constexpr float kFieldTextInset = 16;    // between the field's edge and its text
using FieldTextWidth = std::function<float(std::string_view)>;
float KeyboardFieldTextLeft(const KeyboardPanelLayout& layout, const KeyboardSession& session,
                            const FieldTextWidth& width);
std::size_t KeyboardFieldOffsetAt(const KeyboardPanelLayout& layout, const KeyboardSession& session, float x,
                                  const FieldTextWidth& width);

}  // namespace tx
