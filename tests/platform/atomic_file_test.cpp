// Whole-file writes through a temporary file: what lies in the folder before (links, other
// names of the file, a folder in the way) never changes what is written or where; a writer
// killed at any moment leaves the old content or the new, and its temporary file is swept.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/AtomicFile.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

// Gives each test its own root with a random number in its name, so runs side by side do not meet.
// Writes go to the folder inside it; the file outside stands for something a link might lead to.
class AtomicFileTest : public ::testing::Test {
 protected:
  AtomicFileTest() { fs::create_directories(folder); }
  // Links are removed themselves, not what they point at.
  ~AtomicFileTest() override { fs::remove_all(root); }

  // A missing file reads as an empty text, so tests that must tell the two apart ask fs::exists as
  // well.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    // A directory iterator gives no fixed order but does list hidden names, so a forgotten
    // temporary file starting with a dot is seen.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }


 public:  // the cases below place things by these paths
  // The other two paths are built from root, so it has to be declared first.
  fs::path root = fs::temp_directory_path() / ("trammelux-atomic-" + std::to_string(std::random_device{}()));
  fs::path folder = root / "public";
  fs::path outside = root / "victim.txt";
};

TEST_F(AtomicFileTest, WhatLiesInTheFolderNeverRedirectsTheWrite) {
  struct Case {
    const char* what;
    std::function<void(AtomicFileTest&)> place;
  } cases[] = {
      {"a link at the old fixed temporary name",
       [](AtomicFileTest& t) { fs::create_symlink(t.outside, t.folder / "T-list.txt.tmp"); }},
      {"a dangling link at the old fixed temporary name",
       [](AtomicFileTest& t) { fs::create_symlink(t.root / "nowhere", t.folder / "T-list.txt.tmp"); }},
      {"a link at the file itself", [](AtomicFileTest& t) { fs::create_symlink(t.outside, t.folder / "T-list.txt"); }},
      {"a second name of the old file", [](AtomicFileTest& t) {
         // A hard link cannot be made over an existing file, so the outside one goes first. Both
         // names then share one content: writing in place would change the outside file too, while
         // putting a new file under the name leaves it "old".
         fs::remove(t.outside);
         Write(t.folder / "T-list.txt", "old");
         fs::create_hard_link(t.folder / "T-list.txt", t.outside);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from an empty folder, or what the previous one placed would still be there.
    fs::remove_all(root);
    fs::create_directories(folder);
    Write(outside, "old");
    c.place(*this);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically((folder / "T-list.txt").string(), "new list", &error)) << error;
    EXPECT_EQ(Read(outside), "old");
    EXPECT_FALSE(fs::is_symlink(folder / "T-list.txt"));
    EXPECT_EQ(Read(folder / "T-list.txt"), "new list");
    for (const std::string& name : Names()) EXPECT_FALSE(IsTemporaryFileName(name)) << name;
  }
  EXPECT_FALSE(fs::exists(root / "nowhere"));
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileLeavesNoTemporaryFileAndSaysWhy) {
  Write(folder / "Pump.txt", "old");
  fs::create_directories(folder / "Busy.txt" / "inside");  // a folder that cannot be replaced
  Write(folder / "Plain", "a file, not a folder");
  // The reasons are the system's texts for the failing call. The whole message is compared, so the
  // error must be kept from the step that failed and not from the clean-up after it.
  struct Case {
    fs::path path;
    const char* reason;
  } cases[] = {
      {folder / "Busy.txt", "Is a directory"},
      {folder / "missing" / "Pump.txt", "No such file or directory"},
      {folder / "Plain" / "Pump.txt", "Not a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(c.path.string(), "new", &error)) << c.path;
    EXPECT_EQ(error, "cannot write " + c.path.string() + " (" + c.reason + ")");
  }
  EXPECT_EQ(Read(folder / "Pump.txt"), "old");
  // Hidden names count as well, so this also proves that no temporary file was left and that
  // "missing" was not created.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Busy.txt", "Plain", "Pump.txt"}));
}

TEST_F(AtomicFileTest, AppendingAddsToAnExistingFileOnlyAndNeverFollowsALink) {
  Write(folder / "Log-list.txt", "header\n");
  std::string error;
  ASSERT_TRUE(AppendDurably((folder / "Log-list.txt").string(), "00:00:00\t+0.1\n", &error)) << error;
  ASSERT_TRUE(AppendDurably((folder / "Log-list.txt").string(), "00:00:01\t+0.2\n", &error)) << error;
  EXPECT_EQ(Read(folder / "Log-list.txt"), "header\n00:00:00\t+0.1\n00:00:01\t+0.2\n");

  Write(outside, "victim");
  fs::create_symlink(outside, folder / "Link-list.txt");
  fs::create_directories(folder / "Dir-list.txt");
  // A file that is not there is not created. The link's reason is what the system reports when a
  // file is opened without following links and the last part of the path is one.
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {
      {"Gone-list.txt", "No such file or directory"},
      {"Link-list.txt", "Too many levels of symbolic links"},
      {"Dir-list.txt", "Is a directory"},
  };
  for (const Case& c : cases) {
    const std::string path = (folder / c.name).string();
    EXPECT_FALSE(AppendDurably(path, "line\n", &error)) << c.name;
    EXPECT_EQ(error, "cannot append to " + path + " (" + c.reason + ")");
  }
  EXPECT_EQ(Read(outside), "victim");
  EXPECT_FALSE(fs::exists(folder / "Gone-list.txt"));
}

TEST_F(AtomicFileTest, TheSweepTakesOnlyTemporaryFilesThatNoLiveWriterHolds) {
  // Two forms are swept: a dot, the file's name, a tag with eight characters and ".tmp"; and the
  // plain form, a name with a .txt, .png or .pdf ending followed by ".tmp".
  const std::vector<std::string> stale = {
      ".Pump-list.txt.trammelux-a1B2c3D4.tmp", ".settings.txt.trammelux-zzzzzzzz.tmp",
      "Pump-list.txt.tmp",                      "Pump.txt.tmp",
      "settings.txt.tmp",                       "Shot.png.tmp",
      "Report.pdf.tmp",
  };
  // Near misses of both forms: a tag with five characters, no known ending before ".tmp", or
  // nothing before that ending. The held file must stay first, as the lock below is taken on
  // kept[0].
  const std::vector<std::string> kept = {
      ".Held.txt.trammelux-Held0000.tmp",  // a live writer holds it
      ".Pump.txt.trammelux-short.tmp",     "notes.tmp", "Pump-list.txt", "Pump.txt", ".hidden", ".txt.tmp",
      "LinkAt.txt.tmp",                    // a link is nobody's temporary file
  };
  for (const std::string& name : stale) Write(folder / name, "x");
  for (const std::string& name : kept)
    if (name != "LinkAt.txt.tmp") Write(folder / name, "x");
  fs::create_symlink(outside, folder / "LinkAt.txt.tmp");
  Write(outside, "outside");
  // A flock lock belongs to the open file, not to the process, so the sweep meets it although it
  // runs in this same process and opens the file anew.
  const int held = ::open((folder / kept[0]).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  EXPECT_EQ(RemoveStaleTemporaryFiles(folder.string()), stale.size());
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(Read(outside), "outside");
  ::close(held);
  // Closing the descriptor released the lock, so the one file that was held is now stale.
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder.string()), 1u);  // its writer is gone now
  EXPECT_EQ(RemoveStaleTemporaryFiles((root / "missing").string()), 0u);
}

// A child process rewrites one file over and over, each version all one letter, until it is
// killed; whenever the kill lands, the file holds one whole version and the sweep leaves
// nothing else behind.
TEST_F(AtomicFileTest, AWriterKilledAtAnyMomentLeavesAWholeVersionAndASweepableRest) {
  // Large enough for a kill to land in the middle of a write.
  constexpr std::size_t kSize = 200'000;
  const fs::path file = folder / "Pump-list.txt";
  std::mt19937 random(7);
  std::size_t leftBehind = 0;
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never leave this loop, or it would go on running the tests as a second copy
    // of the program; only the kill ends it.
    if (child == 0) {
      for (char letter = 'a';; letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1))
        (void)WriteFileAtomically(file.string(), std::string(kSize, letter));
    }
    // Waits between 2 and about 22 milliseconds. The seed fixes the waits, but not where in a
    // write the kill lands.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
    ::kill(child, SIGKILL);
    // Waiting until the child is gone matters for the sweep: only then are its files closed and
    // its locks released.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // A kill before the first version is complete leaves no file at all. Once a round has produced
    // one, later rounds always find it.
    if (fs::exists(file)) {
      const std::string text = Read(file);
      // The size is checked first because text[0] needs a letter to be there. A mix of two
      // versions, such as many "c" followed by "d", would be found at the first "d".
      ASSERT_EQ(text.size(), kSize) << "round " << round;
      EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos) << "round " << round;
    }
    // Counted before the sweep: two names with the file among them add 1, a single temporary file
    // without it also adds 1.
    leftBehind += Names().size() - (fs::exists(file) ? 1 : 0);
    RemoveStaleTemporaryFiles(folder.string());
    EXPECT_EQ(Names(), fs::exists(file) ? std::vector<std::string>{"Pump-list.txt"} : std::vector<std::string>{});
  }
  // Most kills land during a write, so the sweep had something to do.
  EXPECT_GT(leftBehind, 0u);
}

}  // namespace
}  // namespace tx
