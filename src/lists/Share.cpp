/*
 * Passes each call on to the Sharer service, looked up afresh in the engine every time, so that no
 * reference is kept; SharerOf turns a missing service into an exception before anything is called
 * on it.
 */
#include "lists/Share.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/plugin/Sharer.h"

namespace tx {
namespace {

Sharer& SharerOf(Engine& engine) {
  Sharer* sharer = engine.services().Get<Sharer>();
  if (!sharer) throw std::runtime_error("no sharer on this platform");
  return *sharer;
}

}  // namespace

std::string Share::getpath(Engine& engine) { return SharerOf(engine).getPath(); }

void Share::UpdateSystemMediaStorage(Engine& engine, const std::string& AbsoluteFilePath, const std::string& mimeType) {
  SharerOf(engine).UpdateSystemMediaStore(AbsoluteFilePath, mimeType);
}

void Share::OpenReport(Engine& engine, const std::string& path) { SharerOf(engine).ViewReport(path); }

}  // namespace tx
