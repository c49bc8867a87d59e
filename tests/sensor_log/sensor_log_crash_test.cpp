// The app killed while it logs: a child process runs a continuous log on the real main scene
// and reports every point the moment it shows; the parent kills it at a random moment. The
// file it leaves holds its header and whole lines only, one for every point reported, and
// the next start keeps it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <regex>
#include <thread>

#include "sensor_log_fixture.h"

namespace tx::testing {
namespace {

class SensorLogCrashTest : public SensorLogTest {
 protected:
  // Runs in the child: logs on until killed, writing each shown point's line to the pipe.
  [[noreturn]] void LogUntilKilled(int pipe) {
    OpenSensorLog(true, true);
    Log().IntervalSeconds(1);
    PressAndName("ContinuousLogButton", "Night");
    if (::testing::Test::HasFailure()) ::_exit(2);
    std::size_t reported = 0;
    for (;;) {
      ui.Frame();
      const SensorLogMeasurementsList& list = LogList();
      if (list.pointCount == reported) continue;
      reported = list.pointCount;
      const std::string& line = list.measurementsList.back().NewLine;
      if (::write(pipe, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(3);
    }
  }

  static std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }
};

TEST_F(SensorLogCrashTest, AKillLeavesTheHeaderAndAWholeLineForEveryPointShown) {
  const std::regex line(R"(\d\d:\d\d:\d\d(\t[+-]\d+\.\d{3}){2}\t[+-]\d+\.\d(\t[+-]\d+\.\d{3}){2}\t[+-]\d+\.\d)");
  std::mt19937 random(18);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path folder = root / ("run" + std::to_string(round));
    fs::create_directories(folder);
    info.persistentDataPath = folder.string();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      LogUntilKilled(fds[1]);
    }
    ::close(fds[1]);
    // Once it has shown two points, however slowly it started, let it log on for a while.
    std::string reported;
    char c = 0;
    while (std::count(reported.begin(), reported.end(), '\n') < 2 && ::read(fds[0], &c, 1) == 1) reported += c;
    ASSERT_EQ(std::count(reported.begin(), reported.end(), '\n'), 2) << "the child showed too few points";
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 900));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    reported += ReadAll(fds[0]);
    ::close(fds[0]);

    const std::string text = ReadFile(folder / "Night-list.txt");
    const std::string header = "Time\tSY\tSX\tSR\tMY\tMX\tMR\t\n";
    const std::size_t body = text.find(header);
    ASSERT_NE(body, std::string::npos) << text;
    EXPECT_TRUE(text.starts_with("Filename:\tNight\t\n"));
    const std::string lines = text.substr(body + header.size());
    ASSERT_TRUE(lines.empty() || lines.ends_with('\n')) << "a line was cut off: " << lines;
    std::istringstream in(lines);
    std::size_t count = 0;
    for (std::string l; std::getline(in, l); ++count) EXPECT_TRUE(std::regex_match(l, line)) << l;
    // Every point reported is in the file; at most one more was written but not yet shown.
    EXPECT_TRUE(lines.starts_with(reported)) << "reported:\n" << reported << "file:\n" << lines;
    const std::size_t shown = static_cast<std::size_t>(std::count(reported.begin(), reported.end(), '\n'));
    EXPECT_GE(shown, 2u);
    EXPECT_LE(count, shown + 1);
  }
  // The next start keeps the logs that a crash left open.
  info.persistentDataPath = (root / "run0").string();
  Start(Pair(true));
  EXPECT_EQ(FilesIn(root / "run0"), std::vector<std::string>{"Night-list.txt"});
}

}  // namespace
}  // namespace tx::testing
