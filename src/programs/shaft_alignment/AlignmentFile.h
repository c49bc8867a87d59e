#pragma once
// The alignment result text file, written beside its screenshot under the same name so that
// the report browser pairs the two and picks the alignment icon from its "Measurement
// type:" line. It holds the set-up (unit, units, speed, tolerance row, fixed machine,
// distances, coupling diameter, the feet's targets) and the as-found result with the
// as-left (or repeat) one after it, each ending with the check of its readings. UTF-8 without byte-order mark, a line feed after every line, a tab after every
// field; lengths in mm or, with the inch unit, in mils, angles per 100 mm or per 10".
// The number formats here are also the screens'.
#include <optional>
#include <string>
#include <vector>

#include "lists/ListFileText.h"
#include "programs/shaft_alignment/AlignmentCalculation.h"
#include "lists/AlignmentTolerance.h"
#include "lists/AlignmentFormat.h"

namespace tx {

struct AlignmentFileContent {
  std::string fileName;  // the text file's name, with or without ".txt"
  FileStamp stamp;  // when and by what it was written
  bool inch = false;
  bool twoAxis = false;
  alignment::Dimensions dimensions;
  double rpm = 0;  // NaN: not set
  double couplingDiameter = 0;
  alignment::Fixed fixed = alignment::Fixed::S;
  alignment::FootTargets verticalTargets;
  alignment::FootTargets horizontalTargets;
  std::optional<alignment::ToleranceRow> row;
  alignment::Result asFound;
  std::optional<alignment::Result> asLeft;  // a later result: as left, or a repeat
  bool asLeftIsRepeat = false;
};

class AlignmentFile {
 public:
  static constexpr const char* kMeasurementType = alignment_format::kMeasurementType.data();

  [[nodiscard]] static std::string TextFileName(const std::string& screenshotName);
  [[nodiscard]] static std::string Text(const AlignmentFileContent& content);

  // A signed length: "+0.12" mm or "+4.7" mils (with extra decimals, more); "-----" for NaN.
  [[nodiscard]] static std::string Length(double mm, bool inch, int extraDecimals = 0);
  // An angle (mm per mm) as a gap per 100 mm, "+0.040", or mils per 10", "+4.0".
  [[nodiscard]] static std::string Slope(double perMm, bool inch, int extraDecimals = 0);
  // The coupling's offset and angle as shown beside their grade: one more digit near a
  // limit, and the grade of the figure shown, so that the two never disagree.
  struct Graded {
    std::string text;
    alignment::Grade grade;
  };
  [[nodiscard]] static Graded GradedOffset(double mm, bool inch, const alignment::ToleranceRow& row);
  [[nodiscard]] static Graded GradedAngle(double perMm, bool inch, const alignment::ToleranceRow& row);
  // The row's four limits, unsigned, as shown: excellent offset and angle, acceptable offset
  // and angle. Converted from the other unit they carry one more digit.
  [[nodiscard]] static std::vector<std::string> Limits(const alignment::ToleranceRow& row, bool inch);
  // A machine distance, unsigned: "250.0" mm or "9.84" inches.
  [[nodiscard]] static std::string Distance(double mm, bool inch);
};

}  // namespace tx
