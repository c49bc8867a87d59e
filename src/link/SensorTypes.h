#pragma once
// Which kind of sensor a device type (BtNameFilter::GetType) stands for, tested by the
// letters it contains: a TD unit ("M", "S" or "R3"; two-axis when it also has "7" or "R3"),
// else a level sensor ("L"), else a pen ("P"). A type that passes no test has no kind.
#include <string_view>

namespace tx {

enum class SensorKind { None, Pen, Level, OneAxisTd, TwoAxisTd };

[[nodiscard]] bool IsTdType(std::string_view type);
[[nodiscard]] bool IsTwoAxisTdType(std::string_view type);
[[nodiscard]] bool IsLevelType(std::string_view type);
[[nodiscard]] bool IsPenType(std::string_view type);
[[nodiscard]] SensorKind KindOfType(std::string_view type);

}  // namespace tx
