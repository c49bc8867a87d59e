// Each kind of file the programs write, read back the way the report browser and the report
// read it: every labelled value comes back as written, and the browser gives the file the
// kind its format names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lists/AlignmentFormat.h"
#include "lists/ListFormats.h"
#include "lists/MeasurementsListFiles.h"
#include "lists/ShaftMaxMinFormat.h"
#include "lists/SoftfootFormat.h"
#include "programs/max_min/MaxMinDisplayFile.h"
#include "programs/sensor_log/SensorLogFile.h"
#include "programs/shaft_alignment/AlignmentFile.h"
#include "programs/shaft_max_min/ShaftMaxMinFile.h"
#include "programs/soft_foot/SoftfootFile.h"
#include "reports/ReportFiles.h"
#include "reports/ResultText.h"
#include "lists/temp_folder.h"

namespace tx::testing {
namespace {

const FileStamp kStamp{{2024, 3, 5, 9, 0}, "Trammelux", "0.1.0", "yyyy-MM-dd", "HH:mm"};

// The kind the browser gives a picture saved beside this result text.
ReportFileKind KindInBrowser(const std::string& text) {
  TempFolder folder;
  std::ofstream(folder / "Pump.txt", std::ios::binary) << text;
  std::ofstream(folder / "Pump.png", std::ios::binary) << "picture";
  return ReportFiles::KindOf(folder.str(), "Pump.png");
}

TEST(FileFormatsTest, SoftFootResultsComeBackFootByFoot) {
  SoftfootFileContent c;
  c.fileName = "Pump.txt";
  c.stamp = kStamp;
  c.unit = "mm";
  c.footTexts = {"0.05", "0.12", "-0.30", "---"};  // FM1A, FM2A, FM2B, FM1B as on screen
  const std::string text = SoftfootFile::Text(c);
  const ResultText back = ParseResultText(text);
  EXPECT_EQ(back.Value("Measurement type:"), softfoot_format::kMeasurementType);
  EXPECT_EQ(back.Value(softfoot_format::kUnit), "mm");
  EXPECT_EQ(back.Value(softfoot_format::kResolution), "0.01");
  ASSERT_NE(back.Find(softfoot_format::kResult), nullptr);
  const std::pair<std::string_view, std::string> feet[] = {
      {softfoot_format::kFeet[0], "0.05"}, {softfoot_format::kFeet[1], ""},
      {softfoot_format::kFeet[2], "0.12"}, {softfoot_format::kFeet[3], "-0.30"}};
  for (const auto& [label, value] : feet) {
    ASSERT_NE(back.Find(label), nullptr) << label;
    EXPECT_EQ(back.Value(label), value) << label;
  }
  EXPECT_EQ(KindInBrowser(text), softfoot_format::kKind);
}

TEST(FileFormatsTest, RunOutAndBearingClearanceResultsComeBackPointByPoint) {
  for (const shaft_max_min_format::Type& type : {shaft_max_min_format::kRunOut, shaft_max_min_format::kBearingClearance}) {
    SCOPED_TRACE(type.measurementType);
    ShaftMaxMinFileData data;
    data.fileName = "Pump.txt";
    data.stamp = kStamp;
    data.methodName = std::string(type.measurementType);
    data.penName = "VORN-2220-10001";
    data.points = {{"Bearing M", "0.125"}, {"Bearing S", "0.250"}, {"Shaft M", "---"}};
    const std::string text = ShaftMaxMinFileText(data);
    const ResultText back = ParseResultText(text);
    EXPECT_EQ(back.Value("Measurement type:"), type.measurementType);
    EXPECT_EQ(back.Value(shaft_max_min_format::kUnit), "mm");
    ASSERT_NE(back.Find(shaft_max_min_format::kResult), nullptr);
    EXPECT_EQ(back.Value("Bearing M"), "0.125");
    EXPECT_EQ(back.Value("Bearing S"), "0.250");
    EXPECT_EQ(back.Find("Shaft M"), nullptr);  // no result, not written
    EXPECT_EQ(KindInBrowser(text), type.kind);
  }
}

TEST(FileFormatsTest, AlignmentSetUpComesBackLabelByLabel) {
  for (const bool inch : {false, true}) {
    SCOPED_TRACE(inch ? "inch" : "mm");
    AlignmentFileContent c;
    c.fileName = "Pump 7.txt";
    c.stamp = kStamp;
    c.inch = inch;
    c.dimensions = {250, 125, 150, 250};
    c.rpm = 1500;
    c.couplingDiameter = 100;
    c.fixed = alignment::Fixed::M;
    c.row = alignment::RowForSpeed(1500);
    const std::string text = AlignmentFile::Text(c);
    const ResultText back = ParseResultText(text);
    namespace format = alignment_format;
    EXPECT_EQ(back.Value("Measurement type:"), format::kMeasurementType);
    EXPECT_EQ(back.Value(format::kUnit) == format::kInch, inch);
    EXPECT_EQ(back.Value(format::kAnglePer), inch ? "10 in" : "100 mm");
    EXPECT_EQ(back.Value(format::kSpeed), "1500");
    EXPECT_EQ(back.Value(format::kFixedMachine), format::kFixedM);
    EXPECT_EQ(back.Value(format::kToleranceRow), std::to_string(c.row->rpm));
    const double distances[] = {c.dimensions.s2m, c.dimensions.c2m, c.dimensions.m2f, c.dimensions.f2f};
    for (std::size_t i = 0; i < format::kDistances.size(); ++i)
      EXPECT_EQ(back.Value(format::kDistances[i]), AlignmentFile::Distance(distances[i], inch)) << format::kDistances[i];
    EXPECT_EQ(back.Value(format::kCouplingDiameter), AlignmentFile::Distance(100, inch));
    ASSERT_NE(back.Find(format::kReadingsCheck), nullptr);
    EXPECT_EQ(KindInBrowser(text), format::kKind);
  }
}

TEST(FileFormatsTest, ListFilesNameTheirMeasurementTypeAndAreListsInTheBrowser) {
  MeasurementsListFileData measurements;
  measurements.now = {2024, 3, 5, 9, 0};
  measurements.productName = "Trammelux";
  MaxMinListFileData maxMin;
  maxMin.stamp = kStamp;
  SensorLogHeader log;
  log.name = "Pump";
  log.now = {2024, 3, 5, 9, 0};
  const struct {
    std::string text;
    const char* label;
    std::string_view type;
  } files[] = {
      {MeasurementsListFileText(measurements, "Pump"), "Meas type:", list_format::kSensorDisplay},
      {MeasurementsTxtFileText(measurements, "Pump"), "Measurement type:", list_format::kSensorDisplay},
      {MaxMinListFileText(maxMin, "Pump"), "Meas type:", list_format::kMaxMin},
      {MaxMinTxtFileText(maxMin, "Pump"), "Measurement type:", list_format::kMaxMin},
      {SensorLogHeaderText(log), "Measurement type", list_format::kSensorLog},
  };
  for (const auto& file : files) {
    const ResultText back = ParseResultText(file.text);
    EXPECT_EQ(back.Value(file.label), file.type) << file.text.substr(0, 60);
    EXPECT_EQ(back.Value("Filename:"), "Pump");
  }
  TempFolder folder;
  EXPECT_EQ(ReportFiles::KindOf(folder.str(), "Pump-list.txt"), list_format::kKind);
}

}  // namespace
}  // namespace tx::testing
