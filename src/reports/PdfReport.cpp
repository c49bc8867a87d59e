#include "reports/PdfReport.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "lists/SaveContext.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScreenshotService.h"
#include "platform/SettingsStore.h"
#include "reports/ReportFiles.h"
#include "reports/ResultText.h"
#include "reports/SensorLogPlot.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

constexpr int kFooterLogoBit = 2;

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string WithoutLineEnd(std::string line) {
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

}  // namespace

PdfReport::PdfReport(Engine& engine, const std::string& outputPath)
    : engine_(engine), dataFolder_(DataFolderOf(engine)), pdfGenerator(engine) {
  footerLogoPath = (fs::path(dataFolder_) / ReportFiles::kFooterLogoName).string();
  PdfSymbolsPath = (fs::path(dataFolder_) / kSymbolsFolder).string();
  const auto* store = engine.services().Get<SettingsStore>();
  footerText = store ? store->GetString(kFooterTextKey, kDefaultFooterText) : kDefaultFooterText;
  PrepareFooterLogo();
  PrepareSymbols();
  pdfGenerator.StartNewDocument(outputPath, pageWidth, pageHeight);
  StartPage();
}

bool PdfReport::ExtractAsset(Engine& engine, const std::string& assetName, const std::string& name) {
  auto* pictures = engine.services().Get<ScreenshotService>();
  const auto* app = engine.services().Get<ApplicationInfo>();
  if (!pictures || !app) return false;
  const std::string asset = (fs::path(app->assetsPath) / kAssetsFolder / assetName).string();
  const auto picture = pictures->LoadPicture(asset);
  if (!picture) {
    Log::Warning("Report asset missing: " + asset);
    return false;
  }
  return !pictures->SavePicture(*picture, name).empty();
}

void PdfReport::PrepareFooterLogo() {
  auto* store = engine_.services().Get<SettingsStore>();
  const int flags = store ? store->GetInt(kExtractedAssetsKey, 0) : 0;
  std::error_code error;
  if ((flags & kFooterLogoBit) && fs::exists(footerLogoPath, error)) return;
  const std::string name = fs::path(ReportFiles::kFooterLogoName).stem().string();
  if (ExtractAsset(engine_, ReportFiles::kFooterLogoName, name) && store)
    store->SetInt(kExtractedAssetsKey, flags | kFooterLogoBit);
}

void PdfReport::PrepareSymbols() {
  std::error_code error;
  fs::create_directories(PdfSymbolsPath, error);
  for (const char* symbol : SymbolFileNames) {
    if (fs::exists(fs::path(PdfSymbolsPath) / symbol, error)) continue;
    ExtractAsset(engine_, symbol, (fs::path(kSymbolsFolder) / fs::path(symbol).stem()).string());
  }
}

void PdfReport::AddInfoText(int fieldNumber, std::string text) {
  if (fieldNumber < 0 || fieldNumber >= static_cast<int>(SymbolFileNames.size())) {
    Log::Warning("Report information row " + std::to_string(fieldNumber) + " has no symbol; left out");
    return;
  }
  InfoTexts.emplace_back(fieldNumber, std::move(text));
}

void PdfReport::AddMeasurement(std::string path) { Measurements.push_back(std::move(path)); }

void PdfReport::AddTable(std::string path) { Tables.push_back(std::move(path)); }

SaveResult PdfReport::Save() {
  DrawHead();
  DrawInfoRows();
  DrawMeasurements();
  DrawAlignmentPages();
  for (const std::string& table : Tables) DrawTable(table);
  FinishPage();
  return pdfGenerator.SaveDocument();
}

void PdfReport::DrawHead() {
  pdfGenerator.AddText(HeaderText, headerLeftPositionX, headerBottomPositionY, headerTextSize, headerTextColor);
  pdfGenerator.AddPicture(HeaderLogoPath, headerLogoRightPositionX, headerLogoBottomPositionY, headerLogoWidth,
                          headerLogoHeight, true);
  pdfGenerator.DrawLine(headerLineX, headerLineY, pageWidth - headerLineX, headerLineY, headerLineThickness,
                        headerLineColor);
}

void PdfReport::DrawInfoRows() {
  int y = InfoTextDataPositionY;
  for (const auto& [field, text] : InfoTexts) {
    const std::string symbol = (fs::path(PdfSymbolsPath) / SymbolFileNames[static_cast<std::size_t>(field)]).string();
    pdfGenerator.AddPicture(symbol, InfoTextSymbolPositionX, y - (InfoTextDataPositionY - InfoTextSymbolPositionY),
                            InfoSymbolSize, InfoSymbolSize, false);
    pdfGenerator.AddText(text, InfoTextDataPositionX, y, InfoTextSize, InfoTextColor);
    y += InfoTextLineSpace;
  }
}

void PdfReport::DrawMeasurements() {
  for (std::size_t k = 1; k <= Measurements.size(); ++k) {
    int y = measurementPositionY1;
    if (k % 2 == 0) {
      FinishPage();
      StartPage();
      y = measurementPositionY2;
    } else if (k > 1) {
      y = measurementPositionY3;
    }
    const std::string& path = Measurements[k - 1];
    pdfGenerator.AddText(FileNameOf(path), measurementPositionX, y, measurementTextSize, measurementTextColor);
    pdfGenerator.AddPicture(path, measurementPositionX, y + measurementText2ImageOffset, measurementImageMaxWidth,
                            measurementImageMaxHeight, false);
  }
}

void PdfReport::DrawAlignmentPages() {
  std::vector<NamedResult> alignments, softFoot;
  for (const std::string& picture : Measurements) {
    const fs::path path(picture);
    const ReportFileKind kind = ReportFiles::KindOf(path.parent_path().string(), path.filename().string());
    if (kind != ReportFileKind::ShaftAlignment && kind != ReportFileKind::SoftFoot) continue;
    auto text = ReadResultText(ReportFiles::ResultFileOf(picture));
    if (!text) continue;
    (kind == ReportFileKind::SoftFoot ? softFoot : alignments).push_back({path.stem().string(), std::move(*text)});
  }
  // A report is about one machine: the soft-foot results ticked with an alignment are its own.
  for (const NamedResult& alignment : alignments) DrawPageRows(AlignmentPage::Rows(alignment, softFoot));
}

// Rows from the top of a new page down; a row that would stand below the last table line
// goes to the next page under the title again, and a heading goes with the row after it.
void PdfReport::DrawPageRows(const std::vector<PageRow>& rows) {
  using Style = PageRow::Style;
  using P = AlignmentPage;
  FinishPage();
  StartPage();
  std::string title;
  int y = measurementPositionY2;
  for (const PageRow& row : rows) {
    int size = P::kTextSize;
    switch (row.style) {
      case Style::Title: size = P::kTitleSize, y = measurementPositionY2; break;
      case Style::Note: size = P::kNoteSize, y += P::kNoteLead; break;
      case Style::Heading: size = P::kHeadingSize, y += P::kHeadingLead; break;
      case Style::Text: y += P::kTextLead; break;
    }
    if (row.style == Style::Title && !row.cells.empty()) title = row.cells.front().text;
    const int room = row.style == Style::Heading ? P::kTextLead : 0;
    if (row.style != Style::Title && y + room > tableLastRowY) {
      FinishPage();
      StartPage();
      pdfGenerator.AddText(title + " (continued)", P::kLabelX, measurementPositionY2, P::kTitleSize, 0);
      y = measurementPositionY2 + P::kHeadingLead;
    }
    for (const PageCell& cell : row.cells) pdfGenerator.AddText(cell.text, cell.x, y, size, cell.color);
    if (row.style == Style::Heading)
      pdfGenerator.DrawLine(P::kLabelX, y + 4, pageWidth - P::kLabelX, y + 4, 1, headerLineColor);
  }
}

void PdfReport::DrawTable(const std::string& path) {
  FinishPage();
  StartPage();
  pdfGenerator.AddText(FileNameOf(path), measurementPositionX, measurementPositionY2, measurementTextSize,
                       measurementTextColor);
  columnSpace = tableWidth;
  int y = tableFirstRowY;
  if (const auto log = ReadSensorLog(path)) y = DrawSensorLogPlot(pdfGenerator, *log, tableFirstRowY - 36);
  std::ifstream file(path, std::ios::binary);
  if (!file) Log::Warning("Report list not readable: " + path);
  std::string line, firstLine;
  bool first = true;
  while (std::getline(file, line)) {
    line = WithoutLineEnd(std::move(line));
    if (first) firstLine = line;
    first = false;
    if (y > tableLastRowY) {
      FinishPage();
      StartPage();
      y = writeTableRow(firstLine, measurementPositionY2);
    }
    y = writeTableRow(line, y);
  }
}

int PdfReport::writeTableRow(const std::string& row, int y) {
  const std::vector<std::string> fields = ReportFiles::SplitAtTabs(row);
  const int w = tableWidth / static_cast<int>(fields.size());
  if (w < columnSpace) columnSpace = w;
  for (std::size_t i = 0; i < fields.size(); ++i)
    pdfGenerator.AddText(fields[i], measurementPositionX + columnSpace * static_cast<int>(i), y, tableTextSize, 0);
  return y + tableRowStep;
}

void PdfReport::StartPage() {
  ++pageCount;
  pdfGenerator.StartNewPage(pageCount);
}

void PdfReport::FinishPage() {
  DrawFooter();
  pdfGenerator.FinishCurrentPage();
}

void PdfReport::DrawFooter() {
  pdfGenerator.DrawLine(footerLineX, footerLineY, pageWidth - footerLineX, footerLineY, footerLineThickness,
                        footerLineColor);
  pdfGenerator.AddText(footerText, footerTextPositionX, footerTextPositionY, footerTextSize, footerTextColor);
  pdfGenerator.AddPicture(footerLogoPath, footerLogoPositionX, footerLogoPositionY, footerLogoWidth, footerLogoHeight,
                          false);
  pdfGenerator.AddText(std::to_string(pageCount), footerPageCountPosX, footerPageCountPosY, footerTextSize,
                       footerTextColor);
}

}  // namespace tx
