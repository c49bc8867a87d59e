#pragma once
// Draws the UI canvases over the 3-D picture: every visible image and label in hierarchy
// order, clipped by the masks above it, the caret of the focused text input, and the
// on-screen keyboard's panel while a keyboard session is visible.
#include <QPainter>
#include <QSize>
#include <memory>
#include <string>
#include <unordered_map>

#include "qt/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "qt/TextPainter.h"

namespace tx {

class Engine;
class Image;
class Text;
class InputField;
class KeyboardSession;
class OnScreenKeyboard;
class SceneObject;
struct Rect;

class UiPainter {
 public:
  explicit UiPainter(SpriteLibrary& sprites) : sprites_(sprites) {}

  // Draws the canvases as laid out for a screen of `size` pixels, within `area` (Qt pixels):
  // nothing is painted outside it. With a cover, drawing starts there.
  void Paint(QPainter& painter, const Engine& engine, QSize size, const QRect& area,
             const SceneObject* cover = nullptr);
  // The last object drawn that hides all of the area (Qt pixels) under a plain opaque
  // rectangle, or null: what is drawn before it there cannot be seen.
  const SceneObject* CoverOf(const Engine& engine, QSize size, const QRect& area);

 private:
  // A label as it was last painted, and the box of its lines then.
  struct PaintedText {
    std::weak_ptr<void> life;
    QRectF rect;
    std::string text;
    float fontSize;
    FontStyle style;
    TextAnchor alignment;
    bool wrap;
    QRectF lines;
  };

  QRectF ToQt(const Rect& r) const;
  // Whether the label would be painted as last time, with the box of its lines then.
  bool PaintedAsBefore(const Text& text, const QRectF& rect, QRectF& lines) const;
  // Clips to the area, and within it to the rectangle unless that is the whole screen.
  void ClipTo(QPainter& painter, const Rect& clip, const Rect& screen) const;
  void PaintImage(QPainter& painter, const Image& image, const QRectF& rect);
  TextPainter::Caret PaintText(QPainter& painter, const Text& text, const QRectF& rect, float scale);
  void PaintCaret(QPainter& painter, const TextPainter::Caret& caret, float scale, const QColor& color);
  void PaintKeyboard(QPainter& painter, const OnScreenKeyboard& keyboard, const KeyboardSession& session, QSize size);
  void PaintPanelButton(QPainter& painter, const Rect& r, const char* caption, const QColor& face, float scale);

  SpriteLibrary& sprites_;
  TextPainter text_;
  qreal height_ = 0;
  QRect area_;
  std::unordered_map<const Text*, PaintedText> painted_;
};

}  // namespace tx
