#pragma once
// The soft-foot result file's format: what its writer puts in it and what the report
// browser and the report read back by.
#include <array>
#include <string_view>

#include "lists/FileKind.h"

namespace tx::softfoot_format {

// The "Measurement type:" value, and the part of it that tells the browser the kind.
inline constexpr std::string_view kMeasurementType = "Footprobe KVT";
inline constexpr std::string_view kKindMark = "Footprobe";
inline constexpr ReportFileKind kKind = ReportFileKind::SoftFoot;

inline constexpr std::string_view kUnit = "Unit:";
inline constexpr std::string_view kResolution = "Resolution Offset:";
inline constexpr std::string_view kResult = "Result:";
// One line per foot, in the order written.
inline constexpr std::array<std::string_view, 4> kFeet = {"Soft foot FM1A", "Soft foot FM1B", "Soft foot FM2A",
                                                          "Soft foot FM2B"};

}  // namespace tx::softfoot_format
