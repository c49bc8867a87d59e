#pragma once
// Live screens against the frame cap: units that answer 40 times a second with readings that
// keep moving, and the frames a screen draws per second of virtual time meanwhile.
#include <cstdint>

#include "platform/Engine.h"
#include "platform/ui/UiDriver.h"
#include "sim/SimulatorConfig.h"

namespace tx::testing {

// The frames the live values may draw per second.
constexpr double kLiveFramesPerSecond = 10;

// Every unit answers 25 ms after each request, and every reading drifts.
inline SimulatorConfig AtFortyReadingsASecond(SimulatorConfig config) {
  double period = 2;
  for (SimulatedDeviceConfig& d : config.devices) {
    d.replyDelayMin = d.replyDelayMax = 0.025;
    for (auto& [name, signal] : d.settings.values) signal = Signal{signal.offset, 0.2, period += 0.7};
  }
  return config;
}

// Frames drawn per second while the screen runs that long, frame by frame.
inline double FramesPerSecond(Engine& engine, UiDriver& ui, double seconds) {
  const std::uint64_t before = engine.drawnFrames();
  ui.Wait(seconds);
  return static_cast<double>(engine.drawnFrames() - before) / seconds;
}

}  // namespace tx::testing
