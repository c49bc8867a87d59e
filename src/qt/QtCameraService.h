#pragma once
// The camera package of the desktop: a still picture from the default camera through Qt
// Multimedia, stored as a JPEG file in the temporary folder; where there is no camera (or
// no window, in headless runs) the user picks a picture file instead.
#include <memory>

#include "platform/CameraService.h"

class QObject;

namespace tx {

class QtCameraService final : public CameraService {
 public:
  QtCameraService(Engine& engine, bool interactive);
  ~QtCameraService() override;

 protected:
  void Capture(int maxSize, Answer answer) override;

 private:
  struct Shot;
  bool interactive_;
  std::unique_ptr<Shot> shot_;  // the capture under way
};

}  // namespace tx
