#pragma once
// The companion plugin's sharer: where the public documents area of the device is, making a
// file copied there visible to the system's media index, and handing a file to the system to
// open, share or send. A failing call throws std::runtime_error; the callers decide what a
// failure means for them. Main thread only.
#include <string>

namespace tx {

class Sharer {
 public:
  virtual ~Sharer() = default;

  // The public documents folder (an absolute path).
  [[nodiscard]] virtual std::string getPath() = 0;
  // Registers a file in the public area with the system's media index.
  virtual void UpdateSystemMediaStore(const std::string& path, const std::string& mimeType) = 0;
  // Offers the file for viewing or sharing.
  virtual void ViewReport(const std::string& path) = 0;
  // Offers the file for sending by mail.
  virtual void MailReport(const std::string& path) = 0;
};

}  // namespace tx
