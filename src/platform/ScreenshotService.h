#pragma once
// The screenshot and image package: captures the scene into a PNG file, saves a given
// picture as PNG, loads picture files and lets the user pick a picture.
//
// Every file it writes lies in the application's persistent data folder
// (ApplicationInfo::persistentDataPath); a name that would lead elsewhere is refused. All
// calls and events happen on the engine's main thread. The engine must outlive the service.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "platform/Routine.h"
#include "platform/WallClock.h"

namespace tx {

class Engine;

// A part of the screen in pixels from the top left corner; all zero means the whole screen.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool whole() const { return x == 0 && y == 0 && width == 0 && height == 0; }
};

class ScreenshotService {
 public:
  // The stamp between a screenshot's name and ".png": "_yyyy-MM-dd_HHmmss".
  static constexpr std::size_t kTimeStampLength = 18;
  using PickAnswer = std::function<void(const std::optional<Picture>& picture, const std::string& path)>;

  explicit ScreenshotService(Engine& engine);
  virtual ~ScreenshotService();
  ScreenshotService(const ScreenshotService&) = delete;
  ScreenshotService& operator=(const ScreenshotService&) = delete;

  // Raised once per screenshot when the screen has been captured.
  Event<const Picture&> OnScreenshotTaken;
  // Raised once per screenshot when its file is written, with the file's full path.
  Event<const std::string&> OnScreenshotSaved;
  // Raised by SavePicture when it has written a file, with the file's full path.
  Event<const std::string&> OnPictureSaved;

  // Captures the screen after the current frame has been drawn (on the next frame), raises
  // OnScreenshotTaken, writes <data folder>/<name><time stamp>.png and raises
  // OnScreenshotSaved. Returns at once; false when the name leads outside the data folder.
  bool SaveScreenshot(const std::string& name, PixelRect area = {});

  // Captures the screen after the current frame has been drawn (on the next frame) and
  // hands the picture and its PNG file's bytes (empty when it cannot be encoded) to done;
  // writes nothing, so the caller puts the file where its save goes.
  using Captured = std::function<void(const Picture& picture, const std::string& png)>;
  void CaptureScreenshot(Captured done, PixelRect area = {});

  // The bytes of a PNG file holding the picture, empty when it cannot be encoded.
  [[nodiscard]] std::string PngOf(const Picture& picture) const { return picture.empty() ? std::string() : EncodePng(picture); }

  // Writes the picture as <data folder>/<name>.png at once (the name may hold subfolders of
  // the data folder, which are created), raises OnPictureSaved and returns the full path;
  // empty when the picture could not be written.
  std::string SavePicture(const Picture& picture, const std::string& name);

  // The picture in a file; nothing when the file cannot be read or decoded.
  [[nodiscard]] std::optional<Picture> LoadPicture(const std::string& path) const;
  [[nodiscard]] virtual std::optional<Picture> DecodePicture(std::string_view fileContent) const = 0;

  // Lets the user pick a picture file. The answer comes once, later, on the main thread:
  // the picture and its path, or nothing and "" when the user cancelled.
  void PickPicture(PickAnswer answer);
  // The path the next pick answers with, as a script or test chooses; "" cancels.
  void QueuePickedPath(std::string path);
  // The app's own picture browser, asked where the platform has no picker of its own; the
  // owner's handle ends the offer when the owner goes. Without one a pick is cancelled.
  using InAppPicker = std::function<void(PickAnswer answer)>;
  void SetInAppPicker(std::weak_ptr<void> owner, InAppPicker picker);

  // Handle support, so that the service's own routines and its users can tell it is gone.
  std::weak_ptr<void> LifeToken() const { return life_.LifeToken(); }

 protected:
  // The whole screen as it is drawn now.
  virtual Picture CaptureScreen() = 0;
  // The bytes of a PNG file holding the picture, empty on failure.
  [[nodiscard]] virtual std::string EncodePng(const Picture& picture) const = 0;
  // Asks the user for a picture when no scripted answer is queued. The default opens the
  // in-app picture browser, or cancels when there is none.
  virtual void ShowPicker(PickAnswer answer);

  Engine& engine() const { return engine_; }

 private:
  std::string DataFolder() const;
  // Delivers a pick answer for the path on the next frame.
  void AnswerPickLater(PickAnswer answer, std::string path);
  Routine CaptureNextFrame(std::string path, PixelRect area);
  Routine CaptureForCaller(Captured done, PixelRect area);
  Routine AnswerPickNextFrame(PickAnswer answer, std::string path);
  [[nodiscard]] bool WritePng(const Picture& picture, const std::string& path) const;
  DateTime Now() const;

  Engine& engine_;
  Object life_;  // owns the routines this service starts
  std::deque<std::string> pickedPaths_;
  std::weak_ptr<void> pickerOwner_;
  InAppPicker inAppPicker_;
};

// "_yyyy-MM-dd_HHmmss": the time stamp that a screenshot's file name carries.
[[nodiscard]] std::string ScreenshotTimeStamp(const DateTime& time);

// The part of a picture inside the area, clipped to the picture; the whole picture for an
// all-zero area.
[[nodiscard]] Picture CropPicture(const Picture& picture, PixelRect area);

}  // namespace tx
