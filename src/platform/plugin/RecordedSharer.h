#pragma once
// A sharer whose public documents area is a folder chosen by the caller (a temporary folder
// in tests, a folder of the run in the simulator) and which remembers every file it was
// asked to index, view or mail, in order.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/plugin/Sharer.h"

namespace tx {

class RecordedSharer : public Sharer {
 public:
  explicit RecordedSharer(std::string publicDocuments) : publicDocuments_(std::move(publicDocuments)) {}

  struct Indexed {
    std::string path;
    std::string mimeType;
    bool operator==(const Indexed&) const = default;
  };

  std::string getPath() override { return publicDocuments_; }
  void UpdateSystemMediaStore(const std::string& path, const std::string& mimeType) override {
    indexed.push_back({path, mimeType});
  }
  void ViewReport(const std::string& path) override {
    if (failViewing) throw std::runtime_error("no program opens " + path);
    viewed.push_back(path);
  }
  void MailReport(const std::string& path) override { mailed.push_back(path); }

  std::vector<Indexed> indexed;
  std::vector<std::string> viewed;
  std::vector<std::string> mailed;
  // Viewing fails, as on a desktop with no program for the file.
  bool failViewing = false;

 private:
  std::string publicDocuments_;
};

}  // namespace tx
