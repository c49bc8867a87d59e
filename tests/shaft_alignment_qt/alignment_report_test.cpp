// An alignment documented end to end through the real main scene: soft foot checked with
// the same units first, then the machine measured as found, corrected and measured as left,
// both results saved, their pictures ticked in the report browser and the report made with
// the Qt PDF generator; the PDF read back with pdftotext holds the alignment page with the
// set-up, the tolerance row, both results and the soft-foot result. The PDF and its pages
// rendered by pdftoppm are kept in the build folder.
#include <QRegularExpression>

#include "support/qt_app.h"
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
  // Soft foot with the pair, FM1A lifting 0.08 mm and FM2B 0.15 mm while loose, saved.
  void CheckSoftFoot(const std::string& name) {
    const double lifts[] = {0.08, 0.01, 0.15, 0.01};  // FM1A, FM2A, FM2B, FM1B
    for (int foot = 0; foot < 4; ++foot) machine->SetSoftFoot(foot, lifts[foot]);
    Press("Canvas/MainMenu/Programs/Softfoot");
    ui.Wait(1);
    for (const auto& [distance, value] : {std::pair{"S2M", "250"}, std::pair{"F2F", "250"}}) {
      Press(std::string("Overlay/MachineDimensions/Card/") + distance + "/EditButton");
      ASSERT_TRUE(ui.Type(value));
    }
    Press("Overlay/MachineDimensions/Card/DoneButton");
    ui.Wait(1);
    for (int foot = 0; foot < 4; ++foot) {
      Press("Canvas/Softfoot/Footer/MeasureButton");
      ui.Wait(2);
      machine->LoosenFoot(foot, Now());
      ui.Wait(2.5);
      machine->TightenFoot(foot, Now());
      ui.Wait(2.5);
      Press("Canvas/Softfoot/Guide/ConfirmButton");
      ui.Wait(0.5);
    }
    ASSERT_EQ(TextAt("Canvas/SoftfootResults/Feet/FM2B/Result/Value"), "0.15");
    Press("Canvas/SoftfootResults/Footer/SaveButton");
    ASSERT_TRUE(ui.Type(name));
    ui.Wait(3);
    Press("Canvas/SoftfootResults/Footer/ExitButton");
    ui.Wait(1);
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

TEST_F(AlignmentReportTest, TheReportOfAnAlignmentHoldsItsPageWithBothResultsAndTheSoftFoot) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "QK-S8-20001;QK-M8-20002");
  Start(Kit(false));
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(1);
  CheckSoftFoot("Pump 7 feet");
  Press("Canvas/MainMenu/Programs/ShaftAlignment");
  ui.Wait(1);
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
  ASSERT_EQ(TextAt(std::string(kRows) + "File1/Check"), "Pump 7 (as found, as left)");
  ASSERT_EQ(TextAt(std::string(kRows) + "File2/Check"), "Pump 7 feet");
  Press(std::string(kRows) + "File1/Check");
  Press(std::string(kRows) + "File2/Check");
  Press("Canvas/Documentation/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Pump 7 report"));
  ui.Wait(1);
  const fs::path report = Data("Pump 7 report.pdf");
  ASSERT_TRUE(fs::exists(report));
  const fs::path kept = fs::path(TRAMMELUX_BINARY_DIR) / "alignment_report";
  fs::remove_all(kept);
  fs::create_directories(kept);
  fs::copy_file(report, kept / "report.pdf", fs::copy_options::overwrite_existing);
  RunTool("pdftoppm", {"-r", "60", "-png", QString::fromStdString((kept / "report.pdf").string()),
                   QString::fromStdString((kept / "page").string())});

  // Page 1 is the cover, page 2 the soft-foot result, page 3 the alignment page.
  QString page = RunTool("pdftotext", {"-layout", "-f", "3", "-l", "3", QString::fromStdString(report.string()), "-"});
  const auto has = [&page](const QString& pattern) {
    const bool found = QRegularExpression(pattern).match(page).hasMatch();
    EXPECT_TRUE(found) << pattern.toStdString() << "\n" << page.toStdString();
  };
  has("Shaft alignment \u2014 Pump 7");
  has("Sensors\\s+TD one-axis\\s+S2M\\s+250\\.0 mm");
  has("Speed\\s+1500 rpm\\s+C2M\\s+125\\.0 mm");
  has("Fixed machine\\s+S\\s+M2F\\s+150\\.0 mm");
  has("Coupling diameter\\s+100\\.0 mm\\s+F2F\\s+250\\.0 mm");
  has("Row used\\s+the 1500 rpm row, for speeds above 1200 up to 1500 rpm");
  has("Excellent within\\s+0\\.06 mm\\s+0\\.050 mm/100 mm");
  has("Acceptable within\\s+0\\.09 mm\\s+0\\.070 mm/100 mm");
  has("As found\\s+As left");
  // The vertical plane first, then the horizontal one: as found off the line, as left on it.
  has("Offset at the coupling\\s+\\+0\\.12 mm\\s+[+-]0\\.0[01] mm(.|\\n)*Offset at the coupling\\s+-0\\.07 mm\\s+[+-]0\\.0[01] mm");
  has("Angle\\s+\\+0\\.030 mm/100 mm\\s+[+-]0\\.00\\d mm/100 mm(.|\\n)*Angle\\s+-0\\.050 mm/100 mm");
  has("Grade\\s+out of tolerance\\s+excellent(.|\\n)*Grade\\s+acceptable\\s+excellent");
  has("Corrections front, rear\\s+-0\\.2\\d, -0\\.2\\d mm");
  has("Corrections front, rear\\s+\\+0\\.2\\d, \\+0\\.3\\d mm");
  has("Soft foot\\s+Pump 7 feet\\s+2024-03-05 09:\\d\\d\\s+FM1A\\s+0\\.08 mm\\s+FM1B\\s+0\\.01 mm\\s+FM2A\\s+0\\.01 mm\\s+"
      "FM2B\\s+0\\.15 mm");
}

}  // namespace
}  // namespace tx::testing
