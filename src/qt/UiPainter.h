#pragma once
// Draws the UI canvases over the 3-D picture: every visible image and label in hierarchy
// order, clipped by the masks above it, the caret of the focused text input, and the
// on-screen keyboard's panel while a keyboard session is visible.
#include <QPainter>
#include <QSize>

#include "qt/SpriteLibrary.h"
#include "qt/TextPainter.h"

namespace tx {

class Engine;
class Image;
class Text;
class InputField;
class KeyboardSession;
class OnScreenKeyboard;
struct Rect;

class UiPainter {
 public:
  explicit UiPainter(SpriteLibrary& sprites) : sprites_(sprites) {}

  // Draws the canvases as laid out for a screen of `size` pixels.
  void Paint(QPainter& painter, const Engine& engine, QSize size);

 private:
  QRectF ToQt(const Rect& r) const;
  void PaintImage(QPainter& painter, const Image& image, const QRectF& rect);
  TextPainter::Caret PaintText(QPainter& painter, const Text& text, const QRectF& rect, float scale);
  void PaintCaret(QPainter& painter, const TextPainter::Caret& caret, float scale, const QColor& color);
  void PaintKeyboard(QPainter& painter, const OnScreenKeyboard& keyboard, const KeyboardSession& session, QSize size);
  void PaintPanelButton(QPainter& painter, const Rect& r, const char* caption, const QColor& face, float scale);

  SpriteLibrary& sprites_;
  TextPainter text_;
  qreal height_ = 0;
};

}  // namespace tx
