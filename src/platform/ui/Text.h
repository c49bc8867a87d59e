#pragma once
// A text label in its object's rectangle: plain or rich text (see RichText.h), font size
// in canvas units, style, alignment, and wrapping at the rectangle's width. Labels do not
// catch touches unless asked to, so a label on a button never hides the button.
#include <string>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace tx {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Text : public Graphic {
 public:
  Text() : Graphic(false) { SetColor(Color::FromRgb(0x2B2B2B)); }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { SetDrawn(text_, std::move(text)); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { SetDrawn(fontSize_, size); }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { SetDrawn(fontStyle_, style); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { SetDrawn(alignment_, alignment); }
  bool richText() const { return richText_; }
  void SetRichText(bool rich) { SetDrawn(richText_, rich); }
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap) { SetDrawn(wrap_, wrap); }

  // The text split into styled runs, from the label's own style (colour without tint).
  std::vector<TextRun> Runs() const;
  // The text as it reads on screen (markup removed when rich text is on).
  std::string plainText() const;

 protected:
  // Its rectangle and where its letters are painted.
  std::optional<Rect> DrawnAreaOn(const Canvas& canvas) const override;

 private:
  std::string text_;
  float fontSize_ = 28;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::MiddleLeft;
  bool richText_ = true;
  bool wrap_ = true;
};

// Sets the text of a label that may be missing: one never built or already destroyed keeps
// nothing and is skipped, so screens without that label need no check of their own.
inline void SetText(const Ref<Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace tx
