#include "qt/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "qt/Fonts.h"
#include "qt/QtColor.h"

namespace tx {
const TextPainter::FontEntry& TextPainter::FontFor(float size, bool bold, bool italic, float scale) {
  // Sizes that round to the same pixel count share one entry: 18 units at scale 1.25 make 22.5, so
  // 23 pixels. The lower bound keeps a tiny text from asking for a font of 0 pixels.
  const int pixels = std::max(1, static_cast<int>(std::lround(size * scale)));
  const auto key = std::make_tuple(pixels, bold, italic);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    QFont font = AppFont(pixels, bold, italic);
    it = fonts_.emplace(key, FontEntry{font, QFontMetricsF(font)}).first;
  }
  return it->second;
}

std::vector<TextPainter::Line> TextPainter::Layout(const std::vector<TextRun>& runs, qreal maxWidth, bool wrap,
                                                   float scale, Color tint, const FontEntry& base) {
  std::vector<Line> lines(1);
  // Trailing spaces are dropped so that centred and right-aligned lines align by their words. The
  // last line is not finished this way, so the caret can stand after a space just typed.
  auto finish = [&] {
    Line& l = lines.back();
    while (!l.tokens.empty() && l.tokens.back().space) {
      l.width -= l.tokens.back().width;
      l.tokens.pop_back();
    }
    lines.emplace_back();
  };
  auto add = [&](Token token) {
    Line* l = &lines.back();
    const bool hasWords = std::any_of(l->tokens.begin(), l->tokens.end(), [](const Token& t) { return !t.space; });
    // A word moves down only if the line already holds a word, so one wider than the rectangle
    // stays whole on its own line. With a width of 100 and 80 used, a word of 20.4 stays and one
    // of 21 moves.
    if (wrap && !token.space && hasWords && l->width + token.width > maxWidth + 0.5) {
      finish();
      l = &lines.back();
    }
    // This includes lines begun by a line feed; the first line keeps its leading spaces.
    if (token.space && l->tokens.empty() && lines.size() > 1 && wrap) return;  // no spaces at a wrapped start
    l->ascent = std::max(l->ascent, token.font->metrics.ascent());
    l->descent = std::max(l->descent, token.font->metrics.descent());
    l->width += token.width;
    l->tokens.push_back(std::move(token));
  };
  for (const TextRun& run : runs) {
    const FontEntry& font = FontFor(run.style.size, run.style.bold, run.style.italic, scale);
    const QColor color = ToQColor(run.style.color, tint);
    const QString text = QString::fromStdString(run.text);
    qsizetype i = 0;
    while (i < text.size()) {
      if (text[i] == QChar('\n')) {
        // A blank line gets its height from the run that holds the line feed. This must come
        // before finish, which makes the next line the last one.
        if (lines.back().tokens.empty()) {
          lines.back().ascent = std::max(lines.back().ascent, font.metrics.ascent());
          lines.back().descent = std::max(lines.back().descent, font.metrics.descent());
        }
        finish();
        ++i;
        continue;
      }
      // A token is a stretch of only spaces or only other characters: "ab  cd" gives three. The
      // end of a run also ends a token, so a word styled in two runs may break between them.
      const bool space = text[i].isSpace();
      qsizetype j = i;
      while (j < text.size() && text[j] != QChar('\n') && text[j].isSpace() == space) ++j;
      Token token{text.mid(i, j - i), &font, color, 0, space};
      token.width = font.metrics.horizontalAdvance(token.text);
      add(std::move(token));
      i = j;
    }
  }
  for (Line& l : lines)
    if (l.tokens.empty() && l.ascent == 0) {
      l.ascent = base.metrics.ascent();
      l.descent = base.metrics.descent();
    }
  return lines;
}

qreal TextPainter::LineWidth(const std::vector<TextRun>& runs, float scale) {
  qreal width = 0;
  for (const TextRun& run : runs)
    width += FontFor(run.style.size, run.style.bold, run.style.italic, scale)
                 .metrics.horizontalAdvance(QString::fromStdString(run.text));
  return width;
}

TextPainter::Block TextPainter::Fit(const std::vector<TextRun>& runs, const QRectF& rect, float scale,
                                    TextAnchor alignment, bool wrap, Color tint, float baseSize) {
  Block block;
  float shrink = 1;
  // Each round lays out the original runs anew. If 100 pixels of text must fit in 80, shrink
  // becomes 0.8; if rounding then leaves 82, the factor 0.976 is capped at 0.97 and shrink becomes
  // 0.776. With wrapping on, only the height decides.
  for (int attempt = 0; attempt < 6; ++attempt) {
    std::vector<TextRun> sized = runs;
    for (TextRun& run : sized) run.style.size *= shrink;
    block.lines = Layout(sized, rect.width(), wrap, scale, tint, FontFor(baseSize * shrink, false, false, scale));
    qreal widest = 0;
    block.total = 0;
    for (const Line& l : block.lines) {
      widest = std::max(widest, l.width);
      block.total += l.ascent + l.descent;
    }
    const qreal overWidth = wrap ? 1 : rect.width() / std::max<qreal>(widest, 1);
    const qreal overHeight = rect.height() / std::max<qreal>(block.total, 1);
    const qreal fits = std::min(overWidth, overHeight);
    if (fits >= 1 || shrink <= 0.5f) break;
    // Font sizes are whole pixels: aim a little below the exact factor.
    shrink = std::max(0.5f, static_cast<float>(shrink * std::min(fits, 0.97)));
  }
  // Relies on the anchors being numbered row by row: 5 gives row 1 and column 2, the middle right.
  const int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
  block.top = row == 0 ? rect.top() : row == 1 ? rect.center().y() - block.total / 2 : rect.bottom() - block.total;
  return block;
}

qreal TextPainter::LineLeft(const Line& line, const QRectF& rect, TextAnchor alignment) {
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const qreal x = column == 0 ? rect.left() : column == 1 ? rect.center().x() - line.width / 2 : rect.right() - line.width;
  return std::round(x);
}

QRectF TextPainter::Extent(const std::vector<TextRun>& runs, const QRectF& rect, float scale, TextAnchor alignment,
                           bool wrap, float baseSize) {
  if (runs.empty()) return {};
  // The tint affects only colours, so white serves for measuring.
  const Block block = Fit(runs, rect, scale, alignment, wrap, Color::White(), baseSize);
  QRectF extent;
  qreal y = block.top;
  for (const Line& l : block.lines) {
    const qreal height = l.ascent + l.descent;
    if (l.width > 0) extent |= QRectF(LineLeft(l, rect, alignment), std::round(y), l.width, height);
    y += height;
  }
  return extent;
}

TextPainter::Caret TextPainter::Draw(QPainter& painter, const std::vector<TextRun>& runs, const QRectF& rect,
                                     float scale, TextAnchor alignment, bool wrap, Color tint, float baseSize) {
  if (runs.empty()) {
    const FontEntry& base = FontFor(baseSize, false, false, scale);
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;
    const qreal h = base.metrics.ascent() + base.metrics.descent();
    const qreal top = row == 0 ? rect.top() : row == 1 ? rect.center().y() - h / 2 : rect.bottom() - h;
    const qreal x = column == 0 ? rect.left() : column == 1 ? rect.center().x() : rect.right();
    return {QPointF(std::round(x), std::round(top)), h, {}};
  }
  const Block block = Fit(runs, rect, scale, alignment, wrap, tint, baseSize);
  qreal y = block.top;
  Caret caret;
  QRectF lines;
  for (const Line& l : block.lines) {
    qreal x = LineLeft(l, rect, alignment);
    if (l.width > 0) lines |= QRectF(x, std::round(y), l.width, l.ascent + l.descent);
    const qreal baseline = std::round(y + l.ascent);
    for (const Token& t : l.tokens) {
      if (!t.space) largeText_.Draw(painter, t.font->font, t.color, QPointF(x, baseline), t.text);
      x += t.width;
    }
    caret = {QPointF(std::round(x), baseline - l.ascent), l.ascent + l.descent, {}};
    y += l.ascent + l.descent;
  }
  caret.lines = lines;
  return caret;
}

}  // namespace tx
