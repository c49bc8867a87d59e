#include "lists/ListBase.h"

#include <filesystem>

#include "frame/widgets/NativeKeyboardController.h"
#include "lists/SaveContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& folder, const std::string& name) {
  std::error_code error;
  return fs::exists(fs::path(folder) / name, error);
}

}  // namespace

void ListBase::SaveList() { OpenKeyboard(DefaultFilename); }

void ListBase::OpenKeyboard(const std::string& text) {
  NativeKeyboardController* k = keyboard.get();
  if (!k) {
    Log::Warning("No keyboard to ask for a file name");
    return;
  }
  k->DefaultText = text;
  k->OnFinished.Remove(this, &ListBase::saveTextFile);
  k->OnFinished.Add(this, &ListBase::saveTextFile);
  k->SetEnabled(true);
}

void ListBase::saveTextFile(std::optional<std::string> fileName) {
  if (NativeKeyboardController* k = keyboard.get()) {
    k->OnFinished.Remove(this, &ListBase::saveTextFile);
    k->SetEnabled(false);
  }
  if (!fileName) return;
  if (std::optional<std::string> problem = FileNameProblem(*fileName)) {
    OnFileNameRefused.Raise(*problem);
    // The keyboard ends its session after this answer; ask again on the next frame.
    StartRoutine(AskAgain(*fileName));
    return;
  }
  OnFileNameRefused.Raise(std::string());
  const std::string name = AddNumberIfExists(DataFolder(), *fileName);
  StartRoutine(SaveListFile(name));
  StartRoutine(SaveTxtFile(name));
}

Routine ListBase::AskAgain(std::string typed) {
  co_await NextFrame{};
  OpenKeyboard(typed);
}

std::string ListBase::AddNumberIfExists(const std::string& folder, const std::string& fileName) {
  std::string candidate = fileName;
  for (int counter = 1; Exists(folder, candidate + "-list.txt") || Exists(folder, candidate + ".txt"); ++counter)
    candidate = fileName + "(" + std::to_string(counter) + ")";
  return candidate;
}

std::optional<std::string> ListBase::FileNameProblem(const std::string& fileName) {
  if (fileName.empty()) return "Type a name for the list.";
  if (fileName.find_first_not_of('.') == std::string::npos) return "A name cannot be only dots.";
  for (const char c : fileName) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') return "A name cannot contain / or \\.";
    if (u < 0x20 || u == 0x7F) return "A name cannot contain control characters.";
  }
  if (fileName.size() > kMaxFileNameLength) return "The name is too long.";
  return std::nullopt;
}

std::string ListBase::DataFolder() const { return DataFolderOf(engine()); }

}  // namespace tx
