#include "qt/QtPdfGenerator.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

#include "platform/Log.h"

namespace tx {
namespace {

// Device units per inch; the painter is scaled so that one unit of drawing is one point.
constexpr int kResolution = 1200;
constexpr double kPointsPerInch = 72;
// Pictures up to this many pixels are kept for reuse within a document.
constexpr qint64 kReusablePixels = 512 * 512;

QColor ColorOf(int rgb) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (static_cast<unsigned>(rgb) & 0xFFFFFFu))); }

// The pixel size at which a picture of that size, shown in the box, reaches the finest
// resolution worth storing; its own size when it is coarser.
QSize ReducedSize(QSize pixels, QSizeF box) {
  const QSizeF shown = QSizeF(pixels).scaled(box, Qt::KeepAspectRatio);
  const double limit = QtPdfGenerator::kMaxPictureDpi / kPointsPerInch;
  if (pixels.width() <= std::ceil(shown.width() * limit) && pixels.height() <= std::ceil(shown.height() * limit))
    return pixels;
  return (shown * limit).toSize().expandedTo(QSize(1, 1));
}

}  // namespace

QtPdfGenerator::QtPdfGenerator() = default;

QtPdfGenerator::~QtPdfGenerator() { Abandon(); }

void QtPdfGenerator::Abandon() {
  painter_.reset();
  writer_.reset();
  if (file_) file_->cancelWriting();
  file_.reset();
  reusable_.clear();
  current_ = {};
  pageOpen_ = pageStarted_ = false;
}

void QtPdfGenerator::StartNewDocument(const std::string& path, int width, int height) {
  Abandon();
  path_ = QString::fromStdString(path);
  file_ = std::make_unique<QSaveFile>(path_);
  if (!file_->open(QIODevice::WriteOnly)) {
    Log::Error("PDF not started: " + path + " (" + file_->errorString().toStdString() + ")");
    file_.reset();
    return;
  }
  writer_ = std::make_unique<QPdfWriter>(file_.get());
  writer_->setResolution(kResolution);
  writer_->setCreator("Trammelux");
  writer_->setTitle(QFileInfo(path_).completeBaseName());
  const QPageSize size(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
  writer_->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

void QtPdfGenerator::StartNewPage(int pageNumber) {
  if (!writer_) return;
  if (!pageStarted_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
      Log::Error("PDF not started: " + path_.toStdString());
      Abandon();
      return;
    }
    pageStarted_ = true;
  } else {
    writer_->newPage();
  }
  painter_->setTransform(QTransform::fromScale(kResolution / kPointsPerInch, kResolution / kPointsPerInch));
  painter_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  pageOpen_ = true;
}

void QtPdfGenerator::AddPicture(const std::string& path, int x, int y, int maxWidth, int maxHeight) {
  DrawPicture(path, x, y, maxWidth, maxHeight, false);
}

void QtPdfGenerator::AddPictureBottomRight(const std::string& path, int x, int y, int maxWidth, int maxHeight) {
  DrawPicture(path, x, y, maxWidth, maxHeight, true);
}

void QtPdfGenerator::DrawPicture(const std::string& path, int x, int y, int maxWidth, int maxHeight,
                                 bool fromBottomRight) {
  if (!pageOpen_ || maxWidth <= 0 || maxHeight <= 0) return;
  const QSizeF box(maxWidth, maxHeight);
  const Picture* picture = PictureFor(QString::fromStdString(path), box);
  if (!picture) {
    Log::Warning("PDF picture not readable: " + path);
    return;
  }
  const QSizeF shown = QSizeF(picture->image.size()).scaled(box, Qt::KeepAspectRatio);
  const QPointF topLeft = fromBottomRight ? QPointF(x - shown.width(), y - shown.height()) : QPointF(x, y);
  painter_->setRenderHint(QPainter::LosslessImageRendering, picture->lossless);
  painter_->drawImage(QRectF(topLeft, shown), picture->image);
}

const QtPdfGenerator::Picture* QtPdfGenerator::PictureFor(const QString& path, QSizeF box) {
  const QString key = path + QLatin1Char('|') + QString::number(box.width()) + QLatin1Char('x') +
                      QString::number(box.height());
  if (auto it = reusable_.constFind(key); it != reusable_.constEnd()) return &*it;

  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (!stored.isValid()) return nullptr;
  const bool lossless = reader.format() != "jpeg";  // known only before the read
  // Large photos are decoded at the reduced size straight away where the format allows.
  const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
  const QSize reduced = ReducedSize(turned ? stored.transposed() : stored, box);
  if (reduced != (turned ? stored.transposed() : stored)) reader.setScaledSize(turned ? reduced.transposed() : reduced);
  Picture picture{reader.read(), lossless};
  if (picture.image.isNull()) return nullptr;

  if (static_cast<qint64>(picture.image.width()) * picture.image.height() > kReusablePixels) {
    current_ = std::move(picture);
    return &current_;
  }
  return &*reusable_.insert(key, std::move(picture));
}

void QtPdfGenerator::AddText(const std::string& text, int x, int y, int fontSize, int color) {
  if (!pageOpen_ || fontSize <= 0) return;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(fontSize);  // one pixel of the scaled painter is one point
  painter_->setFont(font);
  painter_->setPen(ColorOf(color));
  painter_->drawText(QPointF(x, y), QString::fromStdString(text));
}

void QtPdfGenerator::DrawLine(float x1, float y1, float x2, float y2, int thickness, int color) {
  if (!pageOpen_) return;
  QPen pen(ColorOf(color), std::max(thickness, 0));
  pen.setCapStyle(Qt::FlatCap);
  painter_->setPen(pen);
  painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtPdfGenerator::FinishCurrentPage() { pageOpen_ = false; }

bool QtPdfGenerator::SaveDocument() {
  if (!writer_) return false;
  if (!pageStarted_) StartNewPage(1);  // a PDF holds at least one page
  if (!painter_) return false;
  const bool drawn = painter_->end();
  painter_.reset();
  writer_.reset();
  const bool saved = drawn && file_->commit();
  if (!saved) Log::Error("PDF not saved: " + path_.toStdString() + " (" + file_->errorString().toStdString() + ")");
  else file_.reset();
  Abandon();
  return saved;
}

}  // namespace tx
