#include "programs/shaft_alignment/AlignmentFile.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "format/NumberFormat.h"
#include "format/UnitConverter.h"

namespace tx {
namespace {

constexpr std::string_view kTxt = ".txt";

namespace format = alignment_format;

// The tab inside the returned text splits it into two fields once Line adds the closing one.
std::string FrontRear(double front, double rear, bool inch) {
  return AlignmentFile::Length(front, inch) + "\t" + AlignmentFile::Length(rear, inch);
}

// The check of the readings: which check, its verdict and, for four readings, the
// difference of the pairs; the label alone when there was nothing to check.
std::string CheckLine(const std::optional<alignment::ReadingsCheck>& check, bool inch) {
  if (!check) return LabelledLine(format::kReadingsCheck);
  const bool four = check->kind == alignment::CheckKind::FourReadings;
  return LabelledLine(format::kReadingsCheck, {four ? "12+6 = 3+9" : "residual", alignment::TextOf(check->verdict),
                                  four ? AlignmentFile::Length(std::fabs(check->difference), inch).substr(1) : ""});
}

std::string Block(const std::string& title, const alignment::Result& r, const AlignmentFileContent& c) {
  const auto grade = [&c](const alignment::PlaneResult& p) {
    if (!c.row) return std::string();
    const auto offset = AlignmentFile::GradedOffset(p.OffsetFromTarget(), c.inch, *c.row);
    const auto angle = AlignmentFile::GradedAngle(p.AngleFromTarget(), c.inch, *c.row);
    return std::string(alignment::TextOf(std::max(offset.grade, angle.grade)));
  };
  std::string text = LabelledLine(title);
  text += LabelledLine("Arc:", {FormatNumber(r.spread, "0")});
  text += LabelledLine("Residual µm:", {FormatNumber(r.residual * 1000, "0.0")});
  for (const auto& [name, p] : {std::pair{"Vertical", &r.vertical}, std::pair{"Horizontal", &r.horizontal}}) {
    text += LabelledLine(std::string(name) + " offset:", {AlignmentFile::Length(p->offset, c.inch)});
    text += LabelledLine(std::string(name) + " angle:", {AlignmentFile::Slope(p->angle, c.inch)});
    text += LabelledLine(std::string(name) + " gap:", {AlignmentFile::Length(p->angle * c.couplingDiameter, c.inch)});
    text += LabelledLine(std::string(name) + " grade:", {grade(*p)});
    text += LabelledLine(std::string(name) + " feet front, rear:", {FrontRear(p->front, p->rear, c.inch)});
    text += LabelledLine(std::string(name) + " corrections front, rear:",
                 {FrontRear(p->frontCorrection, p->rearCorrection, c.inch)});
  }
  return text + CheckLine(r.check, c.inch);
}

}  // namespace

namespace {

// "0.00" for two decimals.
std::string Body(int decimals) {
  return decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
}

// "+0.00;-0.00" for two decimals.
std::string SignedFormat(int decimals) {
  // Appended piece by piece: "+" + a temporary trips GCC 12's -Wrestrict in a release build.
  const std::string body = Body(decimals);
  std::string format = "+";
  format.append(body).append(";-").append(body);
  return format;
}

constexpr int kLengthDecimalsMm = 2, kLengthDecimalsMils = 1;
constexpr int kSlopeDecimalsMm = 3, kSlopeDecimalsMils = 1;

double ShownLength(double mm, bool inch) { return inch ? UnitConverter::mm2mils(mm, UnitSettings::inch) : mm; }
// mm per 100 mm, or mils per 10 inches.
double ShownSlope(double perMm, bool inch) { return perMm * (inch ? 10000 : 100); }

// A limit converted from the other unit keeps up to this many more digits, so that it reads
// as the published figure (2.5 mils is 0.0635 mm; 0.09 mm is 3.543 mils).
constexpr int kLimitExtraDecimals = 2;

// A limit of the row in the unit shown: its value, and its text with the published figure's
// digits, or a conversion's up to kLimitExtraDecimals more.
struct ShownLimit {
  double value;
  std::string text;
};
ShownLimit Limit(double shown, int decimals, bool converted) {
  const std::string more = converted ? std::string(static_cast<std::size_t>(kLimitExtraDecimals), '#') : "";
  return {shown, FormatNumber(shown, Body(decimals) + more)};
}

}  // namespace

std::string AlignmentFile::Length(double mm, bool inch, int extraDecimals) {
  if (!std::isfinite(mm)) return "-----";
  return FormatNumber(ShownLength(mm, inch), SignedFormat((inch ? kLengthDecimalsMils : kLengthDecimalsMm) + extraDecimals));
}

std::string AlignmentFile::Slope(double perMm, bool inch, int extraDecimals) {
  if (!std::isfinite(perMm)) return "-----";
  return FormatNumber(ShownSlope(perMm, inch), SignedFormat((inch ? kSlopeDecimalsMils : kSlopeDecimalsMm) + extraDecimals));
}

namespace {

// Excellent and acceptable limits of the offset, then of the angle, as the unit shown states them.
std::array<ShownLimit, 4> LimitsOf(const alignment::ToleranceRow& row, bool inch) {
  const bool converted = row.inchFigures != inch;
  const int length = inch ? kLengthDecimalsMils : kLengthDecimalsMm;
  const int slope = inch ? kSlopeDecimalsMils : kSlopeDecimalsMm;
  return {Limit(ShownLength(row.offsetExcellent, inch), length, converted),
          Limit(ShownLength(row.offsetAcceptable, inch), length, converted),
          Limit(ShownSlope(row.angleExcellent / 100, inch), slope, converted),
          Limit(ShownSlope(row.angleAcceptable / 100, inch), slope, converted)};
}

}  // namespace

std::vector<std::string> AlignmentFile::Limits(const alignment::ToleranceRow& row, bool inch) {
  const auto l = LimitsOf(row, inch);
  return {l[0].text, l[2].text, l[1].text, l[3].text};
}

AlignmentFile::Graded AlignmentFile::GradedOffset(double mm, bool inch, const alignment::ToleranceRow& row) {
  const int decimals = inch ? kLengthDecimalsMils : kLengthDecimalsMm;
  const auto l = LimitsOf(row, inch);
  const auto shown = alignment::GradeAsShown(ShownLength(mm, inch), decimals, l[0].value, l[1].value);
  return {Length(mm, inch, shown.decimals - decimals), shown.grade};
}

AlignmentFile::Graded AlignmentFile::GradedAngle(double perMm, bool inch, const alignment::ToleranceRow& row) {
  const int decimals = inch ? kSlopeDecimalsMils : kSlopeDecimalsMm;
  const auto l = LimitsOf(row, inch);
  const auto shown = alignment::GradeAsShown(ShownSlope(perMm, inch), decimals, l[2].value, l[3].value);
  return {Slope(perMm, inch, shown.decimals - decimals), shown.grade};
}

std::string AlignmentFile::Distance(double mm, bool inch) {
  if (!std::isfinite(mm)) return "-----";
  return inch ? FormatNumber(mm / UnitConverter::kMillimetresPerInch, "0.00") : FormatNumber(mm, "0.0");
}

std::string AlignmentFile::TextFileName(const std::string& screenshotName) {
  // A name that already ends in ".txt" is kept, so the ending is not doubled.
  return screenshotName.ends_with(kTxt) ? screenshotName : screenshotName + std::string(kTxt);
}

std::string AlignmentFile::Text(const AlignmentFileContent& c) {
  const std::string nameField = c.fileName.substr(0, c.fileName.find(kTxt));
  const std::string length = c.inch ? "mils" : "mm";
  TextLines opening;
  AppendTxtFileOpening(opening, c.stamp, nameField, kMeasurementType);
  std::string text = opening.Take();
  text += LabelledLine("Sensors:", {c.twoAxis ? "TD two-axis" : "TD one-axis"});
  text += LabelledLine(format::kUnit, {c.inch ? std::string(format::kInch) : "mm"});
  text += LabelledLine(format::kAnglePer, {c.inch ? "10 in" : "100 mm"});
  text += LabelledLine(format::kSpeed, {std::isfinite(c.rpm) ? FormatNumber(c.rpm, "0") : ""});
  if (c.row)
  {
    std::vector<std::string> fields{std::to_string(c.row->rpm)};
    for (std::string& limit : Limits(*c.row, c.inch)) fields.push_back(std::move(limit));
    text += LabelledLine(format::kToleranceRow, fields);
  }
  else
    text += LabelledLine(format::kToleranceRow);
  text += LabelledLine(format::kFixedMachine, {c.fixed == alignment::Fixed::S ? "S" : std::string(format::kFixedM)});
  text += LabelledLine(format::kS2M, {Distance(c.dimensions.s2m, c.inch)});
  text += LabelledLine(format::kC2M, {Distance(c.dimensions.c2m, c.inch)});
  text += LabelledLine(format::kM2F, {Distance(c.dimensions.m2f, c.inch)});
  text += LabelledLine(format::kF2F, {Distance(c.dimensions.f2f, c.inch)});
  text += LabelledLine(format::kCouplingDiameter, {Distance(c.couplingDiameter, c.inch)});
  text += LabelledLine("Vertical targets front, rear:",
               {FrontRear(c.verticalTargets.front, c.verticalTargets.rear, c.inch)});
  text += LabelledLine("Horizontal targets front, rear:",
               {FrontRear(c.horizontalTargets.front, c.horizontalTargets.rear, c.inch)});
  text += "\n";
  text += Block("As found:", c.asFound, c);
  if (c.asLeft) {
    text += "\n";
    text += Block(c.asLeftIsRepeat ? "Repeat:" : "As left:", *c.asLeft, c);
  }
  return text;
}

}  // namespace tx
