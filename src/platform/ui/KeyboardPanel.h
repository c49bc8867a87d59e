#pragma once
// Where the on-screen keyboard's panel sits while a keyboard session is visible: a bar
// along the bottom of the screen with the text being typed, a cancel and a done button.
// The pointer router and the renderer share this layout. Screen pixels, y up.
#include "platform/Math.h"

namespace tx {

struct KeyboardPanelLayout {
  Rect panel, field, cancel, done;
  float scale = 1;  // screen pixels per canvas unit
};

KeyboardPanelLayout LayoutKeyboardPanel(Vector2 screenPixels);

}  // namespace tx
