// Saves of every kind of file stopped dead at each step of each of their files: whatever
// the step, every file in the folder is whole (the one that was there, or the new one),
// nothing there before is touched, and the sweep of the next start leaves no temporary file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "files_fixture.h"
#include "lists/SavePath.h"
#include "platform/AtomicFile.h"

namespace tx::testing {
namespace {

class SaveKillTest : public DataFolderTest {
 protected:
  // The files of the folder and their content, temporary ones included.
  std::map<std::string, std::string> Contents() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : Listing()) files[name] = Read(PathOf(name));
    return files;
  }
};

struct Kind {
  const char* what;
  std::map<std::string, std::string> before;  // what the folder holds before the save
  std::function<SaveResult(const std::string& folder)> save;
  std::map<std::string, std::string> saved;  // each file the save makes and its content
  int files;                                 // how many files the save writes
};

TEST_F(SaveKillTest, AKillAtAnyStepOfAnyFileLeavesWholeFilesAndASweepableRest) {
  const std::string png(3000, 'P');
  const Kind kinds[] = {
      {"list",
       {{"Pump.txt", "a result text"}},
       [](const std::string& folder) {
         return SavePath::SaveNew(folder, "Pump", [](const std::string&) {
           return std::vector<SaveFile>{{"-list.txt", "list"}, {".txt", "text"}};
         });
       },
       {{"Pump(1)-list.txt", "list"}, {"Pump(1).txt", "text"}},
       2},
      {"result with its picture",
       {{"Feet-list.txt", "a list"}},
       [&png](const std::string& folder) {
         return SavePath::SaveNew(folder, "Feet", [&png](const std::string&) {
           return std::vector<SaveFile>{{".txt", "result"}, {".png", png}};
         });
       },
       {{"Feet(1).txt", "result"}, {"Feet(1).png", png}},
       2},
      {"photo",
       {{"IMG_1.png", "a screen"}},
       [](const std::string& folder) {
         return SavePath::SaveNew(folder, "IMG_1", [](const std::string&) {
           return std::vector<SaveFile>{{".jpg", std::string(5000, 'J')}};
         });
       },
       {{"IMG_1(1).jpg", std::string(5000, 'J')}},
       1},
      {"report",
       {{"Report.txt", "a result text"}},
       [](const std::string& folder) { return SavePath::SaveUnder(folder, "Report.pdf", {{"", "%PDF-1.4 report"}}); },
       {{"Report.pdf", "%PDF-1.4 report"}},
       1},
      {"settings or artwork kept under a fixed name",
       {{"settings.txt", "old settings"}},
       [](const std::string& folder) { return SavePath::Replace(folder + "/settings.txt", "new settings"); },
       {{"settings.txt", "new settings"}},
       1},
  };
  for (const Kind& kind : kinds) {
    for (WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
      for (int file = 1; file <= kind.files; ++file) {
        SCOPED_TRACE(std::string(kind.what) + ", step " + std::to_string(static_cast<int>(step)) + " of file " +
                     std::to_string(file));
        for (const std::string& name : Listing()) std::filesystem::remove(PathOf(name));
        for (const auto& [name, content] : kind.before) Touch(name, content);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          int seen = 0;
          SetWriteFault([&](WriteStep at, const std::string&) {
            if (at == step && ++seen == file) ::raise(SIGKILL);
            return 0;
          });
          (void)kind.save(folder);
          ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Every file is one that was there or one the save made, whole.
        for (const auto& [name, content] : Contents()) {
          if (IsTemporaryFileName(name)) continue;
          const auto made = kind.saved.find(name);
          const auto was = kind.before.find(name);
          const bool whole = (made != kind.saved.end() && content == made->second) ||
                             (was != kind.before.end() && content == was->second);
          EXPECT_TRUE(whole) << name << " holds " << content.substr(0, 40);
        }
        for (const auto& [name, content] : kind.before)
          if (!kind.saved.contains(name)) EXPECT_EQ(Read(PathOf(name)), content) << name;

        RemoveStaleTemporaryFiles(folder);
        for (const std::string& name : Listing()) EXPECT_FALSE(IsTemporaryFileName(name)) << name;
      }
    }
  }
}

}  // namespace
}  // namespace tx::testing
