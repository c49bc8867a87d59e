#pragma once
// The command line of the trammelux executable, parsed into one struct that the front
// end and the platform services read (it is also registered as a service).
//
//   trammelux [--sim [--sim-config FILE] | --bluetooth [--le-service UUID] [--le-write UUID]
//             [--le-notify UUID] | --serial NAME=DEVICE ... [--serial-baud RATE]] [--size WxH] [--wall-clock YYYY-MM-DDTHH:MM:SS]
//             [--data-dir DIR] [--public-dir DIR] [--assets-dir DIR]
//             [[--headless] --script FILE] [--select NAME,...] [--touch]
//   trammelux --help | --version
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/WallClock.h"

namespace tx {

struct AppOptions {
  bool headless = false;       // offscreen, on virtual time, playing a script
  std::string script;          // the script to play: offscreen when headless, else in the window
  bool sim = false;            // simulated sensors instead of Bluetooth
  std::string simConfig;       // the simulator's devices and faults; empty: the default kit
  std::optional<DateTime> wallClockStart;  // the wall clock starts here and runs with engine time
  int width = 1280, height = 720;          // window or offscreen size in pixels
  std::string dataDir;         // persistent data folder
  std::string publicDir;       // public documents area; the app's copies go to its folder "ZELMO"
  std::string assetsDir;       // packaged, read-only assets
  std::vector<std::string> select;  // device names to select at start, as if picked in the drawer
  bool help = false;
  bool version = false;
  bool touch = false;          // a touch-only device: the keyboard panel always brings its key grid
  int liveFps = 10;            // frames a second at most for live values (1 to 60)
  // Real units instead of the simulator: the system's Bluetooth adapter, or units reached
  // as serial terminals (NAME=DEVICE, in the order given).
  bool bluetooth = false;
  std::vector<std::pair<std::string, std::string>> serial;
  int serialBaud = 115200;
  // The low-energy serial service of the units and its write and notify characteristics;
  // empty: the usual UART-over-LE service.
  std::string leService, leWrite, leNotify;

  // Replies come from a real transport, in real time.
  [[nodiscard]] bool realUnits() const { return bluetooth || !serial.empty(); }
};

struct ParsedOptions {
  std::optional<AppOptions> options;
  std::string error;  // when options is empty
};

// Reads the arguments (without the program name) over the given defaults.
[[nodiscard]] ParsedOptions ParseAppOptions(const std::vector<std::string>& args, AppOptions defaults);
// The folders of a default run: the user's application data folder, Documents (which holds ZELMO) and
// the assets folder (../share/trammelux/assets next to the executable when it exists, as in an
// installed or unpacked package, else the source tree's). Needs a Qt application object.
AppOptions DefaultAppOptions(const std::string& sourceAssetsDir);
std::string AppUsage();
std::string AppVersion();  // "Trammelux 0.1.0" and a line end

}  // namespace tx
