/*
 * Looks up the data folder and the clock among the engine's services, with a fallback for each,
 * and sweeps stale temporary files from the data and public folders.
 */
#include "lists/SaveContext.h"

#include <stdexcept>

#include "lists/ShareFile.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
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

void RemoveStaleSaves(Engine& engine) {
  RemoveStaleTemporaryFiles(DataFolderOf(engine));
  // The data folder is swept first, so a runtime_error from PublicFolder only skips the second
  // sweep.
  try {
    RemoveStaleTemporaryFiles(ShareFile::PublicFolder(engine));
  } catch (const std::runtime_error&) {
    // No public folder on this platform: nothing was copied there either.
  }
}

}  // namespace tx
