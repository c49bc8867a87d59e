#pragma once
// Words in large letters drawn once into a picture and then copied. Qt keeps the letters it
// has drawn as pictures only up to 64 pixels; a larger letter has its outline filled anew
// every time, which makes a live value of 100 to 300 pixels the dearest part of its frame,
// while a steady reading shows the same few texts again and again. A picture is kept per
// text, font, colour and position within a pixel, so a copy covers the very pixels that
// drawing the text would; the least recently drawn go first once the pictures hold more
// than a few megabytes.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <cstddef>
#include <list>
#include <map>
#include <tuple>

namespace tx {

class LargeTextCache {
 public:
  // Letters up to this size Qt keeps by itself.
  static constexpr int kQtKeepsUpTo = 64;
  static constexpr std::size_t kMostBytes = 8u << 20;

  // Draws the text with its baseline starting at `at`, as QPainter::drawText does.
  void Draw(QPainter& painter, const QFont& font, const QColor& color, QPointF at, const QString& text);
  std::size_t bytes() const { return bytes_; }

 private:
  struct Picture {
    QImage image;
    QPointF offset;  // from the whole-pixel start of the baseline to the picture's corner
  };
  // Text, font (family, pixels, weight, italic), colour, and the part of a pixel the
  // baseline starts at.
  using Key = std::tuple<QString, QString, int, int, bool, QRgb, qreal, qreal>;
  using Recent = std::list<Key>;

  const Picture& Find(const QFont& font, const QColor& color, QPointF within, const QString& text);

  std::map<Key, std::pair<Picture, Recent::iterator>> kept_;
  Recent recent_;  // most recently drawn first
  std::size_t bytes_ = 0;
};

}  // namespace tx
