#pragma once
// Takes a photo of the machine for the report: the camera package takes the picture, the
// keyboard proposes a name from the time of the answer ("IMG_20240305_140712"), and the
// picture is copied into the data folder under the cleaned, numbered name, where the report
// browser lists it. The camera's own file stays where it is; cancelling the camera or the
// keyboard leaves the data folder as it was.
//
// A picture is kept as ".jpg" or ".png" (the endings the browser lists): a JPEG or PNG file
// is copied as it is, any other picture is stored as PNG.
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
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

  void TakePicture();
  void onPictureTaken(const std::string& path);

  [[nodiscard]] static std::string DefaultName(const DateTime& time);
  [[nodiscard]] static std::string AddNumberIfExists(const std::string& folder, const std::string& fileName);

 private:
  void save(const std::optional<std::string>& fileName);
};

}  // namespace tx
