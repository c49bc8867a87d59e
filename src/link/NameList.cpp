/*
 * Converts between a list of names and one joined text; SplitNames splits only at ";", whatever
 * separator JoinNames was given.
 */
#include "link/NameList.h"

namespace tx {

std::string JoinNames(const std::vector<std::string>& names, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) joined += separator;
    joined += names[i];
  }
  return joined;
}

std::vector<std::string> SplitNames(std::string_view text) {
  std::vector<std::string> names;
  if (text.empty()) return names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(';', start);
    // For the last part end is npos, and substr shortens the oversized count to the text's end.
    names.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return names;
    start = end + 1;
  }
}

}  // namespace tx
