#pragma once
// Stores the result screenshots of the guided programs: cleans and numbers the name the user
// typed, so that the picture, the program's own text file of the same name and the report
// browser's pairing of the two agree; has the image package capture the screen into
// <data folder>/<name>.png; and hands the captured picture and the final path back.
//
// The name rules: the typed name becomes one file name inside the data folder (path
// separators and control characters turn into "_", an empty name into "Unnamed"); an
// extension (from the last point on) that contains "jpg", "jpeg" or "png" is cut off; then the first
// of name, name(1), name(2), … is taken for which neither name.png nor name.jpg exists.
//
// The two callback slots hold one callback each: a new SaveScreenshot replaces both, and the
// events of screenshots still pending then reach the latest callbacks. Main thread only.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/Picture.h"

namespace tx {

class Engine;

class SaveHandler {
 public:
  using ScreenshotTaken = std::function<void(const Picture& picture)>;
  using ScreenshotSaved = std::function<void(const std::string& path)>;

  // The length of the time stamp and ".png" that the image package puts after a name.
  static constexpr std::size_t kStampAndExtensionLength = 22;

  // The cleaned, numbered name, checked against the engine's persistent data folder.
  [[nodiscard]] static std::string ValidateFilename(Engine& engine, const std::string& fileName);
  [[nodiscard]] static std::string ValidateFilename(const std::string& folder, const std::string& fileName);
  [[nodiscard]] static std::string addNumberIfExists(Engine& engine, const std::string& fileName);
  [[nodiscard]] static std::string addNumberIfExists(const std::string& folder, const std::string& fileName);
  // The typed name as a single file name: no separators, no control characters, not empty.
  [[nodiscard]] static std::string MakeSafeFileName(const std::string& fileName);

  // Validates the name, asks the image package for a screenshot under it and returns the
  // validated name at once, before the capture. Either callback may be empty.
  static std::string SaveScreenshot(Engine& engine, const std::string& fileName, ScreenshotTaken onScreenshotTaken,
                                    ScreenshotSaved onScreenshotSaved);

  // For a file name longer than 22 characters: renames the file to the path without its
  // last 22 characters plus its extension, and returns the new path. Shorter names, and
  // files that cannot be renamed or whose new name is taken (logged), keep their path.
  [[nodiscard]] static std::string RemoveScreenshotTimeStamp(const std::string& path);

 private:
  static void HandleScreenshotTaken(const Picture& picture);
  static void HandleScreenshotSaved(const std::string& path);

  static ScreenshotTaken _onScreenshotTaken;
  static ScreenshotSaved _onScreenshotSaved;
};

}  // namespace tx
