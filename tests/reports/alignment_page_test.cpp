// The report's page of an alignment result, read from result files as the alignment and
// soft-foot programs write them: what text stands where on the page, in mm and in inch,
// lines a newer program adds shown with their label, a result without a speed, and a page
// too long for one sheet going on under its title on the next.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>

#include "reports/pdf_report_fixture.h"

namespace tx::testing {
namespace {

// An alignment saved as "Pump 7": as found at three positions (no readings check), then as
// left at the four hours.
const std::string kAlignmentMm =
    "Asset ID:\t\n"
    "Coupling ID:\t\n"
    "Filename:\tPump 7\t\n"
    "Date:\t2024-03-05 09:00\t\n"
    "App name:\t\n"
    "Version:\t0.1.0\t\n"
    "Application:\tTrammelux\t\n"
    "Measurement type:\tShaft alignment\t\n"
    "\n"
    "Sensors:\tTD one-axis\t\n"
    "Unit:\tmm\t\n"
    "Angle per:\t100 mm\t\n"
    "Speed:\t1500\t\n"
    "Tolerance row:\t1500\t0.06\t0.050\t0.09\t0.070\t\n"
    "Fixed machine:\tS\t\n"
    "S2M:\t250.0\t\n"
    "C2M:\t125.0\t\n"
    "M2F:\t150.0\t\n"
    "F2F:\t250.0\t\n"
    "Coupling diameter:\t100.0\t\n"
    "Vertical targets front, rear:\t+0.05\t+0.08\t\n"
    "Horizontal targets front, rear:\t+0.00\t+0.00\t\n"
    "\n"
    "As found:\t\n"
    "Arc:\t180\t\n"
    "Residual µm:\t1.2\t\n"
    "Vertical offset:\t+0.12\t\n"
    "Vertical angle:\t+0.030\t\n"
    "Vertical gap:\t+0.03\t\n"
    "Vertical grade:\tout of tolerance\t\n"
    "Vertical feet front, rear:\t+0.20\t+0.28\t\n"
    "Vertical corrections front, rear:\t-0.15\t-0.20\t\n"
    "Horizontal offset:\t-0.07\t\n"
    "Horizontal angle:\t-0.050\t\n"
    "Horizontal gap:\t-0.05\t\n"
    "Horizontal grade:\tacceptable\t\n"
    "Horizontal feet front, rear:\t-0.21\t-0.33\t\n"
    "Horizontal corrections front, rear:\t+0.21\t+0.33\t\n"
    "Readings check:\t\n"
    "\n"
    "As left:\t\n"
    "Arc:\t180\t\n"
    "Residual µm:\t0.8\t\n"
    "Vertical offset:\t+0.01\t\n"
    "Vertical angle:\t-0.002\t\n"
    "Vertical gap:\t-0.00\t\n"
    "Vertical grade:\texcellent\t\n"
    "Vertical feet front, rear:\t+0.05\t+0.07\t\n"
    "Vertical corrections front, rear:\t+0.00\t+0.01\t\n"
    "Horizontal offset:\t+0.00\t\n"
    "Horizontal angle:\t+0.001\t\n"
    "Horizontal gap:\t+0.00\t\n"
    "Horizontal grade:\texcellent\t\n"
    "Horizontal feet front, rear:\t+0.00\t+0.01\t\n"
    "Horizontal corrections front, rear:\t-----\t-0.01\t\n"
    "Readings check:\t12+6 = 3+9\tpassed\t0.00\t\n";

// Three feet have a value and FM2B has none: an empty value must show as "no value" on the page,
// not as 0.00 like FM1B, which was measured.
const std::string kSoftFoot =
    "Asset ID:\t\nCoupling ID:\t\nFilename:\tPump 7 feet\t\nDate:\t2024-03-05 08:40\t\nApp name:\t\n"
    "Version:\t0.1.0\t\nApplication:\tTrammelux\t\nMeasurement type:\tFootprobe KVT\t\n\n"
    "Sensor 1, type:\tP410\t\nSensor 1, serial no:\t10001\t\n\nUnit:\tmm\t\nResolution Offset:\t0.01\t\n\n"
    "Result:\t\nSoft foot FM1A\t0.08\t\nSoft foot FM1B\t0.00\t\nSoft foot FM2A\t0.01\t\nSoft foot FM2B\t\t\n";

// Six digits with leading zeros, so that a colour reads as in a style sheet: 13121325 gives
// "C8372D". The buffer has room for these and the terminator, which holds for colours of up to 24
// bits.
std::string Hex(int rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", rgb);
  return text;
}

class AlignmentPageTest : public PdfReportTest {
 protected:
  // Saves a picture with its result text file, as the programs do.
  void Result(const std::string& name, const std::string& text) {
    Touch(name + ".png", "picture");
    Touch(name + ".txt", text);
  }
  // Draws a report of the pictures and returns the texts of each page by baseline, top
  // down: "y: x text | x text", a coloured text followed by its colour as " #RRGGBB",
  // leaving out the footer; pages[n] is page n.
  std::vector<std::string> Pages(const std::vector<std::string>& pictures) {
    PdfReport report(engine, PathOf("R.pdf"));
    for (const std::string& p : pictures) report.AddMeasurement(PathOf(p));
    EXPECT_TRUE(report.Save().ok());
    static const std::regex text(R"re(AddText\("(.*)", (\d+), (\d+), (\d+), (\d+)\))re");
    static const std::regex start(R"re(StartNewPage\((\d+)\))re");
    std::vector<std::map<int, std::string>> rows;
    for (const std::string& call : pdf.calls) {
      std::smatch m;
      if (std::regex_match(call, m, start)) rows.resize(std::stoul(m[1]) + 1);
      if (rows.empty() || !std::regex_match(call, m, text) || m[3] == "795") continue;
      std::string& row = rows.back()[std::stoi(m[3])];
      row += (row.empty() ? "" : " | ") + m[2].str() + " " + m[1].str();
      if (m[5] != "0") row += " #" + Hex(std::stoi(m[5]));
    }
    std::vector<std::string> pages;
    for (const auto& page : rows) {
      std::string lines;
      for (const auto& [y, row] : page) lines += std::to_string(y) + ": " + row + "\n";
      pages.push_back(lines);
    }
    return pages;
  }
};

TEST_F(AlignmentPageTest, SetUpToleranceBothResultsAndSoftFootInMillimetres) {
  Result("Pump 7 feet", kSoftFoot);
  Result("Pump 7", kAlignmentMm);
  Touch("Coupling.png", "a photo");
  // Page 1 is the cover, page 2 the photo; the soft-foot page and the alignment page follow.
  EXPECT_EQ(Pages({"Pump 7 feet.png", "Pump 7.png", "Coupling.png"}).at(4),
            "70: 50 Shaft alignment \u2014 Pump 7\n"
            "88: 50 2024-03-05 09:00, Trammelux 0.1.0\n"
            "118: 50 Set-up\n"
            "133: 50 Sensors | 200 TD one-axis | 300 S2M | 370 250.0 mm\n"
            "148: 50 Speed | 200 1500 rpm | 300 C2M | 370 125.0 mm\n"
            "163: 50 Fixed machine | 200 S | 300 M2F | 370 150.0 mm\n"
            "178: 50 Coupling diameter | 200 100.0 mm | 300 F2F | 370 250.0 mm\n"
            "193: 50 Vertical targets front, rear | 200 +0.05, +0.08 mm\n"
            "208: 50 Horizontal targets front, rear | 200 +0.00, +0.00 mm\n"
            "238: 50 Tolerance\n"
            "253: 50 Row used | 200 the 1500 rpm row, for speeds above 1200 up to 1500 rpm\n"
            "268: 200 Offset | 350 Angle\n"
            "283: 50 Excellent within | 200 0.06 mm | 350 0.050 mm/100 mm\n"
            "298: 50 Acceptable within | 200 0.09 mm | 350 0.070 mm/100 mm\n"
            "328: 50 As found and as left\n"
            "343: 240 As found | 390 As left\n"
            "358: 50 Arc covered | 240 180° | 390 180°\n"
            "373: 50 Residual | 240 1.2 µm | 390 0.8 µm\n"
            "388: 50 Vertical\n"
            "403: 62 Offset at the coupling | 240 +0.12 mm | 390 +0.01 mm\n"
            "418: 62 Angle | 240 +0.030 mm/100 mm | 390 -0.002 mm/100 mm\n"
            "433: 62 Gap over the coupling diameter | 240 +0.03 mm | 390 -0.00 mm\n"
            "448: 62 Grade | 240 out of tolerance #C8372D | 390 excellent #2E9D57\n"
            "463: 62 Feet front, rear | 240 +0.20, +0.28 mm | 390 +0.05, +0.07 mm\n"
            "478: 62 Corrections front, rear | 240 -0.15, -0.20 mm | 390 +0.00, +0.01 mm\n"
            "493: 50 Horizontal\n"
            "508: 62 Offset at the coupling | 240 -0.07 mm | 390 +0.00 mm\n"
            "523: 62 Angle | 240 -0.050 mm/100 mm | 390 +0.001 mm/100 mm\n"
            "538: 62 Gap over the coupling diameter | 240 -0.05 mm | 390 +0.00 mm\n"
            "553: 62 Grade | 240 acceptable #D08A0E | 390 excellent #2E9D57\n"
            "568: 62 Feet front, rear | 240 -0.21, -0.33 mm | 390 +0.00, +0.01 mm\n"
            "583: 62 Corrections front, rear | 240 +0.21, +0.33 mm | 390 -----, -0.01 mm\n"
            "598: 50 Readings check | 240 none | 390 passed: 12+6 = 3+9, 0.00 mm\n"
            "616: 50 Corrections at the feet of M, seen from S towards M:\n"
            "631: 50 + add shims or move the foot to the right, − remove shims or move it to the left.\n"
            "646: 50 Offsets and angles as measured; grades and corrections from the targets.\n"
            "676: 50 Soft foot\n"
            "691: 50 Pump 7 feet | 200 2024-03-05 08:40\n"
            "706: 62 FM1A  0.08 mm | 180 FM1B  0.00 mm | 300 FM2A  0.01 mm | 420 FM2B  no value\n");
}

TEST_F(AlignmentPageTest, InchRepeatWithMFixed) {
  Result("Fan feet", "Filename:\tFan feet\t\nDate:\t03-05-2024 08:40\t\nMeasurement type:\tFootprobe KVT\t\n\n"
                     "Unit:\tinch\t\nResolution Offset:\t1\t\n\nResult:\t\nSoft foot FM1A\t3\t\n"
                     "Soft foot FM1B\t12\t\nSoft foot FM2A\t\t\nSoft foot FM2B\t0\t\n");
  Result("Fan", "Filename:\tFan\t\nDate:\t03-05-2024 09:00\t\nVersion:\t0.1.0\t\nApplication:\tTrammelux\t\n"
                "Measurement type:\tShaft alignment\t\n\n"
                "Sensors:\tTD two-axis\t\nUnit:\tinch\t\nAngle per:\t10 in\t\nSpeed:\t1750\t\n"
                "Tolerance row:\t1800\t2.0\t3.0\t3.0\t5.0\t\nFixed machine:\tM\t\nS2M:\t9.84\t\nC2M:\t4.92\t\n"
                "M2F:\t5.91\t\nF2F:\t9.84\t\nCoupling diameter:\t3.94\t\n\n"
                "As found:\t\nArc:\t180\t\nVertical offset:\t+4.7\t\nVertical angle:\t+3.0\t\n"
                "Vertical corrections front, rear:\t-8.0\t-10.9\t\nReadings check:\tresidual\tdoubtful\t\t\n\n"
                "Repeat:\t\nArc:\t175\t\nVertical offset:\t+4.6\t\nVertical angle:\t+3.1\t\n"
                "Vertical corrections front, rear:\t-7.9\t-10.9\t\n");
  const std::string page = Pages({"Fan.png", "Fan feet.png"}).at(2);
  for (const char* row : {"70: 50 Shaft alignment \u2014 Fan\n",
                          "133: 50 Sensors | 200 TD two-axis | 300 S2M | 370 9.84 in\n",
                          "148: 50 Speed | 200 1750 rpm | 300 C2M | 370 4.92 in\n",
                          "163: 50 Fixed machine | 200 M | 300 M2F | 370 5.91 in\n",
                          "178: 50 Coupling diameter | 200 3.94 in | 300 F2F | 370 9.84 in\n",
                          ": 50 Row used | 200 the 1800 rpm row, for speeds above 1500 up to 1800 rpm\n",
                          ": 50 Excellent within | 200 2.0 mils | 350 3.0 mils/10 in\n",
                          ": 50 Acceptable within | 200 3.0 mils | 350 5.0 mils/10 in\n",
                          ": 50 As found and repeat\n", ": 240 As found | 390 Repeat\n",
                          ": 50 Arc covered | 240 180° | 390 175°\n",
                          ": 62 Offset at the coupling | 240 +4.7 mils | 390 +4.6 mils\n",
                          ": 62 Angle | 240 +3.0 mils/10 in | 390 +3.1 mils/10 in\n",
                          ": 62 Corrections front, rear | 240 -8.0, -10.9 mils | 390 -7.9, -10.9 mils\n",
                          ": 50 Readings check | 240 doubtful: residual\n",
                          ": 50 Corrections at the feet of S, seen from S towards M:\n",
                          ": 50 Fan feet | 200 03-05-2024 08:40\n",
                          ": 62 FM1A  3 mils | 180 FM1B  12 mils | 300 FM2A  no value | 420 FM2B  0 mils\n"})
    EXPECT_NE(page.find(row), std::string::npos) << row << page;
  // The horizontal plane is not in this file, so it is not on the page; without targets
  // nothing is said about them.
  EXPECT_EQ(page.find("Horizontal"), std::string::npos) << page;
  EXPECT_EQ(page.find("targets"), std::string::npos) << page;
}

TEST_F(AlignmentPageTest, WithoutASpeedNoRowIsNamedAndALongPageGoesOnUnderItsTitle) {
  std::string text = kAlignmentMm;
  const auto replace = [&text](const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  replace("Speed:\t1500\t\n", "Speed:\t\t\n");
  replace("Tolerance row:\t1500\t0.06\t0.050\t0.09\t0.070\t\n", "Tolerance row:\t\n");
  std::string notes;
  for (int i = 1; i <= 30; ++i) notes += "Note " + std::to_string(i) + ":\tas written " + std::to_string(i) + "\t\n";
  replace("Coupling diameter:\t100.0\t\n", "Coupling diameter:\t100.0\t\n" + notes);
  Result("Pump 7", text);
  const std::vector<std::string> pages = Pages({"Pump 7.png"});
  ASSERT_EQ(pages.size(), 5u);  // page 1 the cover, 2 and 3 the alignment, 4 the sign-off
  const std::string& first = pages[2];
  EXPECT_NE(first.find(": 50 Speed | 200 not entered | 300 C2M | 370 125.0 mm\n"), std::string::npos) << first;
  EXPECT_NE(first.find(": 50 Note 30 | 200 as written 30\n"), std::string::npos) << first;
  EXPECT_NE(first.find(": 50 No speed entered: the results are not graded.\n"), std::string::npos) << first;
  // Every baseline stands above the footer; the rest follows on the next page.
  for (std::size_t at = 0; at < first.size(); at = first.find('\n', at) + 1)
    EXPECT_LE(std::stoi(first.substr(at)), PdfReport::tableLastRowY) << first;
  const std::string& next = pages[3];
  EXPECT_TRUE(next.starts_with("70: 50 Shaft alignment \u2014 Pump 7 (continued)\n")) << next;
  EXPECT_NE(next.find("100: 50 As found and as left\n"), std::string::npos) << next;
  EXPECT_NE(next.find(": 50 + add shims or move the foot to the right"), std::string::npos) << next;
}

}  // namespace
}  // namespace tx::testing
