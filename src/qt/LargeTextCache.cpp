/*
 * Draw splits the baseline's start into whole pixels and a remainder, gets the picture for that
 * remainder from Find, and copies it to the whole-pixel position. Find returns a kept picture or
 * paints a new one, dropping entries from the back of recent_ to make room. kept_, recent_ and
 * bytes_ must change together: each picture has one entry in recent_, and bytes_ is the sum of
 * their sizes.
 */
#include "qt/LargeTextCache.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <cmath>

namespace tx {
namespace {

// Smoothed edges reach a little beyond the letters' bounding box.
constexpr qreal kMargin = 2;

std::size_t BytesOf(const QImage& image) { return static_cast<std::size_t>(image.sizeInBytes()); }

}  // namespace

void LargeTextCache::Draw(QPainter& painter, const QFont& font, const QColor& color, QPointF at, const QString& text) {
  const QPaintEngine* engine = painter.paintEngine();
  // A pixel-for-pixel copy needs a raster target with no scaling or shift. A font sized in points
  // reports -1 here, so it is drawn directly too.
  if (font.pixelSize() <= kQtKeepsUpTo || !engine || engine->type() != QPaintEngine::Raster ||
      !painter.deviceTransform().isIdentity()) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(at, text);
    return;
  }
  // Floor keeps the remainder in [0, 1) left of zero as well: x = -0.25 gives whole -1 and
  // remainder 0.75.
  const QPointF whole(std::floor(at.x()), std::floor(at.y()));
  const Picture& picture = Find(font, color, at - whole, text);
  painter.drawImage(whole + picture.offset, picture.image);
}

const LargeTextCache::Picture& LargeTextCache::Find(const QFont& font, const QColor& color, QPointF within,
                                                    const QString& text) {
  const Key key{text, font.family(), font.pixelSize(), font.weight(), font.italic(),
                color.rgba(), within.x(), within.y()};
  if (auto it = kept_.find(key); it != kept_.end()) {
    recent_.splice(recent_.begin(), recent_, it->second.second);
    return it->second.first;
  }
  // The picture's corner lies on a whole pixel, so that its pixels meet the screen's.
  const QRectF box =
      QFontMetricsF(font).boundingRect(text).translated(within).adjusted(-kMargin, -kMargin, kMargin, kMargin);
  const QPointF corner(std::floor(box.left()), std::floor(box.top()));
  Picture picture{QImage(static_cast<int>(std::ceil(box.right() - corner.x())),
                         static_cast<int>(std::ceil(box.bottom() - corner.y())), QImage::Format_ARGB32_Premultiplied),
                  corner};
  // A new QImage starts with undefined pixels.
  picture.image.fill(Qt::transparent);
  {
    QPainter onPicture(&picture.image);
    onPicture.setFont(font);
    onPicture.setPen(color);
    onPicture.drawText(within - corner, text);
  }
  // A picture larger than kMostBytes empties the cache and is still kept.
  while (!recent_.empty() && bytes_ + BytesOf(picture.image) > kMostBytes) {
    auto oldest = kept_.find(recent_.back());
    bytes_ -= BytesOf(oldest->second.first.image);
    kept_.erase(oldest);
    recent_.pop_back();
  }
  bytes_ += BytesOf(picture.image);
  // The key goes in first, because kept_ stores its list iterator; the splice on a later hit
  // leaves that iterator valid.
  recent_.push_front(key);
  return kept_.emplace(key, std::make_pair(std::move(picture), recent_.begin())).first->second.first;
}

}  // namespace tx
