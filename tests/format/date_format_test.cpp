/*
 * Pins the exact text produced for fixed dates. The first test covers the ready-made date, time
 * and date-time strings in both orders, and the second runs FormatDateTime through a table in
 * which each row is an independent pattern.
 */
#include <gtest/gtest.h>

#include "format/DateFormat.h"
#include "format/DateTimeExtension.h"

namespace tx {
namespace {

// The one-digit month, day, minute and second expose a lost leading zero, the afternoon hour tells
// HH from hh, and 42 milliseconds must pad to 042.
const DateTime kFifthOfMarch{2024, 3, 5, 14, 7, 9, 42};

TEST(DateTimeExtension, MetricIsYearFirstOtherwiseMonthFirst) {
  EXPECT_EQ(DateTimeExtension::ToTrammeluxDateString(kFifthOfMarch, true), "2024-03-05");
  EXPECT_EQ(DateTimeExtension::ToTrammeluxDateString(kFifthOfMarch, false), "03-05-2024");
  EXPECT_EQ(DateTimeExtension::ToTrammeluxDateTimeString(kFifthOfMarch, true), "2024-03-05 14:07");
  EXPECT_EQ(DateTimeExtension::ToTrammeluxDateTimeString(kFifthOfMarch, false), "03-05-2024 14:07");
  EXPECT_EQ(DateTimeExtension::ToTrammeluxTimeString(kFifthOfMarch), "14:07");
  // Midnight reads 00 on the 24-hour clock, while the h pattern below turns 00:30 into 12:30.
  EXPECT_EQ(DateTimeExtension::ToTrammeluxTimeString(DateTime{2024, 1, 1, 0, 0}), "00:00");
}

TEST(DateFormat, PatternLetters) {
  const struct {
    DateTime value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {kFifthOfMarch,                 "yyyy-MM-dd HH:mm:ss",   "2024-03-05 14:07:09"},
      {kFifthOfMarch,                 "HH\\:mm",               "14:07"},
      {kFifthOfMarch,                 "yy M d H m s",          "24 3 5 14 7 9"},
      {kFifthOfMarch,                 "ddd dd MMM yyyy",       "Tue 05 Mar 2024"},
      {kFifthOfMarch,                 "dddd, MMMM d",          "Tuesday, March 5"},
      {kFifthOfMarch,                 "hh:mm tt",              "02:07 PM"},
      {DateTime{2024, 3, 5, 0, 30},   "h:mm t",                "12:30 A"},
      {kFifthOfMarch,                 "HH:mm:ss.fff",          "14:07:09.042"},
      {kFifthOfMarch,                 "'at' HH\"h\"",          "at 14h"},
      {DateTime{987, 12, 31, 23, 59}, "yyyy_MM_dd",            "0987_12_31"},
      {kFifthOfMarch,                 "%d",                    "5"},
  };
  // The pattern is streamed so that a failing row can be identified.
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.value, c.pattern), c.expected) << c.pattern;
}

}  // namespace
}  // namespace tx
