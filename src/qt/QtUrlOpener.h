#pragma once
// Opens web addresses with the desktop's browser. Only http and https addresses are
// opened; anything else (a file, a program) is refused and logged.
#include "platform/Application.h"

namespace tx {

class QtUrlOpener final : public UrlOpener {
 public:
  void OpenUrl(const std::string& url) override;
};

}  // namespace tx
