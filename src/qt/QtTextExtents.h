#pragma once
// Text extents measured with the fonts the window draws with.
#include "platform/ui/TextExtents.h"
#include "qt/TextPainter.h"

namespace tx {

class QtTextExtents : public TextExtents {
 public:
  [[nodiscard]] Rect Drawn(const Text& text, const Rect& rect, float scale) const override;
  [[nodiscard]] float LineWidth(std::string_view text, float size, float scale) const override;

 private:
  mutable TextPainter painter_;
};

}  // namespace tx
