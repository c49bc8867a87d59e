#include "platform/ui/KeyboardPanel.h"

#include "platform/ui/Canvas.h"

namespace tx {

KeyboardPanelLayout LayoutKeyboardPanel(Vector2 screen) {
  const float s = Canvas::ScaleFor(screen);
  constexpr float kHeight = 112, kMargin = 20, kGap = 16, kButtonWidth = 168, kButtonHeight = 72;
  KeyboardPanelLayout l;
  l.scale = s;
  l.panel = {0, 0, screen.x, kHeight * s};
  l.done = {screen.x - (kMargin + kButtonWidth) * s, kMargin * s, kButtonWidth * s, kButtonHeight * s};
  l.cancel = {l.done.x - (kGap + kButtonWidth) * s, kMargin * s, kButtonWidth * s, kButtonHeight * s};
  l.field = {kMargin * s, kMargin * s, l.cancel.x - (kGap + kMargin) * s, kButtonHeight * s};
  return l;
}

}  // namespace tx
