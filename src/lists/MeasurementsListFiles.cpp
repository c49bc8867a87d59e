#include "lists/MeasurementsListFiles.h"

#include <cmath>
#include <limits>

#include "link/BtNameFilter.h"
#include "link/Utf16.h"
#include "format/DateFormat.h"
#include "format/DateTimeExtension.h"
#include "format/DoubleExtension.h"
#include "format/UnitConverter.h"
#include "lists/ListFileText.h"
#include "lists/ListFormats.h"

namespace tx {
namespace {

using Unit = SettingsModel::UnitSettings;
using Entry = MeasurementsList::Measurement;

const std::string kMeasType(list_format::kSensorDisplay);
constexpr const char* kRowTime = "HH\\:mm";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsTd(SensorKind kind) { return kind == SensorKind::OneAxisTd || kind == SensorKind::TwoAxisTd; }

// Value j of sensor k of the entry, widened; NaN when the entry does not hold it.
double ValueOf(const Entry& entry, std::size_t sensor, std::size_t value) {
  if (sensor >= entry.SampledSensors.size()) return kNaN;
  const auto& values = entry.SampledSensors[sensor].Values;
  return value < values.size() ? static_cast<double>(values[value].Value) : kNaN;
}

bool HasTwoSensors(const Entry& entry) { return entry.SampledSensors.size() >= 2; }

bool TwoSensors(const MeasurementsListFileData& data) {
  for (const Entry& entry : data.entries)
    if (HasTwoSensors(entry)) return true;
  return false;
}

// Formats the numbers of both files. It keeps only a reference to the data, so the data must
// outlive it. Single values turn NaN into an empty text, combined ones into dashes.
class Writer {
 public:
  explicit Writer(const MeasurementsListFileData& data) : data_(data), combinedOn_(data.combined != CombinedColumn::Off) {}

  std::string Length(double value) const {
    return DoubleExtension::ToStringWithNaNCheck(UnitConverter::mm2mils(value, data_.unit), data_.formatstring, "");
  }
  std::string Angle(double value) const {
    return DoubleExtension::ToStringWithNaNCheck(value, data_.angleformatstring, "");
  }
  // Text-file angles use the length format, unconverted.
  std::string TxtAngle(double value) const { return DoubleExtension::ToStringWithNaNCheck(value, data_.formatstring, ""); }
  // With p1 = 0.10 and p2 = 0.25, Sum gives 0.35 and any other setting 0.15. Callers check
  // combinedOn() first, as Off would fall into the difference too.
  double Combine(double p1, double p2) const { return data_.combined == CombinedColumn::Sum ? p1 + p2 : p2 - p1; }
  std::string CombinedLength(double p1, double p2) const {
    return DoubleExtension::ToStringWithNaNCheck(UnitConverter::mm2mils(Combine(p1, p2), data_.unit), data_.formatstring,
                                                 "-----");
  }
  // Keeps the angle out of mm2mils, since the length unit does not apply to it, but uses the
  // length format like TxtAngle.
  std::string CombinedAngle(double p1, double p2) const {
    return DoubleExtension::ToStringWithNaNCheck(Combine(p1, p2), data_.formatstring, "-----");
  }
  bool combinedOn() const { return combinedOn_; }

 private:
  const MeasurementsListFileData& data_;
  bool combinedOn_;
};

void ListHeader(TextLines& out, const MeasurementsListFileData& data, const std::string& name) {
  out << "Filename:\t" << name << "\t";
  out.Line() << "Date:\t\t" << DateTimeExtension::ToTrammeluxDateTimeString(data.now, data.unit == Unit::mm) << "\t";
  out.Line() << "Application:\t" << data.productName << "\t";
  out.Line() << "Version:\t" << data.version << "\t";
  out.Line() << "Meas type:\t" << kMeasType << "\t";
  out.Line() << "Sensor 1, sn:\t" << BtNameFilter::GetType(data.sensor1BtName) << " " << SerialFromTitle(data.sensor1Title)
             << "\t";
  out.Line();
  // Needs both a stored two-sensor entry and a second sensor on the current sampler, because the
  // type comes from the sampler's device name.
  if (TwoSensors(data) && data.samplerHasSensor2) {
    out << "Sensor 2, sn:\t" << BtNameFilter::GetType(data.sensor2BtName) << " " << SerialFromTitle(data.sensor2Title)
        << "\t";
    out.Line();
  }
  out.Line();
}

void ListTitles(TextLines& out, const MeasurementsListFileData& data, const Writer& writer) {
  if (IsTd(data.sampler)) {
    const bool twoAxis = data.sampler == SensorKind::TwoAxisTd;
    // One-axis samplers drop the SX and MX titles. ListRow leaves out the same cells, so the two
    // must change together.
    out << "Point#\tTime\tType\tSY\t" << (twoAxis ? "SX\t" : "") << "SR\tMY\t" << (twoAxis ? "MX\t" : "") << "MR\t";
  } else {
    std::string second;
    if (TwoSensors(data)) second = "d 2\t" + (writer.combinedOn() ? data.ppHeader : std::string());
    // Without a two-sensor entry, second is empty and the line ends in two tabs, which matches the
    // empty cell ListRow writes for a missing sensor 2.
    out << "Point#\tTime\tType\td 1\t" << second << "\t";
  }
  out.Line();
}

void ListRow(TextLines& out, const MeasurementsListFileData& data, const Writer& writer, const Entry& entry, int n) {
  out << std::to_string(n) << "\t" << FormatDateTime(entry.Time, kRowTime) << "\t" << entry.Type << "\t";
  if (IsTd(data.sampler)) {
    const bool twoAxis = data.sampler == SensorKind::TwoAxisTd;
    // A one-sensor entry stops after its first group, so its row is shorter than the title line,
    // which names both groups regardless.
    const std::size_t sensors = HasTwoSensors(entry) ? 2 : 1;
    for (std::size_t k = 0; k < sensors; ++k) {
      out << writer.Length(ValueOf(entry, k, 0)) << "\t";
      if (twoAxis) out << writer.Length(ValueOf(entry, k, 1)) << "\t";
      // The angle follows the lengths: index 2 after Y and X, or index 1 when the sampler is
      // one-axis and has no X.
      out << writer.Angle(ValueOf(entry, k, twoAxis ? 2 : 1)) << "\t";
    }
    // The second Line() leaves an empty line after each TD row; regular rows have none.
    out.Line().Line();
    return;
  }
  out << writer.Length(ValueOf(entry, 0, 0)) << "\t";
  if (HasTwoSensors(entry)) {
    out << writer.Length(ValueOf(entry, 1, 0)) << "\t";
    if (writer.combinedOn()) out << writer.CombinedLength(ValueOf(entry, 0, 0), ValueOf(entry, 1, 0)) << "\t";
  } else {
    out << "\t";
  }
  out.Line();
}

void TxtHeader(TextLines& out, const MeasurementsListFileData& data, const std::string& name) {
  AppendTxtFileOpening(out, {data.now, data.productName, data.version, data.dateFormat, data.clockFormat}, name,
                       kMeasType);
  out << "Sensor 1, type:\t" << data.sensorType << "\t";
  out.Line() << "Sensor 1, serial no:\t" << SerialFromTitle(data.sensor1Title) << "\t";
  out.Line().Line();
  if (TwoSensors(data)) {
    out << "Sensor 2, type:\t" << data.sensorType << "\t";
    out.Line() << "Sensor 2, serial no:\t" << SerialFromTitle(data.sensor2Title) << "\t";
    out.Line().Line();
  }
  AppendTxtFileUnit(out, data.unit);
}

// One TD entry: Y, X and angle of each sensor. A one-axis reading (Y and angle) has no X.
void TxtTdBlock(TextLines& out, const Writer& writer, const Entry& entry, const std::string& n, const std::string& pp) {
  const auto axes = [&](std::size_t k) {
    // Three or more values mean Y, X, angle; two mean Y, angle. For {0.5, 1.5} this gives y 0.5, x
    // NaN and angle 1.5, so the X line stays but shows no number.
    const bool twoAxis = k < entry.SampledSensors.size() && entry.SampledSensors[k].Values.size() >= 3;
    struct Axes {
      double y, x, angle;
    };
    return Axes{ValueOf(entry, k, 0), twoAxis ? ValueOf(entry, k, 1) : kNaN, ValueOf(entry, k, twoAxis ? 2 : 1)};
  };
  const std::size_t sensors = HasTwoSensors(entry) ? 2 : 1;
  for (std::size_t k = 0; k < sensors; ++k) {
    const auto a = axes(k);
    const std::string sensor = " d Sensor " + std::to_string(k + 1);
    out << "#" << n << sensor << " Y:\t" << writer.Length(a.y) << "\t";
    out.Line() << "#" << n << sensor << " X:\t" << writer.Length(a.x) << "\t";
    out.Line() << "#" << n << sensor << " Angle:\t" << writer.TxtAngle(a.angle) << "\t";
    out.Line();
  }
  if (sensors == 2) {
    if (writer.combinedOn()) {
      // If either sensor is one-axis, the combined X is NaN and prints as "-----", while Y and the
      // angle can still combine.
      const auto a = axes(0), b = axes(1);
      out << "#" << n << pp << " Y:\t" << writer.CombinedLength(a.y, b.y) << "\t";
      out.Line() << "#" << n << pp << " X:\t" << writer.CombinedLength(a.x, b.x) << "\t";
      out.Line() << "#" << n << pp << " Angle:\t" << writer.CombinedAngle(a.angle, b.angle) << "\t";
      out.Line();
    }
    out.Line();
  }
  out.Line();
}

void TxtRegularBlock(TextLines& out, const Writer& writer, const Entry& entry, const std::string& n, const std::string& pp) {
  out << "#" << n << " d Sensor 1:\t" << writer.Length(ValueOf(entry, 0, 0)) << "\t";
  out.Line();
  if (HasTwoSensors(entry)) {
    out << "#" << n << " d Sensor 2:\t" << writer.Length(ValueOf(entry, 1, 0)) << "\t";
    out.Line();
    if (writer.combinedOn()) {
      out << "#" << n << pp << ":\t" << writer.CombinedLength(ValueOf(entry, 0, 0), ValueOf(entry, 1, 0)) << "\t";
      out.Line();
    }
    out.Line();
  }
  out.Line();
}

}  // namespace

bool IsTdModelMeasurement(const MeasurementsList::Measurement& measurement) {
  if (measurement.SampledSensors.empty()) return false;
  const std::string& name = measurement.SampledSensors.front().SensorName;
  return name.find("S7") != std::string::npos || name.find("S8") != std::string::npos;
}

std::string SerialFromTitle(const std::string& title) {
  const std::size_t length = utf16::Length(title);
  // The check also keeps length - 5 from wrapping below zero. An 8-unit title such as "S7 12345"
  // is cut at unit 3 and gives "12345"; a 6-unit one gives an empty text.
  if (length < 7) return "";
  return title.substr(utf16::Advance(title, 0, length - 5));
}

std::string MeasurementsListFileText(const MeasurementsListFileData& data, const std::string& name) {
  const Writer writer(data);
  TextLines out;
  ListHeader(out, data, name);
  ListTitles(out, data, writer);
  int n = 1;
  for (const Entry& entry : data.entries) ListRow(out, data, writer, entry, n++);
  return out.Take();
}

std::string MeasurementsTxtFileText(const MeasurementsListFileData& data, const std::string& name) {
  const Writer writer(data);
  TextLines out;
  TxtHeader(out, data, name);
  int n = 1;
  for (const Entry& entry : data.entries) {
    const std::string number = std::to_string(n++);
    out << "#" << number << " Time:\t" << FormatDateTime(entry.Time, DateTimeExtension::kDeviceLongTime) << "\t";
    out.Line() << "#" << number << " Type:\t" << entry.Type << "\t";
    out.Line();
    // The entry's own sensor name decides here, not the sampler, so TD entries keep their X and
    // angle lines after the active sampler has changed.
    if (IsTdModelMeasurement(entry))
      TxtTdBlock(out, writer, entry, number, data.ppHeader);
    else
      TxtRegularBlock(out, writer, entry, number, data.ppHeader);
  }
  return out.Take();
}

}  // namespace tx
