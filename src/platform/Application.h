#pragma once
// What the application knows about itself and its device: version, names, folders,
// screen, sleep time-out, the operating-system text, and opening a web address.
#include <string>
#include <vector>

namespace tx {

struct ApplicationInfo {
  std::string version = TRAMMELUX_VERSION;
  std::string productName = "Trammelux";
  std::string identifier = "se.zelmo.trammelux";
  std::string persistentDataPath;  // the app's own folder for lists, pictures and reports
  std::string assetsPath;          // packaged, read-only assets
  std::string picturesPath;        // the user's own pictures folder; empty where there is none
  std::string operatingSystem;     // for example "Linux 6.1 / Debian 12"
};

// The screen the scene is drawn on, in pixels.
struct Screen {
  int width = 1280;
  int height = 720;
  // Seconds of inactivity before the device may sleep; negative: never sleep.
  int sleepTimeout = -2;
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void OpenUrl(const std::string& url) = 0;
};

// Remembers the addresses it was asked to open: tests and headless runs.
class RecordingUrlOpener final : public UrlOpener {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

}  // namespace tx
