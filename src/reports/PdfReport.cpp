#include "reports/PdfReport.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <system_error>

#include "format/DateFormat.h"
#include "lists/SaveContext.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScreenshotService.h"
#include "platform/SettingsStore.h"
#include "reports/ListTable.h"
#include "reports/ReportFiles.h"
#include "reports/ResultPages.h"
#include "reports/ResultText.h"
#include "reports/SensorLogPlot.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

constexpr int kFooterLogoBit = 2;


// Takes the drawing of the first pass, which only counts the pages.
class NoDrawing final : public PdfGeneratorPlugin {
 public:
  void StartNewDocument(const std::string&, int, int) override {}
  void StartNewPage(int) override {}
  void AddPicture(const std::string&, int, int, int, int) override {}
  void AddPictureBottomRight(const std::string&, int, int, int, int) override {}
  void AddText(const std::string&, int, int, int, int) override {}
  void DrawLine(float, float, float, float, int, int) override {}
  void FinishCurrentPage() override {}
  void SetDocumentInfo(const std::string&, const std::string&, const std::string&) override {}
  std::optional<std::string> SaveDocument() override { return std::nullopt; }
};

constexpr int kRuleColor = 0x808080;

// "IMG_20240305_140712", the name a photo takes by default, as the time it was taken.
std::string PhotoTime(const std::string& stem) {
  if (stem.size() < 19 || !stem.starts_with("IMG_") || stem[12] != '_') return {};
  for (std::size_t i : {4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 13u, 14u, 15u, 16u, 17u, 18u})
    if (stem[i] < '0' || stem[i] > '9') return {};
  return stem.substr(4, 4) + "-" + stem.substr(8, 2) + "-" + stem.substr(10, 2) + " " + stem.substr(13, 2) + ":" +
         stem.substr(15, 2) + ":" + stem.substr(17, 2) + stem.substr(19);
}

}  // namespace

PdfReport::PdfReport(Engine& engine, const std::string& outputPath)
    : engine_(engine), dataFolder_(DataFolderOf(engine)), outputPath_(outputPath), pdfGenerator(engine) {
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
  // An empty path from SavePicture means that nothing was stored.
  return !pictures->SavePicture(*picture, name).empty();
}

void PdfReport::PrepareFooterLogo() {
  auto* store = engine_.services().Get<SettingsStore>();
  const int flags = store ? store->GetInt(kExtractedAssetsKey, 0) : 0;
  std::error_code error;
  // The flag alone is not enough: if the copy was deleted from the data folder, it is made again.
  if ((flags & kFooterLogoBit) && fs::exists(footerLogoPath, error)) return;
  const std::string name = fs::path(ReportFiles::kFooterLogoName).stem().string();
  // The flag is set after a successful copy, so a failed one is tried again with the next report.
  // The other bits are kept: stored flags of 1 become 3.
  if (ExtractAsset(engine_, ReportFiles::kFooterLogoName, name) && store)
    store->SetInt(kExtractedAssetsKey, flags | kFooterLogoBit);
}

void PdfReport::PrepareSymbols() {
  std::error_code error;
  fs::create_directories(PdfSymbolsPath, error);
  for (const char* symbol : SymbolFileNames) {
    // Symbols have no stored flag; the file's presence decides. One that fails to copy does not
    // stop the others.
    if (fs::exists(fs::path(PdfSymbolsPath) / symbol, error)) continue;
    ExtractAsset(engine_, symbol, (fs::path(kSymbolsFolder) / fs::path(symbol).stem()).string());
  }
}

void PdfReport::AddInfoText(int fieldNumber, std::string text) {
  // DrawInfoRows indexes SymbolFileNames with this number unchecked, so the range must be enforced
  // here.
  if (fieldNumber < 0 || fieldNumber >= static_cast<int>(SymbolFileNames.size())) {
    Log::Warning("Report information row " + std::to_string(fieldNumber) + " has no symbol; left out");
    return;
  }
  InfoTexts.emplace_back(fieldNumber, std::move(text));
}

void PdfReport::AddMeasurement(std::string path) {
  if (std::find(Measurements.begin(), Measurements.end(), path) == Measurements.end())
    Measurements.push_back(std::move(path));
}

void PdfReport::AddTable(std::string path) {
  if (std::find(Tables.begin(), Tables.end(), path) == Tables.end()) Tables.push_back(std::move(path));
}

std::string PdfReport::InfoText(int field) const {
  for (const auto& [number, text] : InfoTexts)
    if (number == field) return text;
  return {};
}

SaveResult PdfReport::Save() {
  // A picture saved beside a result file is that result's screenshot: the report draws the
  // result from its file instead.
  results_.clear();
  pictures_.clear();
  for (const std::string& picture : Measurements) {
    const fs::path path(picture);
    const ReportFileKind kind = ReportFiles::KindOf(path.parent_path().string(), path.filename().string());
    auto text = kind == ReportFileKind::Photo ? std::nullopt : ReadResultText(ReportFiles::ResultFileOf(picture));
    if (text) results_.push_back({kind, {path.stem().string(), std::move(*text)}});
    else pictures_.push_back(picture);
  }
  // The pages are laid out twice: once to count them for "Page n of N", then drawn.
  const int firstPage = pageCount;
  PdfGenerator counter(std::make_unique<NoDrawing>(), dataFolder_);
  counter.StartNewDocument(outputPath_, pageWidth, pageHeight);
  pdf_ = &counter;
  Layout();
  FinishPage();
  pageTotal_ = pageCount - firstPage + 1;
  pageCount = firstPage;
  pdf_ = &pdfGenerator;
  Layout();
  FinishPage();
  const std::string created = FormatDateTime(LocalNow(engine_), "yyyy-MM-ddTHH:mm:ss");
  const auto* app = engine_.services().Get<ApplicationInfo>();
  pdfGenerator.SetDocumentInfo(HeaderText, app ? app->productName + " " + app->version : std::string("Trammelux"),
                               created);
  return pdfGenerator.SaveDocument();
}

void PdfReport::Layout() {
  tableY_ = 0;
  DrawHead();
  const int y = DrawInfoRows();
  std::vector<SummaryLine> summary;
  for (const Result& r : results_)
    for (SummaryLine& line : ResultPages::Summarize(r.kind, r.result)) summary.push_back(std::move(line));
  for (const std::string& table : Tables)
    if (const auto list = ReadListTable(table)) summary.push_back(ResultPages::SummarizeList(list->title, list->rows.size()));
  DrawPageRows(ResultPages::SummaryRows(summary), y);
  DrawMeasurements(pictures_);
  DrawResultPages();
  for (const std::string& table : Tables) DrawTable(table);
  tableY_ = 0;
  DrawPageRows(ResultPages::SignOffRows(
      {InfoText(kOperatorField), InfoText(kCustomerField), InfoText(kDateField), InfoText(kNoteField)}));
}

void PdfReport::DrawHead() {
  pdf_->AddText(HeaderText, headerLeftPositionX, headerBottomPositionY, headerTextSize, headerTextColor);
  pdf_->AddPicture(HeaderLogoPath, headerLogoRightPositionX, headerLogoBottomPositionY, headerLogoWidth,
                   headerLogoHeight, true);
  pdf_->DrawLine(headerLineX, headerLineY, pageWidth - headerLineX, headerLineY, headerLineThickness,
                 headerLineColor);
}

// The rows that were filled in, in the cover's order. Returns the baseline of the last row.
int PdfReport::DrawInfoRows() {
  int y = InfoTextDataPositionY;
  for (const int field : kCoverOrder) {
    const std::string text = InfoText(field);
    if (text.empty()) continue;
    const std::string symbol = (fs::path(PdfSymbolsPath) / SymbolFileNames[static_cast<std::size_t>(field)]).string();
    pdf_->AddPicture(symbol, InfoTextSymbolPositionX, y - (InfoTextDataPositionY - InfoTextSymbolPositionY),
                     InfoSymbolSize, InfoSymbolSize, false);
    pdf_->AddText(text, InfoTextDataPositionX, y, InfoTextSize, InfoTextColor);
    y += InfoTextLineSpace;
  }
  return y - InfoTextLineSpace;
}

// A photo's caption is its name; one named by default says when it was taken.
std::string PdfReport::Caption(const std::string& picture) const {
  const std::string stem = fs::path(picture).stem().string();
  const std::string time = PhotoTime(stem);
  return time.empty() ? stem : "Photo, " + time;
}

// The pictures two a page, each under its caption, from a page after the cover.
void PdfReport::DrawMeasurements(const std::vector<std::string>& pictures) {
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    int y = measurementPositionY3;
    if (k % 2 == 0) {
      FinishPage();
      StartPage();
      y = measurementPositionY2;
    }
    const std::string& path = pictures[k];
    pdf_->AddText(Caption(path), measurementPositionX, y, measurementTextSize, measurementTextColor);
    pdf_->AddPicture(path, measurementPositionX, y + measurementText2ImageOffset, measurementImageMaxWidth,
                     measurementImageMaxHeight, false);
  }
}

void PdfReport::DrawResultPages() {
  std::vector<NamedResult> softFoot;
  for (const Result& r : results_)
    if (r.kind == ReportFileKind::SoftFoot) softFoot.push_back(r.result);
  for (const Result& r : results_) {
    // A report is about one machine: the soft-foot results ticked with an alignment are its own.
    if (r.kind == ReportFileKind::ShaftAlignment) DrawPageRows(AlignmentPage::Rows(r.result, softFoot));
    else if (const int y = DrawPageRows(ResultPages::PointRows(r.kind, r.result)); r.kind == ReportFileKind::SoftFoot)
      DrawFeet(ResultPages::Feet(r.result), y);
  }
}

void PdfReport::DrawFeet(const std::vector<ResultPages::Foot>& feet, int y) {
  constexpr int kLeft = 200, kRight = 395, kHeight = 110, kFoot = 14, kFrameColor = 0x2B2B2B;
  int top = y + 50;
  if (top + kHeight + 40 > tableLastRowY) {
    FinishPage();
    StartPage();
    top = measurementPositionY2 + 30;
  }
  const int bottom = top + kHeight;
  pdf_->AddText("The feet, machine seen from above", measurementPositionX, top - 24, AlignmentPage::kHeadingSize, 0);
  pdf_->DrawLine(kLeft, top, kRight, top, 2, kFrameColor);
  pdf_->DrawLine(kRight, top, kRight, bottom, 2, kFrameColor);
  pdf_->DrawLine(kRight, bottom, kLeft, bottom, 2, kFrameColor);
  pdf_->DrawLine(kLeft, bottom, kLeft, top, 2, kFrameColor);
  pdf_->AddText("M", (kLeft + kRight) / 2 - 5, (top + bottom) / 2 + 6, measurementTextSize, kFrameColor);
  // FM1A front left, FM2A rear left, FM2B rear right, FM1B front right: round the frame.
  const int corners[4][2] = {{kLeft, bottom}, {kLeft, top}, {kRight, top}, {kRight, bottom}};
  for (std::size_t i = 0; i < feet.size() && i < 4; ++i) {
    const auto [x, cy] = corners[i];
    const int color = feet[i].color ? feet[i].color : 0x999999;
    pdf_->DrawLine(x - kFoot / 2, cy, x + kFoot / 2, cy, kFoot, color);  // a filled square
    const int textX = x == kLeft ? x - 95 : x + 16;
    pdf_->AddText(feet[i].name, textX, cy - 2, AlignmentPage::kTextSize, 0);
    pdf_->AddText(feet[i].value, textX, cy + 10, AlignmentPage::kTextSize, feet[i].color);
  }
}

// A row that would stand below the last table line goes to the next page under the title
// again, and a heading goes with the row after it.
int PdfReport::DrawPageRows(const std::vector<PageRow>& rows, int y) {
  using Style = PageRow::Style;
  using P = AlignmentPage;
  if (y == 0) {
    FinishPage();
    StartPage();
    y = measurementPositionY2;
  }
  std::string title = HeaderText;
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
      pdf_->AddText(title + " (continued)", P::kLabelX, measurementPositionY2, P::kTitleSize, 0);
      y = measurementPositionY2 + P::kHeadingLead;
    }
    for (const PageCell& cell : row.cells) {
      if (!cell.text.empty()) pdf_->AddText(cell.text, cell.x, y, size, cell.color);
      if (cell.rule > 0) pdf_->DrawLine(cell.x, y + 3, cell.x + cell.rule, y + 3, 1, kRuleColor);
    }
    if (row.style == Style::Heading)
      pdf_->DrawLine(P::kLabelX, y + 4, pageWidth - P::kLabelX, y + 4, 1, headerLineColor);
  }
  return y;
}

void PdfReport::DrawTable(const std::string& path) {
  const std::optional<ListTable> list = ReadListTable(path);
  if (!list) Log::Warning("Report list not readable: " + path);
  const std::string title = list ? list->title : ResultPages::Title("List", fs::path(path).stem().string());
  const std::optional<SensorLog> log = list && list->sensorLog ? ReadSensorLog(path) : std::nullopt;
  const std::size_t notes = list ? list->notes.size() : 0;
  // Below the table before, when its title, head, headings and a few rows fit there.
  int y = tableY_ ? tableY_ + tableHeadingGap + measurementTextSize : 0;
  const int needed = static_cast<int>(notes) * tableNoteStep + tableHeadingGap + tableRowsToShare * tableRowStep;
  if (!y || log || y + needed > tableLastRowY) {
    FinishPage();
    StartPage();
    y = measurementPositionY2;
  }
  pdf_->AddText(title, measurementPositionX, y, measurementTextSize, measurementTextColor);
  y += tableNoteStep / 2;
  if (list)
    for (const std::string& note : list->notes) pdf_->AddText(note, measurementPositionX, y += tableNoteStep, tableTextSize, 0);
  if (log) y = DrawSensorLogPlot(*pdf_, *log, y + tableNoteStep + 24) - tableHeadingGap;
  columnSpace = tableWidth;
  y += tableHeadingGap;
  if (!list) {
    tableY_ = y;
    return;
  }
  y = DrawTableHead(*list, y);
  for (const std::vector<std::string>& row : list->rows) {
    if (y > tableLastRowY) {
      FinishPage();
      StartPage();
      pdf_->AddText(title + " (continued)", measurementPositionX, measurementPositionY2, measurementTextSize, 0);
      y = DrawTableHead(*list, measurementPositionY2 + tableHeadingGap + tableNoteStep);
    }
    y = writeTableRow(row, y);
  }
  tableY_ = y;
}

int PdfReport::DrawTableHead(const ListTable& list, int y) {
  if (list.headings.empty()) return y;
  writeTableRow(list.headings, y);
  const bool units = std::any_of(list.units.begin(), list.units.end(), [](const auto& u) { return !u.empty(); });
  if (units) writeTableRow(list.units, y += tableNoteStep);
  pdf_->DrawLine(measurementPositionX, y + 5, pageWidth - measurementPositionX, y + 5, 1, headerLineColor);
  return y + tableRowStep + 4;
}

int PdfReport::writeTableRow(const std::vector<std::string>& fields, int y) {
  const int w = tableWidth / static_cast<int>(std::max<std::size_t>(fields.size(), 1));
  if (w < columnSpace) columnSpace = w;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!fields[i].empty())
      pdf_->AddText(fields[i], measurementPositionX + columnSpace * static_cast<int>(i), y, tableTextSize, 0);
  return y + tableRowStep;
}

void PdfReport::StartPage() {
  ++pageCount;
  pdf_->StartNewPage(pageCount);
}

void PdfReport::FinishPage() {
  DrawFooter();
  pdf_->FinishCurrentPage();
}

void PdfReport::DrawFooter() {
  pdf_->DrawLine(footerLineX, footerLineY, pageWidth - footerLineX, footerLineY, footerLineThickness,
                 footerLineColor);
  pdf_->AddText(footerText, footerTextPositionX, footerTextPositionY, footerTextSize, footerTextColor);
  pdf_->AddPicture(footerLogoPath, footerLogoPositionX, footerLogoPositionY, footerLogoWidth, footerLogoHeight,
                   false);
  const std::string page = pageTotal_ > 0 ? "Page " + std::to_string(pageCount) + " of " + std::to_string(pageTotal_)
                                          : std::to_string(pageCount);
  pdf_->AddText(page, footerPageCountPosX, footerPageCountPosY, footerTextSize, footerTextColor);
}

}  // namespace tx
