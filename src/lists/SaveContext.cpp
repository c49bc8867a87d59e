#include "lists/SaveContext.h"

#include "platform/Application.h"
#include "platform/Engine.h"

namespace tx {

std::string DataFolderOf(const Engine& engine) {
  const auto* info = engine.services().Get<ApplicationInfo>();
  return info ? info->persistentDataPath : std::string();
}

DateTime LocalNow(const Engine& engine) {
  if (const auto* clock = engine.services().Get<WallClock>()) return clock->Now();
  return SystemWallClock().Now();
}

}  // namespace tx
