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

#include "format/NumberFormat.h"
#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/WallClock.h"
#include "platform/ReadFile.h"
#include "platform/CameraService.h"
#include "platform/ScreenshotService.h"
#include "platform/ui/UiDriver.h"
#include "qt/AppOptions.h"
#include "qt/RealTimePacer.h"
#include "qt/SceneRenderer.h"
#include "sim/SimulatorActions.h"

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
      const auto s = args == 1 ? ReadNumber(w[1]) : std::nullopt;
      if (!s || *s < 0) return "wait needs SECONDS";
      if (*s > kMaxSeconds) return "wait " + w[1] + " is out of range: at most 86400 seconds";
      driver_.Wait(*s);
      return {};
    }
    if (command == "drag") return Drag(w);
    if (command == "sim") return SimulatorActions(engine_).Run({w.begin() + 1, w.end()});
    if (command == "scene") {
      if (args != 1) return "scene needs NAME";
      if (!engine_.HasScene(w[1])) return "no scene " + w[1];
      engine_.LoadSceneNow(w[1]);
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
    if (command == "clock") {
      DateTime now;
      if (args != 1 || !DateTime::Parse(w[1], now)) return "clock needs YYYY-MM-DDTHH:MM:SS";
      auto* clock = dynamic_cast<OffsetWallClock*>(engine_.services().Get<WallClock>());
      if (!clock) return "clock needs a run whose clock follows the app (--headless or --wall-clock)";
      clock->Set(now);
      return {};
    }
    if (command == "dump") {
      const bool rects = args == 1 && w[1] == "rects";
      if (args != 0 && !rects) return "dump takes nothing or rects";
      out_ << driver_.Dump(rects) << std::flush;
      return {};
    }
    if (command == "expect") {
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
    double v[5];
    for (int i = 0; i < 5; ++i) {
      const auto n = ReadNumber(w[i + 1]);
      if (!n) return "drag needs X1 Y1 X2 Y2 SECONDS";
      v[i] = *n;
    }
    if (v[4] < 0) return "drag needs X1 Y1 X2 Y2 SECONDS";
    for (int i = 0; i < 4; ++i)
      if (std::abs(v[i]) > kMaxCoordinate)
        return "drag " + w[i + 1] + " is out of range: a position lies within 1000000 pixels of the screen";
    if (v[4] > kMaxSeconds) return "drag " + w[5] + " is out of range: at most 86400 seconds";
    driver_.Drag({static_cast<float>(v[0]), static_cast<float>(v[1])},
                 {static_cast<float>(v[2]), static_cast<float>(v[3])}, v[4]);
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
