/*
 * Takes one photo at a time through a chain of signals: the camera starts, the capture becomes
 * ready, the file is written, and the saved or error signal hands the path to the waiting answer.
 * Requests it cannot serve go to the base class.
 */
#include "qt/QtCameraService.h"

#include <QCamera>
#include <QDateTime>
#include <QDir>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QTimer>

#include "platform/Log.h"

namespace tx {

// Members are destroyed in reverse order, so the session goes before the capture and camera it
// refers to.
struct QtCameraService::Shot {
  QCamera camera;
  QImageCapture capture;
  QMediaCaptureSession session;
  Answer answer;
};

QtCameraService::QtCameraService(Engine& engine, bool interactive) : CameraService(engine), interactive_(interactive) {}

QtCameraService::~QtCameraService() = default;

void QtCameraService::Capture(int maxSize, Answer answer) {
  // A request made while a photo is under way also takes the base class's route, leaving the
  // running shot untouched.
  if (!interactive_ || QMediaDevices::videoInputs().isEmpty() || shot_) {
    CameraService::Capture(maxSize, std::move(answer));
    return;
  }
  shot_ = std::make_unique<Shot>();
  Shot& shot = *shot_;
  shot.answer = std::move(answer);
  shot.session.setCamera(&shot.camera);
  shot.session.setImageCapture(&shot.capture);
  shot.capture.setFileFormat(QImageCapture::JPEG);
  const QString file = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                           .filePath("trammelux-photo-" + QString::number(QDateTime::currentMSecsSinceEpoch()) + ".jpg");
  // Ends the shot once: releasing shot_ makes a later signal return early and lets the next
  // Capture begin. An empty path stands for a failed photo.
  const auto finish = [this](const QString& path) {
    if (!shot_) return;
    Answer done = std::move(shot_->answer);
    shot_->camera.stop();
    // The shot ends once Qt has left the signal that called this.
    QTimer::singleShot(0, [ended = shot_.release()] { delete ended; });
    AnswerLater(std::move(done), path.toStdString());
  };
  // A camera that has just been started cannot capture yet, so the picture is requested from this
  // signal.
  QObject::connect(&shot.capture, &QImageCapture::readyForCaptureChanged, &shot.capture, [&shot, file](bool ready) {
    if (ready) shot.capture.captureToFile(file);
  });
  QObject::connect(&shot.capture, &QImageCapture::imageSaved, &shot.capture,
                   [finish](int, const QString& path) { finish(path); });
  QObject::connect(&shot.capture, &QImageCapture::errorOccurred, &shot.capture,
                   [finish](int, QImageCapture::Error, const QString& message) {
                     Log::Warning("Photo not taken: " + message.toStdString());
                     finish({});
                   });
  shot.camera.start();
}

}  // namespace tx
