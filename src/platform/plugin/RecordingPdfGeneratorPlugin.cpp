#include "platform/plugin/RecordingPdfGeneratorPlugin.h"

#include <charconv>


namespace tx {
namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Quotes and backslashes are escaped and a line break becomes \n, so that a call stays on one
    // line.
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

std::string Number(float value) {
  char text[32];
  // Gives the shortest text that reads back as the same float, whatever the locale. It is not
  // null-terminated, hence the end pointer below.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

template <class... T>
std::string Ints(T... values) {
  std::string out;
  ((out += ", " + std::to_string(values)), ...);
  return out;
}

}  // namespace

std::unique_ptr<PdfGeneratorPlugin> RecordingPdfGeneratorFactory::Create() {
  ++created;
  // The generators of one factory write to its single list of calls, which must outlive them.
  return std::make_unique<RecordingPdfGeneratorPlugin>(&calls);
}

void RecordingPdfGeneratorPlugin::Note(std::string line) {
  document_.push_back(line);
  if (journal_) journal_->push_back(std::move(line));
}

void RecordingPdfGeneratorPlugin::StartNewDocument(const std::string& path, int width, int height) {
  path_ = path;
  // Cleared before the note, so that the document begins with its own opening line. The journal
  // keeps the earlier calls.
  document_.clear();
  Note("StartNewDocument(" + Quoted(path) + Ints(width, height) + ")");
}

void RecordingPdfGeneratorPlugin::StartNewPage(int pageNumber) {
  Note("StartNewPage(" + std::to_string(pageNumber) + ")");
}

void RecordingPdfGeneratorPlugin::AddPicture(const std::string& path, int x, int y, int maxWidth, int maxHeight) {
  Note("AddPicture(" + Quoted(path) + Ints(x, y, maxWidth, maxHeight) + ")");
}

void RecordingPdfGeneratorPlugin::AddPictureBottomRight(const std::string& path, int x, int y, int maxWidth,
                                                        int maxHeight) {
  Note("AddPictureBottomRight(" + Quoted(path) + Ints(x, y, maxWidth, maxHeight) + ")");
}

void RecordingPdfGeneratorPlugin::AddText(const std::string& text, int x, int y, int fontSize, int color) {
  Note("AddText(" + Quoted(text) + Ints(x, y, fontSize, color) + ")");
}

void RecordingPdfGeneratorPlugin::DrawLine(float x1, float y1, float x2, float y2, int thickness, int color) {
  Note("DrawLine(" + Number(x1) + ", " + Number(y1) + ", " + Number(x2) + ", " + Number(y2) + Ints(thickness, color) +
       ")");
}

void RecordingPdfGeneratorPlugin::FinishCurrentPage() { Note("FinishCurrentPage()"); }

void RecordingPdfGeneratorPlugin::SetDocumentInfo(const std::string& title, const std::string& creator,
                                                  const std::string& created) {
  Note("SetDocumentInfo(" + Quoted(title) + ", " + Quoted(creator) + ", " + Quoted(created) + ")");
}

std::optional<std::string> RecordingPdfGeneratorPlugin::SaveDocument() {
  Note("SaveDocument()");
  if (path_.empty()) return std::nullopt;
  std::string content;
  for (const auto& line : document_) content += line + "\n";
  path_.clear();
  document_.clear();
  return content;
}

}  // namespace tx
