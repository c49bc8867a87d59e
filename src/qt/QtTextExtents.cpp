/*
 * Bridges the app's upward y axis and the painter's downward one. A rect with y 10 and height 20
 * goes in with its top at -30; an extent found at y -25 with height 10 comes back as y 15, so it
 * spans 15 to 25.
 */
#include "qt/QtTextExtents.h"

namespace tx {

Rect QtTextExtents::Drawn(const Text& text, const Rect& rect, float scale) const {
  // Qt's rectangles run down from the top; ours up from the bottom.
  const QRectF down(rect.x, -(rect.y + rect.height), rect.width, rect.height);
  const QRectF e = painter_.Extent(text.Runs(), down, scale, text.alignment(), text.wrap(), text.fontSize());
  if (e.isEmpty()) return {};
  return {static_cast<float>(e.x()), static_cast<float>(-(e.y() + e.height())), static_cast<float>(e.width()),
          static_cast<float>(e.height())};
}

float QtTextExtents::LineWidth(std::string_view text, float size, float scale) const {
  TextStyle style;
  style.size = size;
  return static_cast<float>(painter_.LineWidth({TextRun{std::string(text), style}}, scale));
}

}  // namespace tx
