#pragma once
// The text of a sensor log file: a header written when the log is named, then one line per
// logged point, appended as it is logged. Tab-separated, every line ending in a line feed;
// reports and other tools read these files as they stand.
//
//   Filename:\t<name>\t            Date:\t<date time>\t       Application:\t<product>\t
//   Version:\t<version>\t          Measurement type\tSensor Log\t
//   Sensor 1, sn:\t<serial>\t      (empty line)
//   Time\tSY\t[SX\t]SR\tMY\t[MX\t]MR\t
//   hh:mm:ss\tSY\t[SX\t]SR\tMY\t[MX\t]MR          (one per point, no trailing tab)
#include <chrono>
#include <string>
#include <vector>

#include "platform/WallClock.h"

namespace tx {

struct SensorLogHeader {
  std::string name;          // the log's name, without "-list.txt"
  DateTime now;
  bool metric = true;        // the unit setting is mm: year-first date
  std::string productName, version;
  std::string sensor1Title;  // its last 5 characters are sensor 1's serial
  bool twoAxis = false;
};

[[nodiscard]] std::string SensorLogHeaderText(const SensorLogHeader& header);
// Hours, minutes and seconds of the span, two digits each ("hh:mm:ss"); days are not shown.
[[nodiscard]] std::string FormatElapsed(std::chrono::milliseconds elapsed);
// The on-screen stamp of a point: "ss" within the first minute, "mm:ss" within the first
// hour, "hh:mm:ss" after.
[[nodiscard]] std::string ElapsedStamp(std::chrono::milliseconds elapsed);
// One data line: the elapsed time and the values, tab-separated, with a line feed.
[[nodiscard]] std::string SensorLogLine(std::chrono::milliseconds elapsed, const std::vector<std::string>& values);

}  // namespace tx
