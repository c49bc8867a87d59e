#include "reports/Documentation.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "frame/SettingsModel.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "frame/widgets/ZelmoAbListRow.h"
#include "format/DateFormat.h"
#include "lists/SaveContext.h"
#include "lists/SavePath.h"
#include "lists/ShareFile.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ScreenshotService.h"
#include "platform/SettingsStore.h"
#include "platform/plugin/PluginUtilities.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "reports/PdfReport.h"
#include "reports/ReportFiles.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

std::string FileSprite(const std::string& path) { return kFileSpritePrefix + path; }

void SetActive(SceneObject* object, bool active) {
  // Accepts null, so a panel that is not set is passed over.
  if (object) object->SetActive(active);
}

// Null stands for a missing child as well as for a child without the component, so callers need
// one test.
template <class T>
T* ChildComponent(SceneObject& row, std::string_view name) {
  SceneObject* child = row.Find(name);
  return child ? child->GetComponent<T>() : nullptr;
}

void CollectTagged(SceneObject& object, const std::string& tag, std::vector<SceneObject*>& found) {
  for (const auto& child : object.children()) {
    // Skips the whole branch below an inactive row, too. Parents come before their children, which
    // gives the display order.
    if (!child->activeSelf()) continue;  // rows on their way out
    if (child->tag() == tag) found.push_back(child.get());
    CollectTagged(*child, tag, found);
  }
}

// Rows with the tag below content, in display order.
std::vector<SceneObject*> RowsTagged(SceneObject* content, const std::string& tag) {
  std::vector<SceneObject*> found;
  if (content) CollectTagged(*content, tag, found);
  return found;
}

// Takes every row out of the content at once (they are destroyed at the end of the frame)
// and sets its height to 0.
void RemoveRow(SceneObject& row) {
  // Destruction waits for the end of the frame, so until then the row must be hidden and lose its
  // tag; otherwise RowsTagged would count it among the new rows made in the same frame.
  row.SetActive(false);
  row.SetName("Removed");  // paths name the new rows only
  row.SetTag("Untagged");
  row.engine().Destroy(&row);
}

void ClearRows(SceneObject& content) {
  // The rows are gathered first, so the removal does not depend on the child list staying
  // unchanged during the loop.
  std::vector<SceneObject*> old;
  for (const auto& child : content.children()) old.push_back(child.get());
  for (SceneObject* row : old) RemoveRow(*row);
  content.transform().rect().sizeDelta.y = 0;
}

bool IsChecked(SceneObject& row) {
  const Toggle* check = ChildComponent<Toggle>(row, "Check");
  return check && check->isOn();
}

}  // namespace

std::string Documentation::DataFolder() const { return DataFolderOf(engine()); }

void Documentation::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                          SensorDataSampler* sampler, int startViewId) {
  AppState::Enter(camera, cameraTarget, settings, sampler, startViewId);
  SetActive(ZelmoCornerLogo.get(), false);
  SetActive(MeasurementsBrowserPanel.get(), true);
  SetActive(PdfBrowserPanel.get(), false);
  SetActive(ViewerPanel.get(), false);
  SetActive(waitSpinner.get(), false);
  // Must come before setupLogos: it finds the image in the new header row that setupLogos then
  // fills.
  setupScrollContent();
  setupLogos();
}

void Documentation::Exit() {
  RememberHead();
  if (keyboard) {
    keyboard->OnFinished.Remove(this, &Documentation::savePdf);
    keyboard->SetEnabled(false);
  }
  SetActive(PdfBrowserPanel.get(), false);
  SetActive(ViewerPanel.get(), false);
  AppState::Exit();
  SetActive(ZelmoCornerLogo.get(), true);
}

void Documentation::OnViewFinished(int id) {
  AppState::OnViewFinished(id);
  if (!Enabled) return;
  // View 0 leads on to view 1; the end of any other view finishes the state.
  if (id == 0) setView(1);
  else Finish(0);
}

// ---------------------------------------------------------------- the browser

void Documentation::setupScrollContent() {
  SceneObject* content = scrollviewContent.get();
  if (!content) return;
  ClearRows(*content);
  float& height = content->transform().rect().sizeDelta.y;

  if (SceneObject* head = HeaderRowTemplate ? engine().Instantiate(HeaderRowTemplate, content) : nullptr) {
    head->SetName("Head");
    head->SetTag(kHeaderTag);
    if (auto* title = ChildComponent<InputField>(*head, "Title")) {
      title->SetTextWithoutNotify(Remembered(kHeadTitleKey, headerText));
      title->onEndEdit.Add([this](const std::string&) { RememberHead(); }, this);
    }
    if (auto* logo = ChildComponent<Button>(*head, "LogoButton"))
      logo->onClick.Add(this, &Documentation::OnSelectLogoImageClicked);
    LogoImage = ChildComponent<Image>(*head, "LogoButton/Logo");
    height += head->transform().size().y;
  }
  for (const int i : InfoOrder) {
    SceneObject* row = DataRowTemplate ? engine().Instantiate(DataRowTemplate, content) : nullptr;
    if (!row) break;
    row->SetName("Info" + std::to_string(i + 1));
    row->SetTag(kDataRowTag);
    if (auto* symbol = ChildComponent<Image>(*row, "Symbol")) symbol->SetSprite(InfoSymbols[i]);
    if (auto* input = ChildComponent<InputField>(*row, "Input")) {
      if (auto* placeholder = input->sceneObject().Find("Placeholder"))
        if (auto* text = placeholder->GetComponent<Text>()) text->SetText(InfoPlaceholders[i]);
      const std::string key = kHeadRowKey + std::to_string(i);
      if (i == 0) {
        shownTime_ = FormatDateTime(LocalNow(engine()), Settings ? Settings->DateTimeFormat() : "yyyy-MM-dd HH:mm");
        input->SetTextWithoutNotify(Remembered(key, "").empty() ? shownTime_ : Remembered(key, ""));
      } else {
        input->SetTextWithoutNotify(Remembered(key, ""));
      }
      input->onEndEdit.Add([this](const std::string&) { RememberHead(); }, this);
    }
    height += row->transform().size().y;
  }

  ShowLogo();
  addFiles({});
}

std::string Documentation::Remembered(const std::string& key, const std::string& fallback) const {
  const auto* store = engine().services().Get<SettingsStore>();
  return store && store->HasKey(key) ? store->GetString(key, fallback) : fallback;
}

void Documentation::Remember(const std::string& key, const std::string& value) {
  auto* store = engine().services().Get<SettingsStore>();
  if (store && (!store->HasKey(key) || store->GetString(key) != value)) store->SetString(key, value);
}

void Documentation::RememberHead() {
  for (SceneObject* head : RowsTagged(scrollviewContent.get(), kHeaderTag))
    if (const auto* title = ChildComponent<InputField>(*head, "Title")) Remember(kHeadTitleKey, title->text());
  const std::vector<SceneObject*> rows = RowsTagged(scrollviewContent.get(), kDataRowTag);
  for (std::size_t i = 0; i < rows.size() && i < std::size(InfoOrder); ++i) {
    const int field = InfoOrder[i];  // rows are kept by their field number
    const auto* input = ChildComponent<InputField>(*rows[i], "Input");
    std::string text = input ? input->text() : std::string();
    if (field == 0 && text == shownTime_) text.clear();  // the time of the visit, not typed
    Remember(kHeadRowKey + std::to_string(field), text);
  }
}

void Documentation::RefreshFiles() {
  std::vector<std::string> ticked;
  for (const ListedFile& file : files_)
    if (file.ticked) ticked.push_back(file.path);
  RemoveFileRows();
  addFiles(ticked);
}

void Documentation::RemoveFileRows() {
  SceneObject* content = scrollviewContent.get();
  if (!content) return;
  for (SceneObject* row : RowsTagged(content, kListItemTag)) RemoveRow(*row);
  files_.clear();
  rowsBuilt_ = rowsWanted_ = 0;
  KeepRoomForRowsToCome();
}

void Documentation::KeepRoomForRowsToCome() {
  auto* layout = scrollviewContent ? scrollviewContent->GetComponent<VerticalLayoutGroup>() : nullptr;
  if (!layout) return;
  Padding padding = layout->padding();
  padding.bottom = static_cast<float>(files_.size() - rowsBuilt_) * (fileRowHeight_ + layout->spacing());
  if (padding.bottom != layout->padding().bottom) layout->SetPadding(padding);
}

void Documentation::addFiles(const std::vector<std::string>& ticked) {
  SceneObject* content = scrollviewContent.get();
  if (!content) return;
  const std::string folder = DataFolder();
  files_.clear();
  rowsBuilt_ = rowsWanted_ = 0;
  if (std::exchange(buildingRows_, false)) StopRoutine(rowBuilder_);
  for (std::string& name : ReportFiles::getSortedFiles(folder)) {
    if (!ReportFiles::ListedInBrowser(name)) continue;
    std::string path = (fs::path(folder) / name).string();
    const bool tick = std::find(ticked.begin(), ticked.end(), path) != ticked.end();
    files_.push_back({std::move(name), std::move(path), tick});
  }
  // Every file row is as high as the first: the content keeps room below the rows made for
  // the rows to come, so that the list scrolls as far as all of them reach.
  const auto* layout = content->GetComponent<VerticalLayoutGroup>();
  filesTop_ = layout ? layout->padding().top : 0;
  for (const auto& child : content->children())
    if (child->activeSelf() && child->tag() != kListItemTag)
      filesTop_ += child->transform().size().y + (layout ? layout->spacing() : 0);
  SceneObject* first = files_.empty() ? nullptr : BuildFileRow(0);
  if (!first) files_.clear();
  else fileRowHeight_ = first->transform().size().y;
  KeepRoomForRowsToCome();
  if (!first) return;
  if (auto* scroll = content->GetComponentInParent<ScrollRect>())
    if (!listening_) {
      scroll->onValueChanged.Add([this](Vector2) { BuildRowsInView(); }, this);
      listening_ = true;
    }
  BuildRowsInView();
}

void Documentation::BuildRowsInView() {
  SceneObject* content = scrollviewContent.get();
  if (!content || rowsBuilt_ >= files_.size() || fileRowHeight_ <= 0) return;
  const auto* scroll = content->GetComponentInParent<ScrollRect>();
  const float view = scroll && scroll->viewport() ? scroll->viewport()->transform().size().y : 0;
  const auto* layout = content->GetComponent<VerticalLayoutGroup>();
  const float stride = fileRowHeight_ + (layout ? layout->spacing() : 0);
  const float height = content->transform().size().y;
  const float scrolled = scroll ? (1 - scroll->verticalNormalizedPosition()) * std::max(0.0f, height - view) : 0;
  // From the top of the first file row down to one more view below the bottom of this one.
  const float reach = scrolled + 2 * std::max(view, fileRowHeight_) - filesTop_;
  rowsWanted_ = std::min(files_.size(), static_cast<std::size_t>(std::max(0.0f, std::ceil(reach / stride))));
  if (rowsWanted_ > rowsBuilt_ && !buildingRows_) {
    buildingRows_ = true;
    rowBuilder_ = StartRoutine(BuildWantedRows());
  }
}

Routine Documentation::BuildWantedRows() {
  // A long jump down the list makes its rows over several frames: the window keeps answering.
  constexpr std::size_t kRowsPerFrame = 40;
  while (rowsBuilt_ < rowsWanted_) {
    const std::size_t end = std::min(rowsWanted_, rowsBuilt_ + kRowsPerFrame);
    for (std::size_t i = rowsBuilt_; i < end; ++i)
      if (!BuildFileRow(i)) {
        rowsWanted_ = rowsBuilt_;
        break;
      }
    KeepRoomForRowsToCome();
    if (rowsBuilt_ < rowsWanted_) co_await NextFrame();
  }
  buildingRows_ = false;
}

SceneObject* Documentation::BuildFileRow(std::size_t index) {
  SceneObject& content = *scrollviewContent;
  const ListedFile& file = files_[index];
  const std::string folder = DataFolder();
  const ReportFileKind kind = ReportFiles::KindOf(folder, file.name);
  std::string label = file.name.substr(0, file.name.rfind('.'));
  if (kind == ReportFileKind::ShaftAlignment)
    if (const std::string stage = ReportFiles::AlignmentStage(folder, file.name); !stage.empty())
      label += " (" + stage + ")";
  SceneObject* row = AddFileRow(content, file.path, label, ReportFiles::SpriteOf(kind), index);
  if (!row) return nullptr;
  rowsBuilt_ = index + 1;
  if (auto* open = ChildComponent<Button>(*row, "OpenButton")) open->sceneObject().SetActive(false);
  if (auto* view = ChildComponent<Button>(*row, "ViewButton")) {
    if (kind == ReportFileKind::List) view->sceneObject().SetActive(false);
    else view->onClick.Add([this, name = file.name] { openViewer(name); }, this);
  }
  if (auto* check = ChildComponent<Toggle>(*row, "Check")) {
    check->SetIsOnWithoutNotify(file.ticked);
    check->onValueChanged.Add(
        [this, index](bool on) {
          if (index < files_.size()) files_[index].ticked = on;
        },
        this);
  }
  return row;
}

SceneObject* Documentation::AddFileRow(SceneObject& content, const std::string& path, const std::string& label,
                                       const char* icon, std::size_t index) {
  SceneObject* row = FileRowTemplate ? engine().Instantiate(FileRowTemplate, &content) : nullptr;
  if (!row) return nullptr;
  row->SetName("File" + std::to_string(index + 1));
  row->SetTag(kListItemTag);
  auto* item = row->GetComponent<ZelmoAbListRow>();
  if (!item) item = row->AddComponent<ZelmoAbListRow>();
  item->customString = path;
  if (auto* check = ChildComponent<Toggle>(*row, "Check")) {
    if (Text* caption = check->sceneObject().GetComponentInChildren<Text>(true)) caption->SetText(label);
    check->SetIsOnWithoutNotify(false);
  }
  if (auto* image = ChildComponent<Image>(*row, "Icon")) image->SetSprite(icon);
  return row;
}

void Documentation::OnSelectAllClicked() {
  const bool all = std::all_of(files_.begin(), files_.end(), [](const ListedFile& file) { return file.ticked; });
  for (ListedFile& file : files_) file.ticked = !all;
  for (SceneObject* row : RowsTagged(scrollviewContent.get(), kListItemTag))
    if (auto* check = ChildComponent<Toggle>(*row, "Check")) check->SetIsOn(!all);
}

// ---------------------------------------------------------------- the logo

void Documentation::setupLogos() {
  const std::string folder = DataFolder();
  LogoPath = (fs::path(folder) / ReportFiles::kHeaderLogoName).string();
  auto* store = engine().services().Get<SettingsStore>();
  const int flags = store ? store->GetInt(PdfReport::kExtractedAssetsKey, 0) : 0;
  std::error_code error;
  // The packaged logo is written over the old copy in one step: a stop halfway keeps the old.
  if (!(fs::exists(LogoPath, error) && (flags & kHeaderLogoBit))) {
    const std::string stem = fs::path(ReportFiles::kHeaderLogoName).stem().string();
    if (PdfReport::ExtractAsset(engine(), fs::path(headerLogoAssetPath).filename().string(), stem) && store)
      store->SetInt(PdfReport::kExtractedAssetsKey, flags | kHeaderLogoBit);
  }
  std::error_code missing;
  const std::string picked = Remembered(kHeadLogoKey, "");
  if (!picked.empty() && fs::is_regular_file(picked, missing)) LogoPath = picked;
  ShowLogo();
}

void Documentation::ShowLogo() {
  if (LogoImage && !LogoPath.empty()) LogoImage->SetSprite(FileSprite(LogoPath));
}

void Documentation::OnSelectLogoImageClicked() {
  auto* pictures = engine().services().Get<ScreenshotService>();
  if (!pictures) return;
  const Ref<Documentation> self(this);
  pictures->PickPicture([self](const std::optional<Picture>& picture, const std::string& path) {
    Documentation* state = self.get();
    if (!state || !picture || path.empty()) return;
    state->LogoPath = path;
    state->Remember(kHeadLogoKey, path);
    state->ShowLogo();
  });
}

// ---------------------------------------------------------------- making a report

void Documentation::OnSaveButtonClicked() { OpenNameKeyboard(reportFileName); }

void Documentation::OpenNameKeyboard(const std::string& text) {
  if (!keyboard || keyboard->enabled()) return;
  keyboard->DefaultText = text;
  keyboard->OnFinished.Add(this, &Documentation::savePdf);
  keyboard->SetEnabled(true);
}

Routine Documentation::AskNameAgain(std::string typed) {
  co_await NextFrame{};  // the keyboard ends its session after the answer
  OpenNameKeyboard(typed);
}

void Documentation::savePdf(const std::optional<std::string>& name) {
  if (keyboard) keyboard->OnFinished.Remove(this, &Documentation::savePdf);
  if (!name) return;
  if (const std::optional<std::string> problem = SavePath::NameProblem(*name)) {
    ShowNameRefused(engine(), *problem);
    StartRoutine(AskNameAgain(*name));
    return;
  }
  ShowNameRefused(engine(), "");
  RememberHead();
  SetActive(waitSpinner.get(), true);
  reportFileName = *name;
  StartRoutine(createPdf());
}

Routine Documentation::createPdf() {
  co_await WaitForSeconds{0.2};
  const std::string folder = DataFolder();
  reportFileName = ReportFiles::NewReportName(folder, reportFileName);
  const std::string path = (fs::path(folder) / reportFileName).string();
  PdfReport report(engine(), path);
  for (SceneObject* head : RowsTagged(scrollviewContent.get(), kHeaderTag)) {
    if (auto* title = ChildComponent<InputField>(*head, "Title")) report.HeaderText = title->text();
    report.HeaderLogoPath = LogoPath;
  }
  const std::vector<SceneObject*> infoRows = RowsTagged(scrollviewContent.get(), kDataRowTag);
  for (std::size_t i = 0; i < infoRows.size() && i < std::size(InfoOrder); ++i) {
    const auto* input = ChildComponent<InputField>(*infoRows[i], "Input");
    report.AddInfoText(InfoOrder[i], input ? input->text() : std::string());
  }
  for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
    if (!it->ticked) continue;
    const std::string& file = it->path;
    if (file.ends_with(".jpg") || file.ends_with(".png")) report.AddMeasurement(file);
    else if (file.ends_with(ReportFiles::kListEnding)) report.AddTable(file);
  }
  const SaveResult saved = report.Save();
  SetActive(waitSpinner.get(), false);
  if (!saved.ok()) {
    Log::Error("Report not made: " + path);
    Say(saved.Message(), true);
    co_return;
  }
  OnReportSaved.Raise(path);
  std::string where = "\u201C" + reportFileName + "\u201D is in " + folder;
  try {
    where += "; a copy is in " + ShareFile::CopyFileToPublicStorage(engine(), path);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Report not copied: ") + e.what());
    where += "; it could not be copied to the public folder";
  }
  Say(saved.Message(), false);
  if (!AskFirst) {
    OpenReport(path);
    co_return;
  }
  AskFirst("Report made", where + ".", "Open", [self = Ref<Documentation>(this), path] {
    if (Documentation* state = self.get()) state->OpenReport(path);
  });
}

void Documentation::OpenReport(const std::string& path) {
  try {
    ShareFile::SharePDF(engine(), path);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Report not opened: ") + e.what());
    Say("\u201C" + fs::path(path).filename().string() + "\u201D cannot be opened: " + e.what() + ".", true);
  }
}

void Documentation::Say(const std::string& text, bool problem) {
  OnMessage.Raise(text, problem);
  if (auto* toast = engine().services().Get<ToastMessage>()) toast->showMessage(text);
}

// ---------------------------------------------------------------- the viewer

void Documentation::openViewer(const std::string& fileName) {
  SetActive(SettingsButton.get(), false);
  SetActive(ViewerPanel.get(), true);
  // Hidden until the new picture is set, so the previous one does not show in the meantime.
  if (ViewerImage) ViewerImage->sceneObject().SetActive(false);
  StartRoutine(showPictureLater((fs::path(DataFolder()) / fileName).string()));
}

// The path is taken by value: the caller's string is a temporary, and a reference to it would
// dangle after the wait.
Routine Documentation::showPictureLater(std::string path) {
  co_await WaitForSeconds{0.2};
  // The viewer may have been closed during the wait, and the picture then stays hidden.
  if (!ViewerImage || !ViewerPanel || !ViewerPanel->activeSelf()) co_return;
  ViewerImage->SetSprite(FileSprite(path));
  ViewerImage->SetPreserveAspect(true);
  ViewerImage->sceneObject().SetActive(true);
}

void Documentation::CloseViewer() {
  if (ViewerImage) ViewerImage->sceneObject().SetActive(false);
  SetActive(ViewerPanel.get(), false);
  SetActive(SettingsButton.get(), true);
}

// ---------------------------------------------------------------- the archive

void Documentation::OnArchiveButtonClicked() {
  SetActive(MeasurementsBrowserPanel.get(), false);
  SetActive(PdfBrowserPanel.get(), true);
  // Filled on every opening, so reports made since the last visit appear.
  FillPdfList();
}

void Documentation::OnExitArchiveButtonClicked() {
  SetActive(PdfBrowserPanel.get(), false);
  SetActive(MeasurementsBrowserPanel.get(), true);
}

void Documentation::FillPdfList() {
  if (SceneObject* content = PdfScrollviewContent.get()) {
    ClearRows(*content);
    archiveRows_ = 0;
    addPdfs();
  }
  OnListItemCheckChanged();
}

void Documentation::addPdfs() {
  SceneObject& content = *PdfScrollviewContent;
  const std::string folder = DataFolder();
  for (const std::string& name : ReportFiles::getSortedFiles(folder)) {
    if (!ReportFiles::ListedInArchive(name)) continue;
    const std::string path = (fs::path(folder) / name).string();
    SceneObject* row = AddFileRow(content, path, name, ReportFiles::SpriteOf(ReportFileKind::Pdf), archiveRows_++);
    if (!row) break;
    if (auto* check = ChildComponent<Toggle>(*row, "Check"))
      check->onValueChanged.Add([this](bool) { OnListItemCheckChanged(); }, this);
    if (auto* open = ChildComponent<Button>(*row, "OpenButton")) {
      open->onClick.Add([this, path] { OpenReport(path); }, this);
    }
    if (auto* view = ChildComponent<Button>(*row, "ViewButton")) view->sceneObject().SetActive(false);
    content.transform().rect().sizeDelta.y += kArchiveRowHeight;
  }
}

void Documentation::OnListItemCheckChanged() {
  bool any = false;
  for (SceneObject* row : RowsTagged(PdfScrollviewContent.get(), kListItemTag))
    if (IsChecked(*row)) any = true;
  if (DeleteButton) DeleteButton->SetInteractable(any);
  if (ShareButton) ShareButton->SetInteractable(any);
}

void Documentation::OnDeleteButtonClicked() {
  const std::vector<SceneObject*> rows = RowsTagged(PdfScrollviewContent.get(), kListItemTag);
  const std::string folder = DataFolder();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const auto* item = (*it)->GetComponent<ZelmoAbListRow>();
    if (!item || !IsChecked(**it)) continue;
    // A fresh error for each file: one that cannot be deleted is logged and the loop goes on with
    // the rest.
    std::error_code error;
    // Only files of the data folder: the path came from its listing.
    if (fs::path(item->customString).parent_path() == fs::path(folder)) fs::remove(item->customString, error);
    if (error) Log::Warning("Report not deleted: " + item->customString + " (" + error.message() + ")");
  }
  // Lists the folder again, so a file that could not be deleted comes back, unticked.
  FillPdfList();
}

void Documentation::OnShareButtonClicked() {
  const std::vector<SceneObject*> rows = RowsTagged(PdfScrollviewContent.get(), kListItemTag);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const auto* item = (*it)->GetComponent<ZelmoAbListRow>();
    if (!item || !IsChecked(**it)) continue;
    if (auto* check = ChildComponent<Toggle>(**it, "Check")) check->SetIsOnWithoutNotify(false);
    OpenReport(item->customString);
  }
  FillPdfList();
}

}  // namespace tx
