#pragma once
// The PDF generator of the desktop: draws each page with QPainter on a QPdfWriter.
//
// Pages are in points, origin top left, y down. Texts are DejaVu Sans. Pictures are scaled
// into their box keeping their aspect ratio; JPEG files stay JPEG, every other picture
// (screenshots, logos) is embedded lossless. Pictures far finer than the page can show are
// reduced to kMaxPictureDpi first. The file is written under a temporary name beside the
// target and renamed when complete, so a failed or abandoned document leaves no partial PDF.
#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

#include "platform/plugin/PdfGeneratorPlugin.h"

class QPainter;
class QPdfWriter;
class QSaveFile;

namespace tx {

class QtPdfGenerator final : public PdfGeneratorPlugin {
 public:
  static constexpr double kMaxPictureDpi = 300;

  QtPdfGenerator();
  ~QtPdfGenerator() override;

  void StartNewDocument(const std::string& path, int width, int height) override;
  void StartNewPage(int pageNumber) override;
  void AddPicture(const std::string& path, int x, int y, int maxWidth, int maxHeight) override;
  void AddPictureBottomRight(const std::string& path, int x, int y, int maxWidth, int maxHeight) override;
  void AddText(const std::string& text, int x, int y, int fontSize, int color) override;
  void DrawLine(float x1, float y1, float x2, float y2, int thickness, int color) override;
  void FinishCurrentPage() override;
  bool SaveDocument() override;

 private:
  struct Picture {
    QImage image;
    bool lossless = true;
  };

  void DrawPicture(const std::string& path, int x, int y, int maxWidth, int maxHeight, bool fromBottomRight);
  // The picture reduced for its place on the page; small pictures are kept for reuse, so
  // that a logo on every page is stored in the file once.
  const Picture* PictureFor(const QString& path, QSizeF box);
  void Abandon();

  std::unique_ptr<QSaveFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  QString path_;
  bool pageOpen_ = false;
  bool pageStarted_ = false;  // the writer has begun its first page
  QHash<QString, Picture> reusable_;
  Picture current_;
};

// Makes a QtPdfGenerator for each report.
class QtPdfGeneratorFactory final : public PdfGeneratorFactory {
 public:
  std::unique_ptr<PdfGeneratorPlugin> Create() override { return std::make_unique<QtPdfGenerator>(); }
};

}  // namespace tx
