// Public copies of saved files: folder, names that never replace a public file, pairs of
// list files, the media index and handing a report to the system.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "lists/Share.h"
#include "lists/ShareFile.h"
#include "platform/Engine.h"
#include "platform/plugin/RecordedSharer.h"
#include "temp_folder.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// A test writes a private file into data, has it copied, and then looks in two places: the ZELMO
// folder under documents for the copy, and the recorded sharer for what was indexed or viewed.
class ShareFileTest : public ::testing::Test {
 protected:
  ShareFileTest() { engine.services().Set<Sharer>(&sharer); }

  // Writes the source file and returns its full path, ready to be passed to the copy function.
  std::string Saved(const std::string& name, const std::string& text) {
    WriteText(data / name, text);
    return data / name;
  }
  // Only builds the path and creates nothing; an empty name gives the folder itself.
  std::string Public(const std::string& name) const { return (fs::path(documents.str()) / "ZELMO" / name).string(); }

  // The order of these members matters: the sharer is built from the path of documents, and the
  // engine, which holds a pointer to the sharer, is destroyed before it.
  TempFolder data;
  TempFolder documents;
  RecordedSharer sharer{documents.str()};
  Engine engine;
};

TEST_F(ShareFileTest, FirstCopyCreatesTheFolderAndIndexesTheCopy) {
  // Makes sure the folder is absent at the start, so the copy has to create it.
  ASSERT_FALSE(fs::exists(Public("")));
  const std::string copy = ShareFile::CopyFileToPublicStorage(engine, Saved("Pump-list.txt", "rows\n"));

  EXPECT_EQ(copy, Public("Pump-list.txt"));
  EXPECT_EQ(ReadText(copy), "rows\n");
  // The index receives the path of the public copy, not that of the private source.
  EXPECT_EQ(sharer.indexed, (std::vector<RecordedSharer::Indexed>{{copy, "text/*"}}));
}

TEST_F(ShareFileTest, MimeTypeFollowsTheExtension) {
  // Only a .txt ending gives text; anything else counts as PDF, even .jpg. Just the end of the
  // path matters, so a folder called notes.txt changes nothing.
  struct Case {
    const char* path;
    const char* mime;
  } cases[] = {
      {"/d/Pump-list.txt", "text/*"},
      {"/d/Pump.txt", "text/*"},
      {"/d/Report.pdf", "application/pdf"},
      {"/d/Photo.jpg", "application/pdf"},
      {"/d/notes.txt/Report.pdf", "application/pdf"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShareFile::MimeTypeOf(c.path), c.mime) << c.path;
}

TEST_F(ShareFileTest, TakenNameGetsANumberAndTheEarlierFileStays) {
  WriteText(Public("Pump-list.txt"), "earlier list\n");
  WriteText(Public("Pump.txt"), "earlier text\n");
  WriteText(Public("Report.pdf"), "earlier report");

  const std::string list = ShareFile::CopyFileToPublicStorage(engine, Saved("Pump-list.txt", "new list\n"));
  const std::string text = ShareFile::CopyFileToPublicStorage(engine, Saved("Pump.txt", "new text\n"));
  const std::string report = ShareFile::CopyFileToPublicStorage(engine, Saved("Report.pdf", "new report"));

  // The number goes before "-list", not before the extension, so both files of a list keep the
  // common stem Pump(1).
  EXPECT_EQ(list, Public("Pump(1)-list.txt"));
  EXPECT_EQ(text, Public("Pump(1).txt"));
  EXPECT_EQ(report, Public("Report(1).pdf"));
  EXPECT_EQ(ReadText(Public("Pump-list.txt")), "earlier list\n");
  EXPECT_EQ(ReadText(Public("Pump.txt")), "earlier text\n");
  EXPECT_EQ(ReadText(Public("Report.pdf")), "earlier report");
  EXPECT_EQ(ReadText(list), "new list\n");
  EXPECT_EQ(ReadText(report), "new report");
  // The numbered name is also the one indexed, with the type that fits its extension.
  EXPECT_EQ(sharer.indexed.back(), (RecordedSharer::Indexed{report, "application/pdf"}));
}

TEST_F(ShareFileTest, ListFilesStayPairedWhenOnlyOneNameIsTaken) {
  // The list file is copied first and settles the number for both. If only Pump.txt is taken, the
  // list file skips its own free name. In the last case Pump(1).txt is in nobody's way, so no
  // number is needed.
  struct Case {
    const char* taken;
    const char* list;
    const char* text;
  } cases[] = {
      {"Pump.txt", "Pump(1)-list.txt", "Pump(1).txt"},
      {"Pump-list.txt", "Pump(1)-list.txt", "Pump(1).txt"},
      {"Pump(1).txt", "Pump-list.txt", "Pump.txt"},
  };
  for (const Case& c : cases) {
    // A new public folder for each case, so copies from the previous one do not count as taken
    // names.
    TempFolder fresh;
    RecordedSharer freshSharer(fresh.str());
    engine.services().Set<Sharer>(&freshSharer);
    WriteText((fs::path(fresh.str()) / "ZELMO" / c.taken).string(), "someone else's\n");

    EXPECT_EQ(fs::path(ShareFile::CopyFileToPublicStorage(engine, Saved("Pump-list.txt", "list\n"))).filename(), c.list)
        << c.taken;
    // The presence of Pump-list.txt alone cannot decide this name: in the second case it is a
    // foreign file and the text becomes Pump(1).txt, in the third it is the list's own copy and
    // the text stays Pump.txt.
    EXPECT_EQ(fs::path(ShareFile::CopyFileToPublicStorage(engine, Saved("Pump.txt", "text\n"))).filename(), c.text)
        << c.taken;
    EXPECT_EQ(ReadText((fs::path(fresh.str()) / "ZELMO" / c.taken).string()), "someone else's\n");
  }
}

TEST_F(ShareFileTest, FailuresThrowAndIndexNothing) {
  WriteText(documents / "ZELMO", "a file where the folder should be");
  EXPECT_THROW((void)ShareFile::CopyFileToPublicStorage(engine, Saved("Pump.txt", "text\n")), std::runtime_error);

  // With the blocking file gone, the missing source is the only reason left for the next failure.
  fs::remove(documents / "ZELMO");
  EXPECT_THROW((void)ShareFile::CopyFileToPublicStorage(engine, data / "missing.txt"), std::runtime_error);

  // An engine without a registered sharer can neither copy nor show a file.
  Engine bare;
  EXPECT_THROW((void)ShareFile::CopyFileToPublicStorage(bare, Saved("Pump.txt", "text\n")), std::runtime_error);
  EXPECT_THROW(ShareFile::SharePDF(bare, "/d/Report.pdf"), std::runtime_error);
  EXPECT_TRUE(sharer.indexed.empty());
}

TEST_F(ShareFileTest, SharePdfHandsTheFileToTheSystem) {
  // The path is passed on unchanged, and the file does not have to exist for this test.
  ShareFile::SharePDF(engine, "/data/Report.pdf");
  EXPECT_EQ(sharer.viewed, std::vector<std::string>{"/data/Report.pdf"});
  EXPECT_EQ(Share::getpath(engine), documents.str());
}

}  // namespace
}  // namespace tx
