#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

namespace tx {
namespace fs = std::filesystem;

namespace {

// "." + name + kMarker + kRandomLength random letters or digits + kEnding.
constexpr std::string_view kMarker = ".trammelux-";
constexpr std::string_view kEnding = ".tmp";
constexpr std::size_t kRandomLength = 8;
constexpr int kAttempts = 64;
// The endings whose files earlier versions wrote through "<path>.tmp".
constexpr std::array<std::string_view, 4> kLegacyEndings = {".txt", ".png", ".pdf", ".jpg"};

std::string RandomPart() {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // One generator per thread, so that concurrent writers share no random state.
  thread_local std::mt19937_64 random{std::random_device{}()};
  // Both bounds are included, hence the minus one: 62 characters give indexes 0 to 61.
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string part(kRandomLength, ' ');
  for (char& c : part) c = kAlphabet[pick(random)];
  return part;
}

std::string Reason(const std::string& what, int error) { return what + " (" + std::strerror(error) + ")"; }

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

WriteFault& Fault() {
  static WriteFault fault;
  return fault;
}

// The error number the test hook puts on this step, or 0.
int InjectedError(WriteStep step, const std::string& path) { return Fault() ? Fault()(step, path) : 0; }

bool Fail(WriteFailure* failure, const std::string& what, int code) {
  if (failure) *failure = {code, Reason(what, code)};
  return false;
}

// A fresh temporary file beside path, created exclusively and locked: its descriptor and
// name, or nothing with the reason.
std::optional<std::pair<int, std::string>> CreateTemporary(const std::string& path, WriteFailure* failure) {
  const fs::path target(path);
  std::string hidden = target.filename().string();
  hidden.insert(0, 1, '.');
  const std::string prefix = (target.parent_path() / hidden).string();
  if (const int injected = InjectedError(WriteStep::Open, path)) {
    Fail(failure, "cannot write " + path, injected);
    return std::nullopt;
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = prefix + std::string(kMarker) + RandomPart() + std::string(kEnding);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      Fail(failure, "cannot write " + path, errno);
      return std::nullopt;
    }
    // A sweep may have taken the file between its creation and the lock: then it is gone
    // (no links left) and another name is tried.
    struct stat info {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) return std::pair{fd, name};
    ::close(fd);
  }
  Fail(failure, "cannot write " + path + " (no free temporary name beside it)", EEXIST);
  return std::nullopt;
}

// Has the folder's entry of a renamed file on disk too, not only its content.
void SyncFolderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

bool WriteAll(int fd, std::string_view content) {
  std::size_t written = 0;
  while (written < content.size()) {
    // One write may take only part of the text, so the loop continues from what has been written;
    // a call interrupted by a signal is repeated.
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = EIO;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Accepts "Pump.txt.tmp" but neither "Pump.tmp" nor a bare ".txt.tmp", which has no name before
// the ending.
bool IsLegacyTemporary(std::string_view name) {
  if (!name.ends_with(kEnding)) return false;
  name.remove_suffix(kEnding.size());
  for (std::string_view ending : kLegacyEndings)
    if (name.size() > ending.size() && name.ends_with(ending)) return true;
  return false;
}

// Removes the file when it is a regular file that no writer holds locked.
bool RemoveUnlocked(const fs::path& path) {
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, and O_NOFOLLOW refuses a
  // link.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool removed = false;
  // LOCK_NB gives up at once on a file that a writer holds. The unlink happens under the lock, so
  // a writer that gets the lock afterwards sees a link count of zero and takes another name.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
    removed = ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

}  // namespace

bool IsTemporaryFileName(std::string_view name) {
  if (!name.starts_with('.') || !name.ends_with(kEnding)) return false;
  name.remove_suffix(kEnding.size());
  // The shortest name left is 20 characters: the leading point, the marker of 11 and the random
  // part of 8. The test also keeps the subtraction below from wrapping around.
  if (name.size() < 1 + kMarker.size() + kRandomLength) return false;
  const std::string_view random = name.substr(name.size() - kRandomLength);
  for (char c : random)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return name.substr(0, name.size() - kRandomLength).ends_with(kMarker);
}

void SetWriteFault(WriteFault fault) { Fault() = std::move(fault); }

std::optional<StagedFile> StagedFile::Write(const std::string& path, std::string_view content, WriteFailure* failure) {
  auto temporary = CreateTemporary(path, failure);
  if (!temporary) return std::nullopt;
  auto [fd, name] = std::move(*temporary);
  int cause = InjectedError(WriteStep::Write, path);
  if (cause == 0 && !WriteAll(fd, content)) cause = errno;
  if (cause == 0) cause = InjectedError(WriteStep::Sync, path);
  if (cause == 0 && ::fsync(fd) != 0) cause = errno;
  if (cause == 0) return StagedFile(path, std::move(name), fd);
  ::unlink(name.c_str());
  ::close(fd);
  Fail(failure, "cannot write " + path, cause);
  return std::nullopt;
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : path_(std::move(other.path_)), temporary_(std::move(other.temporary_)), fd_(std::exchange(other.fd_, -1)) {}

StagedFile::~StagedFile() {
  if (fd_ < 0) return;
  ::unlink(temporary_.c_str());
  ::close(fd_);
}

bool StagedFile::Commit(bool replace, WriteFailure* failure) {
  if (fd_ < 0) return Fail(failure, "cannot write " + path_, EBADF);
  int cause = InjectedError(WriteStep::Rename, path_);
  if (cause == 0) {
    const int moved = replace ? std::rename(temporary_.c_str(), path_.c_str())
                              : ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE);
    if (moved != 0) cause = errno;
  }
  if (cause != 0) return Fail(failure, "cannot write " + path_, cause);
  ::close(std::exchange(fd_, -1));
  SyncFolderOf(path_);
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error) {
  WriteFailure failure;
  std::optional<StagedFile> staged = StagedFile::Write(path, content, &failure);
  if (staged && staged->Commit(true, &failure)) return true;
  return Fail(error, failure.text);
}

bool AppendDurably(const std::string& path, std::string_view text, std::string* error) {
  const std::string what = "cannot append to " + path;
  // Without O_CREAT a missing file is an error, so no log can arise without its header. O_APPEND
  // puts each write at the current end.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Fail(error, Reason(what, errno));
  struct stat before {};
  if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
    ::close(fd);
    return Fail(error, what + " (not a regular file)");
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  int cause = errno;
  // If 30 of 42 bytes reached a file of 500, it is cut from 530 back to 500. The result is ignored
  // because the failure is already recorded in ok and cause.
  if (!ok) (void)!::ftruncate(fd, before.st_size);
  if (::close(fd) != 0 && ok) {
    ok = false;
    cause = errno;
  }
  return ok || Fail(error, Reason(what, cause));
}

std::size_t RemoveStaleTemporaryFiles(const std::string& folder) {
  std::error_code failed;
  // The error_code form makes an unreadable or missing folder return 0 instead of throwing.
  fs::directory_iterator entries(folder, failed);
  if (failed) return 0;
  std::size_t removed = 0;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    // Counts only files that were really unlinked; one that is locked or cannot be opened stays
    // and is not counted.
    if ((IsTemporaryFileName(name) || IsLegacyTemporary(name)) && RemoveUnlocked(entry.path())) ++removed;
  }
  return removed;
}

}  // namespace tx
