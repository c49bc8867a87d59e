#pragma once
// Local date and time for file names, lists and reports. The wall clock is injectable:
// the system clock, or a fixed start that advances with engine time (repeatable runs).
#include <cstdint>
#include <functional>
#include <string>

namespace tx {

struct DateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;

  // Milliseconds since 1970-01-01 00:00 of the same (local) calendar.
  std::int64_t ToMilliseconds() const;
  static DateTime FromMilliseconds(std::int64_t ms);
  DateTime AddSeconds(double seconds) const;
  // 0 Sunday … 6 Saturday.
  int DayOfWeek() const;
  // Parses "YYYY-MM-DDTHH:MM:SS"; false when the text is not of that form or not a date.
  static bool Parse(const std::string& text, DateTime& out);
  bool operator==(const DateTime&) const = default;
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime Now() const = 0;
};

class SystemWallClock final : public WallClock {
 public:
  DateTime Now() const override;
};

// A start time plus the seconds that a source reports (normally the engine's unscaled time).
class OffsetWallClock final : public WallClock {
 public:
  OffsetWallClock(DateTime start, std::function<double()> elapsedSeconds)
      : start_(start), elapsed_(std::move(elapsedSeconds)) {}
  DateTime Now() const override { return start_.AddSeconds(elapsed_()); }
  // From now on the clock reads `now`, and runs on from there (a script's later visit).
  void Set(const DateTime& now) { start_ = now.AddSeconds(-elapsed_()); }

 private:
  DateTime start_;
  std::function<double()> elapsed_;
};

}  // namespace tx
