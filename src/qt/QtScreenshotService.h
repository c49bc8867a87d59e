#pragma once
// The image package of the desktop: screenshots are the scene drawn offscreen at the
// screen's size through the scene renderer, so they show what the window shows; pictures
// are read and written with Qt's image formats (PNG written lossless, screenshots without
// an alpha channel); picking a picture opens a file dialog.
//
// The file dialog needs a QApplication; under a plain QGuiApplication the desktop's own
// chooser program (zenity or kdialog) is asked instead. A headless run, or a desktop without
// either, opens the app's own picture browser.
#include <QObject>

#include "platform/ScreenshotService.h"

namespace tx {

class QtScreenshotService final : public ScreenshotService {
 public:
  QtScreenshotService(Engine& engine, bool interactive);

  std::optional<Picture> DecodePicture(std::string_view fileContent) const override;

 protected:
  Picture CaptureScreen() override;
  std::string EncodePng(const Picture& picture) const override;
  void ShowPicker(PickAnswer answer) override;

 private:
  void AnswerWithFile(const PickAnswer& answer, const QString& path);
  [[nodiscard]] bool ShowDialog(const PickAnswer& answer);
  [[nodiscard]] bool RunChooser(const PickAnswer& answer);

  bool interactive_;
  QObject context_;  // parent and connection context of open dialogs and choosers
};

}  // namespace tx
