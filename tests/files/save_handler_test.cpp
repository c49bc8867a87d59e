/*
 * Tests how a typed name becomes a free file name in the data folder and how a screenshot ends up
 * under it. ValidateFilename cuts picture extensions, replaces unsuitable characters and adds a
 * number where needed. SaveScreenshot returns that name at once, while the picture is taken and
 * written during the next engine tick and reported through two optional callbacks. The service's
 * files carry a time stamp, which RemoveScreenshotTimeStamp takes off by renaming them. The flow
 * tests keep a journal of callbacks to check their order.
 */
#include "lists/SaveHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files_fixture.h"
#include "platform/Log.h"
#include "platform/PngCodec.h"
#include "platform/StdScreenshotService.h"

namespace tx::testing {
namespace {

using ::testing::ElementsAre;

// Registers no screenshot service. ScreenshotFlowTest adds one, and the last test of the file
// depends on its absence here.
class SaveHandlerTest : public DataFolderTest {};

// The existing files are created before the call; the expected name has no extension of its own
// making, since the caller adds .png later.
struct NameCase {
  const char* typed;
  std::vector<std::string> existing;
  const char* expected;
};

TEST_F(SaveHandlerTest, ValidateFilenameCutsPictureExtensionsAndNumbersAgainstPngAndJpg) {
  // The cut is case-sensitive: Pump.PNG keeps its ending and is then compared with Pump.PNG.png
  // and Pump.PNG.jpg. Pump.pngx is cut to Pump as well. A number is taken if either a .png or a
  // .jpg has it, so Pump.png with Pump(1).jpg leads to Pump(2), while .txt and .pdf files do not
  // count. A number already typed is part of the name: Pump(1) becomes Pump(1)(1), not Pump(2).
  const NameCase cases[] = {
      {"Pump",         {},                                         "Pump"},
      {"Pump.png",     {},                                         "Pump"},
      {"Pump.png",     {"Pump.jpg"},                               "Pump(1)"},
      {"Pump.jpg",     {"Pump.png"},                               "Pump(1)"},
      {"Pump.jpeg",    {},                                         "Pump"},
      {"Pump.pngx",    {},                                         "Pump"},
      {"Pump.JPG",     {},                                         "Pump.JPG"},
      {"Pump.PNG",     {},                                         "Pump.PNG"},
      {"Pump.PNG",     {"Pump.PNG.png"},                           "Pump.PNG(1)"},
      {"Pump.PNG",     {"Pump.PNG.jpg"},                           "Pump.PNG(1)"},
      {"Pump.PNG",     {"Pump.png"},                               "Pump.PNG"},
      {"Base.old",     {},                                         "Base.old"},
      {"Pump.txt",     {},                                         "Pump.txt"},
      {"a.b.png",      {},                                         "a.b"},
      {"Pump",         {"Pump.txt", "Pump-list.txt", "Pump.pdf"},  "Pump"},
      {"Pump",         {"Pump.png", "Pump(1).jpg"},                "Pump(2)"},
      {"Pump",         {"Pump.jpg", "Pump(1).png", "Pump(2).jpg"}, "Pump(3)"},
      {"Pump.png",     {"Pump.png", "Pump(1).png"},                "Pump(2)"},
      {"Pump(1)",      {"Pump(1).png"},                            "Pump(1)(1)"},
      {"Süd.png",      {},                                         "Süd"},
  };
  for (const auto& c : cases) {
    // Files of the previous case would change the numbering, so each case starts with an empty
    // folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& name : c.existing) Touch(name);
    EXPECT_EQ(SaveHandler::ValidateFilename(engine, c.typed), c.expected) << c.typed;
  }
}

TEST_F(SaveHandlerTest, TypedNamesStayOneFileInsideTheDataFolder) {
  // Slashes, backslashes and control characters each become one underscore, while dots stay. That
  // is enough for the name "..", because with the extension it is the ordinary file name "...png".
  // The replacement for an empty name comes after the extension is cut, so .png also gives
  // Unnamed, and before numbering, so Unnamed(1) is possible.
  const NameCase cases[] = {
      {"../evil",              {}, ".._evil"},
      {"../../etc/passwd.png", {}, ".._.._etc_passwd"},
      {"/etc/cron.d/x",        {}, "_etc_cron.d_x"},
      {"a\\b.jpg",             {}, "a_b"},
      {"line\nbreak",          {}, "line_break"},
      {"tab\there\x7f",        {}, "tab_here_"},
      {"..",                   {}, ".."},
      {"",                     {}, "Unnamed"},
      {".png",                 {}, "Unnamed"},
      {"",                     {"Unnamed.png"}, "Unnamed(1)"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& name : c.existing) Touch(name);
    const std::string name = SaveHandler::ValidateFilename(engine, c.typed);
    EXPECT_EQ(name, c.expected) << c.typed;
    // Compares paths as text and needs no file: a separator left in the name would make the parent
    // a different folder.
    EXPECT_EQ(std::filesystem::path(PathOf(name + ".png")).parent_path(), std::filesystem::path(folder)) << c.typed;
  }
}

TEST_F(SaveHandlerTest, AddNumberIfExistsKeepsTheGivenNameAsItStands) {
  // Unlike ValidateFilename, addNumberIfExists cuts nothing, so Pump.png is taken only if
  // Pump.png.png exists.
  Touch("Pump.png.png");
  EXPECT_EQ(SaveHandler::addNumberIfExists(engine, "Pump.png"), "Pump.png(1)");
  EXPECT_EQ(SaveHandler::addNumberIfExists(engine, "Pump"), "Pump");
}

struct StampCase {
  const char* file;
  const char* expected;  // the file afterwards
};

TEST_F(SaveHandlerTest, RemoveScreenshotTimeStampRenamesLongNamesOnDisk) {
  // The stamp has 18 characters and .png another 4, so only names longer than 22 are cut:
  // P_2024-03-05_140712.png has 23 and becomes P.png. The length is counted in characters, not in
  // UTF-8 bytes; otherwise the last name would be shortened by mistake.
  const StampCase cases[] = {
      {"Pump.png",                     "Pump.png"},
      {"_2024-03-05_140712.png",       "_2024-03-05_140712.png"},  // 22 characters: unchanged
      {"Pump_2024-03-05_140712.png",   "Pump.png"},
      {"P_2024-03-05_140712.png",      "P.png"},
      {"Süd_2024-03-05_140712.png",    "Süd.png"},
      {"ÄÖÜßäöüéèàçñ€ÆØÅæø.png",       "ÄÖÜßäöüéèàçñ€ÆØÅæø.png"},  // 22 characters, more bytes
  };
  for (const auto& c : cases) {
    // The file holds its own old name, so reading it under the new name proves that this very file
    // was moved.
    Touch(c.file, c.file);
    const std::string result = SaveHandler::RemoveScreenshotTimeStamp(PathOf(c.file));
    EXPECT_EQ(result, PathOf(c.expected)) << c.file;
    EXPECT_EQ(Read(PathOf(c.expected)), c.file) << c.file;
    EXPECT_EQ(Exists(c.file), std::string(c.file) == c.expected) << c.file;
    // Several cases end as Pump.png, and a target that exists would prevent the next rename.
    std::filesystem::remove(PathOf(c.expected));
  }
}

TEST_F(SaveHandlerTest, RemoveScreenshotTimeStampKeepsThePathWhenTheFileCannotBeRenamed) {
  LogCapture log;
  const std::string missing = PathOf("Gone_2024-03-05_140712.png");
  EXPECT_EQ(SaveHandler::RemoveScreenshotTimeStamp(missing), missing);
  EXPECT_TRUE(log.Contains("not renamed"));

  // An existing target is never overwritten: the stamped file keeps its name, and the returned
  // path still points to it.
  Touch("Pump.png", "earlier");
  Touch("Pump_2024-03-05_140712.png", "later");
  EXPECT_EQ(SaveHandler::RemoveScreenshotTimeStamp(PathOf("Pump_2024-03-05_140712.png")),
            PathOf("Pump_2024-03-05_140712.png"));
  EXPECT_EQ(Read(PathOf("Pump.png")), "earlier");
  EXPECT_EQ(Read(PathOf("Pump_2024-03-05_140712.png")), "later");
}

class ScreenshotFlowTest : public SaveHandlerTest {
 protected:
  ScreenshotFlowTest() { engine.services().Set<ScreenshotService>(&screenshots); }

  // Both recorders put the caller's label into the shared journal, which shows whose callback ran,
  // in what order and with what result. The label is kept as a pointer, so it must outlive the
  // callback, as a string literal does.
  SaveHandler::ScreenshotTaken RecordTaken(const char* label) {
    return [this, label](const Picture& p) { journal.push_back(std::string(label) + " taken " + std::to_string(p.width)); };
  }
  SaveHandler::ScreenshotSaved RecordSaved(const char* label) {
    return [this, label](const std::string& path) {
      journal.push_back(std::string(label) + " saved " + std::filesystem::path(path).filename().string());
    };
  }

  StdScreenshotService screenshots{engine};
  std::vector<std::string> journal;
};

TEST_F(ScreenshotFlowTest, NameComesBackAtOnceAndThePictureLandsUnderItAfterTheFrame) {
  EXPECT_EQ(SaveHandler::SaveScreenshot(engine, "Pump.png", RecordTaken("A"), RecordSaved("A")), "Pump");
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(Listing().empty());

  // Capture, writing and renaming all happen within this one tick. The listing below holds only
  // the final name, so no stamped file is left behind.
  engine.Tick(1.0 / 60);
  EXPECT_THAT(journal, ElementsAre("A taken 64", "A saved Pump.png"));
  EXPECT_THAT(Listing(), ElementsAre("Pump.png"));
  auto picture = DecodePng(Read(PathOf("Pump.png")));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 64);
  EXPECT_EQ(picture->height, 36);
  EXPECT_EQ(picture->Pixel(63, 0)[0], 255);

  // A further frame adds nothing to the journal, and the handler has taken its listeners off the
  // service. If they stayed, later screenshots would be reported to callers that no longer wait
  // for them.
  engine.Tick(1.0 / 60);
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_FALSE(screenshots.OnScreenshotTaken.HasListeners());
  EXPECT_FALSE(screenshots.OnScreenshotSaved.HasListeners());
}

TEST_F(ScreenshotFlowTest, TheSameNameAgainIsNumberedAndEitherCallbackMayBeAbsent) {
  SaveHandler::SaveScreenshot(engine, "Pump", nullptr, RecordSaved("A"));
  // Numbering looks at files on disk, so the first picture must be written before the second call;
  // otherwise both would be given the name Pump.
  engine.Tick(1.0 / 60);
  EXPECT_EQ(SaveHandler::SaveScreenshot(engine, "Pump", RecordTaken("B"), nullptr), "Pump(1)");
  engine.Tick(1.0 / 60);
  EXPECT_THAT(journal, ElementsAre("A saved Pump.png", "B taken 64"));
  EXPECT_THAT(Listing(), ElementsAre("Pump(1).png", "Pump.png"));
}

TEST_F(ScreenshotFlowTest, ASecondScreenshotBeforeTheFirstHasFinishedReportsBothToTheLatestCallbacks) {
  SaveHandler::SaveScreenshot(engine, "First", RecordTaken("A"), RecordSaved("A"));
  SaveHandler::SaveScreenshot(engine, "Second", RecordTaken("B"), RecordSaved("B"));
  engine.Tick(1.0 / 60);
  // Both pictures are taken in the order of the requests and each keeps its own name, but the
  // second call has replaced the callbacks, so A hears nothing and B is called for both.
  EXPECT_THAT(journal, ElementsAre("B taken 64", "B saved First.png", "B taken 64", "B saved Second.png"));
  EXPECT_THAT(Listing(), ElementsAre("First.png", "Second.png"));
  EXPECT_FALSE(screenshots.OnScreenshotTaken.HasListeners());
}

TEST_F(ScreenshotFlowTest, AFailedWriteReportsTheCaptureButNoFile) {
  LogCapture log;
  std::filesystem::remove_all(folder);
  // With an ordinary file in the folder's place no picture can be written below it, whatever the
  // user's rights. The capture itself works, hence one journal entry for it and none for a saved
  // file.
  std::ofstream(folder) << "a file where the folder should be";
  SaveHandler::SaveScreenshot(engine, "Pump", RecordTaken("A"), RecordSaved("A"));
  engine.Tick(1.0 / 60);
  EXPECT_THAT(journal, ElementsAre("A taken 64"));
  EXPECT_TRUE(log.Contains("not saved"));
  std::filesystem::remove(folder);
  std::filesystem::create_directories(folder);
}

TEST_F(SaveHandlerTest, WithoutAnImagePackageTheNameStillComesBack) {
  LogCapture log;
  // The name is worked out without the service, so the caller gets it even though no picture will
  // follow; the log tells why.
  EXPECT_EQ(SaveHandler::SaveScreenshot(engine, "Pump.png", nullptr, nullptr), "Pump");
  engine.Tick(1.0 / 60);
  EXPECT_TRUE(Listing().empty());
  EXPECT_TRUE(log.Contains("No image package"));
}

}  // namespace
}  // namespace tx::testing
