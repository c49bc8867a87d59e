#pragma once
// The kinds of file the app saves, as the report browser tells them apart: each kind has
// its own icon there.
namespace tx {

enum class ReportFileKind { List, Photo, RunOut, BearingClearance, SoftFoot, ShaftAlignment, Pdf };

}  // namespace tx
