#pragma once
// The sharer of the desktop build: the public documents area is a folder given at start
// (the app's --public-dir) or else the user's Documents folder; files are opened and mailed
// through the desktop's default applications. Desktops index their folders themselves, so
// registering a copy only checks that it is there.
#include <QString>
#include <string>

#include "platform/plugin/Sharer.h"

namespace tx {

class QtSharer final : public Sharer {
 public:
  // An empty folder means the user's Documents folder.
  explicit QtSharer(QString publicDocuments = {});

  std::string getPath() override;
  void UpdateSystemMediaStore(const std::string& path, const std::string& mimeType) override;
  void ViewReport(const std::string& path) override;
  void MailReport(const std::string& path) override;

 private:
  QString publicDocuments_;
};

}  // namespace tx
