// The Debian package, made with CPack from this build's own binaries: its file list, its
// control fields and desktop entry, and the unpacked binary playing the first measurement with
// no --assets-dir, which must leave the same lists and screenshots as the build tree's binary.
// The options named by --help, the README's table and the man page are the same.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "qt/AppOptions.h"
#include "support/qt_app.h"
#include "support/run_tool.h"
#include "support/script_run.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild = TRAMMELUX_BINARY_DIR;
const fs::path kSource = TRAMMELUX_SOURCE_DIR;

// The package made once for all tests of this file.
class PackageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QtApp();
    fs::remove_all(Work());
    fs::create_directories(Work());
    RunTool(TRAMMELUX_CPACK, {"-G", "DEB", "-B", Q(Work()), "--config", Q(kBuild / "CPackConfig.cmake")});
    for (const auto& entry : fs::directory_iterator(Work()))
      if (entry.path().extension() == ".deb") deb_ = entry.path();
    fs::remove_all(Work() / "_CPack_Packages");
  }
  static void TearDownTestSuite() { fs::remove_all(Work()); }
  // One folder per test process: ctest runs each test in a process of its own, side by side.
  static fs::path Work() { return kBuild / ("package-test-" + std::to_string(getpid())); }
  static QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }
  static inline fs::path deb_;
};

TEST_F(PackageTest, HoldsBothProgramsTheAssetsADesktopEntryItsIconAndAManPage) {
  ASSERT_FALSE(deb_.empty()) << "cpack made no .deb";
  EXPECT_EQ(deb_.filename().string().rfind("trammelux_" TRAMMELUX_VERSION "_", 0), 0u) << deb_;
  const QString contents = RunTool("dpkg-deb", {"-c", Q(deb_)});
  for (const char* file : {"./usr/bin/trammelux", "./usr/bin/trammelux-sim-ports",
                           "./usr/share/trammelux/assets/frame/gear.svg",
                           "./usr/share/trammelux/assets/PdfReportAssets/ZELMOLogo.png",
                           "./usr/share/applications/trammelux.desktop",
                           "./usr/share/icons/hicolor/scalable/apps/trammelux.svg",
                           "./usr/share/man/man1/trammelux.1"})
    EXPECT_TRUE(contents.contains(QString(" ") + file + "\n")) << file;

  EXPECT_EQ(RunTool("dpkg-deb", {"-f", Q(deb_), "Package"}).trimmed(), "trammelux");
  EXPECT_EQ(RunTool("dpkg-deb", {"-f", Q(deb_), "Version"}).trimmed(), TRAMMELUX_VERSION);
  const QString depends = RunTool("dpkg-deb", {"-f", Q(deb_), "Depends"});
  for (const char* package : {"libqt6core6", "libqt6gui6", "libqt6bluetooth6", "fonts-dejavu-core"})
    EXPECT_TRUE(depends.contains(package)) << depends.toStdString();
}

// The first measurement played headless by an unpacked binary, without --assets-dir.
void PlayUnpacked(const QString& binary, const fs::path& out) {
  fs::create_directories(out);
  QProcess run;
  run.setWorkingDirectory(QString::fromStdString(out.string()));
  run.start(binary, {"--headless", "--script", QString::fromStdString((kSource / "docs/first-measurement.script").string()),
                     "--data-dir", QString::fromStdString((out / "data").string()),
                     "--public-dir", QString::fromStdString((out / "public").string()),
                     "--wall-clock", "2024-03-05T09:00:00"});
  ASSERT_TRUE(run.waitForFinished(120000));
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_FALSE(run.readAllStandardError().contains("[error]"));
}

TEST_F(PackageTest, UnpackedItPlaysTheFirstMeasurementLikeTheBuildTree) {
  ASSERT_FALSE(deb_.empty());
  const fs::path root = Work() / "root";
  RunTool("dpkg-deb", {"-x", Q(deb_), Q(root)});
  if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
    RunTool("desktop-file-validate", {Q(root / "usr/share/applications/trammelux.desktop")});

  const QString binary = Q(root / "usr/bin/trammelux");
  // --version answers without a display.
  QProcess version;
  QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) bare.remove(name);
  version.setProcessEnvironment(bare);
  version.start(binary, {"--version"});
  ASSERT_TRUE(version.waitForFinished(30000));
  EXPECT_EQ(version.exitCode(), 0);
  EXPECT_EQ(version.readAllStandardOutput().toStdString(), "Trammelux " TRAMMELUX_VERSION "\n");

  const fs::path packaged = Work() / "packaged", tree = Work() / "tree";
  PlayUnpacked(binary, packaged);
  ASSERT_EQ(PlayDocsScript("first-measurement.script", tree), 0);

  for (const char* list : {"data/Pump 4-list.txt", "data/Pump 4.txt", "public/ZELMO/Pump 4-list.txt"})
    EXPECT_EQ(ReadWhole(packaged / list), ReadWhole(tree / list)) << list;
  // Screenshots equal to the pixel show that the unpacked binary found its own assets.
  for (const char* shot : {"first-measurement-1-drawer.png", "first-measurement-2-live.png"}) {
    const QImage a(Q(packaged / shot)), b(Q(tree / shot));
    EXPECT_FALSE(a.isNull()) << shot;
    EXPECT_TRUE(a == b) << shot;
  }

  // The pictures come from the package's own assets, not from this source tree: with its gear
  // drawn otherwise, the live screen differs.
  std::ofstream(root / "usr/share/trammelux/assets/frame/gear.svg", std::ios::trunc)
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#00ff00"/></svg>)";
  const fs::path changed = Work() / "changed";
  PlayUnpacked(binary, changed);
  EXPECT_FALSE(QImage(Q(changed / "first-measurement-2-live.png")) == QImage(Q(tree / "first-measurement-2-live.png")));
}

std::set<std::string> OptionsIn(const std::string& text) {
  std::set<std::string> options;
  const std::regex option(R"(--[a-z][a-z-]*)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  return options;
}

TEST(PackageDocs, HelpTheReadmeTableAndTheManPageNameTheSameOptions) {
  const std::string readme = ReadWhole(kSource / "README.md");
  const std::size_t from = readme.find("## Options of `trammelux`");
  ASSERT_NE(from, std::string::npos);
  std::string table;
  for (std::size_t line = readme.find("\n| `", from); line != std::string::npos && line < readme.find("\n## ", from + 1);
       line = readme.find("\n| `", line + 1))
    table += readme.substr(line, readme.find(" | ", line + 3) - line);  // the first column only
  std::string man = ReadWhole(kSource / "app/package/trammelux.1");
  man = std::regex_replace(man, std::regex(R"(\\-)"), "-");
  std::string manOptions = man.substr(man.find(".SH OPTIONS"), man.find(".SH FILES") - man.find(".SH OPTIONS"));

  const std::set<std::string> help = OptionsIn(AppUsage());
  EXPECT_EQ(OptionsIn(table), help);
  EXPECT_EQ(OptionsIn(manOptions), help);
  EXPECT_TRUE(help.contains("--version") && help.contains("--touch")) << "expected options are missing";
}

}  // namespace
}  // namespace tx::testing
