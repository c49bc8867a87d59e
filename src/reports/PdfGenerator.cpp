#include "reports/PdfGenerator.h"

#include <filesystem>

#include "lists/SaveContext.h"
#include "platform/Engine.h"
#include "platform/FolderPath.h"
#include "platform/Log.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

// Null is an allowed result: the constructor takes it, and documentAccepted_ then stays false.
std::unique_ptr<PdfGeneratorPlugin> CreateGenerator(Engine& engine) {
  if (auto* factory = engine.services().Get<PdfGeneratorFactory>()) return factory->Create();
  Log::Error("No PDF generator: reports cannot be written");
  return nullptr;
}

}  // namespace

PdfGenerator::PdfGenerator(Engine& engine) : PdfGenerator(CreateGenerator(engine), DataFolderOf(engine)) {}

PdfGenerator::PdfGenerator(std::unique_ptr<PdfGeneratorPlugin> generator, std::string dataFolder)
    : _androidPdfGenerator(std::move(generator)), dataFolder_(std::move(dataFolder)) {}

void PdfGenerator::StartNewDocument(const std::string& path, int width, int height) {
  documentAccepted_ = _androidPdfGenerator && IsInsideFolder(dataFolder_, path);
  path_ = path;
  if (documentAccepted_) _androidPdfGenerator->StartNewDocument(path, width, height);
  else if (_androidPdfGenerator) Log::Error("Report refused: " + path + " is not in the data folder");
}

void PdfGenerator::StartNewPage(int pageNumber) {
  if (auto* g = open()) g->StartNewPage(pageNumber);
}

void PdfGenerator::AddPicture(const std::string& path, int xPos, int yPos, int maxWidth, int maxHeigt,
                              bool drawFromBottomRight) {
  auto* g = open();
  if (!g) return;
  if (drawFromBottomRight) g->AddPictureBottomRight(path, xPos, yPos, maxWidth, maxHeigt);
  else g->AddPicture(path, xPos, yPos, maxWidth, maxHeigt);
}

void PdfGenerator::AddText(const std::string& textString, int xPos, int yPos, int fontSize, int color) {
  if (auto* g = open()) g->AddText(textString, xPos, yPos, fontSize, color);
}

void PdfGenerator::DrawLine(float xStart, float yStart, float xStop, float yStop, int thickness, int color) {
  if (auto* g = open()) g->DrawLine(xStart, yStart, xStop, yStop, thickness, color);
}

void PdfGenerator::FinishCurrentPage() {
  if (auto* g = open()) g->FinishCurrentPage();
}

void PdfGenerator::SetDocumentInfo(const std::string& title, const std::string& creator, const std::string& created) {
  if (auto* g = open()) g->SetDocumentInfo(title, creator, created);
}

SaveResult PdfGenerator::SaveDocument() {
  const fs::path path(path_);
  SaveResult result;
  result.name = path.filename().string();
  result.failure = SaveFailure::NotWritten;
  result.reason = "the report cannot be made";
  auto* g = open();
  documentAccepted_ = false;
  const std::optional<std::string> file = g ? g->SaveDocument() : std::nullopt;
  if (!file) return result;
  return SavePath::SaveUnder(path.parent_path().string(), result.name, {{"", *file}});
}

}  // namespace tx
