/*
 * Chooses the date pattern by isMetric and leaves the writing to FormatDateTime; the time pattern
 * is the same for both orders.
 */
#include "format/DateTimeExtension.h"

#include "format/DateFormat.h"

namespace tx {

namespace {
std::string DatePattern(bool isMetric) {
  return isMetric ? DateTimeExtension::kMetricDate : DateTimeExtension::kImperialDate;
}
}  // namespace

std::string DateTimeExtension::ToTrammeluxDateString(const DateTime& val, bool isMetric) {
  return FormatDateTime(val, DatePattern(isMetric));
}

std::string DateTimeExtension::ToTrammeluxDateTimeString(const DateTime& val, bool isMetric) {
  // DatePattern returns a std::string, which lets + join the blank and the character constant
  // kTime.
  return FormatDateTime(val, DatePattern(isMetric) + " " + kTime);
}

std::string DateTimeExtension::ToTrammeluxTimeString(const DateTime& val) {
  return FormatDateTime(val, kTime);
}

}  // namespace tx
