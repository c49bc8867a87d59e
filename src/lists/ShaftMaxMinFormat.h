#pragma once
// The format of the run-out and bearing-clearance result files: one layout, two
// measurement types, each with its own icon in the report browser.
#include <string_view>

#include "lists/FileKind.h"

namespace tx::shaft_max_min_format {

struct Type {
  std::string_view measurementType;  // the "Measurement type:" value
  std::string_view kindMark;         // the part of it the browser tells the kind by
  ReportFileKind kind;
};

inline constexpr Type kRunOut{"Shaft Run-Out", "Run-Out", ReportFileKind::RunOut};
inline constexpr Type kBearingClearance{"Bearing Clearance", "Bearing Clearance", ReportFileKind::BearingClearance};

inline constexpr std::string_view kUnit = "Unit:";
inline constexpr std::string_view kResult = "Result:";

}  // namespace tx::shaft_max_min_format
