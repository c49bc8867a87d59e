// The report's drawing calls, as the PDF generator receives them: the head, the information
// rows, the pictures at their places, tables split on tabs and broken over pages, the
// footer on every page, and the logo and symbols copied from the packaged assets once.
#include <gtest/gtest.h>

#include <filesystem>

#include "reports/pdf_report_fixture.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(PdfReportTest, AHeadWithInformationRowsAndNothingElseIsOnePage) {
  PdfReport report(engine, PathOf("R.pdf"));
  report.HeaderText = "Alignment report";
  report.HeaderLogoPath = PathOf("ZELMOSymbol.png");
  report.AddInfoText(0, "2024-03-05 14:07");
  report.AddInfoText(1, "");
  report.AddInfoText(4, "Bolts new");
  report.AddInfoText(5, "no such row");
  ASSERT_TRUE(report.Save().ok());
  EXPECT_EQ(Calls(), "StartNewDocument(\"" + PathOf("R.pdf") + "\", 595, 842)\n"
                     "StartNewPage(1)\n"
                     "AddText(\"Alignment report\", 50, 112, 24, 0)\n"
                     "AddPictureBottomRight(\"" + PathOf("ZELMOSymbol.png") + "\", 542, 112, 145, 50)\n"
                     "DrawLine(50, 120, 545, 120, 3, 15095617)\n"
                     "AddPicture(\"" + Symbol("DateTimeSymbol.png") + "\", 50, 162, 25, 25)\n"
                     "AddText(\"2024-03-05 14:07\", 110, 180, 18, 0)\n"
                     "AddPicture(\"" + Symbol("SiteSymbol.png") + "\", 50, 192, 25, 25)\n"
                     "AddText(\"\", 110, 210, 18, 0)\n"
                     "AddPicture(\"" + Symbol("NotesSymbol.png") + "\", 50, 222, 25, 25)\n"
                     "AddText(\"Bolts new\", 110, 240, 18, 0)\n" +
                     Footer(1) + "SaveDocument()\n");
  // The footer logo and the five symbols were copied from the packaged assets, once.
  for (const char* name : PdfReport::SymbolFileNames) EXPECT_TRUE(fs::exists(Symbol(name))) << name;
  EXPECT_TRUE(Exists("ZELMOLogo.png"));
  EXPECT_EQ(store.GetInt(PdfReport::kExtractedAssetsKey), 2);
}

TEST_F(PdfReportTest, PicturesGoOneOnTheFirstPageAndTwoOnEachLaterPage) {
  PdfReport report(engine, PathOf("R.pdf"));
  for (const char* name : {"a.png", "b.jpg", "c.png", "d.png"}) report.AddMeasurement(PathOf(name));
  const std::size_t head = 5;  // document, page, title, logo, rule
  ASSERT_TRUE(report.Save().ok());
  EXPECT_EQ(Calls(head), "AddText(\"a.png\", 50, 370, 18, 0)\n"
                         "AddPicture(\"" + PathOf("a.png") + "\", 50, 385, 495, 290)\n" +
                         Footer(1) + "StartNewPage(2)\n"
                         "AddText(\"b.jpg\", 50, 70, 18, 0)\n"
                         "AddPicture(\"" + PathOf("b.jpg") + "\", 50, 85, 495, 290)\n"
                         "AddText(\"c.png\", 50, 440, 18, 0)\n"
                         "AddPicture(\"" + PathOf("c.png") + "\", 50, 455, 495, 290)\n" +
                         Footer(2) + "StartNewPage(3)\n"
                         "AddText(\"d.png\", 50, 70, 18, 0)\n"
                         "AddPicture(\"" + PathOf("d.png") + "\", 50, 85, 495, 290)\n" +
                         Footer(3) + "SaveDocument()\n");
}

TEST_F(PdfReportTest, TablesStartOnTheirOwnPageAndRepeatTheirFirstLineAfterABreak) {
  // 30 lines: the first 3 fields wide, line 2 with 9 fields, the rest 2.
  std::string list = "Name\tDate\tValue\n1\t2\t3\t4\t5\t6\t7\t8\t9\n";
  for (int i = 3; i <= 30; ++i) list += "row " + std::to_string(i) + "\t" + std::to_string(i) + "\n";
  Touch("T-list.txt", list);
  Touch("E-list.txt", "no tabs at all, one long line " + std::string(2000, 'x') + "\r\n\xff\xfe\t\n");
  PdfReport report(engine, PathOf("R.pdf"));
  report.AddTable(PathOf("T-list.txt"));
  report.AddTable(PathOf("E-list.txt"));
  report.AddTable(PathOf("Missing-list.txt"));
  ASSERT_TRUE(report.Save().ok());
  const std::string calls = Calls();
  const auto has = [&](const std::string& line) { return calls.find(line + "\n") != std::string::npos; };
  EXPECT_TRUE(has("StartNewPage(2)\nAddText(\"T-list.txt\", 50, 70, 18, 0)\n"
                  "AddText(\"Name\", 50, 126, 9, 0)\nAddText(\"Date\", 215, 126, 9, 0)\nAddText(\"Value\", 380, 126, 9, 0)"));
  EXPECT_TRUE(has("AddText(\"9\", 490, 154, 9, 0)"));
  EXPECT_TRUE(has("AddText(\"row 3\", 50, 182, 9, 0)\nAddText(\"3\", 105, 182, 9, 0)"));
  EXPECT_TRUE(has("AddText(\"row 23\", 50, 742, 9, 0)"));
  // Line 24 on page 3, below the repeated first line, still 55 points apart.
  EXPECT_TRUE(has(Footer(2) + "StartNewPage(3)\nAddText(\"Name\", 50, 70, 9, 0)\nAddText(\"Date\", 105, 70, 9, 0)\n"
                  "AddText(\"Value\", 160, 70, 9, 0)\nAddText(\"row 24\", 50, 98, 9, 0)"));
  EXPECT_TRUE(has("AddText(\"row 30\", 50, 266, 9, 0)"));
  // A line without tabs is one field; odd bytes pass as they are; a missing list is a page
  // with its caption only.
  EXPECT_TRUE(has("StartNewPage(4)\nAddText(\"E-list.txt\", 50, 70, 18, 0)\n"
                  "AddText(\"no tabs at all, one long line " + std::string(2000, 'x') + "\", 50, 126, 9, 0)\n"
                  "AddText(\"\xff\xfe\", 50, 154, 9, 0)\nAddText(\"\", 297, 154, 9, 0)"));
  EXPECT_TRUE(has(Footer(4) + "StartNewPage(5)\nAddText(\"Missing-list.txt\", 50, 70, 18, 0)\n" + Footer(5) +
                  "SaveDocument()"));
}

TEST_F(PdfReportTest, ASensorLogListGetsItsPlotAboveTheTable) {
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
  const std::string calls = Calls();
  const auto has = [&](const std::string& text) { return calls.find(text) != std::string::npos; };
  // Axes with units and a legend, the time along the bottom, the table below both plots.
  EXPECT_TRUE(has("AddText(\"[mm]\", 50, 94, 8, 2829099)"));
  EXPECT_TRUE(has("AddText(\"[mm]\"") && has("AddText(\"[deg]\"") && has("AddText(\"SY\"") && has("AddText(\"MR\""));
  EXPECT_TRUE(has("AddText(\"00:00:00\"") && has("AddText(\"00:00:50\""));
  EXPECT_TRUE(has("AddText(\"Filename:\", 50, 422, 9, 0)"));
  EXPECT_FALSE(has("AddText(\"Filename:\", 50, 126, 9, 0)"));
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
