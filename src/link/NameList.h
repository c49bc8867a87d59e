#pragma once
// Lists of device names as the plugin and the stored settings carry them: one text, the
// names joined by ";".
#include <string>
#include <string_view>
#include <vector>

namespace tx {

[[nodiscard]] std::string JoinNames(const std::vector<std::string>& names, std::string_view separator = ";");
// The text split at every ";"; an empty text holds no names, and empty parts are kept.
[[nodiscard]] std::vector<std::string> SplitNames(std::string_view text);

}  // namespace tx
