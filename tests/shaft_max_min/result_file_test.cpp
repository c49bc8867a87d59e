// The run-out and bearing-clearance result file, byte for byte: its head, the pen, the
// unit with its resolution, and one line per point that shows a result.
#include <gtest/gtest.h>

#include "programs/shaft_max_min/ShaftMaxMinFile.h"

namespace tx {
namespace {

using Unit = SettingsModel::UnitSettings;

// Takes the points with their values already formatted as text, so these tests cover the layout
// and the choice of lines, not the rounding.
ShaftMaxMinFileData RunOutData(Unit unit, std::vector<ShaftMaxMinFileData::Point> points) {
  ShaftMaxMinFileData d;
  d.fileName = "Pump 7.txt";
  d.stamp.now = DateTime{2024, 3, 5, 14, 7, 0};
  // Any unit but mm takes the month-first date, so the UNSET case expects 03-05-2024. The pattern
  // holds no time; the 14:07 in the expected head comes from the stamp's hour and minute.
  d.stamp.dateFormat = unit == Unit::mm ? "yyyy-MM-dd" : "MM-dd-yyyy";
  d.stamp.version = "0.1.0";
  d.stamp.productName = "Trammelux";
  d.methodName = "Shaft Run-Out";
  d.penName = "VORN-2220-10001";
  d.unit = unit;
  d.points = std::move(points);
  return d;
}

// The expected head is spelled out here instead of being built by the code under test. File name,
// version, product and serial number are fixed to match RunOutData, so changing them there means
// changing them here. Each field line ends in a tab before its newline.
std::string Head(const std::string& date, const std::string& method, const std::string& unit,
                 const std::string& resolution) {
  return "Asset ID:\t\nCoupling ID:\t\nFilename:\tPump 7\t\nDate:\t" + date +
         "\t\nApp name:\t\nVersion:\t0.1.0\t\nApplication:\tTrammelux\t\nMeasurement type:\t" + method +
         "\t\n\nSensor 1, type:\tP410\t\nSensor 1, serial no:\t10001\t\n\nUnit:\t" + unit + "\t\nResolution:\t" +
         resolution + "\t\n\nResult:\t\n";
}

TEST(ShaftMaxMinFileTest, LayoutInEachUnitWithPointsNotMeasuredLeftOut) {
  // The values "-----", "---" and "?" each drop their point's whole line. With no value left, the
  // file ends right after the Result line, and an unset unit is written as UNSET with resolution
  // 1, as for inch.
  const struct {
    const char* name;
    ShaftMaxMinFileData data;
    std::string text;
  } cases[] = {
      {"mm, two points not measured",
       RunOutData(Unit::mm, {{"Coupling M, rim", "0.040"},
                             {"Coupling S, rim", "-----"},
                             {"Coupling M, face", "0.055"},
                             {"Coupling S, face", "-----"},
                             {"Shaft M", "0.020"},
                             {"Shaft S", "0.015"}}),
       Head("2024-03-05 14:07", "Shaft Run-Out", "mm", "0.01") +
           "Coupling M, rim\t0.040\t\nCoupling M, face\t0.055\t\nShaft M\t0.020\t\nShaft S\t0.015\t\n"},
      {"inch, a lost result and a question mark",
       RunOutData(Unit::inch, {{"Coupling M, rim", "1.6"},
                               {"Coupling S, rim", "?"},
                               {"Coupling M, face", "2.2"},
                               {"Coupling S, face", "---"},
                               {"Shaft M", "0.8"},
                               {"Shaft S", "0.6"}}),
       Head("03-05-2024 14:07", "Shaft Run-Out", "inch", "1") +
           "Coupling M, rim\t1.6\t\nCoupling M, face\t2.2\t\nShaft M\t0.8\t\nShaft S\t0.6\t\n"},
      {"nothing measured, unit unset",
       RunOutData(Unit::UNSET, {{"Coupling M, rim", "-----"}, {"Shaft S", "-----"}}),
       Head("03-05-2024 14:07", "Shaft Run-Out", "UNSET", "1")},
  };
  for (const auto& c : cases) EXPECT_EQ(ShaftMaxMinFileText(c.data), c.text) << c.name;
}

TEST(ShaftMaxMinFileTest, FilenameStopsAtTheFirstTxtAndAMissingPenLeavesItsFieldsBare) {
  ShaftMaxMinFileData d = RunOutData(Unit::mm, {{"Bearing M", "0.120"}, {"Bearing S", "0.090"}});
  // Cutting only the last extension would leave "Fan.txt"; the expected name is "Fan".
  d.fileName = "Fan.txt.txt";
  d.methodName = "Bearing Clearance";
  d.penName = "";
  const std::string text = ShaftMaxMinFileText(d);
  EXPECT_NE(text.find("Filename:\tFan\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Measurement type:\tBearing Clearance\t\n"), std::string::npos);
  // Dashes drop a point's line, but here in the head the line stays and shows them.
  EXPECT_NE(text.find("Sensor 1, serial no:\t-----\t\n"), std::string::npos) << text;
  // Comparing from "Result:" to the end also proves that nothing follows the last point. If the
  // heading were missing, substr would throw and the test would fail.
  EXPECT_EQ(text.substr(text.find("Result:")), "Result:\t\nBearing M\t0.120\t\nBearing S\t0.090\t\n");
}

}  // namespace
}  // namespace tx
