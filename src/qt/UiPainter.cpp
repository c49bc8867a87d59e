#include "qt/UiPainter.h"

#include <QPainterPath>
#include <cmath>

#include "platform/Engine.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiQuery.h"
#include "qt/QtColor.h"

namespace tx {
namespace {

// Whole pixels for sprite placement, so that they are not resampled.
QRect Snap(const QRectF& r) {
  // The edges are rounded, not the size, so rectangles that touch still touch afterwards: from
  // 10.4 to 30.7 becomes 10 to 31, and a neighbour starting at 30.7 starts at 31 as well.
  const int x0 = static_cast<int>(std::lround(r.left())), y0 = static_cast<int>(std::lround(r.top()));
  const int x1 = static_cast<int>(std::lround(r.right())), y1 = static_cast<int>(std::lround(r.bottom()));
  return QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

QRectF FitAspect(const QRectF& r, qreal aspect) {
  // Gives the largest centred rectangle of that ratio. For 100 by 40 and ratio 2, the full width
  // would need a height of 50, so the height decides and the result is 80 by 40. A ratio of zero
  // or less leaves the rectangle as it is.
  if (aspect <= 0) return r;
  QSizeF s(r.width(), r.width() / aspect);
  if (s.height() > r.height()) s = QSizeF(r.height() * aspect, r.height());
  return QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
}

// The part of the rectangle a filled image shows.
QPainterPath FillShape(const QRectF& r, FillMethod method, float amount) {
  QPainterPath path;
  switch (method) {
    case FillMethod::Horizontal: path.addRect(QRectF(r.left(), r.top(), r.width() * amount, r.height())); break;
    // Fills from the bottom up; Qt's y grows downward, so the top edge is what moves. At a height
    // of 40 and an amount of 0.25, the lowest 10 pixels show.
    case FillMethod::Vertical:
      path.addRect(QRectF(r.left(), r.bottom() - r.height() * amount, r.width(), r.height() * amount));
      break;
    case FillMethod::Radial360: {
      // The circle's diameter is the rectangle's diagonal, so the sector reaches the corners: 30
      // by 40 gives a diameter of 50, and each corner is 25 from the centre.
      const qreal reach = std::hypot(r.width(), r.height());
      const QRectF around(r.center() - QPointF(reach / 2, reach / 2), QSizeF(reach, reach));
      path.moveTo(r.center());
      path.arcTo(around, 90, -360.0 * amount);  // clockwise from the top
      path.closeSubpath();
      break;
    }
  }
  return path;
}

}  // namespace

// On a screen 600 high, a rectangle at y 100 with height 50 gets its Qt top at 450.
QRectF UiPainter::ToQt(const Rect& r) const { return QRectF(r.x, height_ - (r.y + r.height), r.width, r.height); }

void UiPainter::ClipTo(QPainter& painter, const Rect& clip, const Rect& screen) const {
  // This replaces the clip left by the object before; the mask's rectangle can then only narrow
  // it.
  painter.setClipRect(area_);
  if (!(clip == screen)) painter.setClipRect(ToQt(clip), Qt::IntersectClip);
}

bool UiPainter::PaintedAsBefore(const Text& text, const QRectF& rect, QRectF& lines) const {
  const auto it = painted_.find(&text);
  if (it == painted_.end()) return false;
  const PaintedText& p = it->second;
  // The key is a bare address that a later label could reuse, so an entry counts only while its
  // life token lasts. Colour is not compared, because it does not change where the letters lie.
  if (p.life.expired() || p.rect != rect || p.text != text.text() || p.fontSize != text.fontSize() ||
      p.style != text.fontStyle() || p.alignment != text.alignment() || p.wrap != text.wrap())
    return false;
  lines = p.lines;
  return true;
}

const SceneObject* UiPainter::CoverOf(const Engine& engine, QSize size, const QRect& area) {
  // The area is turned into upward coordinates and widened by a pixel on each side: on a screen
  // 600 high, y 100 with height 50 becomes y 449 with height 52.
  height_ = size.height();
  // Smoothed edges are not opaque: the rectangle must hold the area with a pixel to spare.
  const Rect wanted{static_cast<float>(area.x()) - 1, static_cast<float>(size.height() - area.y() - area.height()) - 1,
                    static_cast<float>(area.width()) + 2, static_cast<float>(area.height()) + 2};
  const SceneObject* cover = nullptr;
  VisitUi(engine, [&](SceneObject& o, const Rect& clip) {
    const auto* image = o.GetComponent<Image>();
    // Whatever could let something show through rules an image out: a sprite, rounded corners, a
    // partial fill or a colour that is not fully opaque.
    if (!image || !image->enabled() || !image->sprite().empty() || image->cornerRadius() > 0 ||
        (image->type() == ImageType::Filled && image->fillAmount() < 1) || image->drawColor().a < 1)
      return;
    // The masks above count as well, since a clipped image hides only what is left of it. A later
    // match replaces an earlier one, so the last in drawing order wins.
    if (clip.Intersect(o.transform().worldRect()).ContainsRect(wanted)) cover = &o;
  });
  return cover;
}

void UiPainter::Paint(QPainter& painter, const Engine& engine, QSize size, const QRect& area,
                      const SceneObject* cover) {
  height_ = size.height();
  area_ = area;
  const float scale = Canvas::ScaleFor({static_cast<float>(size.width()), static_cast<float>(size.height())});
  const Rect screen{0, 0, static_cast<float>(size.width()), static_cast<float>(size.height())};
  const QRectF reach = QRectF(area).adjusted(-2, -2, 2, 2);  // smoothed edges reach a little further
  // This is also where entries of labels that no longer exist leave the map.
  if (area.contains(QRect(QPoint(0, 0), size))) painted_.clear();  // every visible label is painted anew
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Without a cover, painting starts at the first object. With one, nothing is painted until the
  // visit meets it, so the cover must still be among the visited objects; it is painted itself.
  bool reached = cover == nullptr;
  VisitUi(engine, [&](SceneObject& o, const Rect& clip) {
    reached = reached || &o == cover;
    const Rect own = o.transform().worldRect();
    if (!reached || clip.Intersect(own).width <= 0 || clip.Intersect(own).height <= 0) return;
    const QRectF rect = ToQt(own);
    const bool inArea = rect.intersects(reach);
    ClipTo(painter, clip, screen);
    for (const auto& component : o.components()) {
      if (!component->enabled() || !inArea) continue;
      if (auto* image = dynamic_cast<const Image*>(component.get())) PaintImage(painter, *image, rect);
    }
    // A second pass, so that an object's labels lie over its images whatever the order of its
    // components.
    for (const auto& component : o.components()) {
      if (!component->enabled()) continue;
      auto* text = dynamic_cast<const Text*>(component.get());
      if (!text) continue;
      // A label may paint beyond its rectangle; one outside the area is skipped only when it
      // is drawn as last time, so its letters are known to stay outside.
      QRectF before;
      if (!inArea && PaintedAsBefore(*text, rect, before) && !before.intersects(reach)) continue;
      const TextPainter::Caret caret = PaintText(painter, *text, rect, scale);
      // Recorded after each painting, even of a label outside the area, so that the next partial
      // repaint can skip it if nothing has changed.
      painted_[text] = {text->LifeToken(), rect, text->text(), text->fontSize(), text->fontStyle(), text->alignment(),
                        text->wrap(), caret.lines};
      // The caret belongs to the one label the focused field names as its text; other labels under
      // the same field get none.
      const InputField* field = o.parent() ? o.parent()->GetComponent<InputField>() : nullptr;
      if (field && field->isFocused() && field->textComponent() == text)
        PaintCaret(painter, caret, scale, ToQColor(text->drawColor()));
    }
  });
  // Drops the mask clip of the last object, which would otherwise cut the keyboard panel.
  painter.setClipRect(area_);
  if (const auto* keyboard = engine.services().Get<OnScreenKeyboard>())
    if (const KeyboardSession* session = keyboard->active()) PaintKeyboard(painter, *keyboard, *session, size);
  painter.restore();
}

void UiPainter::PaintImage(QPainter& painter, const Image& image, const QRectF& rect) {
  const Color c = image.drawColor();
  if (c.a <= 0.001f) return;
  const bool filled = image.type() == ImageType::Filled;
  if (filled && image.fillAmount() <= 0) return;
  painter.save();
  // The image is drawn at its full size and cut by the clip, so a partial fill does not squeeze
  // it. The restore at the end removes the clip.
  if (filled && image.fillAmount() < 1)
    painter.setClipPath(FillShape(rect, image.fillMethod(), image.fillAmount()), Qt::IntersectClip);
  if (image.sprite().empty()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(c));
    // The radius is in layout units, and the ratio of heights turns it into pixels: a radius of 8
    // on an image 50 units high shown at 75 pixels becomes 12. The lower bound of 1 avoids a
    // division by zero.
    const qreal radius = image.cornerRadius() * rect.height() / std::max(1.0f, image.transform().size().y);
    if (radius > 0) painter.drawRoundedRect(rect, radius, radius);
    else painter.drawRect(rect);
    if (image.outlineWidth() > 0 && image.outlineColor().a > 0.001f) {
      const qreal width = image.outlineWidth() * rect.height() / std::max(1.0f, image.transform().size().y);
      painter.setPen(QPen(ToQColor(image.outlineColor(), image.tint()), width));
      painter.setBrush(Qt::NoBrush);
      // A pen paints half its width on either side of the path, so the path moves inward by that
      // half and the outline stays within the rectangle.
      const QRectF line = rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
      if (radius > 0) painter.drawRoundedRect(line, radius, radius);
      else painter.drawRect(line);
    }
  } else {
    QRectF target = rect;
    if (image.preserveAspect()) target = FitAspect(rect, sprites_.AspectRatio(image.sprite()));
    const QRect snapped = Snap(target);
    // Requested at the snapped size and placed by its corner alone, so drawImage does not stretch
    // it.
    const QImage sprite = sprites_.Get(image.sprite(), snapped.size(), ToQColor(c));
    if (!sprite.isNull()) painter.drawImage(snapped.topLeft(), sprite);
  }
  painter.restore();
}

TextPainter::Caret UiPainter::PaintText(QPainter& painter, const Text& text, const QRectF& rect, float scale) {
  return text_.Draw(painter, text.Runs(), rect, scale, text.alignment(), text.wrap(), text.tint(), text.fontSize());
}

void UiPainter::PaintCaret(QPainter& painter, const TextPainter::Caret& caret, float scale, const QColor& color) {
  // At least one pixel wide, so that the caret stays visible at small scales: 0.3 gives 1 and 1.5
  // gives 3.
  const qreal width = std::max(1.0, std::round(2.0 * scale));
  painter.fillRect(QRectF(caret.top.x() + 1, caret.top.y(), width, caret.height), color);
}

void UiPainter::PaintKeyboard(QPainter& painter, const OnScreenKeyboard& keyboard, const KeyboardSession& session,
                              QSize size) {
  const Vector2 screen{static_cast<float>(size.width()), static_cast<float>(size.height())};
  const KeyboardPanelLayout l = LayoutKeyboardPanel(screen, keyboard);
  const float s = l.scale;
  painter.fillRect(ToQt(l.panel), QColor(0x2B, 0x2B, 0x2B));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(ToQt(l.field), 8 * s, 8 * s);
  const QRectF textArea = ToQt(l.field).adjusted(kFieldTextInset * s, 0, -kFieldTextInset * s, 0);
  TextStyle style;
  style.color = Color::FromRgb(kInkRgb);
  style.size = kFieldTextSize;
  const std::string& text = session.text();
  const auto width = [&](std::string_view part) {
    return static_cast<float>(text_.LineWidth({TextRun{std::string(part), style}}, s));
  };
  // The line starts where the caret stays in view; the selection lies under it.
  const qreal left = KeyboardFieldTextLeft(l, session, width);
  const auto xAt = [&](std::size_t offset) { return left + width(std::string_view(text).substr(0, offset)); };
  painter.save();
  painter.setClipRect(textArea, Qt::IntersectClip);
  const qreal lineHeight = kFieldTextSize * s * 1.3;
  const qreal top = textArea.center().y() - lineHeight / 2;
  if (session.hasSelection())
    painter.fillRect(QRectF(xAt(session.selectionStart()), top, xAt(session.selectionEnd()) - xAt(session.selectionStart()),
                            lineHeight),
                     QColor(0xF6, 0xC9, 0xC1));
  if (!text.empty()) {
    const QRectF line(left, textArea.top(), width(text) + 8 * s, textArea.height());
    text_.Draw(painter, {TextRun{text, style}}, line, s, TextAnchor::MiddleLeft, false, Color::White(), style.size);
  }
  PaintCaret(painter, {QPointF(std::round(xAt(session.caret())), top), lineHeight, {}}, s, QColor(0x2B2B2B));
  painter.restore();
  if (!keyboard.prompt().empty()) {
    TextStyle prompt;
    prompt.bold = true;
    prompt.size = 24;
    prompt.color = Color::FromRgb(0xFF9A87);
    text_.Draw(painter, {TextRun{keyboard.prompt(), prompt}}, ToQt(l.prompt).adjusted(20 * s, 0, -20 * s, 0), s,
               TextAnchor::MiddleCenter, false, Color::White(), prompt.size);
  }
  const bool shifted = keyboard.shifted();
  for (const KeyboardKey& key : l.keys) {
    const std::string caption = key.kind == KeyboardKey::Kind::Character ? keyboard.KeyCharacter(key.label) : key.label;
    const bool lit = key.kind == KeyboardKey::Kind::Shift && shifted;
    PaintPanelButton(painter, key.rect, caption.c_str(), lit ? ToQColor(Color::FromRgb(kAccentRgb)) : QColor(0x4A, 0x4A, 0x4A), s);
  }
  PaintPanelButton(painter, l.cancel, "Cancel", QColor(0x5A, 0x5A, 0x5A), s);
  PaintPanelButton(painter, l.done, "Done", ToQColor(Color::FromRgb(kAccentRgb)), s);
}

void UiPainter::PaintPanelButton(QPainter& painter, const Rect& r, const char* caption, const QColor& face,
                                 float scale) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(face);
  painter.drawRoundedRect(ToQt(r), 12 * scale, 12 * scale);
  TextStyle style;
  style.bold = true;
  style.color = Color::White();
  // The style keeps TextStyle's default size, and Fit reduces it when a caption is too wide for
  // its button.
  text_.Draw(painter, {TextRun{caption, style}}, ToQt(r), scale, TextAnchor::MiddleCenter, false, Color::White(),
             style.size);
}

}  // namespace tx
