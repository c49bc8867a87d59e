#include "programs/max_min/MaxMinDisplayFile.h"

#include "format/DateFormat.h"
#include "format/DateTimeExtension.h"
#include "format/DoubleExtension.h"
#include "lists/MeasurementsListFiles.h"
#include "format/UnitConverter.h"
#include "lists/ListFormats.h"

namespace tx {
namespace {

const std::string kMeasType(list_format::kMaxMin);
constexpr const char* kNoValue = "-----";
// Both pens are of the one pen type in the text file, whichever model they are.
constexpr const char* kPenType = "P1";

std::string Serial(const MaxMinListFileData& data, int pen) {
  return SerialFromTitle(pen == 1 ? data.p1Title : data.p2Title);
}

// A table cell: the text and a tab, except that a missing minimum of pen 2, the row's last
// cell, stands without its tab.
std::string Cell(const std::string& text, bool lastOfRow) {
  return lastOfRow && text == kNoValue ? text : text + "\t";
}

// The value of a labelled line: a missing value carries a tab of its own.
std::string LineValue(const std::string& text) { return text == kNoValue ? text + "\t" : text; }

void ListHeader(TextLines& out, const MaxMinListFileData& data, const std::string& name, bool two) {
  out << "Filename:\t" << name << "\t";
  out.Line() << "Date:\t" << data.stamp.DateAndClock() << "\t";
  out.Line() << "Application:\t" << data.stamp.productName << "\t";
  out.Line() << "Version:\t" << data.stamp.version << "\t";
  out.Line() << "Meas type:\t" << kMeasType << "\t";
  out.Line() << "Sensor 1, sn:\t" << Serial(data, 1) << "\t";
  out.Line();
  if (two) {
    out << "Sensor 2, sn:\t" << Serial(data, 2) << "\t";
    out.Line();
  }
  out.Line();
  out << "Point#\tTime\tSensor 1 \u0394\t1 max\t1 min\t" << (two ? "Sensor 2 \u0394\t2 max\t2 min" : "") << "\t";
  out.Line();
}

void TxtPenLines(TextLines& out, const std::string& n, int pen, const MaxMinTexts& texts) {
  const std::string sensor = " Sensor " + std::to_string(pen) + ":\t";
  out << "#" << n << " Diff" << sensor << LineValue(texts.delta) << "\t";
  out.Line() << "#" << n << " Max" << sensor << LineValue(texts.max) << "\t";
  out.Line() << "#" << n << " Min" << sensor << LineValue(texts.min) << "\t";
  out.Line();
}

}  // namespace

MaxMinTexts MaxMinValueTexts(const MaxMinListRow& row, int pen, const MaxMinFormats& formats) {
  const bool first = pen == 1;
  const double delta = UnitConverter::mm2mils(first ? row.p1Delta : row.p2Delta, formats.unit);
  if (DoubleExtension::IsNaN(delta)) return {kNoValue, kNoValue, kNoValue};
  const auto text = [&](double mm) {
    return DoubleExtension::ToStringWithNaNCheck(UnitConverter::mm2mils(mm, formats.unit), formats.formatstring,
                                                 kNoValue);
  };
  return {DoubleExtension::ToStringWithNaNCheck(delta, formats.shortformatstring, kNoValue),
          text(first ? row.p1Max : row.p2Max), text(first ? row.p1Min : row.p2Min)};
}

bool MaxMinTwoSensors(const std::vector<MaxMinListRow>& rows) {
  for (const MaxMinListRow& row : rows)
    if (!DoubleExtension::IsNaN(row.p2Delta)) return true;
  return false;
}

std::string MaxMinListFileText(const MaxMinListFileData& data, const std::string& name) {
  const bool two = MaxMinTwoSensors(data.rows);
  TextLines out;
  ListHeader(out, data, name, two);
  int n = 1;
  for (const MaxMinListRow& row : data.rows) {
    out << std::to_string(n++) << "\t" << FormatDateTime(row.Time, DateTimeExtension::kDeviceShortTime) << "\t";
    for (int pen = 1; pen <= (two ? 2 : 1); ++pen) {
      const MaxMinTexts texts = MaxMinValueTexts(row, pen, data.formats);
      out << Cell(texts.delta, false) << Cell(texts.max, false) << Cell(texts.min, pen == 2);
    }
    out.Line();
  }
  return out.Take();
}

std::string MaxMinTxtFileText(const MaxMinListFileData& data, const std::string& name) {
  const bool two = MaxMinTwoSensors(data.rows);
  TextLines out;
  AppendTxtFileOpening(out, data.stamp, name, kMeasType);
  for (int pen = 1; pen <= (two ? 2 : 1); ++pen) {
    const std::string sensor = "Sensor " + std::to_string(pen);
    out << sensor << ", type:\t" << kPenType << "\t";
    out.Line() << sensor << ", serial no:\t" << Serial(data, pen) << "\t";
    out.Line().Line();
  }
  AppendTxtFileUnit(out, data.formats.unit);
  int n = 1;
  for (const MaxMinListRow& row : data.rows) {
    const std::string number = std::to_string(n++);
    out << "#" << number << " Time:\t" << FormatDateTime(row.Time, DateTimeExtension::kDeviceLongTime) << "\t";
    out.Line();
    for (int pen = 1; pen <= (two ? 2 : 1); ++pen) TxtPenLines(out, number, pen, MaxMinValueTexts(row, pen, data.formats));
    out.Line();
  }
  return out.Take();
}

}  // namespace tx
