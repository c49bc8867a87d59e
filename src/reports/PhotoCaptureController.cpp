/*
 * Stores a photo in three steps linked by callbacks: TakePicture asks the camera, onPictureTaken
 * opens the keyboard with a proposed name, and save runs when the keyboard finishes. filePath
 * carries the picture from the second step to the third, so an answer that arrives while the
 * keyboard is in use is dropped and cannot replace it. OnPhotoSaved is raised after the file has
 * been stored.
 */
#include "reports/PhotoCaptureController.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "format/DateFormat.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "lists/SaveContext.h"
#include "lists/SaveHandler.h"
#include "platform/CameraService.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScreenshotService.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

// ".jpg" or ".png" for a picture file of those kinds, "" for any other.
std::string KeptEnding(const std::string& path) {
  std::string ending = fs::path(path).extension().string();
  // Lower case is needed because the browser compares endings exactly: "A.JPG" and "A.jpeg" both
  // get ".jpg". The unsigned char matters, as tolower is undefined for negative values.
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ending == ".jpeg") ending = ".jpg";
  return ending == ".jpg" || ending == ".png" ? ending : std::string();
}

}  // namespace

std::string PhotoCaptureController::DefaultName(const DateTime& time) {
  return "IMG_" + FormatDateTime(time, "yyyyMMdd_HHmmss");
}

std::string PhotoCaptureController::AddNumberIfExists(const std::string& folder, const std::string& fileName) {
  return SaveHandler::addNumberIfExists(folder, fileName);
}

void PhotoCaptureController::TakePicture() {
  auto* camera = engine().services().Get<CameraService>();
  if (!camera) {
    Log::Warning("No camera to take a photo with");
    return;
  }
  // The camera may answer after this controller is gone, so the callback holds a Ref and checks
  // it.
  const Ref<PhotoCaptureController> self(this);
  camera->TakePicture(-1, [self](const std::string& path) {
    if (PhotoCaptureController* controller = self.get()) controller->onPictureTaken(path);
  });
}

void PhotoCaptureController::onPictureTaken(const std::string& path) {
  std::error_code error;
  if (path.empty() || !fs::is_regular_file(path, error) || !keyboard || keyboard->enabled()) return;
  filePath = path;
  keyboard->DefaultText = DefaultName(LocalNow(engine()));
  keyboard->OnFinished.Add(this, &PhotoCaptureController::save);
  keyboard->SetEnabled(true);
}

void PhotoCaptureController::save(const std::optional<std::string>& fileName) {
  // Removed before the cancel test, so that a later use of the keyboard for something else does
  // not end up here.
  if (keyboard) keyboard->OnFinished.Remove(this, &PhotoCaptureController::save);
  if (!fileName) return;
  const std::string folder = DataFolderOf(engine());
  const std::string name = SaveHandler::ValidateFilename(folder, *fileName);
  const std::string ending = KeptEnding(filePath);
  std::string stored;
  if (ending.empty()) {
    auto* pictures = engine().services().Get<ScreenshotService>();
    const auto picture = pictures ? pictures->LoadPicture(filePath) : std::nullopt;
    if (picture) stored = pictures->SavePicture(*picture, name);
  } else {
    const fs::path target = fs::path(folder) / (name + ending);
    std::error_code error;
    // With copy_options::none an existing target makes the copy fail instead of being overwritten;
    // stored then stays empty and the failure is logged below.
    if (fs::copy_file(filePath, target, fs::copy_options::none, error)) stored = target.string();
  }
  if (stored.empty()) {
    Log::Warning("Photo not stored: " + filePath);
    return;
  }
  OnPhotoSaved.Raise(stored);
}

}  // namespace tx
