// docs/app-tour.script, which scripts/run plays when there is no display, played by the
// real application: it must run to the end and leave its screenshots and its saved lists,
// in the data folder and, equal, in the public folder.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <regex>

#include "support/script_run.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

TEST(AppTourScript, MeasuresWithPensAndWithATdPairAndSavesTheLists) {
  const fs::path out = fs::path(TRAMMELUX_BINARY_DIR) / "app-tour";
  ASSERT_EQ(PlayDocsScript("app-tour.script", out), 0);

  int shots = 0;
  for (const auto& file : fs::directory_iterator(out))
    if (file.path().extension() == ".png") {
      EXPECT_EQ(QImage(QString::fromStdString(file.path().string())).size(), QSize(1280, 720)) << file.path();
      ++shots;
    }
  EXPECT_EQ(shots, 20);
  // Soft foot leaves its screenshot and result file under one name, the file marked so
  // that the report browser shows the soft-foot icon.
  EXPECT_TRUE(fs::exists(out / "data" / "Pump 4 feet.png"));
  EXPECT_NE(ReadWhole(out / "data" / "Pump 4 feet.txt").find("\nMeasurement type:\tFootprobe KVT\t\n"), std::string::npos);

  // The alignment's set-up is kept as a machine of the library, and its result names it.
  EXPECT_NE(ReadWhole(out / "data" / "Machines" / "Pump 4.txt").find("Speed rpm:\t3000\t\n"), std::string::npos);
  EXPECT_TRUE(ReadWhole(out / "data" / "Pump 4 coupling.txt").starts_with("Asset ID:\t\nCoupling ID:\tPump 4\t\n"));

  // The tour ends with a report of everything it saved, opened and copied to the public folder.
  EXPECT_TRUE(ReadWhole(out / "data" / "Pump 4 alignment.pdf").starts_with("%PDF"));
  EXPECT_EQ(ReadWhole(out / "public" / "ZELMO" / "Pump 4 alignment.pdf"), ReadWhole(out / "data" / "Pump 4 alignment.pdf"));
  for (const char* name : {"Pump 4-list.txt", "Pump 4.txt", "Shaft 1-list.txt", "Shaft 1.txt", "Coupling 1-list.txt",
                           "Coupling 1.txt", "Coupling log-list.txt"}) {
    const std::string saved = ReadWhole(out / "data" / name);
    EXPECT_FALSE(saved.empty()) << name;
    EXPECT_EQ(ReadWhole(out / "public" / "ZELMO" / name), saved) << name;
  }
  // The two-axis pair's list: both model codes, the two-axis titles and one row of six
  // readings (Y and X in mm to three places, R in degrees to one), followed by an empty line.
  const std::string td = ReadWhole(out / "data" / "Coupling 1-list.txt");
  EXPECT_NE(td.find("Sensor 1, sn:\tS7 30001\t\nSensor 2, sn:\tM7 30002\t\n"), std::string::npos) << td;
  const std::regex row(
      "\nPoint#\tTime\tType\tSY\tSX\tSR\tMY\tMX\tMR\t\n"
      "1\t09:0\\d\tABS\t[+-]\\d\\.\\d{3}\t[+-]\\d\\.\\d{3}\t[+-]\\d+\\.\\d\t"
      "[+-]\\d\\.\\d{3}\t[+-]\\d\\.\\d{3}\t[+-]\\d+\\.\\d\t\n\n$");
  EXPECT_TRUE(std::regex_search(td, row)) << td;
}

}  // namespace
}  // namespace tx::testing
