// An alignment documented end to end through the real main scene: the machine measured as
// found, corrected and measured as left, the result saved, its picture ticked in the report
// browser and the report made with the Qt PDF generator; the PDF read back with pdftotext
// holds the alignment page with the set-up, the tolerance row and both results. The PDF and
// its pages rendered by pdftoppm are kept in the build folder.
#include <QRegularExpression>

#include "first_program_qt/qt_app.h"
#include "platform/plugin/PdfGeneratorPlugin.h"
#include "qt/QtPdfGenerator.h"
#include "shaft_alignment/alignment_fixture.h"
#include "support/run_tool.h"

namespace tx::testing {
namespace {

constexpr const char* kRows = "Canvas/Documentation/Browser/Content/";

class AlignmentReportTest : public AlignmentTest {
 protected:
  AlignmentReportTest() {
    QtApp();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    screen.height = 2000;  // a portrait tablet: the browser's rows fit without scrolling
    engine.services().Set<PdfGeneratorFactory>(&pdf);
  }
  // Moves and shims the machine's feet back onto the line from the move screen.
  void CorrectTheMachine() {
    Press(std::string(kResult) + "/Footer/MoveButton");
    ui.Wait(1);
    for (const bool vertical : {false, true})
      for (const bool rear : {false, true}) {
        const double correction = -Foot(vertical, rear);
        vertical ? machine->ShimFeet(rear, correction) : machine->MoveFeet(rear, correction);
      }
    ui.Wait(1);
    Press(std::string(kMove) + "/Footer/DoneButton");
    ui.Wait(1);
  }
  void BackToTheMenu() {
    for (const char* screen : {kResult, kMeasure, kSetup}) {
      Press(std::string(screen) + "/Header/BackButton");
      ui.Wait(1);
    }
  }

  QtPdfGeneratorFactory pdf;
};

TEST_F(AlignmentReportTest, TheReportOfAnAlignmentHoldsItsPageWithBothResults) {
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  EnterSetUp();
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  MeasureThree();
  ASSERT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "As found");
  CorrectTheMachine();
  MeasureThree();
  ASSERT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "As left");
  Press(std::string(kResult) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Pump 7"));
  ui.Wait(2);
  BackToTheMenu();

  Press("Canvas/MainMenu/Programs/Documentation");
  ui.Wait(1);
  ASSERT_EQ(TextAt(std::string(kRows) + "File1/Check"), "Pump 7");
  Press(std::string(kRows) + "File1/Check");
  Press("Canvas/Documentation/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Pump 7 report"));
  ui.Wait(1);
  const fs::path report = Data("Pump 7 report.pdf");
  ASSERT_TRUE(fs::exists(report));
  const fs::path kept = fs::path(TRAMMELUX_BINARY_DIR) / "alignment_report";
  fs::create_directories(kept);
  fs::copy_file(report, kept / "report.pdf", fs::copy_options::overwrite_existing);
  RunTool("pdftoppm", {"-r", "60", "-png", QString::fromStdString((kept / "report.pdf").string()),
                   QString::fromStdString((kept / "page").string())});

  // Page 1 holds the picture, page 2 the alignment page.
  QString page = RunTool("pdftotext", {"-layout", "-f", "2", "-l", "2", QString::fromStdString(report.string()), "-"});
  // The font draws "ff" as one glyph, which the text comes back as.
  page.replace(QChar(0xFB00), "ff");
  const auto has = [&page](const QString& pattern) {
    const bool found = QRegularExpression(pattern).match(page).hasMatch();
    EXPECT_TRUE(found) << pattern.toStdString() << "\n" << page.toStdString();
  };
  has("Shaft alignment: Pump 7");
  has("Sensors\\s+TD one-axis\\s+S2M\\s+250\\.0 mm");
  has("Speed\\s+1500 rpm\\s+C2M\\s+125\\.0 mm");
  has("Fixed machine\\s+S\\s+M2F\\s+150\\.0 mm");
  has("Coupling diameter\\s+100\\.0 mm\\s+F2F\\s+250\\.0 mm");
  has("Row used\\s+the 1500 rpm row, for speeds above 750 up to 1500 rpm");
  has("Excellent within\\s+0\\.06 mm\\s+0\\.050 mm/100 mm");
  has("Acceptable within\\s+0\\.09 mm\\s+0\\.070 mm/100 mm");
  has("As found\\s+As left");
  // The vertical plane first, then the horizontal one: as found off the line, as left on it.
  has("Offset at the coupling\\s+\\+0\\.12 mm\\s+[+-]0\\.0[01] mm(.|\\n)*Offset at the coupling\\s+-0\\.07 mm\\s+[+-]0\\.0[01] mm");
  has("Angle\\s+\\+0\\.030 mm/100 mm\\s+[+-]0\\.00\\d mm/100 mm(.|\\n)*Angle\\s+-0\\.050 mm/100 mm");
  has("Grade\\s+out of tolerance\\s+excellent(.|\\n)*Grade\\s+acceptable\\s+excellent");
  has("Corrections front, rear\\s+-0\\.2\\d, -0\\.2\\d mm");
  has("Corrections front, rear\\s+\\+0\\.2\\d, \\+0\\.3\\d mm");
}

}  // namespace
}  // namespace tx::testing
