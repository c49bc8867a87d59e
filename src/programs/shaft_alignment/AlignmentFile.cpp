#include "programs/shaft_alignment/AlignmentFile.h"

#include <cmath>
#include <initializer_list>

#include "format/NumberFormat.h"
#include "format/UnitConverter.h"

namespace tx {
namespace {

constexpr std::string_view kTxt = ".txt";

std::string Line(const std::string& label, std::initializer_list<std::string> values = {}) {
  std::string line = label + "\t";
  for (const std::string& value : values) line += value + "\t";
  return line + "\n";
}

std::string FrontRear(double front, double rear, bool inch) {
  return AlignmentFile::Length(front, inch) + "\t" + AlignmentFile::Length(rear, inch);
}

// The check of the readings: which check, its verdict and, for four readings, the
// difference of the pairs; the label alone when there was nothing to check.
std::string CheckLine(const std::optional<alignment::ReadingsCheck>& check, bool inch) {
  if (!check) return Line("Readings check:");
  const bool four = check->kind == alignment::CheckKind::FourReadings;
  return Line("Readings check:", {four ? "12+6 = 3+9" : "residual", alignment::TextOf(check->verdict),
                                  four ? AlignmentFile::Length(std::fabs(check->difference), inch).substr(1) : ""});
}

std::string Block(const std::string& title, const alignment::Result& r, const AlignmentFileContent& c) {
  const auto grade = [&c](const alignment::PlaneResult& p) {
    return c.row ? std::string(alignment::TextOf(alignment::GradeOf(p.OffsetFromTarget(), p.AngleFromTarget(), *c.row))) : std::string();
  };
  std::string text = Line(title);
  text += Line("Arc:", {FormatNumber(r.spread, "0")});
  text += Line("Residual µm:", {FormatNumber(r.residual * 1000, "0.0")});
  for (const auto& [name, p] : {std::pair{"Vertical", &r.vertical}, std::pair{"Horizontal", &r.horizontal}}) {
    text += Line(std::string(name) + " offset:", {AlignmentFile::Length(p->offset, c.inch)});
    text += Line(std::string(name) + " angle:", {AlignmentFile::Slope(p->angle, c.inch)});
    text += Line(std::string(name) + " gap:", {AlignmentFile::Length(p->angle * c.couplingDiameter, c.inch)});
    text += Line(std::string(name) + " grade:", {grade(*p)});
    text += Line(std::string(name) + " feet front, rear:", {FrontRear(p->front, p->rear, c.inch)});
    text += Line(std::string(name) + " corrections front, rear:",
                 {FrontRear(p->frontCorrection, p->rearCorrection, c.inch)});
  }
  return text + CheckLine(r.check, c.inch);
}

}  // namespace

std::string AlignmentFile::Length(double mm, bool inch) {
  if (!std::isfinite(mm)) return "-----";
  return inch ? FormatNumber(UnitConverter::mm2mils(mm, UnitSettings::inch), "+0.0;-0.0")
              : FormatNumber(mm, "+0.00;-0.00");
}

std::string AlignmentFile::Slope(double perMm, bool inch) {
  if (!std::isfinite(perMm)) return "-----";
  return inch ? FormatNumber(perMm * 10000, "+0.0;-0.0") : FormatNumber(perMm * 100, "+0.000;-0.000");
}

std::string AlignmentFile::Distance(double mm, bool inch) {
  if (!std::isfinite(mm)) return "-----";
  return inch ? FormatNumber(mm / UnitConverter::kMillimetresPerInch, "0.00") : FormatNumber(mm, "0.0");
}

std::string AlignmentFile::TextFileName(const std::string& screenshotName) {
  return screenshotName.ends_with(kTxt) ? screenshotName : screenshotName + std::string(kTxt);
}

std::string AlignmentFile::Text(const AlignmentFileContent& c) {
  const std::string nameField = c.fileName.substr(0, c.fileName.find(kTxt));
  const std::string length = c.inch ? "mils" : "mm";
  TextLines opening;
  AppendTxtFileOpening(opening, c.stamp, nameField, kMeasurementType);
  std::string text = opening.Take();
  text += Line("Sensors:", {c.twoAxis ? "TD two-axis" : "TD one-axis"});
  text += Line("Unit:", {c.inch ? "inch" : "mm"});
  text += Line("Angle per:", {c.inch ? "10 in" : "100 mm"});
  text += Line("Speed:", {std::isfinite(c.rpm) ? FormatNumber(c.rpm, "0") : ""});
  if (c.row)
    text += Line("Tolerance row:", {std::to_string(c.row->rpm), Length(c.row->offsetExcellent, c.inch).substr(1),
                                    Slope(c.row->angleExcellent / 100, c.inch).substr(1),
                                    Length(c.row->offsetAcceptable, c.inch).substr(1),
                                    Slope(c.row->angleAcceptable / 100, c.inch).substr(1)});
  else
    text += Line("Tolerance row:");
  text += Line("Fixed machine:", {c.fixed == alignment::Fixed::S ? "S" : "M"});
  text += Line("S2M:", {Distance(c.dimensions.s2m, c.inch)});
  text += Line("C2M:", {Distance(c.dimensions.c2m, c.inch)});
  text += Line("M2F:", {Distance(c.dimensions.m2f, c.inch)});
  text += Line("F2F:", {Distance(c.dimensions.f2f, c.inch)});
  text += Line("Coupling diameter:", {Distance(c.couplingDiameter, c.inch)});
  text += Line("Vertical targets front, rear:",
               {FrontRear(c.verticalTargets.front, c.verticalTargets.rear, c.inch)});
  text += Line("Horizontal targets front, rear:",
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
