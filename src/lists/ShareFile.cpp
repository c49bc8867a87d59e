/*
 * Copies a file to the public folder in a fixed order: create the folder, read the source, choose
 * a free name, write the copy, then have it indexed. An exception at any step ends the sequence,
 * so indexing is asked for only once the copy is complete. FreePublicName does the naming by
 * splitting the name into base and ending and trying numbers upward from 0.
 */
#include "lists/ShareFile.h"

#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "lists/Share.h"
#include "platform/AtomicFile.h"
#include "platform/ReadFile.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kListEnding = "-list.txt";
constexpr std::string_view kTextEnding = ".txt";

struct SplitName {
  std::string base;
  std::string ending;
};

// "Pump-list.txt" → {"Pump", "-list.txt"}, "Report.pdf" → {"Report", ".pdf"}, "Notes" → {"Notes", ""}.
SplitName Split(const std::string& fileName) {
  // Tested before the last point is looked for, since "Pump-list.txt" would otherwise split into
  // "Pump-list" and ".txt" and lose its partner. A file named just "-list.txt" fails the size test
  // and splits at its point, so the base is not empty.
  if (fileName.size() > kListEnding.size() && fileName.ends_with(kListEnding))
    return {fileName.substr(0, fileName.size() - kListEnding.size()), std::string(kListEnding)};
  const std::size_t dot = fileName.rfind('.');
  // A point in first place starts a hidden name, not an ending: ".notes" stays whole.
  if (dot == std::string::npos || dot == 0) return {fileName, ""};
  return {fileName.substr(0, dot), fileName.substr(dot)};
}

// The other file of a list's pair, or nothing for files that come alone.
std::optional<std::string> PartnerEnding(const std::string& ending) {
  if (ending == kListEnding) return std::string(kTextEnding);
  if (ending == kTextEnding) return std::string(kListEnding);
  return std::nullopt;
}

bool SameContent(const fs::path& a, const fs::path& b) {
  const auto first = ReadWholeFile(a.string());
  const auto second = ReadWholeFile(b.string());
  // A file that cannot be read counts as different, so in doubt the number is passed over.
  return first && second && *first == *second;
}

std::string Numbered(const std::string& base, int n) {
  return n == 0 ? base : base + "(" + std::to_string(n) + ")";
}

}  // namespace

std::string ShareFile::PublicFolder(Engine& engine) {
  return (fs::path(Share::getpath(engine)) / kPublicFolderName).string();
}

std::string ShareFile::MimeTypeOf(const std::string& path) {
  return fs::path(path).extension().string().find("txt") != std::string::npos ? "text/*" : "application/pdf";
}

// Say "Pump-list.txt" is copied while the folder holds only a "Pump.txt". If that equals the
// "Pump.txt" beside the source, the copy becomes "Pump-list.txt" and the pair stays together; if
// not, number 0 is refused and the copy becomes "Pump(1)-list.txt".
std::string ShareFile::FreePublicName(const std::string& folder, const std::string& sourcePath) {
  const fs::path source(sourcePath);
  const SplitName name = Split(source.filename().string());
  const std::optional<std::string> partner = PartnerEnding(name.ending);
  const fs::path ownPartner = source.parent_path() / (name.base + partner.value_or(""));
  for (int n = 0;; ++n) {
    const std::string base = Numbered(name.base, n);
    // The file's own name is not compared by content, so copying the same file twice gives a
    // second, numbered copy.
    if (fs::exists(fs::path(folder) / (base + name.ending))) continue;
    if (partner) {
      const fs::path publicPartner = fs::path(folder) / (base + *partner);
      if (fs::exists(publicPartner) && !SameContent(publicPartner, ownPartner)) continue;
    }
    return base + name.ending;
  }
}

std::string ShareFile::CopyFileToPublicStorage(Engine& engine, const std::string& sourcePath) {
  const std::string folder = PublicFolder(engine);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) throw std::runtime_error("cannot create the folder " + folder);
  std::string why;
  // Read before a name is chosen, so an unreadable source leaves no file in the public folder.
  const std::optional<std::string> content = ReadWholeFile(sourcePath, &why);
  if (!content) throw std::runtime_error(why);
  const std::string destination = (fs::path(folder) / FreePublicName(folder, sourcePath)).string();
  if (!WriteFileAtomically(destination, *content, &why)) throw std::runtime_error(why);
  Share::UpdateSystemMediaStorage(engine, destination, MimeTypeOf(sourcePath));
  return destination;
}

void ShareFile::SharePDF(Engine& engine, const std::string& path) { Share::OpenReport(engine, path); }

}  // namespace tx
