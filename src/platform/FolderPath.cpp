/*
 * Resolves folder and path to full form and compares them component by component, so /a/bc does
 * not count as inside /a/b.
 */
#include "platform/FolderPath.h"

#include <filesystem>

namespace tx {

namespace fs = std::filesystem;

bool IsInsideFolder(const std::string& folder, const std::string& path) {
  if (folder.empty() || path.empty()) return false;
  std::error_code error;
  const fs::path base = fs::weakly_canonical(fs::absolute(folder, error), error);
  if (error) return false;
  // The weak form accepts a path whose last parts do not exist yet, such as a file about to be
  // created.
  const fs::path target = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) return false;
  auto b = base.begin(), t = target.begin();
  for (; b != base.end(); ++b, ++t) {
    if (b->empty() && std::next(b) == base.end()) break;  // a trailing separator
    if (t == target.end() || *b != *t) return false;
  }
  // Something must remain below the folder: for /a, both /a and /a/ are refused.
  for (; t != target.end(); ++t)
    if (!t->empty()) return true;
  return false;
}

std::optional<std::string> PathInsideFolder(const std::string& folder, const std::string& relative) {
  // Joining an absolute name would discard the folder.
  if (relative.empty() || fs::path(relative).is_absolute()) return std::nullopt;
  std::string joined = (fs::path(folder) / relative).string();
  if (!IsInsideFolder(folder, joined)) return std::nullopt;
  return joined;
}

}  // namespace tx
