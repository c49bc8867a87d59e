#pragma once
// Draws a report through the companion plugin's PDF generator: each operation makes exactly
// one call on a generator of its own, with the arguments in the same order, and keeps no
// drawing state; the generator holds the open document and the current page.
//
// A report is written only into the persistent data folder: a document path outside it is
// refused (logged), and the calls up to the next StartNewDocument are then dropped.
#include <memory>
#include <string>

#include "lists/SavePath.h"
#include "platform/plugin/PdfGeneratorPlugin.h"

namespace tx {

class Engine;

class PdfGenerator {
 public:
  // Takes a fresh generator from the engine's PdfGeneratorFactory.
  explicit PdfGenerator(Engine& engine);
  PdfGenerator(std::unique_ptr<PdfGeneratorPlugin> generator, std::string dataFolder);

  void StartNewDocument(const std::string& path, int width, int height);
  void StartNewPage(int pageNumber);
  // The picture's top left corner at (xPos, yPos), or its bottom right corner when drawFromBottomRight.
  void AddPicture(const std::string& path, int xPos, int yPos, int maxWidth, int maxHeigt, bool drawFromBottomRight);
  void AddText(const std::string& textString, int xPos, int yPos, int fontSize, int color);
  void DrawLine(float xStart, float yStart, float xStop, float yStop, int thickness, int color);
  void FinishCurrentPage();
  void SetDocumentInfo(const std::string& title, const std::string& creator, const std::string& created);
  // Stores the finished document at its path through the save path, never over a file
  // that is there; the result says whether it is complete there, or why not.
  [[nodiscard]] SaveResult SaveDocument();

 private:
  PdfGeneratorPlugin* open() const { return documentAccepted_ ? _androidPdfGenerator.get() : nullptr; }

  std::unique_ptr<PdfGeneratorPlugin> _androidPdfGenerator;  // the plugin's generator
  std::string dataFolder_;
  std::string path_;  // of the open document
  bool documentAccepted_ = false;
};

}  // namespace tx
