#pragma once
// The camera package: takes one picture and answers, once and later on the main thread,
// with the path of the stored picture file, or "" when the user cancelled. Where a device
// has no camera it lets the user pick a picture file instead (through the image package).
// Scripts and tests queue the files that the next pictures are.
#include <deque>
#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace tx {

class Engine;

class CameraService {
 public:
  using Answer = std::function<void(const std::string& path)>;

  explicit CameraService(Engine& engine) : engine_(engine) {}
  virtual ~CameraService() = default;
  CameraService(const CameraService&) = delete;
  CameraService& operator=(const CameraService&) = delete;

  // maxSize -1: the camera's full size. The answer comes on a later frame.
  void TakePicture(int maxSize, Answer answer);
  // The file the next picture is, as a script or test chooses; "" cancels.
  void QueuePhoto(std::string path);

 protected:
  // Takes the picture when nothing is queued. The default lets the user pick a file.
  virtual void Capture(int maxSize, Answer answer);
  // Delivers the answer on the next frame.
  void AnswerLater(Answer answer, std::string path);
  Engine& engine() const { return engine_; }

 private:
  Routine AnswerNextFrame(Answer answer, std::string path);

  Engine& engine_;
  Object life_;  // owns the routines this service starts
  std::deque<std::string> queued_;
};

}  // namespace tx
