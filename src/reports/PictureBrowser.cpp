#include "reports/PictureBrowser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "lists/SaveContext.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

void SortByName(std::vector<PictureFolderEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    const std::string la = Lower(a.label), lb = Lower(b.label);
    return la != lb ? la < lb : a.label < b.label;
  });
}

}  // namespace

bool PictureBrowser::IsPictureName(const std::string& fileName) {
  const std::string ending = Lower(fs::path(fileName).extension().string());
  return ending == ".png" || ending == ".jpg" || ending == ".jpeg";
}

std::vector<PictureFolderEntry> PictureBrowser::Entries(
    const std::string& folder, const std::vector<std::pair<std::string, std::string>>& places) {
  using Kind = PictureFolderEntry::Kind;
  std::vector<PictureFolderEntry> entries;
  for (const auto& [label, path] : places)
    if (IsFolder(path)) entries.push_back({Kind::Place, label, path});
  const fs::path here(folder);
  if (here.has_parent_path() && here.parent_path() != here && here.has_relative_path())
    entries.push_back({Kind::Up, "Up to " + here.parent_path().filename().string(), here.parent_path().string()});
  std::vector<PictureFolderEntry> folders, pictures;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with('.')) continue;
    std::error_code entryError;
    if (it->is_directory(entryError)) folders.push_back({Kind::Folder, name, it->path().string()});
    else if (it->is_regular_file(entryError) && IsPictureName(name))
      pictures.push_back({Kind::Picture, name, it->path().string()});
  }
  SortByName(folders);
  SortByName(pictures);
  entries.insert(entries.end(), folders.begin(), folders.end());
  entries.insert(entries.end(), pictures.begin(), pictures.end());
  return entries;
}

void PictureBrowser::OfferAsPicker() {
  if (auto* pictures = engine().services().Get<ScreenshotService>()) {
    const Ref<PictureBrowser> self(this);
    pictures->SetInAppPicker(LifeToken(), [self](ScreenshotService::PickAnswer answer) {
      if (PictureBrowser* browser = self.get()) browser->Open(std::move(answer));
      else answer(std::nullopt, {});
    });
  }
}

void PictureBrowser::OnDestroy() {
  if (answer_) Answer(std::nullopt, {});
}

std::vector<std::pair<std::string, std::string>> PictureBrowser::Places() const {
  const auto* app = engine().services().Get<ApplicationInfo>();
  return {{"Pictures", app ? app->picturesPath : std::string()}, {"Data folder", DataFolderOf(engine())}};
}

std::string PictureBrowser::StartFolder() const {
  const auto* store = engine().services().Get<SettingsStore>();
  if (const std::string last = store ? store->GetString(kLastFolderKey, "") : std::string(); IsFolder(last))
    return last;
  for (const auto& [label, path] : Places())
    if (IsFolder(path)) return path;
  return DataFolderOf(engine());
}

void PictureBrowser::Open(ScreenshotService::PickAnswer answer) {
  if (answer_) Answer(std::nullopt, {});  // a browser left open for an earlier question
  answer_ = std::move(answer);
  if (panel) panel->SetActive(true);
  if (settingsButton) settingsButton->SetActive(false);
  ShowFolder(StartFolder());
}

void PictureBrowser::ShowFolder(const std::string& folder) {
  folder_ = folder;
  if (auto* store = engine().services().Get<SettingsStore>()) store->SetString(kLastFolderKey, folder);
  if (folderLabel) folderLabel->SetText(folder);
  ClearRows();
  std::size_t pictures = 0, shown = 0, folders = 0;
  for (const PictureFolderEntry& entry : Entries(folder, Places())) {
    switch (entry.kind) {
      case PictureFolderEntry::Kind::Place: AddRow(entry, entry.label); break;
      case PictureFolderEntry::Kind::Up: AddRow(entry, "Up"); break;
      case PictureFolderEntry::Kind::Folder: AddRow(entry, "Folder" + std::to_string(++folders)); break;
      case PictureFolderEntry::Kind::Picture:
        if (++pictures <= kMostPictures) AddRow(entry, "Picture" + std::to_string(++shown));
        break;
    }
  }
  if (!message) return;
  if (pictures > shown)
    message->SetText("The first " + std::to_string(shown) + " of " + std::to_string(pictures) + " pictures");
  else
    message->SetText(pictures == 0 ? "No pictures in this folder" : std::string());
}

void PictureBrowser::AddRow(const PictureFolderEntry& entry, const std::string& name) {
  SceneObject* row = RowTemplate && content ? engine().Instantiate(RowTemplate, content.get()) : nullptr;
  if (!row) return;
  row->SetName(name);
  row->SetTag(kRowTag);
  const bool picture = entry.kind == PictureFolderEntry::Kind::Picture;
  if (SceneObject* icon = row->Find("Icon"))
    if (auto* image = icon->GetComponent<Image>()) {
      image->SetSprite(picture ? kThumbnailSpritePrefix + entry.path : std::string(kFolderSprite));
      image->SetColor(picture ? Color::White() : iconTint);  // thumbnails in their own colours
    }
  if (SceneObject* label = row->Find("Name"))
    if (auto* text = label->GetComponent<Text>()) text->SetText(entry.label);
  if (auto* button = row->GetComponent<Button>()) {
    const std::string path = entry.path;
    if (picture) button->onClick.Add([this, path] { Choose(path); }, this);
    else button->onClick.Add([this, path] { ShowFolder(path); }, this);
  }
  content->transform().rect().sizeDelta.y += row->transform().size().y;
}

void PictureBrowser::ClearRows() {
  if (!content) return;
  std::vector<SceneObject*> old;
  for (const auto& child : content->children()) old.push_back(child.get());
  for (SceneObject* row : old) {
    row->SetActive(false);
    row->SetName("Removed");  // paths name the new rows only
    row->SetTag("Untagged");
    engine().Destroy(row);
  }
  content->transform().rect().sizeDelta.y = 0;
}

void PictureBrowser::Choose(const std::string& path) {
  const auto* pictures = engine().services().Get<ScreenshotService>();
  std::optional<Picture> picture = pictures ? pictures->LoadPicture(path) : std::nullopt;
  if (!picture) {
    Log::Warning("Picture not readable: " + path);
    if (message) message->SetText("This picture cannot be read: " + fs::path(path).filename().string());
    return;
  }
  Answer(picture, path);
}

void PictureBrowser::Cancel() { Answer(std::nullopt, {}); }

void PictureBrowser::Answer(const std::optional<Picture>& picture, const std::string& path) {
  ScreenshotService::PickAnswer answer = std::move(answer_);
  answer_ = nullptr;
  ClearRows();
  if (panel) panel->SetActive(false);
  if (settingsButton) settingsButton->SetActive(true);
  if (answer) answer(picture, path);
}

}  // namespace tx
