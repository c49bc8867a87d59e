#include "platform/ui/Text.h"

namespace tx {

std::vector<TextRun> Text::Runs() const {
  TextStyle base;
  base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldItalic;
  base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldItalic;
  base.color = color();
  base.size = fontSize_;
  if (richText_) return ParseRichText(text_, base);
  if (text_.empty()) return {};
  return {TextRun{text_, base}};
}

std::string Text::plainText() const { return richText_ ? StripRichText(text_) : text_; }

}  // namespace tx
