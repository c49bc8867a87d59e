// docs/max-min.script played by the real application, headless on simulated pens whose
// run-out the script sets: it must run to the end, leave its five screenshots and the
// list's two files, whose rows hold that run-out, in the data folder and, equal, in the
// public folder. The screenshots are kept in the build folder (max-min/) for review.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "support/script_run.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

TEST(MaxMinScript, RunsToTheEndAndSavesTheRunOutOfBothPens) {
  const fs::path out = fs::path(TRAMMELUX_BINARY_DIR) / "max-min";
  ASSERT_EQ(PlayDocsScript("max-min.script", out), 0);

  for (const char* name : {"max-min-1-pens.png", "max-min-2-recording.png", "max-min-3-result.png",
                           "max-min-4-difference.png", "max-min-5-list.png"})
    EXPECT_EQ(QImage(QString::fromStdString((out / name).string())).size(), QSize(1280, 720)) << name;

  const std::string listFile = ReadWhole(out / "data" / "Shaft 2-list.txt");
  const std::string row = "\t0.080\t+0.290\t+0.210\t0.050\t-0.095\t-0.145\t\n";
  EXPECT_NE(listFile.find("Sensor 1, sn:\t10001\t\nSensor 2, sn:\t10002\t\n\n"
                          "Point#\tTime\tSensor 1 \u0394\t1 max\t1 min\tSensor 2 \u0394\t2 max\t2 min\t\n"
                          "1\t09:00" + row + "2\t09:00" + row),
            std::string::npos)
      << listFile;
  const std::string textFile = ReadWhole(out / "data" / "Shaft 2.txt");
  EXPECT_NE(textFile.find("#2 Diff Sensor 1:\t0.080\t\n#2 Max Sensor 1:\t+0.290\t\n#2 Min Sensor 1:\t+0.210\t\n"
                          "#2 Diff Sensor 2:\t0.050\t\n"),
            std::string::npos)
      << textFile;
  EXPECT_EQ(ReadWhole(out / "public" / "ZELMO" / "Shaft 2-list.txt"), listFile);
  EXPECT_EQ(ReadWhole(out / "public" / "ZELMO" / "Shaft 2.txt"), textFile);
}

}  // namespace
}  // namespace tx::testing
