#include "qt/QtScreenshotService.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "qt/SceneRenderer.h"

namespace tx {
namespace {

// The conversion also undoes premultiplied alpha, which the scene renderer's images carry. Rows
// are copied one by one, 4 bytes a pixel; a null image has no rows and gives a 0 x 0 picture.
Picture ToPicture(const QImage& image) {
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  Picture picture(rgba.width(), rgba.height());
  for (int y = 0; y < rgba.height(); ++y)
    std::memcpy(picture.Pixel(0, y), rgba.constScanLine(y), static_cast<std::size_t>(rgba.width()) * 4);
  return picture;
}

// Looks at the alpha bytes alone, at 3, 7, 11 and so on; a picture without pixels counts as
// opaque.
bool Opaque(const Picture& picture) {
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
    if (picture.rgba[i] != 255) return false;
  return true;
}

}  // namespace

QtScreenshotService::QtScreenshotService(Engine& engine, bool interactive)
    : ScreenshotService(engine), interactive_(interactive) {}

Picture QtScreenshotService::CaptureScreen() {
  const Screen* screen = engine().services().Get<Screen>();
  const QSize size = screen ? QSize(screen->width, screen->height) : QSize(1280, 720);
  return ToPicture(RenderScene(engine(), size));
}

std::string QtScreenshotService::EncodePng(const Picture& picture) const {
  // The view borrows the picture's memory without copying it, so it must not outlive the picture.
  // Dropping alpha is lossless only because Opaque has found 255 in every pixel.
  const QImage view(picture.rgba.data(), picture.width, picture.height, picture.width * 4, QImage::Format_RGBA8888);
  const QImage image = Opaque(picture) ? view.convertToFormat(QImage::Format_RGB888) : view;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
  return bytes.toStdString();
}

std::optional<Picture> QtScreenshotService::DecodePicture(std::string_view fileContent) const {
  // Wraps the caller's bytes without a copy, which holds because the decoding ends before this
  // method returns.
  QByteArray bytes = QByteArray::fromRawData(fileContent.data(), static_cast<qsizetype>(fileContent.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);  // photos stand as they were taken
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return ToPicture(image);
}

void QtScreenshotService::ShowPicker(PickAnswer answer) {
  if (interactive_ && (ShowDialog(answer) || RunChooser(answer))) return;
  ScreenshotService::ShowPicker(std::move(answer));  // the in-app picture browser
}

// An empty path means cancelled. A file that cannot be loaded is answered the same way, with no
// picture and an empty path, so the caller never gets a path without its picture.
void QtScreenshotService::AnswerWithFile(const PickAnswer& answer, const QString& path) {
  const std::string file = path.toStdString();
  const std::optional<Picture> picture = file.empty() ? std::nullopt : LoadPicture(file);
  answer(picture, picture ? file : std::string());
}

bool QtScreenshotService::ShowDialog(const PickAnswer& answer) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  auto* dialog = new QFileDialog(nullptr, "Pick a picture", pictures, "Pictures (*.png *.jpg *.jpeg)");
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The dialog has no parent widget to delete it, so the end of context_ closes it.
  QObject::connect(&context_, &QObject::destroyed, dialog, &QFileDialog::close);
  QObject::connect(dialog, &QFileDialog::finished, &context_, [this, dialog, answer](int result) {
    const QStringList files = dialog->selectedFiles();
    AnswerWithFile(answer, result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
  });
  dialog->open();
  return true;
}

bool QtScreenshotService::RunChooser(const PickAnswer& answer) {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  QString program = QStandardPaths::findExecutable("zenity");
  QStringList arguments = {"--file-selection", "--title=Pick a picture", "--file-filter=Pictures | *.png *.jpg *.jpeg"};
  if (program.isEmpty()) {
    program = QStandardPaths::findExecutable("kdialog");
    arguments = {"--getopenfilename", pictures, "*.png *.jpg *.jpeg|Pictures"};
  }
  if (program.isEmpty()) return false;
  auto* chooser = new QProcess(&context_);
  const auto done = [this, chooser, answer](const QString& path) {
    chooser->deleteLater();
    AnswerWithFile(answer, path);
  };
  // A cancelled chooser exits with a non-zero code and becomes an empty path. The printed path
  // ends in a line break, which trimmed() removes.
  QObject::connect(chooser, &QProcess::finished, &context_, [chooser, done](int code, QProcess::ExitStatus status) {
    const bool chosen = code == 0 && status == QProcess::NormalExit;
    done(chosen ? QString::fromLocal8Bit(chooser->readAllStandardOutput()).trimmed() : QString());
  });
  // A program that fails to start never emits finished, so it is answered here. A crash emits both
  // signals; reacting to other errors too would answer twice.
  QObject::connect(chooser, &QProcess::errorOccurred, &context_, [done](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) done(QString());
  });
  chooser->start(program, arguments);
  return true;
}

}  // namespace tx
