#pragma once
// A result text file of a measurement program as the report reads it: blocks of lines split
// by empty lines, each line a label and the values after it, split at tabs (the tab that
// ends every field of these files gives no value of its own). Nothing is interpreted here,
// so lines a newer program adds are kept as they stand.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

struct ResultLine {
  std::string label;                // "S2M:", "Soft foot FM1A"
  std::vector<std::string> values;  // as written
};

struct ResultText {
  std::vector<std::vector<ResultLine>> blocks;

  // The first line with this label in any block; nullptr when there is none.
  [[nodiscard]] const ResultLine* Find(std::string_view label) const;
  // The first value of that line; empty when the line or its value is missing.
  [[nodiscard]] std::string Value(std::string_view label) const;
};

[[nodiscard]] ResultText ParseResultText(std::string_view text);
// The file read and parsed; nothing when it cannot be read.
[[nodiscard]] std::optional<ResultText> ReadResultText(const std::string& path);

}  // namespace tx
