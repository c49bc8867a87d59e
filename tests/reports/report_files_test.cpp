// Which stored files the report browser lists, in which order and with which icon; the
// names new reports take; and what a sensor-log list file gives its plot.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <thread>

#include "../files/files_fixture.h"
#include "reports/ReportFiles.h"
#include "reports/SensorLogPlot.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;
using Files = DataFolderTest;

// Covers the folder scan, the browser and archive filters, and the kind lookup together. The
// entries also hold names that must stay out of the browser: upper-case .PNG, .jpeg, the two ZELMO
// pictures and a list name ending in .bak.
TEST_F(Files, TheBrowserListsPicturesAndListsNewestFirstWithTheIconTheirTextFileNames) {
  // Written oldest first; each name with what its text file (if any) says.
  struct Case {
    const char* name;
    const char* content;
  };
  const Case cases[] = {
      {"Pump.txt", "Filename:\tPump\t\nMeasurement type:\tFootprobe KVT\t\n"},
      {"Pump.png", "png"},
      {"Pump-list.txt", "Point#\tTime\t\n"},
      {"Report.pdf", "%PDF"},
      {"Coupling.txt", "Measurement type:\tRun-Out\t\n"},
      {"Coupling.png", "png"},
      {"Shaft.txt", "Note\nMeasurement type:\tBearing Clearance\t\nMeasurement type:\tRun-Out\t\n"},
      {"Shaft.png", "png"},
      {"Odd.txt", "Measurement type:\tSensor Display KVT\t\n"},
      {"Odd.png", "png"},
      {"Aligned.txt", "Filename:\tAligned\t\nMeasurement type:\tShaft alignment\t\n"},
      {"Aligned.png", "png"},
      {"Machine.jpg", "jpg"},
      {"Upper.PNG", "png"},
      {"Scan.jpeg", "jpg"},
      {"ZELMOSymbol.png", "png"},
      {"ZELMOLogo.png", "png"},
      {"notes-list.txt.bak", "x"},
  };
  // Times are set by hand because files written in quick succession could share one. The 18
  // entries take minutes 0 to 17 after a start one hour ago, so their times differ and none lies
  // in the future.
  const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1);
  int minute = 0;
  for (const Case& c : cases) {
    Touch(c.name, c.content);
    fs::last_write_time(PathOf(c.name), start + std::chrono::minutes(minute++));
  }
  // Made last, so its own time is newer than those of the files: if folders counted, it would head
  // the list.
  fs::create_directories(PathOf("Old.png"));  // a folder is no file

  struct Listed {
    std::string name;
    ReportFileKind kind;
    bool operator==(const Listed&) const = default;
  };
  // Filtering comes after sorting and keeps the order, so the browser and the archive can share
  // one sorted scan.
  std::vector<Listed> listed;
  for (const std::string& name : ReportFiles::getSortedFiles(folder))
    if (ReportFiles::ListedInBrowser(name)) listed.push_back({name, ReportFiles::KindOf(folder, name)});
  // Shaft.txt names two types and the first one decides, even below a note line. Odd.txt names a
  // type without an icon of its own, so its picture falls back to Photo.
  const std::vector<Listed> expected = {
      {"Machine.jpg", ReportFileKind::Photo},       {"Aligned.png", ReportFileKind::ShaftAlignment},
      {"Odd.png", ReportFileKind::Photo},
      {"Shaft.png", ReportFileKind::BearingClearance}, {"Coupling.png", ReportFileKind::RunOut},
      {"Pump-list.txt", ReportFileKind::List},      {"Pump.png", ReportFileKind::SoftFoot},
  };
  EXPECT_EQ(listed, expected);

  std::vector<std::string> archive;
  for (const std::string& name : ReportFiles::getSortedFiles(folder))
    if (ReportFiles::ListedInArchive(name)) archive.push_back(name);
  EXPECT_EQ(archive, std::vector<std::string>{"Report.pdf"});
}

// Photo is the fallback whenever no type can be read: no text file, a folder in its place, or an
// empty one. The name "a" is too short to carry an extension and must still get an answer.
TEST_F(Files, APictureWithoutAReadableTextFileIsAPhoto) {
  Touch("Alone.png", "png");
  fs::create_directories(PathOf("Folder.txt"));
  Touch("Folder.png", "png");
  Touch("Empty.txt", "");
  Touch("Empty.png", "png");
  for (const char* name : {"Alone.png", "Folder.png", "Empty.png", "a"})
    EXPECT_EQ(ReportFiles::getMeasurementSprite(folder, name), ReportFileKind::Photo) << name;
}

TEST_F(Files, ANewReportIsNumberedPastEveryFileOfItsName) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  Touch("AlignmentReport.pdf");
  Touch("Site(1).pdf");
  const Case cases[] = {
      {"AlignmentReport.pdf", "AlignmentReport(1).pdf"},
      {"AlignmentReport", "AlignmentReport(1).pdf"},
      {"Site.pdf", "Site.pdf"},
      {"Site.PDF", "Site.PDF.pdf"},
      {"Pump", "Pump(1).pdf"},
      {"Pump.png", "Pump(1).pdf"},
  };
  Touch("Pump-list.txt");
  for (const Case& c : cases) EXPECT_EQ(ReportFiles::NewReportName(folder, c.typed), c.expected) << c.typed;
  Touch("Site.pdf");
  EXPECT_EQ(ReportFiles::NewReportName(folder, "Site"), "Site(2).pdf");
}

TEST_F(Files, ASensorLogGivesItsSeriesTimesAndLengthUnit) {
  Touch("Log-list.txt",
        "Filename:\tLog\t\nDate:\t03-05-2024 14:07\t\nApplication:\tTrammelux\t\nVersion:\t0.1.0\t\n"
        "Measurement type\tSensor Log\t\nSensor 1, sn:\tS7 30001\t\n\n"
        "Time\tSY\tSR\tMY\tMR\t\n"
        "00:00:00\t+0.50\t+12.5\t-0.75\t-3.5\n"
        "00:00:10\t-----\t+12.6\t-0.70\t-3.4\n"
        "23:59:59\t+0.52\t+12.7\tjunk\t-3.3\n"
        "00:00:01\t+0.53\n"
        "garbage line\n");
  const auto log = ReadSensorLog(PathOf("Log-list.txt"));
  // Must stop here on failure, as the lines below dereference the result.
  ASSERT_TRUE(log);
  EXPECT_EQ(log->lengthUnit, "mils");
  // Times keep rising over midnight: 00:00:01 after 23:59:59 becomes 86400 + 1 = 86401. The line
  // without fields adds no point.
  EXPECT_EQ(log->seconds, (std::vector<double>{0, 10, 86399, 86401}));
  ASSERT_EQ(log->series.size(), 4u);
  EXPECT_EQ(log->series[0].title, "SY");
  EXPECT_EQ(log->series[3].title, "MR");
  EXPECT_FLOAT_EQ(log->series[0].values[0], 0.5f);
  // A value that is dashes, unreadable text or absent from a short line becomes NaN instead of
  // being dropped, so index i means the same point in seconds and in every series.
  EXPECT_TRUE(std::isnan(log->series[0].values[1]));
  EXPECT_TRUE(std::isnan(log->series[2].values[2]));
  EXPECT_TRUE(std::isnan(log->series[3].values[3]));

  // A time column and a data row are not enough: another measurement type gives no log.
  Touch("List-list.txt", "Filename:\tList\t\nMeasurement type:\tSensor Display KVT\t\nTime\tSY\t\n00:00:00\t1\n");
  EXPECT_FALSE(ReadSensorLog(PathOf("List-list.txt")));
  // The right type and columns but no points also give no log, so a caller gets nothing to plot.
  Touch("Empty-list.txt", "Measurement type\tSensor Log\t\nTime\tSY\tSR\t\n");
  EXPECT_FALSE(ReadSensorLog(PathOf("Empty-list.txt")));
}

TEST_F(Files, AnAlignmentFileSaysWhichResultsItHolds) {
  const struct {
    const char *content, *stage;
  } cases[] = {
      {"Measurement type:\tShaft alignment\t\n\nAs found:\t\nArc:\t180\t\n", "as found"},
      {"Measurement type:\tShaft alignment\t\n\nAs found:\t\n\nAs left:\t\nArc:\t180\t\n", "as found, as left"},
      {"Measurement type:\tShaft alignment\t\n\nAs found:\t\n\nRepeat:\t\n", "as found, repeat"},
      {"Measurement type:\tShaft alignment\t\n", ""},
  };
  for (const auto& c : cases) {
    Touch("A.txt", c.content);
    EXPECT_EQ(ReportFiles::AlignmentStage(folder, "A.png"), c.stage) << c.content;
  }
  EXPECT_EQ(ReportFiles::AlignmentStage(folder, "Gone.png"), "");
}

}  // namespace
}  // namespace tx::testing
