#pragma once
// Writes a whole file so that readers see either the old content or the new, never a part:
// the text goes to a fresh temporary file beside it, is flushed to disk and renamed over the
// path. The temporary file gets a random hidden name and is created exclusively, so a file
// or link that someone placed in the folder is never opened, followed or overwritten.
//
// A writer holds a lock on its temporary file while it writes; a writer that was killed
// leaves the file behind unlocked, and RemoveStaleTemporaryFiles clears such files away.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

// Why a write failed: the system's error number (ENOSPC, EACCES, ENAMETOOLONG, ...) and a
// line for the log that names the file.
struct WriteFailure {
  int code = 0;
  std::string text;
};

// The steps of a whole-file write, in order.
enum class WriteStep { Open, Write, Sync, Rename };

// A hook run before each step of every write, with the file's final path: 0 lets the step
// run, an error number makes it fail with that number. Lets tests fill the disk, lock a
// folder or stop the process at any step; no hook in the app.
using WriteFault = std::function<int(WriteStep step, const std::string& path)>;
void SetWriteFault(WriteFault fault);

// One file written whole and synced beside its final path but not yet in place. Commit
// moves it there; a staged file dropped without a commit is removed. It keeps its
// temporary file locked until then, so a sweep never takes it.
class StagedFile {
 public:
  // Writes the content into a fresh temporary file beside path.
  [[nodiscard]] static std::optional<StagedFile> Write(const std::string& path, std::string_view content,
                                                       WriteFailure* failure = nullptr);
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  ~StagedFile();

  // Moves the file to its path. With replace false a file already there is kept and the
  // commit fails with EEXIST.
  [[nodiscard]] bool Commit(bool replace, WriteFailure* failure = nullptr);
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  StagedFile(std::string path, std::string temporary, int fd) : path_(std::move(path)), temporary_(std::move(temporary)), fd_(fd) {}
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
};

// Replaces the file at path with content. On failure the old file is left as it was, no
// temporary file remains, and error (when given) says why.
[[nodiscard]] bool WriteFileAtomically(const std::string& path, std::string_view content,
                                       std::string* error = nullptr);

// Appends text to the end of an existing file and has it on disk before returning: written,
// then synced. A file that is missing, or a link, is not touched. When the text cannot be
// written whole, the file is cut back to its length before, so readers see all of it or
// none. On failure error (when given) says why.
[[nodiscard]] bool AppendDurably(const std::string& path, std::string_view text, std::string* error = nullptr);

// Removes from the folder (not from folders below it) the temporary files that writers of
// this app left when they were killed while writing: the hidden ones of WriteFileAtomically
// that no live writer holds, and "<name>.tmp" of earlier versions for lists, texts, settings,
// pictures and reports. Returns how many it removed; a missing folder has none.
std::size_t RemoveStaleTemporaryFiles(const std::string& folder);

// True for a file name that WriteFileAtomically gives its temporary files.
[[nodiscard]] bool IsTemporaryFileName(std::string_view fileName);

}  // namespace tx
