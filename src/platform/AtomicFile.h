#pragma once
// Writes a whole file so that readers see either the old content or the new, never a
// part: the text goes to a temporary file beside it, is flushed to disk and renamed.
#include <string>
#include <string_view>

namespace tx {

[[nodiscard]] bool WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace tx
