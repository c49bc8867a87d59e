/*
 * Measures seconds since a clock object was built, on the monotonic steady clock, so changes to
 * the system time cannot disturb the result.
 */
#include "platform/EngineTime.h"

#include <chrono>

namespace tx {
namespace {
std::int64_t NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SteadyFrameClock::SteadyFrameClock() : startNanoseconds_(NowNanoseconds()) {}

double SteadyFrameClock::ElapsedSeconds() {
  // The counts are subtracted as integers first, so a large clock value costs no precision.
  return static_cast<double>(NowNanoseconds() - startNanoseconds_) * 1e-9;
}

}  // namespace tx
