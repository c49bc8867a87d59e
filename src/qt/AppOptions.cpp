#include "qt/AppOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <charconv>

namespace tx {
namespace {

constexpr int kMinSide = 16, kMaxSide = 8192;
constexpr int kMinBaud = 300, kMaxBaud = 4000000;

// Splits at the first x and wants a whole number in range on each side: 1280x720 passes, while
// 1280x, 8x720 and 1280x720x2 fail. A refused text may already have changed width or height, so
// the caller must drop them.
bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && out >= kMinSide && out <= kMaxSide;
  };
  const std::string_view all(text);
  return number(all.substr(0, x), width) && number(all.substr(x + 1), height);
}

bool ParseNumber(const std::string& text, int& number) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  return ec == std::errc{} && end == text.data() + text.size();
}

// The number must fill the whole text, without blanks or a plus sign, and one too large for an int
// is refused as well. The rate may be overwritten even when the result is false.
bool ParseBaud(const std::string& text, int& rate) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rate);
  return ec == std::errc{} && end == text.data() + text.size() && rate >= kMinBaud && rate <= kMaxBaud;
}

}  // namespace

ParsedOptions ParseAppOptions(const std::vector<std::string>& args, AppOptions o) {
  auto fail = [](std::string why) { return ParsedOptions{std::nullopt, std::move(why)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--sim") o.sim = true;
    else if (a == "--touch") o.touch = true;
    else if (a == "--sim-config") {
      if (!value(o.simConfig)) return fail("--sim-config needs a file");
      o.sim = true;
    }
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--script") {
      if (!value(o.script)) return fail("--script needs a file");
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return fail("--data-dir needs a folder");
    } else if (a == "--public-dir") {
      if (!value(o.publicDir)) return fail("--public-dir needs a folder");
    } else if (a == "--assets-dir") {
      if (!value(o.assetsDir)) return fail("--assets-dir needs a folder");
    } else if (a == "--live-fps") {
      int fps = 0;
      if (!value(v) || !ParseNumber(v, fps) || fps < 1 || fps > 60) return fail("--live-fps needs frames a second, 1 to 60");
      o.liveFps = fps;
    } else if (a == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height))
        return fail("--size needs WIDTHxHEIGHT, each from 16 to 8192 pixels");
    } else if (a == "--select") {
      if (!value(v)) return fail("--select needs device names separated by commas");
      for (std::size_t start = 0; start <= v.size();) {
        const std::size_t end = std::min(v.find(',', start), v.size());
        if (end > start) o.select.push_back(v.substr(start, end - start));
        start = end + 1;
      }
    } else if (a == "--bluetooth") {
      o.bluetooth = true;
    } else if (a == "--serial") {
      if (!value(v)) return fail("--serial needs NAME=DEVICE");
      const std::size_t eq = v.find('=');
      if (eq == 0 || eq == std::string::npos || eq + 1 == v.size())
        return fail("--serial needs NAME=DEVICE, for example VORN-2220-12345=/dev/rfcomm0");
      std::string name = v.substr(0, eq);
      if (name.find(';') != std::string::npos) return fail("--serial: a device name cannot hold \";\"");
      for (const auto& unit : o.serial)
        if (unit.first == name) return fail("--serial names " + name + " twice");
      o.serial.emplace_back(std::move(name), v.substr(eq + 1));
    } else if (a == "--serial-baud") {
      if (!value(v) || !ParseBaud(v, o.serialBaud)) return fail("--serial-baud needs a rate such as 115200");
    } else if (a == "--le-service" || a == "--le-write" || a == "--le-notify") {
      std::string& uuid = a == "--le-service" ? o.leService : a == "--le-write" ? o.leWrite : o.leNotify;
      if (!value(uuid) || QUuid::fromString(QString::fromStdString(uuid)).isNull())
        return fail(a + " needs a UUID such as 6e400001-b5a3-f393-e0a9-e50e24dcca9e");
    } else if (a == "--wall-clock") {
      DateTime start;
      if (!value(v) || !DateTime::Parse(v, start)) return fail("--wall-clock needs YYYY-MM-DDTHH:MM:SS");
      o.wallClockStart = start;
    } else {
      return fail("unknown option " + a);
    }
  }
  if (o.help || o.version) return {o, {}};
  if (int(o.sim) + int(o.bluetooth) + int(!o.serial.empty()) > 1)
    return fail("choose one kind of sensors: --sim, --bluetooth or --serial");
  if (o.headless && o.script.empty()) return fail("--headless needs --script FILE");
  return {o, {}};
}

AppOptions DefaultAppOptions(const std::string& sourceAssetsDir) {
  AppOptions o;
  o.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
  o.publicDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  // An installed or unpacked package carries its assets beside its bin folder; a build in
  // the source tree has none there and reads the tree's.
  const QString installed =
      QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath("../share/trammelux/assets"));
  if (QDir(installed).exists() || sourceAssetsDir.empty())
    o.assetsDir = installed.toStdString();
  else
    o.assetsDir = sourceAssetsDir;
  return o;
}

std::string AppVersion() { return std::string("Trammelux ") + TRAMMELUX_VERSION + "\n"; }

std::string AppUsage() {
  return "Usage: trammelux [options]\n"
         "  --sim                     simulated sensors (the default)\n"
         "  --touch                   a touch-only device: the name keyboard always shows its keys\n"
         "  --live-fps N              live values draw at most N frames a second (default 10)\n"
         "  --sim-config FILE         the simulator's devices and faults (docs/simulator.md)\n"
         "  --bluetooth               real units through this computer's Bluetooth adapter\n"
         "  --le-service UUID         the units' low-energy serial service (also --le-write,\n"
         "                            --le-notify for its characteristics; see README)\n"
         "  --serial NAME=DEVICE      a unit reached as a serial terminal, such as\n"
         "                            VORN-2220-12345=/dev/rfcomm0; repeat for each unit\n"
         "  --serial-baud RATE        the serial terminals' rate (default 115200)\n"
         "  --size WxH                window or offscreen size in pixels (default 1280x720)\n"
         "  --wall-clock DATE         start the clock at YYYY-MM-DDTHH:MM:SS, running with app time\n"
         "  --data-dir DIR            persistent data folder\n"
         "  --public-dir DIR          public documents area; copies go to DIR/ZELMO (default Documents)\n"
         "  --assets-dir DIR          packaged assets folder\n"
         "  --headless --script FILE  play a script offscreen on virtual time (docs/headless-scripts.md)\n"
         "  --script FILE             without --headless: play it in the window on real time\n"
         "  --select NAME,...         select these devices at start, as if picked in the settings\n"
         "  --version                 the version, then exit\n"
         "  --help                    this text\n";
}

}  // namespace tx
