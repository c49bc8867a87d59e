#include "programs/sensor_log/SensorLogFile.h"

#include <cstdio>
#include <cstdlib>

#include "format/DateTimeExtension.h"
#include "lists/MeasurementsListFiles.h"
#include "lists/ListFormats.h"

namespace tx {
namespace {

struct Parts {
  long long hours, minutes, seconds;
};

// The components of a span, as a clock shows them: hours within the day, minutes, seconds.
Parts PartsOf(std::chrono::milliseconds elapsed) {
  const long long total = std::llabs(elapsed.count()) / 1000;
  return {total / 3600 % 24, total / 60 % 60, total % 60};
}

std::string TwoDigits(long long n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02lld", n);
  return text;
}

}  // namespace

std::string SensorLogHeaderText(const SensorLogHeader& h) {
  std::string out;
  out += "Filename:\t" + h.name + "\t\n";
  out += "Date:\t" + DateTimeExtension::ToTrammeluxDateTimeString(h.now, h.metric) + "\t\n";
  out += "Application:\t" + h.productName + "\t\n";
  out += "Version:\t" + h.version + "\t\n";
  out += "Measurement type\t" + std::string(list_format::kSensorLog) + "\t\n";
  out += "Sensor 1, sn:\t" + SerialFromTitle(h.sensor1Title) + "\t\n";
  out += "\n";
  out += std::string("Time\tSY\t") + (h.twoAxis ? "SX\t" : "") + "SR\tMY\t" + (h.twoAxis ? "MX\t" : "") + "MR\t\n";
  return out;
}

std::string FormatElapsed(std::chrono::milliseconds elapsed) {
  const Parts p = PartsOf(elapsed);
  return TwoDigits(p.hours) + ":" + TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

std::string ElapsedStamp(std::chrono::milliseconds elapsed) {
  const Parts p = PartsOf(elapsed);
  if (p.hours > 0) return FormatElapsed(elapsed);
  if (p.minutes > 0) return TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
  return TwoDigits(p.seconds);
}

std::string SensorLogLine(std::chrono::milliseconds elapsed, const std::vector<std::string>& values) {
  std::string line = FormatElapsed(elapsed);
  for (const std::string& value : values) line += "\t" + value;
  return line + "\n";
}

}  // namespace tx
