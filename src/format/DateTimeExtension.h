#pragma once
// Writes dates and times in the two orders the unit setting selects: year first for metric
// users, month first otherwise.
#include <string>

#include "platform/WallClock.h"

namespace tx {

class DateTimeExtension {
 public:
  static constexpr const char* kMetricDate = "yyyy-MM-dd";
  static constexpr const char* kImperialDate = "MM-dd-yyyy";
  static constexpr const char* kTime = "HH:mm";
  // The device culture's short and long time patterns, as the lists write their times.
  static constexpr const char* kDeviceShortTime = "HH:mm";
  static constexpr const char* kDeviceLongTime = "HH:mm:ss";

  [[nodiscard]] static std::string ToTrammeluxDateString(const DateTime& val, bool isMetric);
  // The date, one blank, then hours and minutes.
  [[nodiscard]] static std::string ToTrammeluxDateTimeString(const DateTime& val, bool isMetric);
  [[nodiscard]] static std::string ToTrammeluxTimeString(const DateTime& val);
};

}  // namespace tx
