#include "qt/QtServices.h"

#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/IntervalTimer.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/WallClock.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/plugin/RecordedSharer.h"
#include "qt/QtCameraService.h"
#include "qt/QtPdfGenerator.h"
#include "qt/QtScreenshotService.h"
#include "qt/QtSharer.h"
#include "qt/QtTextExtents.h"
#include "qt/QtUrlOpener.h"
#include "qt/SceneRenderer.h"
#include "scene/MainScene.h"

namespace tx {

// Qt reports the kernel type in lower case on Unix, so the text begins with "linux" there.
std::string OperatingSystemText() {
  return (QSysInfo::kernelType() + " " + QSysInfo::kernelVersion() + " / " + QSysInfo::prettyProductName())
      .toStdString();
}

bool RegisterPlatformServices(Engine& engine, const AppOptions& options) {
  Services& s = engine.services();
  engine.SetLiveFrameInterval(1.0 / options.liveFps);
  if (!QDir().mkpath(QString::fromStdString(options.dataDir))) {
    Log::Error("Cannot create the data folder " + options.dataDir);
    return false;
  }
  s.Own<AppOptions>(std::make_unique<AppOptions>(options));

  auto info = std::make_unique<ApplicationInfo>();
  info->persistentDataPath = options.dataDir;
  info->assetsPath = options.assetsDir;
  info->picturesPath = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).toStdString();
  info->operatingSystem = OperatingSystemText();
  s.Own<ApplicationInfo>(std::move(info));

  auto screen = std::make_unique<Screen>();
  screen->width = options.width;
  screen->height = options.height;
  s.Own<Screen>(std::move(screen));

  s.Own<SettingsStore>(
      std::make_unique<FileSettingsStore>(QDir(QString::fromStdString(options.dataDir)).filePath("settings.txt").toStdString()));

  // A headless run plays on virtual time, so its wall clock runs with it (from now unless a
  // start is given): a log's elapsed times and the files' times follow the script's waits.
  if (options.wallClockStart || options.headless) {
    const DateTime start = options.wallClockStart ? *options.wallClockStart : SystemWallClock().Now();
    s.Own<WallClock>(std::make_unique<OffsetWallClock>(start, [&engine] { return engine.time().unscaledTime(); }));
  } else {
    s.Own<WallClock>(std::make_unique<SystemWallClock>());
  }

  if (options.headless) {
    s.Own<Sharer>(std::make_unique<RecordedSharer>(options.publicDir));
    s.Own<UrlOpener>(std::make_unique<RecordingUrlOpener>());
    s.Own<IntervalTimerFactory>(std::make_unique<EngineIntervalTimerFactory>(engine));
  } else {
    s.Own<Sharer>(std::make_unique<QtSharer>(QString::fromStdString(options.publicDir)));
    s.Own<UrlOpener>(std::make_unique<QtUrlOpener>());
    s.Own<IntervalTimerFactory>(std::make_unique<ThreadIntervalTimerFactory>());
  }

  s.Own<TouchInput>(std::make_unique<TouchInput>(engine));
  s.Own<OnScreenKeyboard>(std::make_unique<OnScreenKeyboard>(&engine));
  s.Own<SceneRenderer>(std::make_unique<SceneRenderer>(engine));
  s.Own<TextExtents>(std::make_unique<QtTextExtents>());
  s.Own<ScreenshotService>(std::make_unique<QtScreenshotService>(engine, !options.headless));
  s.Own<PdfGeneratorFactory>(std::make_unique<QtPdfGeneratorFactory>());
  s.Own<CameraService>(std::make_unique<QtCameraService>(engine, !options.headless));
  if (!options.select.empty()) s.Own<SensorPreselection>(std::make_unique<SensorPreselection>(SensorPreselection{options.select}));
  return true;
}

}  // namespace tx
