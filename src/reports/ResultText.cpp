/*
 * Reads a whole file, cuts it into lines and tab fields, and copies these into blocks that lookups
 * by label then scan in order.
 */
#include "reports/ResultText.h"

#include "platform/ReadFile.h"
#include "reports/ReportFiles.h"

namespace tx {

// The pointer leads into blocks, so it holds only until these are changed or destroyed.
const ResultLine* ResultText::Find(std::string_view label) const {
  for (const auto& block : blocks)
    for (const ResultLine& line : block)
      if (line.label == label) return &line;
  return nullptr;
}

std::string ResultText::Value(std::string_view label) const {
  const ResultLine* line = Find(label);
  return line && !line->values.empty() ? line->values.front() : std::string();
}

ResultText ParseResultText(std::string_view text) {
  ResultText result;
  bool newBlock = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    // Without a newline end is npos: substr took the rest and the text is emptied here, which ends
    // the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty()) {
      newBlock = true;
      continue;
    }
    std::vector<std::string> fields = ReportFiles::SplitAtTabs(line);
    if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
    // A block opens only when a line follows, so leading, trailing or repeated empty lines leave
    // no empty block.
    if (newBlock) result.blocks.emplace_back();
    newBlock = false;
    result.blocks.back().push_back({fields.front(), {fields.begin() + 1, fields.end()}});
  }
  return result;
}

std::optional<ResultText> ReadResultText(const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  return ParseResultText(*text);
}

}  // namespace tx
