#include "qt/QtPdfGenerator.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <algorithm>
#include <cmath>
#include <future>
#include <optional>
#include <variant>
#include <vector>

#include "platform/Log.h"

namespace tx {
namespace {

// Device units per inch; the painter is scaled so that one unit of drawing is one point.
constexpr int kResolution = 1200;
constexpr double kPointsPerInch = 72;

struct TextItem {
  QString text;
  QPointF baseline;
  int size;
  QColor color;
};
struct LineItem {
  QPointF from, to;
  int thickness;
  QColor color;
};
struct PictureItem {
  int picture;  // index into the document's pictures
  QPointF corner;
  QSizeF box;
  bool fromBottomRight;
};
using Item = std::variant<TextItem, LineItem, PictureItem>;

struct Loaded {
  QImage image;
  bool lossless = true;
};

QColor ColorOf(int rgb) {
  return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (static_cast<unsigned>(rgb) & 0xFFFFFFu)));
}

// The pixel size at which a picture shown in the box reaches the finest resolution worth
// storing; its own size when it is coarser.
QSize ReducedSize(QSize pixels, QSizeF box) {
  const QSizeF shown = QSizeF(pixels).scaled(box, Qt::KeepAspectRatio);
  const double limit = QtPdfGenerator::kMaxPictureDpi / kPointsPerInch;
  if (pixels.width() <= std::ceil(shown.width() * limit) && pixels.height() <= std::ceil(shown.height() * limit))
    return pixels;
  return (shown * limit).toSize().expandedTo(QSize(1, 1));
}

// Reads a picture for its box; runs on worker threads. A null image when unreadable.
Loaded Load(const QString& path, QSizeF box) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (!stored.isValid()) return {};
  const bool lossless = reader.format() != "jpeg";  // known only before the read
  // Large photos are decoded at the reduced size straight away where the format allows.
  const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
  const QSize shown = turned ? stored.transposed() : stored;
  const QSize reduced = ReducedSize(shown, box);
  if (reduced != shown) reader.setScaledSize(turned ? reduced.transposed() : reduced);
  return {reader.read(), lossless};
}

// The report's text face. Latin text is drawn without ligatures, so that "ff" or "fi" copied
// or searched in the report is the letters themselves; scripts that need shaping keep it.
QFont ReportFont(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
  font.setPixelSize(pixelSize);
  return font;
}

// Where a picture of that size lies: its corner is the item's top left, or its bottom right.
QRectF PlacedAt(const PictureItem& picture, QSizeF size) {
  const QPointF topLeft =
      picture.fromBottomRight ? picture.corner - QPointF(size.width(), size.height()) : picture.corner;
  return {topLeft, size};
}

// In place of a picture that cannot be read: its box outlined and a note naming the file.
void DrawUnreadableNote(QPainter& painter, const PictureItem& picture, const QString& name) {
  const QRectF box = PlacedAt(picture, picture.box);
  painter.setPen(QPen(QColor(0x99, 0x99, 0x99), 0.5, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box);
  painter.setFont(ReportFont(std::clamp(static_cast<int>(box.height() / 3), 4, 10)));
  painter.setPen(QColor(0x66, 0x66, 0x66));
  painter.drawText(box.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Picture not readable: ") + name);
}

// Puts the app's own clock into the document's creation date, which the writer takes from
// the computer's: the 14 digits after "/CreationDate (D:" are replaced by as many, so every
// offset in the file stays where it was. created is "yyyy-MM-ddTHH:mm:ss".
void SetCreationDate(QByteArray& pdf, const QString& created) {
  const QDateTime time = QDateTime::fromString(created, Qt::ISODate);
  if (!time.isValid()) return;
  const QByteArray key = "/CreationDate (D:";
  const qsizetype at = pdf.indexOf(key);
  const QByteArray digits = time.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
  if (at < 0 || digits.size() != 14 || at + key.size() + 14 > pdf.size()) return;
  pdf.replace(at + key.size(), 14, digits);
}

}  // namespace

struct QtPdfGenerator::Document {
  QString path;
  QString title, creator, created;
  QSizeF pageSize;
  std::vector<std::vector<Item>> pages;
  // Each distinct picture and box once, so that a repeated picture is read and stored once.
  struct Request {
    QString path;
    QSizeF box;
  };
  std::vector<Request> pictures;
  QHash<QString, int> pictureIndex;

  int PictureFor(const QString& file, QSizeF box) {
    const QString key = file + QLatin1Char('|') + QString::number(box.width()) + QLatin1Char('x') +
                        QString::number(box.height());
    auto it = pictureIndex.constFind(key);
    if (it != pictureIndex.constEnd()) return *it;
    pictures.push_back({file, box});
    return pictureIndex[key] = static_cast<int>(pictures.size()) - 1;
  }
};

QtPdfGenerator::QtPdfGenerator() = default;

QtPdfGenerator::~QtPdfGenerator() { Abandon(); }

void QtPdfGenerator::Abandon() {
  document_.reset();
  pageOpen_ = false;
}

void QtPdfGenerator::StartNewDocument(const std::string& path, int width, int height) {
  Abandon();
  document_ = std::make_unique<Document>();
  document_->path = QString::fromStdString(path);
  document_->pageSize = QSizeF(width, height);
}

void QtPdfGenerator::StartNewPage(int pageNumber) {
  if (!document_) return;
  document_->pages.emplace_back();
  pageOpen_ = true;
}

void QtPdfGenerator::AddPicture(const std::string& path, int x, int y, int maxWidth, int maxHeight) {
  if (!pageOpen_ || maxWidth <= 0 || maxHeight <= 0) return;
  const QSizeF box(maxWidth, maxHeight);
  document_->pages.back().push_back(
      PictureItem{document_->PictureFor(QString::fromStdString(path), box), QPointF(x, y), box, false});
}

void QtPdfGenerator::AddPictureBottomRight(const std::string& path, int x, int y, int maxWidth, int maxHeight) {
  if (!pageOpen_ || maxWidth <= 0 || maxHeight <= 0) return;
  const QSizeF box(maxWidth, maxHeight);
  document_->pages.back().push_back(
      PictureItem{document_->PictureFor(QString::fromStdString(path), box), QPointF(x, y), box, true});
}

void QtPdfGenerator::AddText(const std::string& text, int x, int y, int fontSize, int color) {
  if (!pageOpen_ || fontSize <= 0) return;
  // One line: Qt would drop whatever follows a tab or a line break.
  QString line = QString::fromStdString(text);
  for (QChar& c : line)
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  document_->pages.back().push_back(TextItem{line, QPointF(x, y), fontSize, ColorOf(color)});
}

void QtPdfGenerator::DrawLine(float x1, float y1, float x2, float y2, int thickness, int color) {
  if (!pageOpen_) return;
  document_->pages.back().push_back(LineItem{QPointF(x1, y1), QPointF(x2, y2), std::max(thickness, 0), ColorOf(color)});
}

void QtPdfGenerator::FinishCurrentPage() { pageOpen_ = false; }

void QtPdfGenerator::SetDocumentInfo(const std::string& title, const std::string& creator, const std::string& created) {
  if (!document_) return;
  document_->title = QString::fromStdString(title);
  document_->creator = QString::fromStdString(creator);
  document_->created = QString::fromStdString(created);
}

std::optional<std::string> QtPdfGenerator::SaveDocument() {
  if (!document_) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  std::optional<std::string> file;
  if (buffer.open(QIODevice::WriteOnly) && Write(buffer)) {
    buffer.close();
    SetCreationDate(bytes, document_->created);
    file = bytes.toStdString();
  } else {
    Log::Error("PDF not made: " + document_->path.toStdString());
  }
  Abandon();
  return file;
}

bool QtPdfGenerator::Write(QIODevice& device) {
  const Document& d = *document_;
  // Every use of a picture in drawing order, the last use of each, and the order of first uses.
  std::vector<int> uses;
  for (const auto& page : d.pages)
    for (const Item& item : page)
      if (const auto* p = std::get_if<PictureItem>(&item)) uses.push_back(p->picture);
  std::vector<std::size_t> lastUse(d.pictures.size());
  std::vector<int> firstUses;
  std::vector<bool> seen(d.pictures.size());
  for (std::size_t u = 0; u < uses.size(); ++u) {
    lastUse[uses[u]] = u;
    if (!seen[uses[u]]) firstUses.push_back(uses[u]);
    seen[uses[u]] = true;
  }

  std::vector<std::future<Loaded>> decoding(d.pictures.size());
  std::vector<std::optional<Loaded>> decoded(d.pictures.size());
  std::size_t launched = 0, firstUsesDrawn = 0;
  const auto decodeAhead = [&] {
    for (; launched < firstUses.size() && launched < firstUsesDrawn + kPicturesAhead; ++launched) {
      const auto& request = d.pictures[firstUses[launched]];
      decoding[firstUses[launched]] = std::async(std::launch::async, Load, request.path, request.box);
    }
  };
  decodeAhead();

  QPdfWriter writer(&device);
  writer.setResolution(kResolution);
  writer.setCreator(d.creator.isEmpty() ? QStringLiteral("Trammelux") : d.creator);
  writer.setTitle(d.title.isEmpty() ? QFileInfo(d.path).completeBaseName() : d.title);
  writer.setPageLayout(QPageLayout(QPageSize(d.pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  std::size_t use = 0;
  const auto draw = [&](const Item& item) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
      painter.setFont(ReportFont(text->size));  // one pixel of the scaled painter is one point
      painter.setPen(text->color);
      painter.drawText(text->baseline, text->text);
    } else if (const auto* line = std::get_if<LineItem>(&item)) {
      QPen pen(line->color, line->thickness);
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawLine(line->from, line->to);
    } else if (const auto* picture = std::get_if<PictureItem>(&item)) {
      auto& slot = decoded[picture->picture];
      if (!slot) {
        slot = decoding[picture->picture].get();
        ++firstUsesDrawn;
        decodeAhead();
      }
      if (slot->image.isNull()) {
        Log::Warning("PDF picture not readable: " + d.pictures[picture->picture].path.toStdString());
        DrawUnreadableNote(painter, *picture, QFileInfo(d.pictures[picture->picture].path).fileName());
      } else {
        const QSizeF shown = QSizeF(slot->image.size()).scaled(picture->box, Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::LosslessImageRendering, slot->lossless);
        painter.drawImage(PlacedAt(*picture, shown), slot->image);
      }
      if (lastUse[picture->picture] == use++) slot.reset();
    }
  };
  for (std::size_t i = 0; i < d.pages.size(); ++i) {
    if (i > 0 && !writer.newPage()) return false;
    painter.setTransform(QTransform::fromScale(kResolution / kPointsPerInch, kResolution / kPointsPerInch));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (const Item& item : d.pages[i]) draw(item);
  }
  return painter.end();
}

}  // namespace tx
