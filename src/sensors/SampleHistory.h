#pragma once
// A sensor's reading history: a fixed array of entries with the newest at index 0.
#include <array>
#include <cstddef>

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

}  // namespace tx
