#pragma once
// Lays a report out on A4 pages through the PDF generator: the cover with the head (title,
// logo, coloured rule), the information rows that were filled in and the summary of every
// result with its verdict; the photos and other pictures with their captions, two a page; a
// page per result drawn from its result file (soft foot, run-out, bearing clearance, shaft
// alignment) in place of the program's screenshot; the lists as tables whose headings, with
// their units, stand on every page they run over (a sensor log with its plots above); and
// the sign-off page last. Every page ends with the footer and "Page n of N". It makes sure
// the footer logo and the row symbols exist as PNG files in the data folder, copying them
// from the packaged assets the first time. A file added twice is printed once.
//
// Positions are points from the top left corner, y down; texts by the start of their
// baseline. Main thread only; the engine must outlive the report.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "reports/AlignmentPage.h"
#include "reports/ListTable.h"
#include "reports/PdfGenerator.h"
#include "reports/ReportFiles.h"
#include "reports/ResultPages.h"

namespace tx {

class Engine;

class PdfReport {
 public:
  static constexpr int pageWidth = 595, pageHeight = 842;
  static constexpr int headerLeftPositionX = 50, headerBottomPositionY = 112;
  static constexpr int headerTextSize = 24, headerTextColor = 0;
  static constexpr int headerLineX = 50, headerLineY = 120;
  static constexpr int headerLineThickness = 3, headerLineColor = 15095617;
  static constexpr int headerLogoRightPositionX = 542, headerLogoBottomPositionY = 112;
  static constexpr int headerLogoWidth = 145, headerLogoHeight = 50;
  static constexpr int InfoTextSymbolPositionX = 50, InfoTextSymbolPositionY = 162;
  static constexpr int InfoTextDataPositionX = 110, InfoTextDataPositionY = 180;
  static constexpr int InfoTextLineSpace = 30;
  static constexpr int InfoTextSize = 18, InfoSymbolSize = 25, InfoTextColor = 0;
  static constexpr int measurementPositionX = 50;
  static constexpr int measurementPositionY1 = 370, measurementPositionY2 = 70, measurementPositionY3 = 440;
  static constexpr int measurementText2ImageOffset = 15;
  static constexpr int measurementImageMaxWidth = 495, measurementImageMaxHeight = 290;
  static constexpr int measurementTextSize = 18, measurementTextColor = 0;
  static constexpr int footerTextPositionX = 50, footerTextPositionY = 795;
  static constexpr int footerTextSize = 12, footerTextColor = 0;
  static constexpr int footerPageCountPosX = 291, footerPageCountPosY = 795;
  static constexpr int footerLineX = 50, footerLineY = 775;
  static constexpr int footerLineThickness = 3, footerLineColor = 15095617;
  // Tables: the first line's baseline, the last baseline that still fits, the step, the text size.
  static constexpr int tableFirstRowY = 126, tableLastRowY = 747, tableRowStep = 16, tableTextSize = 9;
  static constexpr int tableWidth = 495;
  static constexpr int tableNoteStep = 13, tableHeadingGap = 22;
  // A table goes on below the one before it when its title, head, headings and this many
  // rows still fit.
  static constexpr int tableRowsToShare = 3;

  // The stored flags of the assets copied into the data folder: bit 0 the head logo, bit 1
  // the footer logo.
  static constexpr const char* kExtractedAssetsKey = "EXTRACTEDSTREAMINGASSETS";
  static constexpr const char* kAssetsFolder = "PdfReportAssets";
  static constexpr const char* kSymbolsFolder = "PdfReportSymbols";
  // The stored setting with the footer text; the maker's web address by default.
  static constexpr const char* kFooterTextKey = "REPORTFOOTER";
  static constexpr const char* kDefaultFooterText = "www.zelmo.se";
  static constexpr std::array<const char*, 7> SymbolFileNames = {
      "DateTimeSymbol.png", "SiteSymbol.png",     "MachineSymbol.png", "UserSymbol.png",
      "NotesSymbol.png",    "CustomerSymbol.png", "OrderSymbol.png"};
  // Field numbers of the information rows.
  static constexpr int kDateField = 0, kSiteField = 1, kMachineField = 2, kOperatorField = 3, kNoteField = 4,
                       kCustomerField = 5, kOrderField = 6;
  // The order of the rows on the cover; the note is the remark of the sign-off page.
  static constexpr std::array<int, 6> kCoverOrder = {kCustomerField, kOrderField, kSiteField,
                                                     kMachineField, kOperatorField, kDateField};

  // Prepares the footer logo and the symbols, and starts the document at outputPath (which
  // must lie in the data folder) with page 1.
  PdfReport(Engine& engine, const std::string& outputPath);

  std::string HeaderText;
  std::string HeaderLogoPath;
  int footerLogoPositionX = 486, footerLogoPositionY = 782;
  int footerLogoWidth = 180, footerLogoHeight = 21;
  std::string footerText;

  // fieldNumber 0 date/time, 1 site, 2 machine, 3 user, 4 notes, 5 customer, 6 order or work
  // number; others are ignored (logged). The cover shows the rows filled in, in the order
  // kCoverOrder.
  void AddInfoText(int fieldNumber, std::string text);
  void AddMeasurement(std::string path);
  void AddTable(std::string path);
  // Draws everything and writes the document; true when the PDF is complete at its path.
  [[nodiscard]] SaveResult Save();


  // Copies a packaged asset into the data folder as PNG under name (relative, without ".png").
  static bool ExtractAsset(Engine& engine, const std::string& assetName, const std::string& name);

 private:
  struct Result {
    ReportFileKind kind;
    NamedResult result;
  };

  void PrepareFooterLogo();
  void PrepareSymbols();
  void Layout();
  void DrawHead();
  int DrawInfoRows();
  void DrawMeasurements(const std::vector<std::string>& pictures);
  void DrawResultPages();
  // Rows from the top of a new page, or on the current page from y; returns the last baseline.
  int DrawPageRows(const std::vector<PageRow>& rows, int y = 0);
  // The machine seen from above with its four feet, each in the colour of its verdict.
  void DrawFeet(const std::vector<ResultPages::Foot>& feet, int y);
  void DrawTable(const std::string& path);
  // The column headings with their units below them; returns the first row's baseline.
  int DrawTableHead(const ListTable& list, int y);
  int writeTableRow(const std::vector<std::string>& fields, int y);
  void StartPage();
  void FinishPage();
  void DrawFooter();
  [[nodiscard]] std::string InfoText(int field) const;
  [[nodiscard]] std::string Caption(const std::string& picture) const;

  Engine& engine_;
  std::string dataFolder_;
  std::string outputPath_;
  std::vector<Result> results_;           // read once in Save, in the order added
  std::vector<std::string> pictures_;     // the pictures without a result of their own
  PdfGenerator* pdf_ = &pdfGenerator;     // where the pages go: counted first, then drawn
  int pageTotal_ = 0;
  int tableY_ = 0;                         // where the last table ended on its page; 0 when none
  std::vector<std::pair<int, std::string>> InfoTexts;
  std::vector<std::string> Measurements;
  std::vector<std::string> Tables;
  int pageCount = 0;
  PdfGenerator pdfGenerator;
  std::string footerLogoPath;
  std::string PdfSymbolsPath;
  int columnSpace = tableWidth;
};

}  // namespace tx
