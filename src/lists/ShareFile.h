#pragma once
// Makes saved files reachable outside the app: copies a file from the data folder into the
// app's folder "ZELMO" of the public documents area and has the system index it, and hands
// a report to the system to open or share.
//
// A copy never replaces a public file: a taken name gets the first free numbered name,
// base(1), base(2), … with the file's ending kept ("Pump-list.txt" → "Pump(1)-list.txt",
// "Report.pdf" → "Report(1).pdf"). The two files of a list ("-list.txt" and ".txt") are
// numbered as a pair: a number is free only when the partner name is free too, or holds the
// copy of this file's own partner. Failures throw std::runtime_error (nothing is indexed).
#include <string>

namespace tx {

class Engine;

class ShareFile {
 public:
  ShareFile() = delete;

  static constexpr const char* kPublicFolderName = "ZELMO";

  // The public folder of the app: the public documents folder joined with "ZELMO".
  [[nodiscard]] static std::string PublicFolder(Engine& engine);
  // Copies the file and returns the public copy's path.
  static std::string CopyFileToPublicStorage(Engine& engine, const std::string& sourcePath);
  static void SharePDF(Engine& engine, const std::string& path);

  // "text/*" when the file's extension contains "txt", otherwise "application/pdf".
  [[nodiscard]] static std::string MimeTypeOf(const std::string& path);
  // The name the copy of sourcePath takes in the folder (see above).
  [[nodiscard]] static std::string FreePublicName(const std::string& folder, const std::string& sourcePath);
};

}  // namespace tx
