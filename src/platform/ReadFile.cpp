/*
 * Reads a file in blocks through POSIX calls until its end, and turns a failed open or read into
 * an empty result with a reason.
 */
#include "platform/ReadFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tx {

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
  const auto fail = [&](int cause) -> std::optional<std::string> {
    if (error) *error = "cannot read " + path + " (" + std::strerror(cause) + ")";
    return std::nullopt;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before it got data: try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {  // a folder answers EISDIR here
      // Saved first, because close may overwrite errno.
      const int cause = errno;
      ::close(fd);
      return fail(cause);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

}  // namespace tx
