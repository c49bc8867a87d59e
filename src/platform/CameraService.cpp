/*
 * Answers a picture request with the front path of a queue or, when the queue is empty, through
 * Capture, which here asks ScreenshotService for a picture file. Queued paths go through a routine
 * that waits one frame, so the caller has returned before its answer runs.
 */
#include "platform/CameraService.h"

#include "platform/Engine.h"
#include "platform/ScreenshotService.h"

namespace tx {

void CameraService::TakePicture(int maxSize, Answer answer) {
  if (queued_.empty()) {
    Capture(maxSize, std::move(answer));
    return;
  }
  std::string path = std::move(queued_.front());
  queued_.pop_front();
  AnswerLater(std::move(answer), std::move(path));
}

void CameraService::QueuePhoto(std::string path) { queued_.push_back(std::move(path)); }

void CameraService::Capture(int, Answer answer) {
  auto* pictures = engine_.services().Get<ScreenshotService>();
  // Without a picture service the request ends like a cancelled one.
  if (!pictures) {
    AnswerLater(std::move(answer), {});
    return;
  }
  pictures->PickPicture([answer = std::move(answer)](const std::optional<Picture>&, const std::string& path) {
    answer(path);
  });
}

void CameraService::AnswerLater(Answer answer, std::string path) {
  engine_.routines().Start(AnswerNextFrame(std::move(answer), std::move(path)), &life_);
}

Routine CameraService::AnswerNextFrame(Answer answer, std::string path) {
  co_await NextFrame{};
  answer(path);
}

}  // namespace tx
