#pragma once
// The app's one way to the platform's sharer (the engine's Sharer service): the public
// documents folder, indexing a copied file, and handing a file to the system to open or
// share. Each call throws std::runtime_error when the engine offers no sharer or the sharer
// fails. Main thread only.
#include <string>

namespace tx {

class Engine;

class Share {
 public:
  Share() = delete;

  // The public documents folder.
  [[nodiscard]] static std::string getpath(Engine& engine);
  static void UpdateSystemMediaStorage(Engine& engine, const std::string& AbsoluteFilePath, const std::string& mimeType);
  // The system offers the file for viewing or sharing.
  static void OpenReport(Engine& engine, const std::string& path);
};

}  // namespace tx
