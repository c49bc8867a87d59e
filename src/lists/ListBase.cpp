#include "lists/ListBase.h"

#include <filesystem>

#include "frame/widgets/NativeKeyboardController.h"
#include "lists/SaveContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kListEnding = "-list.txt";
constexpr std::string_view kTextEnding = ".txt";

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
  RemoveStaleSaves(engine());
  const std::string name = AddNumberIfExists(DataFolder(), ListName(*fileName));
  StartRoutine(SaveListFile(name));
  StartRoutine(SaveTxtFile(name));
}

Routine ListBase::AskAgain(std::string typed) {
  co_await NextFrame{};
  OpenKeyboard(typed);
}

std::string ListBase::AddNumberIfExists(const std::string& folder, const std::string& fileName) {
  std::string candidate = fileName;
  for (int counter = 1; Exists(folder, candidate + std::string(kListEnding)) || Exists(folder, candidate + std::string(kTextEnding));
       ++counter)
    candidate = fileName + "(" + std::to_string(counter) + ")";
  return candidate;
}

std::string ListBase::ListName(std::string typed) {
  for (;;) {
    if (typed.ends_with(kListEnding))
      typed.resize(typed.size() - kListEnding.size());
    else if (typed.ends_with(kTextEnding))
      typed.resize(typed.size() - kTextEnding.size());
    else
      return typed;
  }
}

std::optional<std::string> ListBase::FileNameProblem(const std::string& fileName) {
  if (fileName.empty()) return "Type a name for the list.";
  const std::string name = ListName(fileName);
  if (name.empty()) return "Type a name before the ending.";
  if (name.find_first_not_of('.') == std::string::npos) return "A name cannot be only dots.";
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
