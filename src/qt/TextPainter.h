#pragma once
// Lays out and draws styled text runs in a rectangle: words wrap at the rectangle's width
// (when asked), lines break at line feeds, and the block is aligned as the label says. A
// text that does not fit its rectangle is drawn smaller until it does (down to half its
// size; beyond that it is cut).
// Positions are rounded to whole pixels so that letters stay crisp. Keeps the fonts it
// has made, and pictures of words in large letters, for the next frame.
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <map>
#include <tuple>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "qt/LargeTextCache.h"

namespace tx {

class TextPainter {
 public:
  struct Caret {
    QPointF top;  // top of a caret standing after the last character
    qreal height = 0;
    QRectF lines;  // the box of the lines drawn, as Extent gives it
  };

  // Draws the runs (sizes in canvas units, `scale` pixels per unit) into rect (Qt pixels).
  Caret Draw(QPainter& painter, const std::vector<TextRun>& runs, const QRectF& rect, float scale,
             TextAnchor alignment, bool wrap, Color tint, float baseSize);
  // Where Draw would put the glyphs' lines (Qt pixels); empty for no text.
  QRectF Extent(const std::vector<TextRun>& runs, const QRectF& rect, float scale, TextAnchor alignment, bool wrap,
                float baseSize);
  // The width of the runs set on one line, in pixels.
  qreal LineWidth(const std::vector<TextRun>& runs, float scale);

 private:
  struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
  };
  struct Token {
    QString text;
    const FontEntry* font = nullptr;
    QColor color;
    qreal width = 0;
    bool space = false;
  };
  struct Line {
    std::vector<Token> tokens;
    qreal width = 0, ascent = 0, descent = 0;
  };

  // The lines of a text fitted into its rectangle, and where the block starts.
  struct Block {
    std::vector<Line> lines;
    qreal top = 0, total = 0;
  };

  const FontEntry& FontFor(float size, bool bold, bool italic, float scale);
  Block Fit(const std::vector<TextRun>& runs, const QRectF& rect, float scale, TextAnchor alignment, bool wrap,
            Color tint, float baseSize);
  static qreal LineLeft(const Line& line, const QRectF& rect, TextAnchor alignment);
  std::vector<Line> Layout(const std::vector<TextRun>& runs, qreal maxWidth, bool wrap, float scale,
                           Color tint, const FontEntry& base);

  std::map<std::tuple<int, bool, bool>, FontEntry> fonts_;
  LargeTextCache largeText_;
};

}  // namespace tx
