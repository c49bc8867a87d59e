#pragma once
// Where a label's glyphs land once drawn (after any shrinking to fit), for layout checks
// and the rectangle dump; the front end that draws the text implements it.
#include <string_view>

#include "platform/Math.h"

namespace tx {

class Text;

class TextExtents {
 public:
  virtual ~TextExtents() = default;
  // The extent of the label's lines drawn into `rect` (screen pixels, y up) at `scale`
  // pixels per canvas unit; an empty rectangle for no text.
  [[nodiscard]] virtual Rect Drawn(const Text& text, const Rect& rect, float scale) const = 0;
  // The width in pixels of a line of plain text of that size (canvas units) at `scale`.
  [[nodiscard]] virtual float LineWidth(std::string_view text, float size, float scale) const = 0;
};

}  // namespace tx
