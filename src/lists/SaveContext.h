#pragma once
// What saving asks of the engine: the app's persistent data folder, where lists, pictures
// and reports are written, the local date and time that files and entries are stamped
// with, and a sweep of what cut-off saves left behind.
#include <string>

#include "platform/WallClock.h"

namespace tx {

class Engine;

// The ApplicationInfo's persistent data folder; empty without one.
[[nodiscard]] std::string DataFolderOf(const Engine& engine);
// The engine's WallClock, or the system clock when it has none.
[[nodiscard]] DateTime LocalNow(const Engine& engine);
// Clears the data folder and the public folder of what saves that were cut off (the app was
// killed while writing) left behind.
void RemoveStaleSaves(Engine& engine);

}  // namespace tx
