/*
 * Plays a text script against the engine, one action per line, and stops at the first line that
 * fails. Each line is split into words by Line and handed to Player, which checks the arguments
 * and passes the work to the UI driver, a service or the simulated machine. Errors travel as
 * strings: an empty one means success, and another is printed with the script's name and line
 * number and makes the result 1. Player holds references to the engine and the output stream, so
 * both must outlive it.
 */
#include "qt/HeadlessScript.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/ReadFile.h"
#include "platform/CameraService.h"
#include "platform/ScreenshotService.h"
#include "platform/ui/UiDriver.h"
#include "qt/AppOptions.h"
#include "qt/RealTimePacer.h"
#include "qt/SceneRenderer.h"
#include "sim/SimulatedBluetooth.h"
#include "sim/SimulatorConfig.h"
#include "sim/devices/MachineModel.h"

namespace tx {
namespace {

// Reads one word from i on: up to the next blank, or in double quotes, where it may hold
// blanks, \" and \\. False for an unterminated quote.
bool ReadWord(std::string_view line, std::size_t& i, std::string& word) {
  word.clear();
  // There must be a character at i, so callers skip blanks and check for the end first. A quote
  // counts only at the start of a word: in a"b it is an ordinary character.
  if (line[i] != '"') {
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    return true;
  }
  ++i;
  while (i < line.size()) {
    const char c = line[i++];
    if (c == '"') return true;
    // The backslash is dropped and the next character taken as it is, so \n gives the letter n and
    // not a line break.
    if (c == '\\' && i < line.size()) word += line[i++];
    else word += c;
  }
  return false;
}

void SkipBlanks(std::string_view line, std::size_t& i) {
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
}

// A script line: its words, and for actions that end in a TEXT, the rest of the line after
// the first words (taken as it stands, or as one quoted word).
class Line {
 public:
  // Keeps only a view, so the string behind it must live as long as the Line.
  explicit Line(std::string_view text) : text_(text) {}

  // Splits into words; false (with the reason) when a quote is not closed.
  bool Split(std::string& error) {
    std::size_t i = 0;
    // Blanks are skipped before the first word and after each one, so ReadWord starts on a
    // character. A closing quote ends a word even without a blank: "a"b gives a and b.
    for (SkipBlanks(text_, i); i < text_.size(); SkipBlanks(text_, i)) {
      std::string word;
      if (!ReadWord(text_, i, word)) {
        error = "unterminated quote";
        return false;
      }
      words_.push_back(std::move(word));
      // The end of each word in the raw text lets RestAfter go back there and find the blanks that
      // splitting removes.
      ends_.push_back(i);
    }
    return true;
  }

  const std::vector<std::string>& words() const { return words_; }

  // The text after the first n words; none when there is none or a quoted text has more after it.
  std::optional<std::string> RestAfter(std::size_t n) const {
    // n must be at least 1, because ends_[n - 1] is read next. More than n words also means that a
    // character follows the blanks, so text_[i] below exists.
    if (words_.size() <= n) return std::nullopt;
    std::size_t i = ends_[n - 1];
    SkipBlanks(text_, i);
    if (text_[i] == '"') {
      std::string word;
      if (!ReadWord(text_, i, word)) return std::nullopt;
      // Only blanks may follow the closing quote: "a b" gives a b, while "a" b gives nothing.
      SkipBlanks(text_, i);
      if (i != text_.size()) return std::nullopt;
      return word;
    }
    // Blanks at the end are cut, those inside stay: for "type a  b  " the rest is "a  b" with both
    // blanks between the letters.
    std::size_t last = text_.size();
    while (last > i && (text_[last - 1] == ' ' || text_[last - 1] == '\t')) --last;
    return std::string(text_.substr(i, last - i));
  }

 private:
  std::string_view text_;
  std::vector<std::string> words_;
  std::vector<std::size_t> ends_;
};

// Virtual time a script may ask for in one wait or drag: a day, so that every action ends.
constexpr double kMaxSeconds = 86400;
// How far off screen a drag may reach, in pixels.
constexpr double kMaxCoordinate = 1e6;

// Takes the whole word or nothing: 1.5 and -2e3 pass, 5s and +5 do not. The check for finite
// values is needed because from_chars also reads inf and nan.
std::optional<double> Number(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// One object serves the whole script. Each action reports through its returned text, and numbers
// are checked for their range before they reach the driver or the machine.
class Player {
 public:
  Player(Engine& engine, QSize size, std::ostream& out, DriverClock* clock)
      : engine_(engine), driver_(engine, clock), size_(size), out_(out) {
    // In the window real time passes anyway; offscreen, real units need it paced.
    const auto* options = engine.services().Get<AppOptions>();
    if (!clock && options && options->realUnits()) driver_.SetFrameHook(RealTimePacer());
  }

  // Runs one line; an empty result means success.
  std::string Run(const Line& line) {
    const std::vector<std::string>& w = line.words();
    // There must be at least one word; PlayScript passes over blank lines before it calls this.
    const std::string& command = w[0];
    const std::size_t args = w.size() - 1;
    if (command == "press") {
      if (args != 1) return "press needs PATH";
      return driver_.Press(w[1]).message;
    }
    if (command == "type") {
      const auto text = line.RestAfter(1);
      if (!text) return "type needs TEXT";
      return driver_.Type(*text).message;
    }
    if (command == "cancel") {
      if (args != 0) return "cancel takes nothing";
      return driver_.Cancel().message;
    }
    if (command == "wait") {
      const auto s = args == 1 ? Number(w[1]) : std::nullopt;
      if (!s || *s < 0) return "wait needs SECONDS";
      if (*s > kMaxSeconds) return "wait " + w[1] + " is out of range: at most 86400 seconds";
      driver_.Wait(*s);
      return {};
    }
    if (command == "drag") return Drag(w);
    if (command == "sim") return Simulator(w);
    if (command == "scene") {
      if (args != 1) return "scene needs NAME";
      if (!engine_.HasScene(w[1])) return "no scene " + w[1];
      engine_.LoadSceneNow(w[1]);
      // Plays one frame after the load, as at the start of a script, so the next line does not
      // meet a scene that has had none.
      driver_.Frame();
      return {};
    }
    if (command == "screenshot") {
      if (args != 1) return "screenshot needs FILE";
      return Screenshot(w[1]);
    }
    if (command == "pick") {
      const auto path = line.RestAfter(1);
      if (!path) return "pick needs PATH";
      auto* pictures = engine_.services().Get<ScreenshotService>();
      if (!pictures) return "no picture service to pick with";
      pictures->QueuePickedPath(*path);
      return {};
    }
    if (command == "photo") {
      const auto path = line.RestAfter(1);
      if (!path) return "photo needs PATH";
      auto* camera = engine_.services().Get<CameraService>();
      if (!camera) return "no camera to take a photo with";
      camera->QueuePhoto(*path);
      return {};
    }
    if (command == "dump") {
      const bool rects = args == 1 && w[1] == "rects";
      if (args != 0 && !rects) return "dump takes nothing or rects";
      // Flushed at once, so that a dump is out before the error message of a later line, which
      // goes to another stream.
      out_ << driver_.Dump(rects) << std::flush;
      return {};
    }
    if (command == "expect") {
      // A rest after two words also proves that w[1] exists. The path is one word, quoted if it
      // holds blanks, and the comparison is exact; an empty text must be written as "", since a
      // line without TEXT is refused.
      const auto want = line.RestAfter(2);
      if (!want) return "expect needs PATH and TEXT";
      const auto text = driver_.TextAt(w[1]);
      if (!text) return "no active object " + w[1];
      if (*text != *want) return w[1] + " shows \"" + *text + "\", expected \"" + *want + "\"";
      return {};
    }
    return "unknown action " + command;
  }

  void FirstFrame() { driver_.Frame(); }

 private:
  std::string Drag(const std::vector<std::string>& w) {
    if (w.size() != 6) return "drag needs X1 Y1 X2 Y2 SECONDS";
    // Holds X1, Y1, X2, Y2 and the seconds, in the order of the words; the first four have another
    // limit than the last.
    double v[5];
    for (int i = 0; i < 5; ++i) {
      const auto n = Number(w[i + 1]);
      if (!n) return "drag needs X1 Y1 X2 Y2 SECONDS";
      v[i] = *n;
    }
    if (v[4] < 0) return "drag needs X1 Y1 X2 Y2 SECONDS";
    for (int i = 0; i < 4; ++i)
      if (std::abs(v[i]) > kMaxCoordinate)
        return "drag " + w[i + 1] + " is out of range: a position lies within 1000000 pixels of the screen";
    if (v[4] > kMaxSeconds) return "drag " + w[5] + " is out of range: at most 86400 seconds";
    // The limits were checked before these casts, so the positions fit a float, and whole pixels
    // up to 1000000 stay exact.
    driver_.Drag({static_cast<float>(v[0]), static_cast<float>(v[1])},
                 {static_cast<float>(v[2]), static_cast<float>(v[3])}, v[4]);
    return {};
  }

  // "sim loosen N", "sim tighten N", "sim soft-foot N MM", "sim shaft DEGREES_PER_SECOND",
  // "sim mount DEVICE foot N|shaft|bed|coupling S|coupling M": the machine of the simulator.
  std::string Simulator(const std::vector<std::string>& w) {
    // Goes first because it speaks to a device by name and needs no machine.
    if (w.size() >= 2 && w[1] == "value") return Value(w);
    auto* machine = engine_.services().Get<sim::MachineModel>();
    if (!machine) return "the simulator has no machine";
    // Changes to the machine are stamped with the engine's time, not the computer's clock, so they
    // agree with the waits of an offscreen run.
    const double now = engine_.time().unscaledTime();
    const std::string usage =
        "sim needs loosen N, tighten N, soft-foot N MM, shaft DEGREES_PER_SECOND, angle DEGREES, mount DEVICE PLACE, runout POINT MM, "
        "bearing-play M|S MM, lift M|S up|down, misalign vertical|horizontal MM MM_PER_100MM or shim|move front|rear "
        "MM";
    if (w.size() < 3) return usage;
    const std::string& what = w[1];
    // Read here once for the commands that take a number in this place; it stays empty for a word
    // such as vertical, and those commands do not look at it.
    const auto number = Number(w[2]);
    // Scripts count the feet from 1 and the machine from 0, so 3 gives 2. Numbers such as 0 or 2.5
    // give nothing, and the caller then refuses the line.
    const auto foot = [&number]() -> std::optional<int> {
      if (!number || *number < 1 || *number > sim::MachineModel::kFeet || *number != std::floor(*number)) return {};
      return static_cast<int>(*number) - 1;
    };
    if ((what == "loosen" || what == "tighten") && w.size() == 3) {
      if (!foot()) return "sim " + what + " needs a foot 1 to 4";
      if (what == "loosen") machine->LoosenFoot(*foot(), now);
      else machine->TightenFoot(*foot(), now);
      return {};
    }
    if (what == "soft-foot" && w.size() == 4) {
      const auto lift = Number(w[3]);
      if (!foot() || !lift || *lift < 0 || *lift > 10) return "sim soft-foot needs a foot 1 to 4 and a lift 0 to 10 mm";
      machine->SetSoftFoot(*foot(), *lift);
      return {};
    }
    if (what == "angle" && w.size() == 3) {
      if (!number || std::fabs(*number) > 3600) return "sim angle needs degrees, -3600 to 3600";
      // The turning is stopped first, so that the shaft stays at the angle set next instead of
      // running on from it.
      machine->TurnShaft(0, now);
      machine->SetShaftAngle(*number, now);
      return {};
    }
    if (what == "shaft" && w.size() == 3) {
      if (!number || std::fabs(*number) > 3600) return "sim shaft needs degrees per second, -3600 to 3600";
      machine->TurnShaft(*number, now);
      return {};
    }
    if (what == "mount") return Mount(w);
    if (what == "misalign" || what == "shim" || what == "move") return Coupling(w, *machine);
    // What no branch above has taken ends up here, including a known command with the wrong number
    // of words.
    return Bearings(w, *machine, now, usage);
  }

  // "sim runout POINT MM", "sim bearing-play M|S MM", "sim lift M|S up|down".
  std::string Bearings(const std::vector<std::string>& w, sim::MachineModel& machine, double now,
                       const std::string& usage) {
    if (w.size() != 4) return usage;
    const std::string& what = w[1];
    // Empty for lift, whose last word is up or down; only the two commands with a size look at it.
    const auto mm = Number(w[3]);
    if (what == "runout") {
      const auto point = sim::MeasurePointNamed(w[2]);
      // A point that is known but lies beyond the runout points is refused in the same way as an
      // unknown name.
      if (!point || static_cast<int>(*point) >= sim::kRunoutPoints || !mm || *mm < 0 || *mm > 10)
        return "sim runout needs a coupling or shaft point (CPL_M_VERT … SHAFT_S) and 0 to 10 mm";
      machine.SetRunout(*point, *mm);
      return {};
    }
    if (w[2] != "M" && w[2] != "S") return "a bearing is M or S";
    // The machine numbers its sides 0 for S and 1 for M.
    const int side = w[2] == "M" ? 1 : 0;
    if (what == "bearing-play") {
      if (!mm || *mm < 0 || *mm > 10) return "sim bearing-play needs M or S and 0 to 10 mm";
      machine.SetBearingPlay(side, *mm);
      return {};
    }
    if (what == "lift" && (w[3] == "up" || w[3] == "down")) {
      machine.LiftShaft(side, w[3] == "up", now);
      return {};
    }
    return usage;
  }

  // "sim misalign vertical|horizontal OFFSET ANGLE": the movable shaft's axis at the coupling
  // (mm, mm per 100 mm); "sim shim front|rear MM", "sim move front|rear MM": what a
  // technician does at the movable machine's feet (shims up, moves to the right).
  std::string Coupling(const std::vector<std::string>& w, sim::MachineModel& machine) {
    const std::string& what = w[1];
    if (what == "misalign") {
      // The numbers are read only from a line of exactly five words, so a missing or extra word is
      // refused with the same message as a wrong number.
      const auto offset = w.size() == 5 ? Number(w[3]) : std::nullopt;
      const auto angle = w.size() == 5 ? Number(w[4]) : std::nullopt;
      // The limits apply to the angle as written, in mm per 100 mm. The machine keeps mm per m, so
      // an angle of 0.5 is stored as 5.
      if ((w[2] != "vertical" && w[2] != "horizontal") || !offset || !angle || std::fabs(*offset) > 10 ||
          std::fabs(*angle) > 10)
        return "sim misalign needs vertical or horizontal, an offset within 10 mm and an angle within 10 mm/100 mm";
      (w[2] == "vertical" ? machine.verticalOffset : machine.horizontalOffset) = *offset;
      (w[2] == "vertical" ? machine.verticalAngle : machine.horizontalAngle) = *angle * 10;  // mm/m
      return {};
    }
    const auto mm = w.size() == 4 ? Number(w[3]) : std::nullopt;
    // Negative amounts down to -10 pass as well, for the opposite direction.
    if ((w[2] != "front" && w[2] != "rear") || !mm || std::fabs(*mm) > 10)
      return "sim " + what + " needs front or rear and up to 10 mm";
    if (what == "shim") machine.ShimFeet(w[2] == "rear", *mm);
    else machine.MoveFeet(w[2] == "rear", *mm);
    return {};
  }

  // Null also when the Bluetooth service is not the simulated one, as the cast then fails; the
  // callers answer both cases with the same message.
  VirtualDevice* SimulatedDevice(const std::string& name) const {
    auto* bluetooth = dynamic_cast<SimulatedBluetooth*>(engine_.services().Get<BluetoothBridge>());
    return bluetooth ? bluetooth->Device(name) : nullptr;
  }

  // "sim value DEVICE READING OFFSET [amplitude A] [period P] [slope S]": what a unit reads
  // by itself, such as the travel of a pen's tip.
  std::string Value(const std::vector<std::string>& w) {
    if (w.size() < 5) return "sim value needs DEVICE, READING and OFFSET [amplitude A] [period P] [slope S]";
    VirtualDevice* device = SimulatedDevice(w[2]);
    if (!device) return "no simulated device " + w[2];
    std::string text;
    // Splitting took the text apart, so the words from the offset on are joined again with single
    // blanks for the parser.
    for (std::size_t i = 4; i < w.size(); ++i) text += (i > 4 ? " " : "") + w[i];
    Signal signal;
    std::string error;
    if (!ParseSignal(text, signal, error)) return error;
    device->SetValue(w[3], signal);
    return {};
  }

  std::string Mount(const std::vector<std::string>& w) {
    VirtualDevice* device = SimulatedDevice(w[2]);
    if (!device) return "no simulated device " + w[2];
    std::string place;
    // A place may be two words, such as coupling S. Simulator has already made sure that w[2], the
    // device, is there.
    for (std::size_t i = 3; i < w.size(); ++i) place += (i > 3 ? " " : "") + w[i];
    sim::MachineMount mount;
    if (!ParseMachineMount(place, mount)) return "sim mount needs DEVICE and foot 1 to 4, shaft, bed, coupling S, coupling M or a measure point";
    if (!device->Mount(mount)) return w[2] + " sits on no machine";
    return {};
  }

  // Written whole through a temporary file, so that a run cut off leaves no broken picture.
  std::string Screenshot(const std::string& file) {
    const QFileInfo info(QString::fromStdString(file));
    // Also succeeds when the folder exists already.
    if (!QDir().mkpath(info.absolutePath())) return "cannot create the folder of " + file;
    QByteArray png;
    QBuffer buffer(&png);
    // The picture is encoded in memory first, so a failure here leaves an earlier file of that
    // name as it was.
    if (!buffer.open(QIODevice::WriteOnly) || !RenderScene(engine_, size_).save(&buffer, "PNG"))
      return "cannot encode the screenshot " + file;
    std::string error;
    if (!WriteFileAtomically(info.absoluteFilePath().toStdString(), std::string_view(png.constData(), png.size()), &error))
      return error;
    return {};
  }

  Engine& engine_;
  UiDriver driver_;
  QSize size_;
  std::ostream& out_;
};

}  // namespace

int PlayScript(Engine& engine, const std::string& script, const std::string& name, QSize size, std::ostream& out,
               std::ostream& err, DriverClock* clock) {
  Player player(engine, size, out, clock);
  // Runs even for an empty script, so that the first action finds a scene that has been through a
  // frame.
  player.FirstFrame();
  std::istringstream lines(script);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank lines and comments count too, so the number in a message matches the line in an
    // editor.
    ++number;
    // Files with Windows line ends keep a carriage return here, which would otherwise stick to the
    // last word, so that "press A" would look for a path ending in it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Line parsed(line);
    std::string error;
    // Skips blank lines and those whose first word begins with #. The split comes first, so a
    // quote left open is an error in a comment as well.
    if (parsed.Split(error) && (parsed.words().empty() || parsed.words()[0].starts_with('#'))) continue;
    if (error.empty()) error = player.Run(parsed);
    // An action can succeed and still close the app. That ends the script with an error, even on
    // its last line.
    if (error.empty() && engine.quitRequested()) error = "the app was closed";
    if (!error.empty()) {
      err << name << ":" << number << ": " << error << std::endl;
      return 1;
    }
  }
  return 0;
}

int PlayScriptFile(Engine& engine, const std::string& path, QSize size, std::ostream& out, std::ostream& err,
                   DriverClock* clock) {
  std::string error;
  // The whole file is read before anything is played, so an unreadable script gives 1 without a
  // single frame.
  const std::optional<std::string> text = ReadWholeFile(path, &error);
  if (!text) {
    err << "trammelux: " << error << std::endl;
    return 1;
  }
  return PlayScript(engine, *text, path, size, out, err, clock);
}

}  // namespace tx
