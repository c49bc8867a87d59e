#pragma once
// Reads a whole file that the user named (a script, a configuration, a saved list), telling
// a missing, unreadable or folder path apart from an empty file.
#include <optional>
#include <string>

namespace tx {

// The file's bytes; nothing when it cannot be read, and then error (when given) says why:
// "cannot read PATH (reason)".
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

}  // namespace tx
