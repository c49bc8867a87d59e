// docs/first-measurement.script played by the real application, headless on simulated
// sensors: it must run to the end, leave its three screenshots and the list's two files
// in the data folder and, equal, in the public folder. The screenshots are kept in the
// build folder (first-measurement/) for review.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "first_program_qt/qt_app.h"
#include "qt/Application.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The colour of a pixel counted from the bottom left corner.
QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, image.height() - 1 - y); }

TEST(FirstMeasurementScript, RunsToTheEndAndLeavesScreenshotsAndFiles) {
  QtApp();
  const fs::path out = fs::path(TRAMMELUX_BINARY_DIR) / "first-measurement";
  fs::remove_all(out);
  fs::create_directories(out);
  const fs::path before = fs::current_path();
  fs::current_path(out);
  std::vector<std::string> args = {"trammelux", "--headless", "--sim",
                                   "--script", TRAMMELUX_SOURCE_DIR "/docs/first-measurement.script",
                                   "--data-dir", (out / "data").string(),
                                   "--public-dir", (out / "public").string(),
                                   "--assets-dir", TRAMMELUX_SOURCE_DIR "/assets",
                                   "--wall-clock", "2024-03-05T09:00:00"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  const int result = RunApplication(static_cast<int>(argv.size()), argv.data(), TRAMMELUX_SOURCE_DIR "/assets");
  fs::current_path(before);
  ASSERT_EQ(result, 0);

  for (const char* name : {"first-measurement-1-drawer.png", "first-measurement-2-live.png",
                           "first-measurement-3-list.png"}) {
    const QImage shot(QString::fromStdString((out / name).string()));
    EXPECT_EQ(shot.size(), QSize(1280, 720)) << name;
  }
  // The live display's measure button and the list's save button in the accent colour.
  const QImage live(QString::fromStdString((out / "first-measurement-2-live.png").string()));
  EXPECT_EQ(At(live, 1230, 40), QColor(0xE6, 0x57, 0x41));
  const QImage list(QString::fromStdString((out / "first-measurement-3-list.png").string()));
  EXPECT_EQ(At(list, 1230, 40), QColor(0xE6, 0x57, 0x41));

  const std::string listFile = Read(out / "data" / "Pump 4-list.txt");
  const std::string textFile = Read(out / "data" / "Pump 4.txt");
  EXPECT_TRUE(listFile.starts_with("Filename:\tPump 4\t\nDate:\t\t2024-03-05 09:0")) << listFile;
  EXPECT_NE(listFile.find("\nPoint#\tTime\tType\td 1\td 2\tP-P\t\n1\t09:0"), std::string::npos) << listFile;
  EXPECT_NE(listFile.find("\tREL\t"), std::string::npos) << listFile;
  EXPECT_NE(textFile.find("#2 Type:\tREL\t\n"), std::string::npos) << textFile;
  EXPECT_EQ(Read(out / "public" / "ZELMO" / "Pump 4-list.txt"), listFile);
  EXPECT_EQ(Read(out / "public" / "ZELMO" / "Pump 4.txt"), textFile);
}

}  // namespace
}  // namespace tx::testing
