// docs/first-measurement.script played by the real application, headless on simulated
// sensors: it must run to the end, leave its three screenshots and the list's two files
// in the data folder and, equal, in the public folder. The screenshots are kept in the
// build folder (first-measurement/) for review.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "support/script_run.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

// The colour of a pixel counted from the bottom left corner.
QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, image.height() - 1 - y); }

TEST(FirstMeasurementScript, RunsToTheEndAndLeavesScreenshotsAndFiles) {
  const fs::path out = fs::path(TRAMMELUX_BINARY_DIR) / "first-measurement";
  ASSERT_EQ(PlayDocsScript("first-measurement.script", out), 0);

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

  const std::string listFile = ReadWhole(out / "data" / "Pump 4-list.txt");
  const std::string textFile = ReadWhole(out / "data" / "Pump 4.txt");
  EXPECT_TRUE(listFile.starts_with("Filename:\tPump 4\t\nDate:\t\t2024-03-05 09:0")) << listFile;
  EXPECT_NE(listFile.find("\nPoint#\tTime\tType\td 1\td 2\tP-P\t\n1\t09:0"), std::string::npos) << listFile;
  EXPECT_NE(listFile.find("\tREL\t"), std::string::npos) << listFile;
  EXPECT_NE(textFile.find("#2 Type:\tREL\t\n"), std::string::npos) << textFile;
  EXPECT_EQ(ReadWhole(out / "public" / "ZELMO" / "Pump 4-list.txt"), listFile);
  EXPECT_EQ(ReadWhole(out / "public" / "ZELMO" / "Pump 4.txt"), textFile);
}

}  // namespace
}  // namespace tx::testing
