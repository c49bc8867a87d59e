/*
 * Parses the text strictly and wants a host besides the scheme, so "https:report" is refused. A
 * refusal and a failed opening both end in a warning; the caller is told nothing.
 */
#include "qt/QtUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/Log.h"

namespace tx {

void QtUrlOpener::OpenUrl(const std::string& url) {
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || (scheme != "http" && scheme != "https") || address.host().isEmpty()) {
    Log::Warning("Not opening '" + url + "': only web addresses are opened");
    return;
  }
  if (!QDesktopServices::openUrl(address)) Log::Warning("Could not open " + url);
}

}  // namespace tx
