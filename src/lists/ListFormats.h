#pragma once
// The measurement types the three list files name in their opening lines; each is a list
// in the report browser.
#include <string_view>

#include "lists/FileKind.h"

namespace tx::list_format {

inline constexpr std::string_view kSensorDisplay = "Sensor Display KVT";
inline constexpr std::string_view kMaxMin = "Max Min KVT";
inline constexpr std::string_view kSensorLog = "Sensor Log";
inline constexpr ReportFileKind kKind = ReportFileKind::List;

}  // namespace tx::list_format
