#pragma once
// The image package of tests and the simulator, standard library only: a screenshot is a
// small generated picture (a gradient whose blue channel counts the captures), files are
// written with the plain PNG writer, and picking answers only from queued paths.
#include "platform/ScreenshotService.h"

namespace tx {

class StdScreenshotService final : public ScreenshotService {
 public:
  explicit StdScreenshotService(Engine& engine, int width = 64, int height = 36)
      : ScreenshotService(engine), width_(width), height_(height) {}

  std::optional<Picture> DecodePicture(std::string_view fileContent) const override;
  int captures() const { return captures_; }

 protected:
  Picture CaptureScreen() override;
  std::string EncodePng(const Picture& picture) const override;

 private:
  int width_, height_;
  int captures_ = 0;
};

}  // namespace tx
