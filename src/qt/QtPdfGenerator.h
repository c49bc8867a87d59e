#pragma once
// The PDF generator of the desktop: pages drawn with QPainter on a QPdfWriter.
//
// Pages are in points, origin top left, y down. Texts are DejaVu Sans on one line (tabs and
// line breaks show as blanks). Pictures are scaled into their box keeping their aspect
// ratio; JPEG files stay JPEG, every other picture (screenshots, logos) is embedded
// lossless, and a picture used on several pages is stored once. A picture that cannot be
// read leaves a note naming it in its box. Pictures far finer than
// the page can show are reduced to kMaxPictureDpi.
//
// The drawing calls are collected and the file is made in memory in SaveDocument, while
// the pictures are decoded ahead on worker threads; the caller stores it. The document
// gives the report's title, the app as its creator and the app's clock as its creation date.
#include <memory>
#include <optional>
#include <string>

class QIODevice;

#include "platform/plugin/PdfGeneratorPlugin.h"

namespace tx {

class QtPdfGenerator final : public PdfGeneratorPlugin {
 public:
  static constexpr double kMaxPictureDpi = 300;
  // Pictures decoded ahead of the page being written; bounds the memory they take.
  static constexpr int kPicturesAhead = 1;

  QtPdfGenerator();
  ~QtPdfGenerator() override;

  void StartNewDocument(const std::string& path, int width, int height) override;
  void StartNewPage(int pageNumber) override;
  void AddPicture(const std::string& path, int x, int y, int maxWidth, int maxHeight) override;
  void AddPictureBottomRight(const std::string& path, int x, int y, int maxWidth, int maxHeight) override;
  void AddText(const std::string& text, int x, int y, int fontSize, int color) override;
  void DrawLine(float x1, float y1, float x2, float y2, int thickness, int color) override;
  void FinishCurrentPage() override;
  void SetDocumentInfo(const std::string& title, const std::string& creator, const std::string& created) override;
  [[nodiscard]] std::optional<std::string> SaveDocument() override;

 private:
  struct Document;

  void Abandon();
  // Draws the pages into the PDF file's bytes.
  [[nodiscard]] bool Write(QIODevice& device);

  std::unique_ptr<Document> document_;
  bool pageOpen_ = false;
};

// Makes a QtPdfGenerator for each report.
class QtPdfGeneratorFactory final : public PdfGeneratorFactory {
 public:
  std::unique_ptr<PdfGeneratorPlugin> Create() override { return std::make_unique<QtPdfGenerator>(); }
};

}  // namespace tx
