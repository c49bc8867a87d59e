/*
 * Hands report files to the desktop through URLs. Each method that takes a path first has
 * ExistingFile check it, and failures are thrown as std::runtime_error with a text that names the
 * cause, so callers must be ready to catch.
 */
#include "qt/QtSharer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <stdexcept>

namespace tx {
namespace {

// A folder is refused as well, since isFile() is true only for files and links to them.
QString ExistingFile(const std::string& path) {
  const QString file = QString::fromStdString(path);
  if (!QFileInfo(file).isFile()) throw std::runtime_error("no file " + path);
  return file;
}

void Open(const QUrl& url) {
  if (!QDesktopServices::openUrl(url)) throw std::runtime_error("the desktop cannot open " + url.toString().toStdString());
}

}  // namespace

QtSharer::QtSharer(QString publicDocuments) : publicDocuments_(std::move(publicDocuments)) {}

std::string QtSharer::getPath() {
  QString folder = publicDocuments_;
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) throw std::runtime_error("this desktop has no documents folder");
  // A relative folder is resolved against the current directory at each call; the folder is not
  // created here.
  return QFileInfo(folder).absoluteFilePath().toStdString();
}

void QtSharer::UpdateSystemMediaStore(const std::string& path, const std::string& mimeType) { (void)ExistingFile(path); }

void QtSharer::ViewReport(const std::string& path) { Open(QUrl::fromLocalFile(ExistingFile(path))); }

void QtSharer::MailReport(const std::string& path) {
  const QFileInfo file(ExistingFile(path));
  QUrlQuery query;
  query.addQueryItem("subject", file.fileName());
  // The mail carries the file's full path as its text, not the file as an attachment.
  query.addQueryItem("body", file.absoluteFilePath());
  QUrl mail("mailto:");
  mail.setQuery(query);
  Open(mail);
}

}  // namespace tx
