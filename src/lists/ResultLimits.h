#pragma once
// The limits the programs grade their results by, in millimetres: the screens colour their
// values by them and the report prints them beside each verdict.
namespace tx::limits {

inline constexpr double kSoftFootMm = 0.06;          // a foot that lifts more is soft
inline constexpr double kRunOutMm = 0.05;            // total indicated run-out of a point
inline constexpr double kBearingClearanceMm = 0.10;  // play of a bearing
inline constexpr double kMmPerMil = 0.0254;

}  // namespace tx::limits
