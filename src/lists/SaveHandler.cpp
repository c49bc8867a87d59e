/*
 * Chooses a free file name for a screenshot, has ScreenshotService take it and hands the results
 * back through two callbacks. SaveScreenshot stores the callbacks, asks the service and subscribes
 * the two handlers, which later run on the service's events; the saved handler also strips the
 * time stamp from the file name before it reports the path. Callbacks, listener handles and
 * pending counts are single slots shared by all calls, so a newer call's callbacks also receive
 * the events of shots still pending.
 */
#include "lists/SaveHandler.h"

#include <filesystem>
#include <memory>

#include "lists/SaveContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScreenshotService.h"

namespace tx {

namespace fs = std::filesystem;

SaveHandler::ScreenshotTaken SaveHandler::_onScreenshotTaken;
SaveHandler::ScreenshotSaved SaveHandler::_onScreenshotSaved;

namespace {

// Our listeners on the image package's two events, and how many screenshots are pending.
struct Subscription {
  ScreenshotService* service = nullptr;
  // Expires with the service, so live() can tell whether the raw pointer above may still be used.
  std::weak_ptr<void> serviceLife;
  Event<const Picture&>::Handle taken = 0;
  Event<const std::string&>::Handle saved = 0;
  // The listener is added when this goes from 0 to 1 and removed when it returns to 0, so
  // overlapping shots still run the handler once per event.
  int pendingTaken = 0;
  int pendingSaved = 0;

  bool live() const { return service && !serviceLife.expired(); }
};

Subscription subscription;

// Unsubscribes from a service that is no longer the engine's, if it still exists.
void Forget() {
  if (subscription.live()) {
    if (subscription.taken) subscription.service->OnScreenshotTaken.Remove(subscription.taken);
    if (subscription.saved) subscription.service->OnScreenshotSaved.Remove(subscription.saved);
  }
  subscription = {};
}

// Case-sensitive containment, so .pngx counts and .PNG does not; "jpeg" is the long form of "jpg".
bool ExtensionIsPicture(const std::string& name) {
  const auto point = name.rfind('.');
  if (point == std::string::npos) return false;
  const std::string_view extension = std::string_view(name).substr(point);
  for (std::string_view kind : {"jpg", "jpeg", "png"})
    if (extension.find(kind) != std::string_view::npos) return true;
  return false;
}

bool PictureExists(const std::string& folder, const std::string& name) {
  // With an error_code, exists reports a file system error through it and does not throw.
  std::error_code error;
  return fs::exists(fs::path(folder) / (name + ".png"), error) || fs::exists(fs::path(folder) / (name + ".jpg"), error);
}

// The byte offset where the last n characters of a UTF-8 text begin (0 when it is shorter).
std::size_t StartOfLastCharacters(const std::string& text, std::size_t n) {
  std::size_t i = text.size();
  while (n > 0 && i > 0) {
    --i;
    // UTF-8 continuation bytes have the form 10xxxxxx and do not count. For "aé" (61 C3 A9) and n
    // = 1 the loop passes A9, counts C3 and returns 1.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) --n;
  }
  return i;
}

std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::string SaveHandler::MakeSafeFileName(const std::string& fileName) {
  std::string safe = fileName;
  for (char& c : safe) {
    // Unsigned, because bytes of multi-byte characters would be negative in a signed char and pass
    // for control characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
  }
  return safe.empty() ? "Unnamed" : safe;
}

std::string SaveHandler::ValidateFilename(const std::string& folder, const std::string& fileName) {
  std::string name = MakeSafeFileName(fileName);
  // Cleaned again because the cut can leave nothing: ".png" becomes empty and then "Unnamed",
  // while "shot.png" becomes "shot".
  if (ExtensionIsPicture(name)) name = MakeSafeFileName(name.substr(0, name.rfind('.')));
  return addNumberIfExists(folder, name);
}

std::string SaveHandler::ValidateFilename(Engine& engine, const std::string& fileName) {
  return ValidateFilename(DataFolderOf(engine), fileName);
}

std::string SaveHandler::addNumberIfExists(const std::string& folder, const std::string& fileName) {
  std::string candidate = fileName;
  // Tries the plain name first, then the lowest free number: with shot.png and shot(1).jpg
  // present, "shot" becomes "shot(2)".
  for (int counter = 1; PictureExists(folder, candidate); ++counter)
    candidate = fileName + "(" + std::to_string(counter) + ")";
  return candidate;
}

std::string SaveHandler::addNumberIfExists(Engine& engine, const std::string& fileName) {
  return addNumberIfExists(DataFolderOf(engine), fileName);
}

std::string SaveHandler::SaveScreenshot(Engine& engine, const std::string& fileName,
                                        ScreenshotTaken onScreenshotTaken, ScreenshotSaved onScreenshotSaved) {
  _onScreenshotTaken = std::move(onScreenshotTaken);
  _onScreenshotSaved = std::move(onScreenshotSaved);
  const std::string name = ValidateFilename(engine, fileName);
  auto* service = engine.services().Get<ScreenshotService>();
  if (!service) {
    Log::Error("No image package: the screenshot " + name + " is not taken");
    return name;
  }
  if (!subscription.live() || subscription.service != service) {
    // Also zeroes the pending counts, so the first shot on the new service adds fresh listeners.
    Forget();
    subscription.service = service;
    subscription.serviceLife = service->LifeToken();
  }
  if (!service->SaveScreenshot(name)) return name;
  if (subscription.pendingTaken++ == 0) subscription.taken = service->OnScreenshotTaken.Add(&HandleScreenshotTaken);
  if (subscription.pendingSaved++ == 0) subscription.saved = service->OnScreenshotSaved.Add(&HandleScreenshotSaved);
  return name;
}

void SaveHandler::HandleScreenshotTaken(const Picture& picture) {
  if (subscription.pendingTaken > 0 && --subscription.pendingTaken == 0) {
    subscription.service->OnScreenshotTaken.Remove(subscription.taken);
    subscription.taken = 0;
  }
  // A copy: the callback may start another screenshot, which replaces the slot.
  if (ScreenshotTaken callback = _onScreenshotTaken) callback(picture);
}

void SaveHandler::HandleScreenshotSaved(const std::string& path) {
  if (subscription.pendingSaved > 0 && --subscription.pendingSaved == 0) {
    subscription.service->OnScreenshotSaved.Remove(subscription.saved);
    subscription.saved = 0;
  }
  const std::string finalPath = RemoveScreenshotTimeStamp(path);
  if (ScreenshotSaved callback = _onScreenshotSaved) callback(finalPath);
}

std::string SaveHandler::RemoveScreenshotTimeStamp(const std::string& path) {
  const fs::path file(path);
  // Counts characters, not bytes, and goes on only if some of the name is left in front of the
  // stamp.
  if (CharacterCount(file.filename().string()) <= kStampAndExtensionLength) return path;
  const std::string renamed = path.substr(0, StartOfLastCharacters(path, kStampAndExtensionLength)) +
                              file.extension().string();
  std::error_code error;
  // Checked first because rename replaces an existing file on POSIX systems. On each failure the
  // original path is returned, and the callback gets that.
  if (fs::exists(renamed, error)) {
    Log::Warning("Screenshot not renamed: " + renamed + " exists already");
    return path;
  }
  fs::rename(path, renamed, error);
  if (error) {
    Log::Warning("Screenshot not renamed: " + path + " (" + error.message() + ")");
    return path;
  }
  return renamed;
}

}  // namespace tx
