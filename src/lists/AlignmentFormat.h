#pragma once
// The shaft-alignment result file's format: the labels its writer puts in it and the
// report page reads it back by, and the values both take as words.
#include <array>
#include <string_view>

#include "lists/FileKind.h"

namespace tx::alignment_format {

inline constexpr std::string_view kMeasurementType = "Shaft alignment";
inline constexpr std::string_view kKindMark = "Shaft alignment";
inline constexpr ReportFileKind kKind = ReportFileKind::ShaftAlignment;

inline constexpr std::string_view kUnit = "Unit:";
inline constexpr std::string_view kAnglePer = "Angle per:";
inline constexpr std::string_view kSpeed = "Speed:";
inline constexpr std::string_view kToleranceRow = "Tolerance row:";
inline constexpr std::string_view kFixedMachine = "Fixed machine:";
inline constexpr std::string_view kS2M = "S2M:";
inline constexpr std::string_view kC2M = "C2M:";
inline constexpr std::string_view kM2F = "M2F:";
inline constexpr std::string_view kF2F = "F2F:";
inline constexpr std::array<std::string_view, 4> kDistances = {kS2M, kC2M, kM2F, kF2F};
inline constexpr std::string_view kCouplingDiameter = "Coupling diameter:";
inline constexpr std::string_view kReadingsCheck = "Readings check:";
inline constexpr std::string_view kResult = "Result:";

// The unit's value for inches (anything else is millimetres), and the fixed machine's for M.
inline constexpr std::string_view kInch = "inch";
inline constexpr std::string_view kFixedM = "M";

}  // namespace tx::alignment_format
