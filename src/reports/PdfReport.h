#pragma once
// Lays a report out on A4 pages through the PDF generator: the head with title, logo and a
// coloured rule, the information rows with their symbols, the pictures (one on the first
// page, two on each later page), the list files as tab-split tables, each from a page of its
// own, and a footer on every page. A sensor-log list also gets a plot of its values over time
// above its table; an alignment picture also gets a page of its result (AlignmentPage), after
// the pictures and before the tables. It makes sure the footer logo and the row symbols exist as PNG files in
// the data folder, copying them from the packaged assets the first time.
//
// Positions are points from the top left corner, y down; texts by the start of their
// baseline. Main thread only; the engine must outlive the report.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "reports/AlignmentPage.h"
#include "reports/PdfGenerator.h"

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
  static constexpr int tableFirstRowY = 126, tableLastRowY = 747, tableRowStep = 28, tableTextSize = 9;
  static constexpr int tableWidth = 495;

  // The stored flags of the assets copied into the data folder: bit 0 the head logo, bit 1
  // the footer logo.
  static constexpr const char* kExtractedAssetsKey = "EXTRACTEDSTREAMINGASSETS";
  static constexpr const char* kAssetsFolder = "PdfReportAssets";
  static constexpr const char* kSymbolsFolder = "PdfReportSymbols";
  // The stored setting with the footer text; the maker's web address by default.
  static constexpr const char* kFooterTextKey = "REPORTFOOTER";
  static constexpr const char* kDefaultFooterText = "www.zelmo.se";
  static constexpr std::array<const char*, 5> SymbolFileNames = {
      "DateTimeSymbol.png", "SiteSymbol.png", "MachineSymbol.png", "UserSymbol.png", "NotesSymbol.png"};

  // Prepares the footer logo and the symbols, and starts the document at outputPath (which
  // must lie in the data folder) with page 1.
  PdfReport(Engine& engine, const std::string& outputPath);

  std::string HeaderText;
  std::string HeaderLogoPath;
  int footerLogoPositionX = 486, footerLogoPositionY = 782;
  int footerLogoWidth = 180, footerLogoHeight = 21;
  std::string footerText;

  // fieldNumber 0 date/time, 1 site, 2 machine, 3 user, 4 notes; others are ignored (logged).
  void AddInfoText(int fieldNumber, std::string text);
  void AddMeasurement(std::string path);
  void AddTable(std::string path);
  // Draws everything and writes the document; true when the PDF is complete at its path.
  [[nodiscard]] SaveResult Save();

  // Copies a packaged asset into the data folder as PNG under name (relative, without ".png").
  static bool ExtractAsset(Engine& engine, const std::string& assetName, const std::string& name);

 private:
  void PrepareFooterLogo();
  void PrepareSymbols();
  void DrawHead();
  void DrawInfoRows();
  void DrawMeasurements();
  void DrawAlignmentPages();
  void DrawPageRows(const std::vector<PageRow>& rows);
  void DrawTable(const std::string& path);
  int writeTableRow(const std::string& row, int y);
  void StartPage();
  void FinishPage();
  void DrawFooter();

  Engine& engine_;
  std::string dataFolder_;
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
