#include "reports/PhotoCaptureController.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "format/DateFormat.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "lists/SaveContext.h"
#include "lists/SavePath.h"
#include "platform/CameraService.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ReadFile.h"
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
  OpenNameKeyboard(DefaultName(LocalNow(engine())));
}

void PhotoCaptureController::OpenNameKeyboard(const std::string& text) {
  if (!keyboard) return;
  keyboard->DefaultText = text;
  keyboard->OnFinished.Remove(this, &PhotoCaptureController::save);
  keyboard->OnFinished.Add(this, &PhotoCaptureController::save);
  keyboard->SetEnabled(true);
}

Routine PhotoCaptureController::AskNameAgain(std::string typed) {
  co_await NextFrame{};  // the keyboard ends its session after the answer
  OpenNameKeyboard(typed);
}

std::optional<SaveFile> PhotoCaptureController::PhotoFile() const {
  const std::string ending = KeptEnding(filePath);
  if (!ending.empty()) {
    std::optional<std::string> bytes = ReadWholeFile(filePath);
    if (bytes) return SaveFile{ending, std::move(*bytes)};
    return std::nullopt;
  }
  auto* pictures = engine().services().Get<ScreenshotService>();
  const auto picture = pictures ? pictures->LoadPicture(filePath) : std::nullopt;
  if (!picture) return std::nullopt;
  std::string png = pictures->PngOf(*picture);
  if (png.empty()) return std::nullopt;
  return SaveFile{".png", std::move(png)};
}

void PhotoCaptureController::save(const std::optional<std::string>& fileName) {
  if (keyboard) keyboard->OnFinished.Remove(this, &PhotoCaptureController::save);
  if (!fileName) return;
  if (const std::optional<std::string> problem = SavePath::NameProblem(*fileName)) {
    ShowNameRefused(engine(), *problem);
    StartRoutine(AskNameAgain(*fileName));
    return;
  }
  ShowNameRefused(engine(), "");
  RemoveStaleSaves(engine());
  const std::optional<SaveFile> photo = PhotoFile();
  SaveResult result;
  if (photo) {
    result = SavePath::SaveNew(DataFolderOf(engine()), *fileName,
                               [&photo](const std::string&) { return std::vector<SaveFile>{*photo}; });
  } else {
    Log::Warning("Photo not stored: cannot read " + filePath);
    result.name = SavePath::BaseName(*fileName);
    result.failure = SaveFailure::NotWritten;
    result.reason = "the camera's picture cannot be read";
  }
  ShowSaveResult(engine(), result);
  if (result.ok()) OnPhotoSaved.Raise(result.paths.front());
  else OnPhotoFailed.Raise(result.Message());
}

}  // namespace tx
