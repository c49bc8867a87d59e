// The report's drawing calls, as the PDF generator receives them: the cover with the rows
// filled in and the summary, the photos with their captions, a page per result from its
// file, tables whose headings and units stand on every page, the sign-off page, "Page n of
// N" in every footer, and the logo and symbols copied from the packaged assets once.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "reports/SensorLogPlot.h"
#include "reports/pdf_report_fixture.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSoftFoot =
    "Filename:\tPump 4 feet\t\nDate:\t2024-03-05 08:40\t\nVersion:\t0.1.0\t\nApplication:\tTrammelux\t\n"
    "Measurement type:\tFootprobe KVT\t\n\nUnit:\tmm\t\n\n"
    "Result:\t\nSoft foot FM1A\t0.08\t\nSoft foot FM1B\t0.06\t\nSoft foot FM2A\t-0.01\t\nSoft foot FM2B\t\t\n";
const std::string kRunOut =
    "Filename:\tShaft\t\nDate:\t2024-03-05 08:50\t\nMeasurement type:\tShaft Run-Out\t\n\nUnit:\tmm\t\n\n"
    "Result:\t\nCoupling M, rim\t0.042\t\nShaft S\t0.016\t\n";
const std::string kBearing =
    "Filename:\tBearings\t\nDate:\t03-05-2024 08:55\t\nMeasurement type:\tBearing Clearance\t\n\nUnit:\tinch\t\n\n"
    "Result:\t\nBearing M\t4.1\t\nBearing S\t2.0\t\n";
const std::string kAlignment =
    "Filename:\tPump 4 coupling\t\nDate:\t2024-03-05 09:02\t\nMeasurement type:\tShaft alignment\t\n\n"
    "Unit:\tmm\t\nTolerance row:\t3000\t0.03\t0.030\t0.06\t0.040\t\n\n"
    "As found:\t\nVertical offset:\t+0.10\t\nVertical angle:\t+0.040\t\nVertical grade:\tout of tolerance\t\n"
    "Horizontal offset:\t-0.05\t\nHorizontal angle:\t+0.020\t\nHorizontal grade:\tacceptable\t\n\n"
    "As left:\t\nVertical offset:\t+0.01\t\nVertical angle:\t+0.002\t\nVertical grade:\texcellent\t\n"
    "Horizontal offset:\t+0.02\t\nHorizontal angle:\t-0.001\t\nHorizontal grade:\texcellent\t\n";

class ReportPagesTest : public PdfReportTest {
 protected:
  void Result(const std::string& name, const std::string& text) {
    Touch(name + ".png", "screenshot");
    Touch(name + ".txt", text);
  }
  // The baseline of an AddText call.
  static int BaselineOf(const std::string& call) {
    const auto end = call.rfind(", ", call.rfind(", ") - 1);
    return std::stoi(call.substr(call.rfind(", ", end - 1) + 2));
  }
  bool Has(int page, const std::string& call) const { return PageCalls(page).find(call + "\n") != std::string::npos; }
  int Pages() const {
    int pages = 0;
    for (const std::string& call : pdf.calls) pages += call.starts_with("StartNewPage(");
    return pages;
  }
};

TEST_F(ReportPagesTest, TheCoverShowsTheRowsFilledInAndTheLastPageIsTheSignOff) {
  PdfReport report(engine, PathOf("R.pdf"));
  report.HeaderText = "Alignment report";
  report.HeaderLogoPath = PathOf("ZELMOSymbol.png");
  report.AddInfoText(0, "2024-03-05 14:07");
  report.AddInfoText(1, "");
  report.AddInfoText(2, "Pump 4");
  report.AddInfoText(3, "A. Tech");
  report.AddInfoText(4, "Bolts new");
  report.AddInfoText(5, "Mill AB");
  report.AddInfoText(6, "WO-17");
  report.AddInfoText(7, "no such row");
  ASSERT_TRUE(report.Save().ok());
  // Customer, order, machine, operator and date: the empty site and the note are not there.
  EXPECT_TRUE(Calls().starts_with(
      "StartNewDocument(\"" + PathOf("R.pdf") + "\", 595, 842)\n"
      "StartNewPage(1)\n"
      "AddText(\"Alignment report\", 50, 112, 24, 0)\n"
      "AddPictureBottomRight(\"" + PathOf("ZELMOSymbol.png") + "\", 542, 112, 145, 50)\n"
      "DrawLine(50, 120, 545, 120, 3, 15095617)\n"
      "AddPicture(\"" + Symbol("CustomerSymbol.png") + "\", 50, 162, 25, 25)\n"
      "AddText(\"Mill AB\", 110, 180, 18, 0)\n"
      "AddPicture(\"" + Symbol("OrderSymbol.png") + "\", 50, 192, 25, 25)\n"
      "AddText(\"WO-17\", 110, 210, 18, 0)\n"
      "AddPicture(\"" + Symbol("MachineSymbol.png") + "\", 50, 222, 25, 25)\n"
      "AddText(\"Pump 4\", 110, 240, 18, 0)\n"
      "AddPicture(\"" + Symbol("UserSymbol.png") + "\", 50, 252, 25, 25)\n"
      "AddText(\"A. Tech\", 110, 270, 18, 0)\n"
      "AddPicture(\"" + Symbol("DateTimeSymbol.png") + "\", 50, 282, 25, 25)\n"
      "AddText(\"2024-03-05 14:07\", 110, 300, 18, 0)\n"
      "AddText(\"Summary\", 50, 330, 12, 0)\n"))
      << Calls();
  EXPECT_TRUE(Has(1, "AddText(\"No results in this report.\", 50, 360, 9, 0)"));
  EXPECT_EQ(Calls().find("SiteSymbol"), std::string::npos);
  EXPECT_EQ(Pages(), 2);
  // The sign-off names the technician, the customer's company and the date, with lines to
  // sign on; the note is its remark.
  EXPECT_TRUE(Has(2, "AddText(\"Sign-off\", 50, 70, 18, 0)"));
  EXPECT_TRUE(Has(2, "AddText(\"Remarks\", 50, 100, 12, 0)"));
  EXPECT_TRUE(Has(2, "AddText(\"Bolts new\", 50, 115, 9, 0)"));
  EXPECT_TRUE(Has(2, "AddText(\"Technician\", 50, 190, 12, 0)\nAddText(\"Customer\", 310, 190, 12, 0)"));
  EXPECT_TRUE(Has(2, "AddText(\"Name\", 50, 205, 9, 0)\nAddText(\"A. Tech\", 120, 205, 9, 0)\n"
                     "AddText(\"Name\", 310, 205, 9, 0)\nDrawLine(380, 208, 530, 208, 1, 8421504)"));
  EXPECT_TRUE(Has(2, "AddText(\"Mill AB\", 380, 220, 9, 0)"));
  EXPECT_TRUE(Has(2, "AddText(\"2024-03-05 14:07\", 120, 235, 9, 0)"));
  EXPECT_TRUE(Has(2, "AddText(\"Signature\", 50, 280, 9, 0)\nDrawLine(120, 283, 270, 283, 1, 8421504)\n"
                     "AddText(\"Signature\", 310, 280, 9, 0)\nDrawLine(380, 283, 530, 283, 1, 8421504)"));
  EXPECT_TRUE(Calls().ends_with(Footer(2, 2) +
                                "SetDocumentInfo(\"Alignment report\", \"Trammelux 0.1.0\", \"2024-03-05T14:07:12\")\n"
                                "SaveDocument()\n"))
      << Calls();
  EXPECT_NE(Calls().find(Footer(1, 2) + "StartNewPage(2)\n"), std::string::npos);
  // The footer logo and the symbols were copied from the packaged assets, once.
  for (const char* name : PdfReport::SymbolFileNames) EXPECT_TRUE(fs::exists(Symbol(name))) << name;
  EXPECT_TRUE(Exists("ZELMOLogo.png"));
  EXPECT_EQ(store.GetInt(PdfReport::kExtractedAssetsKey), 2);
}

TEST_F(ReportPagesTest, PhotosGoTwoAPageAfterTheCoverAndAResultsScreenshotGivesWayToItsPage) {
  Result("Pump 4 feet", kSoftFoot);
  for (const char* name : {"a.png", "IMG_20240305_140712(1).jpg", "c.png"}) Touch(name, "photo");
  PdfReport report(engine, PathOf("R.pdf"));
  for (const char* name : {"a.png", "Pump 4 feet.png", "IMG_20240305_140712(1).jpg", "a.png", "c.png"})
    report.AddMeasurement(PathOf(name));
  ASSERT_TRUE(report.Save().ok());
  EXPECT_EQ(PageCalls(2), "AddText(\"a\", 50, 70, 18, 0)\n"
                          "AddPicture(\"" + PathOf("a.png") + "\", 50, 85, 495, 290)\n"
                          "AddText(\"Photo, 2024-03-05 14:07:12(1)\", 50, 440, 18, 0)\n"
                          "AddPicture(\"" + PathOf("IMG_20240305_140712(1).jpg") + "\", 50, 455, 495, 290)\n" +
                          Footer(2, 5).substr(0, Footer(2, 5).size() - std::string("FinishCurrentPage()\n").size()));
  EXPECT_TRUE(Has(3, "AddText(\"c\", 50, 70, 18, 0)"));
  EXPECT_EQ(Calls().find("AddPicture(\"" + PathOf("Pump 4 feet.png")), std::string::npos);  // no screenshot
  EXPECT_TRUE(Has(4, "AddText(\"Soft foot \u2014 Pump 4 feet\", 50, 70, 18, 0)"));
  EXPECT_EQ(Pages(), 5);  // cover, two pages of photos, the soft foot, the sign-off
}

// Every point of a soft-foot, run-out and bearing-clearance result with the program's limit
// and a verdict, in the file's unit; the summary holds each result with its largest value.
TEST_F(ReportPagesTest, ResultsArePagesOfTheirPointsWithLimitAndVerdictAndTheSummaryHoldsThemAll) {
  Result("Pump 4 feet", kSoftFoot);
  Result("Shaft", kRunOut);
  Result("Bearings", kBearing);
  Result("Pump 4 coupling", kAlignment);
  Touch("Pump 4-list.txt", "Filename:\tPump 4\t\nMeas type:\tSensor Display KVT\t\n\nPoint#\tTime\td 1\t\n1\t09:00\t+0.2\t\n");
  PdfReport report(engine, PathOf("R.pdf"));
  for (const char* name : {"Pump 4 feet.png", "Shaft.png", "Bearings.png", "Pump 4 coupling.png"})
    report.AddMeasurement(PathOf(name));
  report.AddTable(PathOf("Pump 4-list.txt"));
  ASSERT_TRUE(report.Save().ok());
  const std::vector<std::string> cover = Texts(1);
  const auto row = [&](int y) {
    std::string cells;
    for (const std::string& text : cover)
      if (text.find(", " + std::to_string(y) + ", 9, ") != std::string::npos) cells += text.substr(9, text.find("\", ") - 9) + "|";
    return cells;
  };
  // The summary: one line per result (per plane for the alignment, from its last result).
  const std::string expected[] = {
      "Result|Value|Limit|Verdict|",
      "Soft foot \u2014 Pump 4 feet|0.08 mm at FM1A|0.06 mm|over the limit|",
      "Run-out \u2014 Shaft|0.042 mm at Coupling M, rim|0.05 mm|within the limit|",
      "Bearing clearance \u2014 Bearings|4.1 mils at Bearing M|3.9 mils|over the limit|",
      "Shaft alignment \u2014 Pump 4 coupling, vertical|+0.01, +0.002 mm|0.06, 0.040 mm|excellent|",
      "Shaft alignment \u2014 Pump 4 coupling, horizontal|+0.02, -0.001 mm|0.06, 0.040 mm|excellent|",
      "Measurements \u2014 Pump 4|1 point|\u2014|not graded|",
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(row(195 + 15 * static_cast<int>(i)), expected[i]);

  // Soft foot on page 2: the four feet, a foot at the limit within it, one without a value.
  EXPECT_TRUE(Has(2, "AddText(\"Soft foot \u2014 Pump 4 feet\", 50, 70, 18, 0)"));
  EXPECT_TRUE(Has(2, "AddText(\"Foot\", 62, 133, 9, 0)\nAddText(\"Value [mm]\", 230, 133, 9, 0)\n"
                     "AddText(\"Limit [mm]\", 330, 133, 9, 0)\nAddText(\"Verdict\", 430, 133, 9, 0)"));
  const struct {
    const char *foot, *value, *verdict;
    int color;
  } feet[] = {{"FM1A", "0.08", "over the limit", 0xC8372D},
              {"FM1B", "0.06", "within the limit", 0x2E9D57},
              {"FM2A", "-0.01", "within the limit", 0x2E9D57},
              {"FM2B", "-----", "not measured", 0}};
  int y = 148;
  for (const auto& f : feet) {
    const std::string at = ", " + std::to_string(y) + ", 9, ";
    EXPECT_TRUE(Has(2, std::string("AddText(\"") + f.foot + "\", 62" + at + "0)\nAddText(\"" + f.value + "\", 230" + at +
                           "0)\nAddText(\"0.06\", 330" + at + "0)\nAddText(\"" + f.verdict + "\", 430" + at +
                           std::to_string(f.color) + ")"))
        << f.foot << "\n" << PageCalls(2);
    y += 15;
  }
  // Below the table, the machine from above: each foot a square in its verdict's colour at
  // its corner, with its name and value; a foot without a value grey.
  EXPECT_TRUE(Has(2, "DrawLine(193, 353, 207, 353, 14, 13121325)\nAddText(\"FM1A\", 105, 351, 9, 0)\n"
                     "AddText(\"0.08 mm\", 105, 363, 9, 13121325)"));
  EXPECT_TRUE(Has(2, "DrawLine(193, 243, 207, 243, 14, 3054935)\nAddText(\"FM2A\", 105, 241, 9, 0)"));
  EXPECT_TRUE(Has(2, "DrawLine(388, 243, 402, 243, 14, 10066329)\nAddText(\"FM2B\", 411, 241, 9, 0)\n"
                     "AddText(\"-----\", 411, 253, 9, 0)"));
  EXPECT_TRUE(Has(2, "DrawLine(388, 353, 402, 353, 14, 3054935)\nAddText(\"FM1B\", 411, 351, 9, 0)"));
  EXPECT_TRUE(Has(3, "AddText(\"Run-out \u2014 Shaft\", 50, 70, 18, 0)"));
  EXPECT_TRUE(Has(4, "AddText(\"Value [mils]\", 230, 133, 9, 0)"));
  EXPECT_TRUE(Has(4, "AddText(\"3.9\", 330, 148, 9, 0)"));
  EXPECT_TRUE(Has(5, "AddText(\"Shaft alignment \u2014 Pump 4 coupling\", 50, 70, 18, 0)"));
}

TEST_F(ReportPagesTest, LongTablesRepeatTheirHeadingsWithUnitsOnEveryPageAndShortOnesShareAPage) {
  std::string list = "Filename:\tPump 4\t\nDate:\t\t2024-03-05 09:00\t\nApplication:\tTrammelux\t\nVersion:\t0.1.0\t\n"
                     "Meas type:\tSensor Display KVT\t\nSensor 1, sn:\tP410 10001\t\n\nPoint#\tTime\tType\td 1\tP-P\t\n";
  for (int i = 1; i <= 100; ++i) list += std::to_string(i) + "\t09:00\tABS\t+0.231\t-0.331\t\n";
  Touch("Pump 4-list.txt", list);
  Touch("Shaft 1-list.txt", "Filename:\tShaft 1\t\nMeas type:\tMax Min KVT\t\n\nPoint#\tTime\tSensor 1 \xce\x94\t\n"
                            "1\t09:00\t0.003\t\n");
  Touch("Odd-list.txt", "no head at all\n\xff\xfe\tbytes\n");
  PdfReport report(engine, PathOf("R.pdf"));
  report.AddTable(PathOf("Pump 4-list.txt"));
  report.AddTable(PathOf("Shaft 1-list.txt"));
  report.AddTable(PathOf("Pump 4-list.txt"));  // ticked twice, printed once
  report.AddTable(PathOf("Odd-list.txt"));
  report.AddTable(PathOf("Missing-list.txt"));
  ASSERT_TRUE(report.Save().ok());
  // 100 rows run over three pages; each names the list and shows the headings with units.
  EXPECT_TRUE(Has(2, "AddText(\"Measurements \u2014 Pump 4\", 50, 70, 18, 0)"));
  EXPECT_TRUE(Has(2, "AddText(\"Date: 2024-03-05 09:00\", 50, 89, 9, 0)\nAddText(\"Sensor 1: P410 10001\", 50, 102, 9, 0)\n"
                     "AddText(\"Made with Trammelux 0.1.0\", 50, 115, 9, 0)"));
  const std::string heading =
      "AddText(\"Point#\", 50, Y, 9, 0)\nAddText(\"Time\", 149, Y, 9, 0)\nAddText(\"Type\", 248, Y, 9, 0)\n"
      "AddText(\"d 1\", 347, Y, 9, 0)\nAddText(\"P-P\", 446, Y, 9, 0)\n"
      "AddText(\"[mm]\", 347, U, 9, 0)\nAddText(\"[mm]\", 446, U, 9, 0)";
  const auto at = [&](int y) {
    std::string text = heading;
    for (auto p = text.find(", Y,"); p != std::string::npos; p = text.find(", Y,")) text.replace(p, 4, ", " + std::to_string(y) + ",");
    for (auto p = text.find(", U,"); p != std::string::npos; p = text.find(", U,")) text.replace(p, 4, ", " + std::to_string(y + 13) + ",");
    return text;
  };
  EXPECT_TRUE(Has(2, at(137))) << PageCalls(2);
  for (int page : {3, 4}) {
    EXPECT_TRUE(Has(page, "AddText(\"Measurements \u2014 Pump 4 (continued)\", 50, 70, 18, 0)")) << page;
    EXPECT_TRUE(Has(page, at(105))) << page << "\n" << PageCalls(page);
  }
  int rows = 0;
  for (int page = 2; page <= 4; ++page)
    for (const std::string& text : Texts(page)) rows += text.find("\"ABS\"") != std::string::npos;
  EXPECT_EQ(rows, 100);
  for (int page = 2; page <= 4; ++page)
    for (const std::string& text : Texts(page))
      if (text.find(", 795, ") == std::string::npos) EXPECT_LE(BaselineOf(text), PdfReport::tableLastRowY) << text;
  // The short lists follow on the last page of the long one; a file without a head is rows
  // under its first line; a missing list is its title alone.
  const auto contains = [&](int page, const std::string& text) { return PageCalls(page).find(text) != std::string::npos; };
  EXPECT_TRUE(contains(4, "AddText(\"Max/min \u2014 Shaft 1\", 50,"));
  EXPECT_TRUE(contains(4, "AddText(\"Sensor 1 \xce\x94\", 380,"));
  EXPECT_TRUE(contains(4, "AddText(\"[mm]\", 380,"));
  EXPECT_TRUE(contains(5, "AddText(\"List \u2014 Odd-list\", 50, 70, 18, 0)\nAddText(\"no head at all\", 50,"));
  EXPECT_TRUE(contains(5, "AddText(\"\xff\xfe\", 50,"));
  EXPECT_TRUE(contains(5, "AddText(\"List \u2014 Missing-list\", 50,"));
  EXPECT_EQ(Pages(), 6);
  EXPECT_EQ(Calls().find("Filename:"), std::string::npos);
}

TEST_F(ReportPagesTest, ASensorLogNamesBothUnitsAndGetsItsPlotsAboveTheTable) {
  std::string log =
      "Filename:\tLog\t\nDate:\t2024-03-05 14:07\t\nApplication:\tTrammelux\t\nVersion:\t0.1.0\t\n"
      "Measurement type\tSensor Log\t\nSensor 1, sn:\tS7 30001\t\n\nTime\tSY\tSR\tMY\tMR\t\n";
  for (int s = 0; s < 60; ++s)
    log += "00:00:" + std::string(s < 10 ? "0" : "") + std::to_string(s) + "\t+0.5" + std::to_string(s % 10) +
           "0\t+12.5\t-0.750\t-3.5\n";
  Touch("Log-list.txt", log);
  PdfReport report(engine, PathOf("R.pdf"));
  report.AddTable(PathOf("Log-list.txt"));
  ASSERT_TRUE(report.Save().ok());
  const std::string page = PageCalls(2);
  const auto has = [&](const std::string& text) { return page.find(text) != std::string::npos; };
  EXPECT_TRUE(has("AddText(\"Sensor log \u2014 Log, 2 units\", 50, 70, 18, 0)"));
  EXPECT_TRUE(has("AddText(\"Units: S = sensor 1 (S7 30001), M = sensor 2\""));
  // Axes with units and a legend, the time along the bottom, the table below both plots.
  EXPECT_TRUE(has("AddText(\"[mm]\"") && has("AddText(\"[deg]\"") && has("AddText(\"SY\"") && has("AddText(\"MR\""));
  EXPECT_TRUE(has("AddText(\"00:00:20\", 234, 314, 7, 2829099)") && has("AddText(\"00:00:40\""));
  EXPECT_TRUE(has("AddText(\"SR\", 248, 484, 9, 0)") && has("AddText(\"[\u00b0]\", 248, 497, 9, 0)"));
  // The headings and their units again on the next page.
  EXPECT_TRUE(Has(3, "AddText(\"Sensor log \u2014 Log, 2 units (continued)\", 50, 70, 18, 0)"));
  EXPECT_TRUE(Has(3, "AddText(\"SY\", 149, 105, 9, 0)"));
  EXPECT_TRUE(Has(3, "AddText(\"[mm]\", 149, 118, 9, 0)"));
}

// The two series of a plot that lie on each other are drawn in two styles, and an angle that
// crosses ±180° goes on the short way round instead of jumping.
TEST(SensorLogPlotTest, AnglesAreUnwrappedAcrossTheWrap) {
  const float nan = std::nanf("");
  const struct {
    std::vector<float> in, out;
  } cases[] = {
      {{10.6f, 34.2f, 155.0f, -84.8f}, {10.6f, 34.2f, 155.0f, 275.2f}},
      {{-170.0f, 170.0f, -175.0f}, {-170.0f, -190.0f, -175.0f}},
      {{179.0f, nan, -179.0f, 0.0f}, {179.0f, nan, 181.0f, 360.0f}},
      {{0.0f, 90.0f, 180.0f, -90.0f}, {0.0f, 90.0f, 180.0f, 270.0f}},
  };
  for (const auto& c : cases) {
    std::vector<float> angles = c.in;
    UnwrapAngles(angles);
    ASSERT_EQ(angles.size(), c.out.size());
    for (std::size_t i = 0; i < angles.size(); ++i) {
      if (std::isnan(c.out[i])) EXPECT_TRUE(std::isnan(angles[i]));
      else EXPECT_NEAR(angles[i], c.out[i], 1e-3) << i;
    }
  }
}

TEST_F(PdfReportTest, AssetsAreCopiedAgainOnlyWhenTheirCopyIsGone) {
  { PdfReport first(engine, PathOf("A.pdf")); }
  Touch("ZELMOLogo.png", "mine");
  { PdfReport second(engine, PathOf("B.pdf")); }
  EXPECT_EQ(Read(PathOf("ZELMOLogo.png")), "mine");
  fs::remove(PathOf("ZELMOLogo.png"));
  fs::remove(Symbol("UserSymbol.png"));
  { PdfReport third(engine, PathOf("C.pdf")); }
  EXPECT_TRUE(Exists("ZELMOLogo.png"));
  EXPECT_TRUE(fs::exists(Symbol("UserSymbol.png")));
}

}  // namespace
}  // namespace tx::testing
