#pragma once
// Takes a photo of the machine for the report: the camera package takes the picture, the
// keyboard proposes a name from the time of the answer ("IMG_20240305_140712"), and the
// picture is stored through the save path under the checked, numbered name, where the
// report browser lists it. The camera's own file stays where it is; cancelling the camera or the
// keyboard leaves the data folder as it was.
//
// A picture is kept as ".jpg" or ".png" (the endings the browser lists): a JPEG or PNG file
// is copied as it is, any other picture is stored as PNG.
#include <optional>
#include <string>

#include "lists/SavePath.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/WallClock.h"

namespace tx {

class NativeKeyboardController;

class PhotoCaptureController : public Component {
 public:
  Ref<NativeKeyboardController> keyboard;
  // The picture file the camera answered with.
  std::string filePath;
  // Raised with the full path of each photo stored.
  Event<const std::string&> OnPhotoSaved;
  // Raised instead, with what the user is told, when a photo could not be stored.
  Event<const std::string&> OnPhotoFailed;

  void TakePicture();
  void onPictureTaken(const std::string& path);

  [[nodiscard]] static std::string DefaultName(const DateTime& time);

 private:
  void save(const std::optional<std::string>& fileName);
  void OpenNameKeyboard(const std::string& text);
  Routine AskNameAgain(std::string typed);
  // The photo as it is stored: the camera's JPEG or PNG bytes as they are, any other
  // picture as PNG; nothing when it cannot be read.
  [[nodiscard]] std::optional<SaveFile> PhotoFile() const;
};

}  // namespace tx
