/*
 * Turns calendar fields into a count of milliseconds and back, and does its arithmetic and date
 * checks on that count. Both directions go through a day number relative to 1970-01-01, so
 * AddSeconds carries over months and years without calendar logic of its own. Parse relies on the
 * same round trip to reject impossible dates. No time zone enters the sums; only the system
 * clock's reading is converted to local time.
 */
#include "platform/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace tx {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last: 29 February becomes day 337 + 28 =
  // 365, counting from 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days before dividing by 365. Day 0 has doe 135080, giving
  // yoe 369, doy 306 and mp 10, hence 1 January 1970.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

std::int64_t DateTime::ToMilliseconds() const {
  const std::int64_t days = DaysFromCivil(year, month, day);
  return ((days * 24 + hour) * 60 + minute) * 60000LL + second * 1000LL + millisecond;
}

DateTime DateTime::FromMilliseconds(std::int64_t ms) {
  // Rounds down for times before 1970 too, so that rest is never negative: -1 ms is day -1 with
  // rest 86399999, or 23:59:59.999.
  std::int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  std::int64_t rest = ms - days * 86400000;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600000);
  rest %= 3600000;
  t.minute = static_cast<int>(rest / 60000);
  rest %= 60000;
  t.second = static_cast<int>(rest / 1000);
  t.millisecond = static_cast<int>(rest % 1000);
  return t;
}

DateTime DateTime::AddSeconds(double seconds) const {
  // The small addend keeps binary rounding from losing a millisecond: 1.005 * 1000.0 comes out
  // just under 1005.
  return FromMilliseconds(ToMilliseconds() + static_cast<std::int64_t>(std::floor(seconds * 1000.0 + 1e-6)));
}

int DateTime::DayOfWeek() const {
  const std::int64_t days = DaysFromCivil(year, month, day);
  // Adding 11 keeps the sum positive for earlier dates: day -1 gives 10 % 7 = 3, a Wednesday.
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

bool DateTime::Parse(const std::string& text, DateTime& out) {
  int y, mo, d, h, mi, s;
  char tail;
  // Exactly six conversions means that nothing follows the seconds, as a further character would
  // fill tail and make seven.
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return false;
  DateTime t{y, mo, d, h, mi, s, 0};
  if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return false;
  if (!(FromMilliseconds(t.ToMilliseconds()) == t)) return false;  // 31 February and the like
  out = t;
  return true;
}

DateTime SystemWallClock::Now() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Taken from the same reading as the seconds, so the two belong together.
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, ms};
}

}  // namespace tx
