/*
 * Plays text scripts against the app and checks exit codes, messages, pictures and element dumps.
 * The HeadlessTest cases share a fixture that loads the Demo scene into an engine and hands
 * scripts to PlayScript, which runs them line by line on that engine. The AppOptions case checks
 * the parsing of the command line alone. Most of the Application cases go through RunApplication
 * with a full argument list, so that options, files, output and exit codes are checked together;
 * they call QtApp first.
 */
#include "render_qt/qt_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>

#include "platform/SettingsStore.h"
#include "platform/WallClock.h"
#include "platform/ui/UiDriver.h"
#include "qt/AppOptions.h"
#include "qt/Application.h"
#include "qt/HeadlessScript.h"
#include "qt/QtServices.h"
#include "qt/QtTextExtents.h"
#include "scene/Scenes.h"
#include "sim/devices/MachineModel.h"

namespace tx::testing {
namespace {

class HeadlessTest : public RenderTest {
 protected:
  HeadlessTest() {
    engine.services().Set<TextExtents>(&extents);
    // Scenes are registered before the load, which finds Demo by its name.
    RegisterScenes(engine);
    engine.LoadSceneNow("Demo");
  }
  // Returns 0 when the script ran through and 1 when a line failed. The name "tour" is what
  // messages begin with, as in "tour:2:".
  int Play(const std::string& script) { return PlayScript(engine, script, "tour", QSize(1280, 720), out, err); }
  // The fifth field of the dump's line for the path: "x y w h".
  static std::array<int, 4> RectOf(const std::string& dump, const std::string& path) {
    // The tab after the path keeps Row1 from matching Row12. With several dumps in the text the
    // first one counts, and a path that is not found gives four times -1.
    const std::size_t at = dump.find(path + "\t");
    std::array<int, 4> r{-1, -1, -1, -1};
    if (at == std::string::npos) return r;
    const std::string line = dump.substr(at, dump.find('\n', at) - at);
    // Reads what follows the last tab, so the rectangle has to stay the last field of the line.
    std::istringstream(line.substr(line.rfind('\t') + 1)) >> r[0] >> r[1] >> r[2] >> r[3];
    return r;
  }
  QtTextExtents extents;
  // Both keep what earlier scripts wrote; a test that compares a message exactly after several
  // runs has to empty err first.
  std::ostringstream out, err;
  QTemporaryDir dir;
};

TEST_F(HeadlessTest, DumpRectsGivesEachElementsPixelsAndEndsWithAnEmptyLine) {
  ASSERT_EQ(PlayScript(engine, "dump rects\ndump rects\n", "rects", QSize(1280, 720), out, err), 0) << err.str();
  const std::string dump = out.str();
  // Two dumps, each closed by an empty line, alike.
  const std::size_t end = dump.find("\n\n");
  ASSERT_NE(end, std::string::npos);
  // The + 2 takes the empty line into the first half. The halves must match to the last byte, so
  // nothing may move between the dumps or follow the second one.
  EXPECT_EQ(dump.substr(0, end + 2), dump.substr(end + 2));
  // A button's rectangle as placed (320 x 72 units at scale 1, 40 units from the left);
  // a label's is the extent of its glyphs, inside its 400-unit box and narrower than it.
  const auto button = RectOf(dump, "Canvas/Controls/CountButton");
  EXPECT_EQ(button[0], 40);
  EXPECT_EQ(button[2], 320);
  EXPECT_EQ(button[3], 72);
  const auto greeting = RectOf(dump, "Canvas/Controls/Greeting");
  EXPECT_EQ(greeting[0], 40);
  // Glyph sizes depend on the font, so the label is held between bounds where the button has exact
  // numbers.
  EXPECT_GT(greeting[2], 20);
  EXPECT_LT(greeting[2], 200);
  EXPECT_GT(greeting[3], 10);
  EXPECT_LT(greeting[3], 48);
}

TEST_F(HeadlessTest, PressTypeExpectAndScreenshotTheDemo) {
  // The shots folder does not exist yet; the screenshot action has to create it.
  const std::string shot = dir.filePath("shots/after.png").toStdString();
  // The quotes keep "Fan 7" together as one text. The drag takes 0.3 seconds from y 200 to y 500,
  // and the wait after it gives the list time to come to rest before the picture and the dump are
  // taken.
  const int result = Play(
      "# count twice, then name the machine\n"
      "press Canvas/Controls/CountButton\n"
      "press Canvas/Controls/CountButton\n"
      "expect Canvas/Controls/CountLabel Pressed 2 times\n"
      "press Canvas/Controls/NameInput\n"
      "type \"Fan 7\"\n"
      "expect Canvas/Controls/Greeting Hello, Fan 7!\n"
      "wait 0.5\n"
      "drag 1070 200 1070 500 0.3\n"
      "wait 3\n"
      "screenshot " + shot + "\n"
      "dump\n");
  EXPECT_EQ(result, 0) << err.str();
  EXPECT_EQ(err.str(), "");
  QImage image(QString::fromStdString(shot));
  // An assertion, because pixels are read next: a missing or unreadable file gives a null image,
  // whose size differs.
  ASSERT_EQ(image.size(), QSize(1280, 720));
  // The count button (top left panel) in the accent colour.
  EXPECT_TRUE(Near(At(image, 60, 720 - 150), QColor(0xE6, 0x57, 0x41)));
  const std::string dump = out.str();
  // The fields are parted by tabs: path, kind, quoted text, and then either interactable or a
  // dash.
  EXPECT_NE(dump.find("Canvas/Controls/Greeting\ttext\t\"Hello, Fan 7!\"\t-\n"), std::string::npos);
  // The list was dragged: its first rows are gone from view.
  EXPECT_EQ(dump.find("Canvas/List/Content/Row1\t"), std::string::npos);
  // Row12 in view completes the check on Row1, which an empty list would pass too.
  EXPECT_NE(dump.find("Canvas/List/Content/Row12\tbutton\t\"Row 12\"\tinteractable"), std::string::npos);
}

// Each script must return 1 and leave exactly one message, led by the script's name and the number
// of the failing line.
TEST_F(HeadlessTest, FirstFailingLineStopsTheScript) {
  struct Case {
    std::string script, message;
  };
  // The first script ends in a press that must not run, as the line before it fails. Blank lines
  // count, so fly on the third line reports tour:3. Numbers that parse but are too large get a
  // message of their own: 86400.5 is just past the limit of 86400, whereas -1 gets the usage text.
  const Case cases[] = {
      {"wait 0.1\nexpect Canvas/Controls/CountLabel Pressed 9 times\npress Canvas/Controls/CountButton\n",
       "tour:2: Canvas/Controls/CountLabel shows \"Pressed 0 times\", expected \"Pressed 9 times\"\n"},
      {"press Canvas/Controls/Title\n", "tour:1: Canvas/Controls/Title is not interactable\n"},
      {"press Canvas/List/Content/Row40\n", "tour:1: Canvas/List/Content/Row40 is not visible\n"},
      {"type hello\n", "tour:1: no keyboard is open\n"},
      {"cancel\n", "tour:1: no keyboard is open\n"},
      {"drag 1 2 3\n", "tour:1: drag needs X1 Y1 X2 Y2 SECONDS\n"},
      {"wait -1\n", "tour:1: wait needs SECONDS\n"},
      {"wait 1e300\n", "tour:1: wait 1e300 is out of range: at most 86400 seconds\n"},
      {"wait 0.1\nwait 86400.5\n", "tour:2: wait 86400.5 is out of range: at most 86400 seconds\n"},
      {"drag 1 2 3 4 1e9\n", "tour:1: drag 1e9 is out of range: at most 86400 seconds\n"},
      {"drag 1 2 -2e6 4 0.1\n",
       "tour:1: drag -2e6 is out of range: a position lies within 1000000 pixels of the screen\n"},
      {"drag 1 2 3 1e300 0.1\n",
       "tour:1: drag 1e300 is out of range: a position lies within 1000000 pixels of the screen\n"},
      {"\n\nfly away\n", "tour:3: unknown action fly\n"},
      {"type \"open\n", "tour:1: unterminated quote\n"},
      {"expect Canvas/Nothing x\n", "tour:1: no active object Canvas/Nothing\n"},
      {"scene Nowhere\n", "tour:1: no scene Nowhere\n"},
      {"sim value VORN-2220-10001 d\n",
       "tour:1: sim value needs DEVICE, READING and OFFSET [amplitude A] [period P] [slope S]\n"},
      {"sim value VORN-2220-10001 d 0.25\n", "tour:1: no simulated device VORN-2220-10001\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Still holds the message of the case before, which would spoil the exact comparison.
    err.str("");
    EXPECT_EQ(Play(c.script), 1);
    EXPECT_EQ(err.str(), c.message);
  }
  // The cases share one engine, so a press that slipped through in any of them would show here.
  EXPECT_EQ(*UiDriver(engine).TextAt("Canvas/Controls/CountLabel"), "Pressed 0 times");
}

// The machine of the simulator as scripts move it: feet loosened with their lift, the shaft
// held, and what the sim action refuses.
TEST_F(HeadlessTest, SimActionsMoveTheMachine) {
  sim::MachineModel machine;
  // Only the machine is registered, no simulated devices, which is why sim mount is refused below.
  engine.services().Set<sim::MachineModel>(&machine);
  ASSERT_EQ(Play("sim soft-foot 2 0.2\nsim shaft 0\nsim loosen 2\nwait 1\n"), 0) << err.str();
  // The model is asked for a point in time, so the clock is read after the script, whose last wait
  // has given the loosened foot time to rise.
  const double now = engine.time().unscaledTime();
  // Scripts count feet from 1 and FootLift from 0: foot 2 is index 1. Foot 1, index 0, was not
  // loosened and must show no lift.
  EXPECT_DOUBLE_EQ(machine.FootLift(1, now), 0.2);
  EXPECT_DOUBLE_EQ(machine.FootLift(0, now), 0);
  // A shaft held at 0 degrees per second has the very same angle 100 seconds later, so no
  // tolerance is given.
  EXPECT_EQ(machine.ShaftAngle(now), machine.ShaftAngle(now + 100));
  ASSERT_EQ(Play("sim tighten 2\nwait 1\n"), 0) << err.str();
  // The time is read anew, since the second script has moved the clock on.
  EXPECT_DOUBLE_EQ(machine.FootLift(1, engine.time().unscaledTime()), 0);
  // The first four lines give a foot past the last, a foot that is no whole number, a negative
  // lift and a speed that is no number. The fifth fails at the look-up of the device.
  const std::pair<const char*, const char*> refused[] = {
      {"sim loosen 5\n", "tour:1: sim loosen needs a foot 1 to 4\n"},
      {"sim tighten 1.5\n", "tour:1: sim tighten needs a foot 1 to 4\n"},
      {"sim soft-foot 1 -0.1\n", "tour:1: sim soft-foot needs a foot 1 to 4 and a lift 0 to 10 mm\n"},
      {"sim shaft fast\n", "tour:1: sim shaft needs degrees per second, -3600 to 3600\n"},
      {"sim mount VORN-2220-10001 foot 1\n", "tour:1: no simulated device VORN-2220-10001\n"},
  };
  for (const auto& [script, message] : refused) {
    err.str("");
    EXPECT_EQ(Play(script), 1) << script;
    EXPECT_EQ(err.str(), message);
  }
}

// The picture is written whole under a new name and then renamed over the old one: another
// name of the old file keeps the old picture, and nothing else is left in the folder.
TEST_F(HeadlessTest, AScreenshotReplacesTheOldFileWholeInsteadOfWritingIntoIt) {
  const QString shot = dir.filePath("shots/list.png");
  const QString other = dir.filePath("shots/kept.png");
  ASSERT_EQ(Play("screenshot " + shot.toStdString() + "\n"), 0) << err.str();
  // A hard link gives the same file a second name, so writing into list.png in place would show
  // through kept.png.
  ASSERT_EQ(::link(shot.toLocal8Bit(), other.toLocal8Bit()), 0);
  // Loaded now, so that the old pixels are in memory before the second screenshot.
  const QImage before(other);
  // The press changes the count label; without it the two pictures would be alike and the
  // comparisons would prove nothing.
  ASSERT_EQ(Play("press Canvas/Controls/CountButton\nscreenshot " + shot.toStdString() + "\n"), 0) << err.str();
  EXPECT_EQ(QImage(other), before);
  EXPECT_NE(QImage(shot), before);
  // Hidden files are listed too, so a leftover temporary file with a leading dot would be seen.
  // entryList sorts by name, hence the fixed order.
  EXPECT_EQ(QDir(dir.filePath("shots")).entryList(QDir::Files | QDir::Hidden), (QStringList{"kept.png", "list.png"}));
}

// Demo is already loaded and its count is 1 after the press, so the count of 0 shows that the
// scene was built anew. There is no wait, so the load must be done when the next line runs.
TEST_F(HeadlessTest, SceneLoadsAFreshScene) {
  EXPECT_EQ(Play("press Canvas/Controls/CountButton\nscene Demo\nexpect Canvas/Controls/CountLabel Pressed 0 times\n"),
            0)
      << err.str();
}

// Typing also submits: Pump is in place before the second press opens the input again for cancel
// to close. The greeting is checked as well because it follows the submitted name.
TEST_F(HeadlessTest, CancelledTypingKeepsTheOldText) {
  EXPECT_EQ(Play("press Canvas/Controls/NameInput\ntype Pump\npress Canvas/Controls/NameInput\ncancel\n"
                 "expect Canvas/Controls/NameInput Pump\nexpect Canvas/Controls/Greeting \"Hello, Pump!\"\n"),
            0)
      << err.str();
}

TEST(AppOptions, ParsesTheCommandLine) {
  AppOptions defaults;
  // Stands in for an option that is not given: "/x" replaces it in the first parse, and the empty
  // command line further down gives it back.
  defaults.dataDir = "/d";
  const auto ok = ParseAppOptions({"--sim", "--headless", "--script", "s.txt", "--size", "640x360", "--wall-clock",
                                   "2024-05-06T07:08:09", "--data-dir", "/x", "--public-dir", "/p", "--assets-dir", "/a"},
                                  defaults);
  // On an error options is empty, and the next line dereferences it.
  ASSERT_TRUE(ok.options) << ok.error;
  const AppOptions& o = *ok.options;
  EXPECT_TRUE(o.sim && o.headless);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 360);
  ASSERT_TRUE(o.wallClockStart);
  EXPECT_EQ(o.wallClockStart->hour, 7);
  EXPECT_EQ(o.dataDir, "/x");
  EXPECT_EQ(o.publicDir, "/p");
  EXPECT_EQ(o.assetsDir, "/a");
  EXPECT_EQ(ParseAppOptions({}, defaults).options->dataDir, "/d");
  // A script without --headless is accepted and plays in the window; the reverse, --headless
  // without a script, is refused below.
  const ParsedOptions inWindow = ParseAppOptions({"--script", "s.txt"}, defaults);
  ASSERT_TRUE(inWindow.options) << inWindow.error;
  EXPECT_FALSE(inWindow.options->headless);
  EXPECT_EQ(inWindow.options->script, "s.txt");

  struct Bad {
    std::vector<std::string> args;
    std::string error;
  };
  // 12x720 has the right shape but a width under 16, and 2024-13-01 names a thirteenth month; both
  // get the same text as a malformed value.
  const Bad bad[] = {
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--size", "12x720"}, "--size needs WIDTHxHEIGHT, each from 16 to 8192 pixels"},
      {{"--size", "1280*720"}, "--size needs WIDTHxHEIGHT, each from 16 to 8192 pixels"},
      {{"--wall-clock", "2024-13-01T00:00:00"}, "--wall-clock needs YYYY-MM-DDTHH:MM:SS"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--fast"}, "unknown option --fast"},
  };
  for (const Bad& b : bad) {
    const auto r = ParseAppOptions(b.args, defaults);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.error, b.error);
  }
}

// Runs the app with the arguments and returns its exit code, with what it wrote.
struct AppRun {
  int code;
  std::string out, err;
};
AppRun RunApp(std::vector<std::string> args) {
  // The program's name takes the first place, as in a real argument list. It has to go in before
  // the pointers below are taken, since an insertion moves the strings.
  args.insert(args.begin(), "trammelux");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until RunApplication has
  // returned.
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int code = RunApplication(static_cast<int>(argv.size()), argv.data(), TRAMMELUX_SOURCE_DIR "/assets");
  // Both captures have to be ended before the next run, as googletest allows one at a time for
  // each stream.
  std::string out = ::testing::internal::GetCapturedStdout();
  return {code, std::move(out), ::testing::internal::GetCapturedStderr()};
}

TEST(Application, HelpAndWrongOptionsAreAnsweredWithoutADisplay) {
  // Called while the variables are still set, as Qt reads its platform from them when an
  // application is made.
  QtApp();
  // The environment belongs to the whole process, so the values are kept and put back for later
  // tests. The checks come after that, on stored results.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM"), display = qgetenv("DISPLAY"),
                   wayland = qgetenv("WAYLAND_DISPLAY");
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) qunsetenv(name);
  const AppRun help = RunApp({"--help"});
  const AppRun wrong = RunApp({"--fast"});
  // A valid command line that asks for a window, so it fails for want of a display and not for its
  // options.
  const AppRun window = RunApp({"--sim"});
  qputenv("QT_QPA_PLATFORM", platform);
  // An empty copy may mean that the variable was not set at all; it then stays unset.
  if (!display.isEmpty()) qputenv("DISPLAY", display);
  if (!wayland.isEmpty()) qputenv("WAYLAND_DISPLAY", wayland);

  EXPECT_EQ(help.code, 0);
  // Help that was asked for goes to stdout with code 0; after a wrong option the same text follows
  // the error on stderr.
  EXPECT_EQ(help.out, AppUsage());
  EXPECT_EQ(wrong.code, 2);
  EXPECT_EQ(wrong.err, "trammelux: unknown option --fast\n" + AppUsage());
  EXPECT_EQ(window.code, 2);
  EXPECT_EQ(window.err, "No display to open a window on; use --headless --script FILE\n");
}

TEST(Application, AScriptOrConfigurationThatCannotBeReadIsAnError) {
  QtApp();
  QTemporaryDir dir;
  const std::string folder = dir.filePath("a-folder").toStdString();
  const std::string missing = dir.filePath("missing.script").toStdString();
  // On Linux a folder can often be opened like a file and fails only when read, so it needs a case
  // of its own beside the missing file.
  QDir().mkpath(QString::fromStdString(folder));
  const std::string script = dir.filePath("ok.script").toStdString();
  std::ofstream(script) << "wait 0.1\n";
  const std::vector<std::string> common = {"--headless", "--data-dir", dir.filePath("data").toStdString(),
                                           "--public-dir", dir.filePath("public").toStdString()};
  // An unreadable script gives 1, like a script that fails, and an unreadable configuration gives
  // 2, like a wrong option. The last case has a good script, which leaves the configuration as the
  // one thing to fail.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string said;
  } cases[] = {
      {{"--script", folder}, 1, "trammelux: cannot read " + folder + " (Is a directory)\n"},
      {{"--script", missing}, 1, "trammelux: cannot read " + missing + " (No such file or directory)\n"},
      {{"--script", script, "--sim-config", folder}, 2,
       "trammelux: " + folder + ": cannot read " + folder + " (Is a directory)\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = common;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const AppRun run = RunApp(args);
    EXPECT_EQ(run.code, c.code) << c.said;
    // Searched for and not compared whole, so other output on stderr does not matter.
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
}

TEST(Application, AScriptWithoutHeadlessPlaysInTheWindowOnRealTime) {
  QtApp();
  QTemporaryDir dir;
  const std::string script = dir.filePath("window.script").toStdString();
  std::ofstream(script) << "scene Demo\npress Canvas/Controls/CountButton\nwait 0.5\n"
                           "expect Canvas/Controls/CountLabel Pressed 1 time\n";
  const std::string failing = dir.filePath("failing.script").toStdString();
  std::ofstream(failing) << "scene Demo\nexpect Canvas/Controls/CountLabel Pressed 9 times\n";
  // --script stands last, so that each run only has to append its file.
  const std::vector<std::string> common = {"--sim", "--data-dir", dir.filePath("data").toStdString(),
                                           "--public-dir", dir.filePath("public").toStdString(), "--script"};
  // The time to start the app is counted too, so only a lower limit can be checked: 500 ms for the
  // script's wait of 0.5.
  QElapsedTimer wall;
  wall.start();
  std::vector<std::string> args = common;
  args.push_back(script);
  const AppRun run = RunApp(args);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_GE(wall.elapsed(), 500);  // the wait was real time, not virtual
  args = common;
  args.push_back(failing);
  const AppRun failed = RunApp(args);
  EXPECT_EQ(failed.code, 1);
  // The message begins with the path as given, in a temporary folder, so the search starts at the
  // file name.
  EXPECT_NE(failed.err.find("failing.script:2: Canvas/Controls/CountLabel shows"), std::string::npos) << failed.err;
}

TEST(Application, HeadlessRunEndToEnd) {
  QtApp();
  QTemporaryDir dir;
  const QString script = dir.filePath("run.script");
  const QString shot = dir.filePath("small.png");
  {
    // The inner block closes the stream, so the script is complete on disk before the app opens
    // it.
    std::ofstream f(script.toStdString());
    f << "scene Demo\npress Canvas/Controls/CountButton\nexpect Canvas/Controls/CountLabel Pressed 1 time\nscreenshot "
      << shot.toStdString() << "\n";
  }
  const std::string data = dir.filePath("data").toStdString();
  std::vector<std::string> args = {"trammelux", "--headless", "--sim", "--script", script.toStdString(),
                                   "--data-dir", data, "--size", "640x360", "--wall-clock", "2024-05-06T07:08:09"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(RunApplication(static_cast<int>(argv.size()), argv.data(), TRAMMELUX_SOURCE_DIR "/assets"), 0);
  EXPECT_EQ(QImage(shot).size(), QSize(640, 360));
  // The folder did not exist before, so the run must have made it.
  EXPECT_TRUE(QDir(QString::fromStdString(data)).exists());

  std::vector<std::string> wrong = {"trammelux", "--headless"};
  std::vector<char*> wrongArgv;
  for (auto& a : wrong) wrongArgv.push_back(a.data());
  // Refused as a wrong option, with 2 and not the 1 of a failed script.
  EXPECT_EQ(RunApplication(2, wrongArgv.data(), ""), 2);
}

// A headless run plays on virtual time: its clock, given a start or not, runs with the
// engine's time and not with the real seconds the run takes.
TEST(Application, AHeadlessRunsWallClockRunsWithVirtualTime) {
  QtApp();
  QTemporaryDir dir;
  // With a start the clock must read exactly that time at first. Without one the first reading is
  // not known, so only the difference across the advance is compared.
  for (const bool startGiven : {true, false}) {
    Engine engine;
    AppOptions options;
    options.headless = true;
    options.dataDir = dir.filePath("data").toStdString();
    DateTime start;
    ASSERT_TRUE(DateTime::Parse("2024-05-06T07:08:09", start));
    if (startGiven) options.wallClockStart = start;
    ASSERT_TRUE(RegisterPlatformServices(engine, options));
    const WallClock& clock = *engine.services().Get<WallClock>();
    const std::int64_t before = clock.Now().ToMilliseconds();
    if (startGiven) EXPECT_EQ(before, start.ToMilliseconds());
    // An hour of engine time passes here in far less real time, so a clock on real seconds would
    // fall well short of 3600e3 ms. The 50 ms leave room for rounding.
    engine.Advance(3600);
    EXPECT_NEAR(static_cast<double>(clock.Now().ToMilliseconds() - before), 3600e3, 50) << "start given: " << startGiven;
  }
}

}  // namespace
}  // namespace tx::testing
