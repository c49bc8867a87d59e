// The one save path: name rules, numbering past every file a name would produce, a save of
// several files that lands whole or not at all, and failures told in the user's words.
#include "lists/SavePath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "files_fixture.h"
#include "lists/SaveHandler.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/PngCodec.h"
#include "platform/StdScreenshotService.h"

namespace tx::testing {
namespace {

using ::testing::ElementsAre;

class SavePathTest : public DataFolderTest {
 protected:
  ~SavePathTest() override { SetWriteFault(nullptr); }

  // A save of a list's two files, each naming the save's name.
  SaveResult SaveList(const std::string& typed) {
    return SavePath::SaveNew(folder, typed, [](const std::string& name) {
      return std::vector<SaveFile>{{"-list.txt", "list " + name + "\n"}, {".txt", "text " + name + "\n"}};
    });
  }
  // Every step of every write fails with the error number once the step is reached.
  static void FailAt(WriteStep failing, int errorNumber) {
    SetWriteFault([failing, errorNumber](WriteStep step, const std::string&) { return step == failing ? errorNumber : 0; });
  }
};

TEST_F(SavePathTest, TheNameRulesRefuseWithOneMessageEach) {
  const struct {
    std::string typed;
    const char* problem;  // nullptr: accepted
  } cases[] = {
      {"Pump", nullptr},
      {"Pump 2 (left)", nullptr},
      {"Pump.old", nullptr},
      {"..Pump", nullptr},
      {std::string(200, 'a'), nullptr},
      {"", "Type a name."},
      {"   ", "Type a name."},
      {"\t", "Type a name."},
      {".txt", "Type a name before the ending."},
      {"-list.txt", "Type a name before the ending."},
      {".png", "Type a name before the ending."},
      {" .pdf", "Type a name before the ending."},
      {".", "A name cannot be only dots."},
      {"..", "A name cannot be only dots."},
      {"...txt", "A name cannot be only dots."},
      {"../escape", "A name cannot contain / or \\."},
      {"sub/dir", "A name cannot contain / or \\."},
      {"back\\slash", "A name cannot contain / or \\."},
      {"tab\there", "A name cannot contain control characters."},
      {"line\nbreak", "A name cannot contain control characters."},
      {std::string("del\x7F"), "A name cannot contain control characters."},
      {std::string(201, 'a'), "The name is too long."},
      {std::string(300, 'a'), "The name is too long."},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> problem = SavePath::NameProblem(c.typed);
    if (c.problem) EXPECT_EQ(problem.value_or("accepted"), c.problem) << c.typed;
    else EXPECT_FALSE(problem) << c.typed << ": " << problem.value_or("");
  }
}

TEST_F(SavePathTest, EndingsOfTheAppsFilesStandForTheNameAlone) {
  const std::pair<const char*, const char*> cases[] = {
      {"Pump", "Pump"},           {"Pump.txt", "Pump"},      {"Pump-list.txt", "Pump"}, {"Pump.png", "Pump"},
      {"Pump.jpg", "Pump"},       {"Pump.jpeg", "Pump"},     {"Pump.pngx", "Pump"},     {"Pump.pdf", "Pump"},
      {"Pump.png.txt", "Pump"},   {"Pump.PNG", "Pump.PNG"},  {"Base.old", "Base.old"},  {"a.txtb", "a.txtb"},
      {"Pump-list", "Pump-list"},
  };
  for (const auto& [typed, base] : cases) EXPECT_EQ(SavePath::BaseName(typed), base) << typed;
}

// Whatever program left a file of the name, the next save takes the next number.
TEST_F(SavePathTest, NumberingLooksAtEveryFileTheNameWouldProduce) {
  const struct {
    std::vector<std::string> existing;
    const char* expected;
  } cases[] = {
      {{}, "Pump"},
      {{"Pump.txt"}, "Pump(1)"},
      {{"Pump-list.txt"}, "Pump(1)"},
      {{"Pump.png"}, "Pump(1)"},
      {{"Pump.jpg"}, "Pump(1)"},
      {{"Pump.pdf"}, "Pump(1)"},
      {{"Pump.txt", "Pump(1).png"}, "Pump(2)"},
      {{"Pump.bmp", "Pump", "Pump(1).txt.bak"}, "Pump"},
  };
  for (const auto& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
    for (const std::string& name : c.existing) Touch(name);
    EXPECT_EQ(SavePath::FreeName(folder, "Pump"), c.expected) << ::testing::PrintToString(c.existing);
  }
}

TEST_F(SavePathTest, ASaveWritesEveryFileUnderTheNumberedNameAndSaysSo) {
  Touch("Shaft 2.png", "a soft-foot picture");
  const SaveResult result = SaveList("Shaft 2-list.txt");
  ASSERT_TRUE(result.ok()) << result.reason;
  EXPECT_EQ(result.name, "Shaft 2(1)");
  EXPECT_EQ(result.Message(), "Saved as \u201CShaft 2(1)\u201D");
  EXPECT_THAT(result.paths, ElementsAre(PathOf("Shaft 2(1)-list.txt"), PathOf("Shaft 2(1).txt")));
  EXPECT_EQ(Read(PathOf("Shaft 2(1)-list.txt")), "list Shaft 2(1)\n");
  EXPECT_EQ(Read(PathOf("Shaft 2.png")), "a soft-foot picture");
  EXPECT_THAT(Listing(), ElementsAre("Shaft 2(1)-list.txt", "Shaft 2(1).txt", "Shaft 2.png"));
}

TEST_F(SavePathTest, ARefusedNameWritesNothing) {
  const SaveResult result = SaveList("../Pump");
  EXPECT_EQ(result.failure, SaveFailure::NameRefused);
  EXPECT_EQ(result.reason, "A name cannot contain / or \\.");
  EXPECT_TRUE(result.paths.empty());
  EXPECT_TRUE(Listing().empty());
}

// A disk that fills, a folder that refuses, a name the system finds too long: at every step
// of the write, the save says why, leaves no file of its own and touches none before it.
TEST_F(SavePathTest, AFailureAtAnyStepLeavesTheFolderAsItWasAndSaysWhy) {
  const struct {
    int errorNumber;
    SaveFailure failure;
    const char* message;
  } causes[] = {
      {ENOSPC, SaveFailure::DiskFull, "\u201CPump\u201D not saved: the disk is full."},
      {EDQUOT, SaveFailure::DiskFull, "\u201CPump\u201D not saved: the disk is full."},
      {EROFS, SaveFailure::FolderNotWritable, "\u201CPump\u201D not saved: the folder cannot be written."},
      {EACCES, SaveFailure::FolderNotWritable, "\u201CPump\u201D not saved: the folder cannot be written."},
      {ENAMETOOLONG, SaveFailure::NameTooLong, "\u201CPump\u201D not saved: the name is too long."},
      {EIO, SaveFailure::NotWritten, "\u201CPump\u201D not saved: the file could not be written."},
  };
  Touch("Other.txt", "kept");
  LogCapture log;
  for (WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
    for (const auto& c : causes) {
      FailAt(step, c.errorNumber);
      const SaveResult result = SaveList("Pump");
      EXPECT_EQ(result.failure, c.failure) << static_cast<int>(step) << " " << c.errorNumber;
      EXPECT_EQ(result.Message(), c.message);
      EXPECT_TRUE(result.paths.empty());
      EXPECT_THAT(Listing(), ElementsAre("Other.txt")) << static_cast<int>(step);
    }
  }
  EXPECT_EQ(Read(PathOf("Other.txt")), "kept");
  EXPECT_TRUE(log.Contains("Pump-list.txt"));
}

// The second file of a save fails to land after the first has: the first is taken back.
TEST_F(SavePathTest, ASecondFileThatCannotLandTakesTheFirstBack) {
  SetWriteFault([](WriteStep step, const std::string& path) {
    return step == WriteStep::Rename && path.ends_with("Pump.txt") ? ENOSPC : 0;
  });
  const SaveResult result = SaveList("Pump");
  EXPECT_EQ(result.failure, SaveFailure::DiskFull);
  EXPECT_TRUE(Listing().empty());
}

TEST_F(SavePathTest, AMissingFolderIsNamed) {
  const SaveResult result = SavePath::SaveNew(folder + "/gone", "Pump", [](const std::string&) {
    return std::vector<SaveFile>{{".txt", "x"}};
  });
  EXPECT_EQ(result.failure, SaveFailure::FolderMissing);
  EXPECT_EQ(result.reason, "the folder is missing");
}

// A file of the chosen name that appears while the save writes is never replaced: the save
// moves on to the next number.
TEST_F(SavePathTest, ANameTakenWhileWritingIsNeverReplaced) {
  bool placed = false;
  SetWriteFault([&](WriteStep step, const std::string& path) {
    if (step == WriteStep::Rename && !placed && path.ends_with("/Pump.txt")) {
      placed = true;
      Touch("Pump.txt", "another program's");
    }
    return 0;
  });
  const SaveResult result = SavePath::SaveNew(folder, "Pump", [](const std::string& name) {
    return std::vector<SaveFile>{{".txt", name}};
  });
  ASSERT_TRUE(result.ok()) << result.reason;
  EXPECT_EQ(result.name, "Pump(1)");
  EXPECT_EQ(Read(PathOf("Pump.txt")), "another program's");
  EXPECT_EQ(Read(PathOf("Pump(1).txt")), "Pump(1)");
}

TEST_F(SavePathTest, ContentThatCannotBeMadeSavesNothingAndSaysWhy) {
  const SaveResult result = SavePath::SaveNew(folder, "Pump", [](const std::string&) -> std::vector<SaveFile> {
    throw std::runtime_error("no sensor to name in the list file");
  });
  EXPECT_EQ(result.Message(), "\u201CPump\u201D not saved: no sensor to name in the list file.");
  EXPECT_TRUE(Listing().empty());
}

TEST_F(SavePathTest, ReplacingAFixedFileKeepsTheOldOneOnFailure) {
  Touch("settings.ini", "old");
  FailAt(WriteStep::Write, ENOSPC);
  EXPECT_EQ(SavePath::Replace(PathOf("settings.ini"), "new").failure, SaveFailure::DiskFull);
  EXPECT_EQ(Read(PathOf("settings.ini")), "old");
  SetWriteFault(nullptr);
  EXPECT_TRUE(SavePath::Replace(PathOf("settings.ini"), "new").ok());
  EXPECT_EQ(Read(PathOf("settings.ini")), "new");
  EXPECT_THAT(Listing(), ElementsAre("settings.ini"));
}

class ResultSaveTest : public SavePathTest {
 protected:
  ResultSaveTest() { engine.services().Set<ScreenshotService>(&screenshots); }

  void Save(const std::string& typed) {
    SaveHandler::SaveWithScreenshot(
        engine, typed,
        [](const std::string& name) { return std::vector<SaveFile>{{".txt", "Filename:\t" + name + ".txt\t\n"}}; },
        [this](const SaveResult& result) { results.push_back(result); });
  }

  StdScreenshotService screenshots{engine};
  std::vector<SaveResult> results;
};

TEST_F(ResultSaveTest, TheScreenAndTheTextLandTogetherAfterTheFrame) {
  Touch("Feet.txt", "a list's text file");
  Save("Feet.png");
  EXPECT_TRUE(results.empty());
  engine.Tick(1.0 / 60);
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].ok()) << results[0].reason;
  EXPECT_EQ(results[0].name, "Feet(1)");
  EXPECT_THAT(Listing(), ElementsAre("Feet(1).png", "Feet(1).txt", "Feet.txt"));
  EXPECT_EQ(Read(PathOf("Feet(1).txt")), "Filename:\tFeet(1).txt\t\n");
  const auto picture = DecodePng(Read(PathOf("Feet(1).png")));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 64);
  EXPECT_EQ(Read(PathOf("Feet.txt")), "a list's text file");
}

TEST_F(ResultSaveTest, APictureThatCannotLandTakesTheTextWithIt) {
  SetWriteFault([](WriteStep step, const std::string& path) {
    return step == WriteStep::Write && path.ends_with(".png") ? ENOSPC : 0;
  });
  Save("Feet");
  engine.Tick(1.0 / 60);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Message(), "\u201CFeet\u201D not saved: the disk is full.");
  EXPECT_TRUE(Listing().empty());
}

TEST_F(SavePathTest, WithoutAnImagePackageAResultIsNotSavedAndSaysWhy) {
  LogCapture log;
  std::vector<SaveResult> results;
  SaveHandler::SaveWithScreenshot(engine, "Pump.png", nullptr, [&](const SaveResult& r) { results.push_back(r); });
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Message(), "\u201CPump\u201D not saved: the screen cannot be captured.");
  engine.Tick(1.0 / 60);
  EXPECT_TRUE(Listing().empty());
  EXPECT_TRUE(log.Contains("No image package"));
}

}  // namespace
}  // namespace tx::testing
