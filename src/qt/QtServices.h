#pragma once
// Registers the platform services of a desktop run in the engine: the options themselves,
// ApplicationInfo, Screen, the file settings store in the data folder, the wall clock,
// the URL opener, the interval timers, touches, the on-screen keyboard and the scene
// renderer. A headless run gets the repeatable kinds: a wall clock that runs with engine
// time (from the given start, else from now), a recording URL opener and engine-driven timers.
#include "qt/AppOptions.h"

namespace tx {

class Engine;

// Creates the data folder when it is missing; false when it cannot be made.
[[nodiscard]] bool RegisterPlatformServices(Engine& engine, const AppOptions& options);
// For example "Linux 6.1.0-18-amd64 / Debian GNU/Linux 12 (bookworm)".
std::string OperatingSystemText();

}  // namespace tx
