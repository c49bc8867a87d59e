#include "lists/SavePath.h"

#include <cerrno>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/FolderPath.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/Log.h"
#include "platform/plugin/PluginUtilities.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kListEnding = "-list.txt";
constexpr std::string_view kTextEnding = ".txt";
constexpr std::string_view kPdfEnding = ".pdf";
// How often a save tries the next number when its name was taken while it wrote.
constexpr int kRenumberAttempts = 16;

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Case-sensitive containment, so .pngx counts and .PNG does not; "jpeg" is the long form of "jpg".
bool EndsInPictureEnding(const std::string& name) {
  const auto point = name.rfind('.');
  if (point == std::string::npos) return false;
  const std::string_view ending = std::string_view(name).substr(point);
  for (std::string_view kind : {"jpg", "jpeg", "png"})
    if (ending.find(kind) != std::string_view::npos) return true;
  return false;
}

bool AnyFileOf(const std::string& folder, const std::string& name) {
  std::error_code error;
  for (std::string_view ending : SavePath::kEndings)
    if (fs::exists(fs::path(folder) / (name + std::string(ending)), error)) return true;
  return false;
}

SaveResult Failed(std::string name, SaveFailure failure, std::string reason = {}) {
  SaveResult result;
  result.name = std::move(name);
  result.failure = failure;
  result.reason = reason.empty() ? SavePath::ReasonOf(failure) : std::move(reason);
  return result;
}

SaveResult FailedWith(std::string name, const WriteFailure& failure) {
  Log::Error("Save failed: " + failure.text);
  return Failed(std::move(name), SavePath::FailureOf(failure.code));
}

// Writes every file to a temporary file first and moves them into place only when all are
// whole; a file moved already is taken back when a later one cannot be moved. Fails with
// EEXIST, and writes nothing, when a file of the name appeared in the meantime.
SaveResult WriteAll(const std::string& folder, const std::string& name, const std::vector<SaveFile>& files,
                    int& errorNumber) {
  errorNumber = 0;
  std::vector<StagedFile> staged;
  WriteFailure failure;
  for (const SaveFile& file : files) {
    const std::optional<std::string> path = PathInsideFolder(folder, name + file.ending);
    if (!path) return Failed(name, SaveFailure::NameRefused, "the name does not lie in the folder");
    std::optional<StagedFile> one = StagedFile::Write(*path, file.content, &failure);
    if (!one) {
      errorNumber = failure.code;
      return FailedWith(name, failure);
    }
    staged.push_back(std::move(*one));
  }
  SaveResult result;
  result.name = name;
  for (StagedFile& file : staged) {
    if (!file.Commit(false, &failure)) {
      for (const std::string& placed : result.paths) ::unlink(placed.c_str());
      errorNumber = failure.code;
      if (failure.code == EEXIST) return Failed(name, SaveFailure::NotWritten, "its name was taken meanwhile");
      return FailedWith(name, failure);
    }
    result.paths.push_back(file.path());
  }
  return result;
}

}  // namespace

std::string SaveResult::Message() const {
  if (ok()) return "Saved as \u201C" + name + "\u201D";
  return "\u201C" + name + "\u201D not saved: " + reason + ".";
}

std::optional<std::string> SavePath::NameProblem(const std::string& typed) {
  if (IsBlank(typed)) return "Type a name.";
  const std::string name = BaseName(typed);
  if (IsBlank(name)) return "Type a name before the ending.";
  if (name.find_first_not_of('.') == std::string::npos) return "A name cannot be only dots.";
  for (const char c : typed) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') return "A name cannot contain / or \\.";
    if (u < 0x20 || u == 0x7F) return "A name cannot contain control characters.";
  }
  if (typed.size() > kMaxNameLength) return "The name is too long.";
  return std::nullopt;
}

std::string SavePath::BaseName(std::string typed) {
  for (;;) {
    if (typed.ends_with(kListEnding))
      typed.resize(typed.size() - kListEnding.size());
    else if (typed.ends_with(kTextEnding))
      typed.resize(typed.size() - kTextEnding.size());
    else if (typed.ends_with(kPdfEnding))
      typed.resize(typed.size() - kPdfEnding.size());
    else if (EndsInPictureEnding(typed))
      typed.resize(typed.rfind('.'));
    else
      return typed;
  }
}

std::string SavePath::FreeName(const std::string& folder, const std::string& name) {
  std::string candidate = name;
  for (int counter = 1; AnyFileOf(folder, candidate); ++counter) candidate = name + "(" + std::to_string(counter) + ")";
  return candidate;
}

SaveResult SavePath::SaveNew(const std::string& folder, const std::string& typed, const FilesFor& files) {
  if (std::optional<std::string> problem = NameProblem(typed))
    return Failed(BaseName(typed), SaveFailure::NameRefused, *problem);
  const std::string base = BaseName(typed);
  SaveResult result;
  for (int attempt = 0; attempt < kRenumberAttempts; ++attempt) {
    const std::string name = FreeName(folder, base);
    std::vector<SaveFile> content;
    try {
      content = files(name);
    } catch (const std::runtime_error& e) {
      Log::Error(std::string("Save failed: ") + e.what());
      return Failed(name, SaveFailure::NotWritten, e.what());
    }
    int errorNumber = 0;
    result = WriteAll(folder, name, content, errorNumber);
    if (errorNumber != EEXIST) return result;
  }
  return result;
}

SaveResult SavePath::SaveUnder(const std::string& folder, const std::string& name, const std::vector<SaveFile>& files) {
  int errorNumber = 0;
  return WriteAll(folder, name, files, errorNumber);
}

SaveResult SavePath::Replace(const std::string& path, std::string_view content) {
  const std::string name = fs::path(path).filename().string();
  WriteFailure failure;
  std::optional<StagedFile> staged = StagedFile::Write(path, content, &failure);
  if (!staged || !staged->Commit(true, &failure)) return FailedWith(name, failure);
  SaveResult result;
  result.name = name;
  result.paths.push_back(path);
  return result;
}

SaveFailure SavePath::FailureOf(int errorNumber) {
  switch (errorNumber) {
    case 0: return SaveFailure::None;
    case ENOSPC:
    case EDQUOT: return SaveFailure::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return SaveFailure::FolderNotWritable;
    case ENAMETOOLONG: return SaveFailure::NameTooLong;
    case ENOENT:
    case ENOTDIR: return SaveFailure::FolderMissing;
    default: return SaveFailure::NotWritten;
  }
}

std::string SavePath::ReasonOf(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::None: return {};
    case SaveFailure::NameRefused: return "the name cannot be used";
    case SaveFailure::NameTooLong: return "the name is too long";
    case SaveFailure::DiskFull: return "the disk is full";
    case SaveFailure::FolderNotWritable: return "the folder cannot be written";
    case SaveFailure::FolderMissing: return "the folder is missing";
    case SaveFailure::NotWritten: break;
  }
  return "the file could not be written";
}

void ShowSaveResult(Engine& engine, const SaveResult& result) {
  if (auto* toast = engine.services().Get<ToastMessage>()) toast->showMessage(result.Message());
}

void ShowNameRefused(Engine& engine, const std::string& why) { OnScreenKeyboard::Of(engine).SetPrompt(why); }

}  // namespace tx
