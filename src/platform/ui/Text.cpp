/*
 * Supplies what drawing a label needs: its text as styled runs, and the area its letters may
 * cover. The label's own font style, colour and size form the base style, which markup then
 * overrides piece by piece.
 */
#include "platform/ui/Text.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextExtents.h"

namespace tx {

std::vector<TextRun> Text::Runs() const {
  TextStyle base;
  base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldItalic;
  base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldItalic;
  base.color = color();
  base.size = fontSize_;
  if (richText_) return ParseRichText(text_, base);
  // Empty plain text gives no runs, matching the rich-text parser, which leaves out empty ones.
  if (text_.empty()) return {};
  return {TextRun{text_, base}};
}

std::optional<Rect> Text::DrawnAreaOn(const Canvas& canvas) const {
  // Without the front end's measure a label may have painted anywhere.
  const TextExtents* extents = engine().services().Get<TextExtents>();
  if (!extents) return std::nullopt;
  const Rect letters = extents->Drawn(*this, transform().worldRect(), canvas.scaleFactor());
  return Graphic::DrawnAreaOn(canvas)->Union(letters.Grown(4));  // letters may overhang their advance
}

std::string Text::plainText() const { return richText_ ? StripRichText(text_) : text_; }

}  // namespace tx
