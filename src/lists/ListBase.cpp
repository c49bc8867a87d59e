#include "lists/ListBase.h"

#include <filesystem>
#include <stdexcept>

#include "frame/SettingsModel.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "lists/SaveContext.h"
#include "lists/SavePath.h"
#include "lists/ShareFile.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTextEnding = ".txt";

}  // namespace

void ListBase::SaveList() { OpenKeyboard(DefaultFilename); }

void ListBase::OnDeleteAllButtonClicked() {
  if (!AskFirst) return DeleteAll();
  AskFirst("Delete all measurements?", "Every row of this list goes. Files already saved stay.", "Delete all",
           [this] { DeleteAll(); });
}

void ListBase::onDeleteRowButtonClicked(int rowNumber) {
  if (!AskFirst) return deleteRow(rowNumber);
  // The captured number is the zero-based index and the title shows it plus one: index 2 asks
  // about row 3.
  AskFirst("Delete row " + std::to_string(rowNumber + 1) + "?", "Its measurement goes from the list. Files already saved stay.",
           "Delete", [this, rowNumber] { deleteRow(rowNumber); });
}

void ListBase::OpenKeyboard(const std::string& text) {
  NativeKeyboardController* k = keyboard.get();
  if (!k) {
    Log::Warning("No keyboard to ask for a file name");
    return;
  }
  k->DefaultText = text;
  // Removing before adding keeps a single subscription when the keyboard is opened twice without
  // an answer; otherwise one answer would start two saves.
  k->OnFinished.Remove(this, &ListBase::saveTextFile);
  k->OnFinished.Add(this, &ListBase::saveTextFile);
  k->SetEnabled(true);
}

void ListBase::saveTextFile(std::optional<std::string> fileName) {
  if (NativeKeyboardController* k = keyboard.get()) {
    k->OnFinished.Remove(this, &ListBase::saveTextFile);
    k->SetEnabled(false);
  }
  if (!fileName) {
    OnSaveCancelled.Raise();
    return;
  }
  if (std::optional<std::string> problem = SavePath::NameProblem(*fileName)) {
    OnFileNameRefused.Raise(*problem);
    // The keyboard ends its session after this answer; ask again on the next frame.
    StartRoutine(AskAgain(*fileName));
    return;
  }
  OnFileNameRefused.Raise(std::string());
  RemoveStaleSaves(engine());
  StartSave(SavePath::FreeName(DataFolder(), SavePath::BaseName(*fileName)));
}

void ListBase::StartSave(const std::string& name) {
  StartRoutine(SaveListFile(name));
  StartRoutine(SaveTxtFile(name));
}

// Takes the text by value because the routine outlives the call that started it; a reference to
// the keyboard's answer could dangle after the wait.
Routine ListBase::AskAgain(std::string typed) {
  co_await NextFrame{};
  OpenKeyboard(typed);
}

std::string ListBase::DataFolder() const { return DataFolderOf(engine()); }

FileStamp ListBase::Stamp(const SettingsModel* settings) const {
  FileStamp stamp;
  stamp.now = LocalNow(engine());
  if (const auto* info = engine().services().Get<ApplicationInfo>()) {
    stamp.productName = info->productName;
    stamp.version = info->version;
  }
  // Without settings the stamp keeps the default formats of FileStamp.
  if (settings) {
    stamp.dateFormat = settings->DateFormat();
    stamp.clockFormat = settings->ClockFormat;
  }
  return stamp;
}

void ListBase::NoteProblem(const std::string& reason) {
  if (saveProblem_.empty()) saveProblem_ = reason;
}

std::optional<std::string> ListBase::Content(const std::string& fileName, const FileText& text) {
  try {
    return text(fileName);
  } catch (const std::exception& e) {
    Log::Error(std::string("Kestrun save failed: ") + e.what());
    NoteProblem(e.what());
    return std::nullopt;
  }
}

void ListBase::WriteListFile(std::string fileName, const FileText& text) {
  if (fileName.ends_with(ListFileEnding)) fileName.resize(fileName.size() - ListFileEnding.size());
  saveProblem_.clear();
  pendingName_ = fileName;
  const std::string full = fileName + ListFileEnding;
  pendingList_ = Content(full.substr(0, full.find(ListFileEnding)), text);
}

void ListBase::WriteTxtFile(std::string fileName, const FileText& text) {
  if (fileName.ends_with(kTextEnding)) fileName.resize(fileName.size() - kTextEnding.size());
  const std::string full = fileName + std::string(kTextEnding);
  const std::optional<std::string> txt = Content(full.substr(0, full.find(kTextEnding)), text);
  if (fileName != pendingName_ || !pendingList_ || !txt) {
    NoteProblem("its list file is missing");
    OnListSaveFailed.Raise("\u201C" + fileName + "\u201D not saved: " + saveProblem_ + ".");
    return;
  }
  const SaveResult result =
      SavePath::SaveUnder(DataFolder(), fileName, {{ListFileEnding, *pendingList_}, {std::string(kTextEnding), *txt}});
  pendingList_.reset();
  if (!result.ok()) {
    OnListSaveFailed.Raise(result.Message());
    return;
  }
  for (const std::string& path : result.paths) {
    try {
      (void)ShareFile::CopyFileToPublicStorage(engine(), path);
    } catch (const std::exception& e) {
      Log::Error(std::string("Kestrun save failed: ") + e.what());
      OnListSaveFailed.Raise(result.Message() + ", but not copied to the public folder.");
      return;
    }
  }
  OnListSaved.Raise(result.name);
}

void ListBase::ClearRows(SceneObject& content) {
  // The pointers are gathered first so that the child list is not walked while rows are being
  // taken out of it.
  std::vector<SceneObject*> rows;
  for (const auto& child : content.children()) rows.push_back(child.get());
  for (SceneObject* row : rows) {
    row->SetActive(false);  // gone from the layout at once; destroyed at the end of the frame
    engine().Destroy(row);
  }
  content.transform().rect().sizeDelta.y = 0;
}

SceneObject* ListBase::AddRow(const Prefab& rowTemplate, SceneObject& content, int n) {
  if (!rowTemplate) return nullptr;
  SceneObject* row = engine().Instantiate(rowTemplate, &content);
  if (!row) return nullptr;
  row->SetName("Row" + std::to_string(n));
  if (Button* remove = row->GetComponentInChildren<Button>(true)) {
    // The index is fixed when the row is made, so rows have to be drawn anew after a deletion to
    // keep their buttons on the right entries.
    const int index = n - 1;
    remove->onClick.Add([this, index] { onDeleteRowButtonClicked(index); }, this);
  }
  // Heights add up from the 0 that ClearRows sets; drawing again without clearing would count the
  // old rows too.
  content.transform().rect().sizeDelta.y += row->transform().size().y;
  return row;
}

}  // namespace tx
