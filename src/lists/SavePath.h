#pragma once
// The one way the app puts a file on disk. A save of one or more files under a name the
// user typed: the name is checked by the same rules in every program, numbered so that it
// takes no name that any of the app's files of that name already holds in the folder, and
// every file is written whole to a fresh temporary file, synced and moved into place. A
// save is all or nothing: when one file fails, the others of that save are taken back and
// nothing that was in the folder before is touched. The result says what was written or,
// in the user's words, why not.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class Engine;

enum class SaveFailure {
  None,
  NameRefused,        // the typed name breaks a name rule
  NameTooLong,        // the system refused the file name's length
  DiskFull,           // no space (or quota) left
  FolderNotWritable,  // the folder is read-only or not ours to write
  FolderMissing,      // the folder does not exist
  NotWritten,         // any other failure of the system or of making the content
};

struct SaveResult {
  std::string name;                // the name the files carry, numbered; what "Saved as" shows
  std::vector<std::string> paths;  // every file written, whole on disk, in the order given
  SaveFailure failure = SaveFailure::None;
  std::string reason;              // why not, in the user's words; empty when saved

  [[nodiscard]] bool ok() const { return failure == SaveFailure::None; }
  // "Saved as “Pump”", or "“Pump” not saved: the disk is full."
  [[nodiscard]] std::string Message() const;
};

// One file of a save: its ending after the name (".txt", "-list.txt", ".png", ...) and content.
struct SaveFile {
  std::string ending;
  std::string content;
};

class SavePath {
 public:
  SavePath() = delete;

  static constexpr std::size_t kMaxNameLength = 200;
  // Every ending the app gives a file of a typed name; a name is free only when the folder
  // holds none of them, whichever program made it.
  static constexpr std::array<std::string_view, 5> kEndings = {".txt", "-list.txt", ".png", ".jpg", ".pdf"};

  // Why the typed name cannot name a file, or nothing when it can: blank, only an ending,
  // only dots, a path separator, a control character, more than kMaxNameLength bytes.
  [[nodiscard]] static std::optional<std::string> NameProblem(const std::string& typed);
  // The typed name without the endings of the app's files at its end ("Pump.png", "Pump.txt",
  // "Pump-list.txt", "Pump.pdf" all stand for "Pump"); a picture ending is any last ending
  // that holds "jpg", "jpeg" or "png".
  [[nodiscard]] static std::string BaseName(std::string typed);
  // The first of name, name(1), name(2), ... for which the folder holds no file of kEndings.
  [[nodiscard]] static std::string FreeName(const std::string& folder, const std::string& name);

  // The files of a save for the name they will carry (their text may name it); may throw
  // std::runtime_error, whose text then says in the user's words why nothing was saved.
  using FilesFor = std::function<std::vector<SaveFile>(const std::string& name)>;
  // Checks and numbers the typed name, then writes every file as <folder>/<name><ending>.
  [[nodiscard]] static SaveResult SaveNew(const std::string& folder, const std::string& typed, const FilesFor& files);
  // Writes the files under a name already chosen, never replacing a file: a name taken in
  // the meantime fails the save.
  [[nodiscard]] static SaveResult SaveUnder(const std::string& folder, const std::string& name,
                                            const std::vector<SaveFile>& files);
  // Replaces the one file the app keeps under a fixed path (settings, a logo, a public copy).
  [[nodiscard]] static SaveResult Replace(const std::string& path, std::string_view content);

  // The user's words for a failure with the system's error number.
  [[nodiscard]] static SaveFailure FailureOf(int errorNumber);
  [[nodiscard]] static std::string ReasonOf(SaveFailure failure);
};

// Tells the user how a save went, in the toast along the bottom of the screen.
void ShowSaveResult(Engine& engine, const SaveResult& result);
// Shows why a typed name was refused above the keys of the keyboard that asks again; an
// empty reason clears the line.
void ShowNameRefused(Engine& engine, const std::string& why);

}  // namespace tx
