#pragma once
// Stores the results of the guided programs: the screen as it is drawn, as <name>.png, and
// the program's own text file <name>.txt beside it, so that the report browser pairs the
// two by name. Both go through the save path in one save: the typed name is checked and
// numbered past every file of that name in the data folder, and the picture and the text
// are on disk whole, or neither is. Main thread only.
#include <functional>
#include <string>

#include "lists/SavePath.h"

namespace tx {

class Engine;

class SaveHandler {
 public:
  SaveHandler() = delete;

  using Saved = std::function<void(const SaveResult& result)>;

  // Captures the screen after the current frame has been drawn, then saves the picture
  // with the files that files() makes for the final name; done hears how it went. Without
  // an image package nothing is saved and done hears why at once.
  static void SaveWithScreenshot(Engine& engine, const std::string& typed, SavePath::FilesFor files, Saved done);
};

}  // namespace tx
