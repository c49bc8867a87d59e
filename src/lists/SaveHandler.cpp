#include "lists/SaveHandler.h"

#include <stdexcept>

#include "lists/SaveContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScreenshotService.h"

namespace tx {

void SaveHandler::SaveWithScreenshot(Engine& engine, const std::string& typed, SavePath::FilesFor files, Saved done) {
  auto* service = engine.services().Get<ScreenshotService>();
  if (!service) {
    Log::Error("No image package: the result " + typed + " is not saved");
    SaveResult refused;
    refused.name = SavePath::BaseName(typed);
    refused.failure = SaveFailure::NotWritten;
    refused.reason = "the screen cannot be captured";
    if (done) done(refused);
    return;
  }
  const std::string folder = DataFolderOf(engine);
  RemoveStaleSaves(engine);
  service->CaptureScreenshot([folder, typed, files = std::move(files), done = std::move(done)](
                                 const Picture&, const std::string& png) {
    const SaveResult result = SavePath::SaveNew(folder, typed, [&](const std::string& name) {
      if (png.empty()) throw std::runtime_error("the screen picture cannot be encoded");
      std::vector<SaveFile> all = files ? files(name) : std::vector<SaveFile>{};
      all.push_back({".png", png});
      return all;
    });
    if (done) done(result);
  });
}

}  // namespace tx
