#include "platform/ScreenshotService.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/FolderPath.h"
#include "platform/Log.h"

namespace tx {

std::string ScreenshotTimeStamp(const DateTime& t) {
  char text[40];
  // Clamping the year keeps it at four digits: year 12000 is written as 9999. With two digits for
  // each other field the stamp has the 18 characters of kTimeStampLength.
  std::snprintf(text, sizeof text, "_%04d-%02d-%02d_%02d%02d%02d", std::clamp(t.year, 0, 9999), t.month, t.day,
                t.hour, t.minute, t.second);
  return text;
}

Picture CropPicture(const Picture& picture, PixelRect area) {
  if (area.whole()) return picture;
  // The near corner is clamped first and then serves as the lower bound of the far one, so the
  // size cannot go negative. In a picture 100 wide, x = 90 with width 30 gives columns 90 to 100,
  // a part 10 wide.
  const int x0 = std::clamp(area.x, 0, picture.width), y0 = std::clamp(area.y, 0, picture.height);
  const int x1 = std::clamp(area.x + area.width, x0, picture.width);
  const int y1 = std::clamp(area.y + area.height, y0, picture.height);
  Picture part(x1 - x0, y1 - y0);
  for (int y = y0; y < y1; ++y)
    std::memcpy(part.Pixel(0, y - y0), picture.Pixel(x0, y), static_cast<std::size_t>(part.width) * 4);
  return part;
}

ScreenshotService::ScreenshotService(Engine& engine) : engine_(engine) {}

ScreenshotService::~ScreenshotService() { engine_.routines().StopAllOf(&life_); }

std::string ScreenshotService::DataFolder() const {
  const auto* info = engine_.services().Get<ApplicationInfo>();
  return info ? info->persistentDataPath : std::string();
}

DateTime ScreenshotService::Now() const {
  if (const auto* clock = engine_.services().Get<WallClock>()) return clock->Now();
  return SystemWallClock().Now();
}

bool ScreenshotService::SaveScreenshot(const std::string& name, PixelRect area) {
  // The stamp is taken at the request, not at the capture, so two requests with the same name
  // within one second get the same path.
  const auto path = PathInsideFolder(DataFolder(), name + ScreenshotTimeStamp(Now()) + ".png");
  if (!path) {
    Log::Error("Screenshot refused: the name \"" + name + "\" leads outside the data folder");
    return false;
  }
  engine_.routines().Start(CaptureNextFrame(*path, area), &life_);
  return true;
}

Routine ScreenshotService::CaptureNextFrame(std::string path, PixelRect area) {
  co_await NextFrame{};
  const Picture shot = CropPicture(CaptureScreen(), area);
  // Raised before the file is written, so listeners get the picture even when saving then fails.
  OnScreenshotTaken.Raise(shot);
  if (WritePng(shot, path)) OnScreenshotSaved.Raise(path);
}

void ScreenshotService::CaptureScreenshot(Captured done, PixelRect area) {
  engine_.routines().Start(CaptureForCaller(std::move(done), area), &life_);
}

Routine ScreenshotService::CaptureForCaller(Captured done, PixelRect area) {
  co_await NextFrame{};
  const Picture shot = CropPicture(CaptureScreen(), area);
  done(shot, PngOf(shot));
}

std::string ScreenshotService::SavePicture(const Picture& picture, const std::string& name) {
  const auto path = PathInsideFolder(DataFolder(), name + ".png");
  if (!path) {
    Log::Error("Picture refused: the name \"" + name + "\" leads outside the data folder");
    return {};
  }
  if (!WritePng(picture, *path)) return {};
  OnPictureSaved.Raise(*path);
  return *path;
}

bool ScreenshotService::WritePng(const Picture& picture, const std::string& path) const {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  const std::string png = PngOf(picture);
  std::string why = "cannot encode the picture";
  if (png.empty() || !WriteFileAtomically(path, png, &why)) {
    Log::Error("Picture not saved: " + path + ": " + why);
    return false;
  }
  return true;
}

std::optional<Picture> ScreenshotService::LoadPicture(const std::string& path) const {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::ifstream file(path, std::ios::binary);
  if (error || !file) return std::nullopt;
  std::string content(size, '\0');
  if (!file.read(content.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return DecodePicture(content);
}

void ScreenshotService::PickPicture(PickAnswer answer) {
  if (pickedPaths_.empty()) {
    ShowPicker(std::move(answer));
    return;
  }
  std::string path = std::move(pickedPaths_.front());
  // A queued empty path uses up its place too and is answered as a cancel.
  pickedPaths_.pop_front();
  AnswerPickLater(std::move(answer), std::move(path));
}

void ScreenshotService::QueuePickedPath(std::string path) { pickedPaths_.push_back(std::move(path)); }

void ScreenshotService::SetInAppPicker(std::weak_ptr<void> owner, InAppPicker picker) {
  pickerOwner_ = std::move(owner);
  inAppPicker_ = std::move(picker);
}

void ScreenshotService::ShowPicker(PickAnswer answer) {
  if (inAppPicker_ && !pickerOwner_.expired()) inAppPicker_(std::move(answer));
  else AnswerPickLater(std::move(answer), {});
}

void ScreenshotService::AnswerPickLater(PickAnswer answer, std::string path) {
  engine_.routines().Start(AnswerPickNextFrame(std::move(answer), std::move(path)), &life_);
}

Routine ScreenshotService::AnswerPickNextFrame(PickAnswer answer, std::string path) {
  co_await NextFrame{};
  std::optional<Picture> picture = path.empty() ? std::nullopt : LoadPicture(path);
  // A file that cannot be read or decoded gets the same answer as a cancel: no picture and an
  // empty path.
  if (!picture) path.clear();
  answer(picture, path);
}

}  // namespace tx
