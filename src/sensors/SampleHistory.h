#pragma once
// A sensor's reading history: a fixed array of entries with the newest at index 0, and the
// averages the sensor kinds take over its newest entries.
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <span>

#include "sensors/Sensor.h"

namespace tx {

template <std::size_t N>
using SampleHistory = std::array<Sensor::Samples, N>;

// Shifts every entry one place towards the end (the oldest falls out) and stores the
// reading, marked valid, at index 0.
template <std::size_t N>
void PushSample(SampleHistory<N>& history, float value) {
  for (std::size_t i = N - 1; i > 0; --i) history[i] = history[i - 1];
  history[0] = {value, true};
}

template <std::size_t N>
void MarkAllInvalid(SampleHistory<N>& history) {
  for (auto& entry : history) entry.valid = false;
}

// The newest min(count, N) entries; none for count < 1.
template <std::size_t N>
std::span<const Sensor::Samples> Newest(const SampleHistory<N>& history, int count) {
  const std::size_t n = count < 1 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), N);
  return std::span<const Sensor::Samples>(history.data(), n);
}

// The mean over the entries, those not valid counting as zero; NaN over no entries.
inline float MeanCountingInvalidAsZero(std::span<const Sensor::Samples> entries) {
  if (entries.empty()) return std::numeric_limits<float>::quiet_NaN();
  float sum = 0;
  for (const auto& entry : entries)
    if (entry.valid) sum += entry.value;
  return sum / static_cast<float>(entries.size());
}

// The mean of the values, valid or not; NaN over no entries.
inline float PlainMean(std::span<const Sensor::Samples> entries) {
  if (entries.empty()) return std::numeric_limits<float>::quiet_NaN();
  float sum = 0;
  for (const auto& entry : entries) sum += entry.value;
  return sum / static_cast<float>(entries.size());
}

inline bool AnyValid(std::span<const Sensor::Samples> entries) {
  return std::any_of(entries.begin(), entries.end(), [](const Sensor::Samples& entry) { return entry.valid; });
}

}  // namespace tx
