#pragma once
// The companion plugin's PDF generator: one document, drawn page by page, written at the end.
//
// Pages are width × height points; positions are points from the top left corner with y
// downwards; colours are integers 0xRRGGBB. Drawing goes to the page begun by StartNewPage
// until FinishCurrentPage. Calls without an open document or page are ignored. Pictures are
// scaled into their box keeping their aspect ratio, enlarged or reduced.
#include <memory>
#include <optional>
#include <string>

namespace tx {

class PdfGeneratorPlugin {
 public:
  virtual ~PdfGeneratorPlugin() = default;

  // Opens a document meant for path (its name is the document's title); a document still
  // open is dropped.
  virtual void StartNewDocument(const std::string& path, int width, int height) = 0;
  virtual void StartNewPage(int pageNumber) = 0;
  // The picture file with its top left corner at (x, y), inside maxWidth × maxHeight.
  virtual void AddPicture(const std::string& path, int x, int y, int maxWidth, int maxHeight) = 0;
  // The picture file with its bottom right corner at (x, y), inside maxWidth × maxHeight.
  virtual void AddPictureBottomRight(const std::string& path, int x, int y, int maxWidth, int maxHeight) = 0;
  // The text with the start of its baseline at (x, y), fontSize points high.
  virtual void AddText(const std::string& text, int x, int y, int fontSize, int color) = 0;
  virtual void DrawLine(float x1, float y1, float x2, float y2, int thickness, int color) = 0;
  virtual void FinishCurrentPage() = 0;
  // What the document says of itself: its title, the program that made it and when
  // ("2024-03-05T09:00:00", the app's own clock).
  virtual void SetDocumentInfo(const std::string& title, const std::string& creator, const std::string& created) = 0;
  // Finishes the document, closes it and returns the whole PDF file's bytes, which the
  // caller stores through the save path; nothing when it cannot be made. Writes no file.
  [[nodiscard]] virtual std::optional<std::string> SaveDocument() = 0;
};

// Makes a fresh generator for each document: the engine service that reports reach.
class PdfGeneratorFactory {
 public:
  virtual ~PdfGeneratorFactory() = default;
  [[nodiscard]] virtual std::unique_ptr<PdfGeneratorPlugin> Create() = 0;
};

}  // namespace tx
