#pragma once
// Keeps file names that come from outside (typed by the user, read from files) inside the
// folder they are meant for: a path is inside when, after "." and ".." and symbolic links
// are resolved, it lies below the folder.
#include <optional>
#include <string>

namespace tx {

// True when path lies strictly below folder. An empty folder contains nothing.
[[nodiscard]] bool IsInsideFolder(const std::string& folder, const std::string& path);
// folder + "/" + relative when that lies below folder; nothing for an absolute or escaping name.
[[nodiscard]] std::optional<std::string> PathInsideFolder(const std::string& folder, const std::string& relative);

}  // namespace tx
