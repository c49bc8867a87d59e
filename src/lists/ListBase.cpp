/*
 * Carries a save from a typed name to two written files, and builds and clears the rows that lists
 * show. The keyboard's answer reaches saveTextFile, which checks it, strips its endings, numbers
 * it and starts one routine per file; the deriving list's routines supply the texts to
 * WriteListFile and WriteTxtFile. Those two share listFileSaved_ and saveProblem_: the list writer
 * resets both and the text writer draws the verdict from them, so the list file must be written
 * first.
 */
#include "lists/ListBase.h"

#include <filesystem>
#include <stdexcept>

#include "frame/SettingsModel.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "lists/SaveContext.h"
#include "lists/ShareFile.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/FolderPath.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

// This ending itself ends in kTextEnding, so code that tests for both has to try this one first.
constexpr std::string_view kListEnding = "-list.txt";
constexpr std::string_view kTextEnding = ".txt";

bool Exists(const std::string& folder, const std::string& name) {
  std::error_code error;
  return fs::exists(fs::path(folder) / name, error);
}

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
    // A subscription lasts for one answer, whatever that answer is; a refused name subscribes
    // again through OpenKeyboard.
    k->OnFinished.Remove(this, &ListBase::saveTextFile);
    k->SetEnabled(false);
  }
  if (!fileName) {
    OnSaveCancelled.Raise();
    return;
  }
  if (std::optional<std::string> problem = FileNameProblem(*fileName)) {
    OnFileNameRefused.Raise(*problem);
    // The keyboard ends its session after this answer; ask again on the next frame.
    StartRoutine(AskAgain(*fileName));
    return;
  }
  OnFileNameRefused.Raise(std::string());
  RemoveStaleSaves(engine());
  // The number is chosen once, after the endings are gone, so both files carry the same one: with
  // Pump.txt on disk, a typed "Pump.txt" becomes "Pump" and is saved as "Pump(1)".
  StartSave(AddNumberIfExists(DataFolder(), ListName(*fileName)));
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

std::string ListBase::AddNumberIfExists(const std::string& folder, const std::string& fileName) {
  std::string candidate = fileName;
  // Either file alone makes a name taken. The number goes on the original name each time, so after
  // "Pump(1)" comes "Pump(2)", not "Pump(1)(2)".
  for (int counter = 1; Exists(folder, candidate + std::string(kListEnding)) || Exists(folder, candidate + std::string(kTextEnding));
       ++counter)
    candidate = fileName + "(" + std::to_string(counter) + ")";
  return candidate;
}

std::string ListBase::ListName(std::string typed) {
  for (;;) {
    // The longer ending is tried first, or "Pump-list.txt" would end up as "Pump-list". The loop
    // also takes off stacked endings: "Pump-list.txt.txt" becomes "Pump-list.txt", then "Pump".
    if (typed.ends_with(kListEnding))
      typed.resize(typed.size() - kListEnding.size());
    else if (typed.ends_with(kTextEnding))
      typed.resize(typed.size() - kTextEnding.size());
    else
      return typed;
  }
}

std::optional<std::string> ListBase::FileNameProblem(const std::string& fileName) {
  if (fileName.find_first_not_of(" \t") == std::string::npos) return "Type a name for the list.";
  const std::string name = ListName(fileName);
  // Catches text that is nothing but an ending, such as "-list.txt", which passes the test above
  // and leaves an empty name.
  if (name.find_first_not_of(" \t") == std::string::npos) return "Type a name before the ending.";
  if (name.find_first_not_of('.') == std::string::npos) return "A name cannot be only dots.";
  for (const char c : fileName) {
    // Where char is signed, the bytes of a non-ASCII letter are negative and would count as
    // control characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') return "A name cannot contain / or \\.";
    if (u < 0x20 || u == 0x7F) return "A name cannot contain control characters.";
  }
  // Counts bytes of the text as typed, ending included: 200 pass, 201 do not.
  if (fileName.size() > kMaxFileNameLength) return "The name is too long.";
  return std::nullopt;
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

void ListBase::WriteAndPublish(const std::string& fileName, const std::string& text) {
  const std::optional<std::string> path = PathInsideFolder(DataFolder(), fileName);
  if (!path) {
    NoteProblem("the name does not fit the data folder");
    throw std::runtime_error("the name " + fileName + " does not lie in the data folder");
  }
  std::string error;
  if (!WriteFileAtomically(*path, text, &error)) {
    NoteProblem("the data folder cannot be written");
    throw std::runtime_error(error);
  }
  try {
    (void)ShareFile::CopyFileToPublicStorage(engine(), *path);
  } catch (const std::exception&) {
    // Only the user's reason is added here; the exception goes on to the writer, which logs it.
    NoteProblem("the public folder cannot be written");
    throw;
  }
}

void ListBase::WriteListFile(std::string fileName, const FileText& text) {
  if (!fileName.ends_with(ListFileEnding)) fileName += ListFileEnding;
  const std::string listName = fileName.substr(0, fileName.size() - ListFileEnding.size());
  // A new save starts here: whatever an earlier one left behind must not count in the verdict of
  // WriteTxtFile.
  listFileSaved_.clear();
  saveProblem_.clear();
  try {
    // The text is built before anything is written, so a builder that throws leaves no file from
    // this call.
    WriteAndPublish(fileName, text(fileName.substr(0, fileName.find(kListEnding))));
    // Reached only after both the write and the public copy went through.
    listFileSaved_ = listName;
  } catch (const std::exception& e) {
    Log::Error(std::string("Kestrun save failed: ") + e.what());
  }
}

void ListBase::WriteTxtFile(std::string fileName, const FileText& text) {
  if (!fileName.ends_with(kTextEnding)) fileName += kTextEnding;
  const std::string listName = fileName.substr(0, fileName.size() - kTextEnding.size());
  try {
    WriteAndPublish(fileName, text(fileName.substr(0, fileName.find(kTextEnding))));
  } catch (const std::exception& e) {
    Log::Error(std::string("Kestrun save failed ") + e.what());
  }
  // A different or empty listFileSaved_ means that the list file of this save did not get through.
  // A reason noted earlier stays, so this general one shows only when there is none.
  if (listName != listFileSaved_) NoteProblem("its list file is missing");
  if (saveProblem_.empty())
    OnListSaved.Raise(listName);
  else
    OnListSaveFailed.Raise("\u201C" + listName + "\u201D not saved: " + saveProblem_ + ".");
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
