#pragma once
// A PDF generator for tests and headless runs that lists the calls it receives, one line
// each, in the form AddText("Pump", 50, 70, 18, 15095617). The factory keeps the lines of
// every generator it made; SaveDocument hands back the document's own lines as its file,
// so that later steps (sharing, copying, listing) find one.
#include <memory>
#include <string>
#include <vector>

#include "platform/plugin/PdfGeneratorPlugin.h"

namespace tx {

class RecordingPdfGeneratorFactory final : public PdfGeneratorFactory {
 public:
  std::unique_ptr<PdfGeneratorPlugin> Create() override;

  std::vector<std::string> calls;  // of all generators, in call order
  int created = 0;
};

class RecordingPdfGeneratorPlugin final : public PdfGeneratorPlugin {
 public:
  explicit RecordingPdfGeneratorPlugin(std::vector<std::string>* journal) : journal_(journal) {}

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
  void Note(std::string line);

  std::vector<std::string>* journal_;
  std::string path_;
  std::vector<std::string> document_;  // the lines since StartNewDocument
};

}  // namespace tx
