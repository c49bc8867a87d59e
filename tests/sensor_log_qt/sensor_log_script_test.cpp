// docs/sensor-log.script played by the real application: the log it names holds three single
// points and a minute of continuous points at 2 s, follows the drift the script sets on unit
// S, and its public copy equals it.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "support/script_run.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

TEST(SensorLogScript, LogsSinglePointsAndAMinuteOfTheDriftAndConfirmsTheLog) {
  const fs::path out = fs::path(TRAMMELUX_BINARY_DIR) / "sensor-log";
  ASSERT_EQ(PlayDocsScript("sensor-log.script", out), 0);
  const std::string log = ReadWhole(out / "data" / "Warm-up-list.txt");
  EXPECT_EQ(ReadWhole(out / "public" / "ZELMO" / "Warm-up-list.txt"), log);
  const std::string header =
      "Filename:\tWarm-up\t\nDate:\t2024-03-05 09:00\t\nApplication:\tTrammelux\t\nVersion:\t";
  ASSERT_TRUE(log.starts_with(header)) << log;
  const std::size_t titles = log.find("\n\nTime\tSY\tSX\tSR\tMY\tMX\tMR\t\n");
  ASSERT_NE(titles, std::string::npos) << log;

  const std::regex line(R"((\d\d):(\d\d):(\d\d)\t([+-]\d\.\d{3})\t[+-]\d\.\d{3}\t[+-]\d+\.\d(\t[+-]\d\.\d{3}){2}\t[+-]\d+\.\d)");
  std::istringstream in(log.substr(titles + 2 + std::string("Time\tSY\tSX\tSR\tMY\tMX\tMR\t\n").size()));
  std::vector<int> seconds;
  std::vector<double> y;
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l, m, line)) << l;
    seconds.push_back(std::stoi(m[1]) * 3600 + std::stoi(m[2]) * 60 + std::stoi(m[3]));
    y.push_back(std::stod(m[4]));
  }
  // Three single points, then the first continuous point and one about every 2 s for 60 s.
  ASSERT_GE(seconds.size(), 3u + 30u);
  ASSERT_LE(seconds.size(), 3u + 32u);
  EXPECT_GE(seconds.back() - seconds[3], 58);
  // Y of unit S drifts 0.0005 mm/s: about 0.03 mm over the minute, beyond the units' noise.
  const double drift = (y.back() - y[3]) / (seconds.back() - seconds[3]);
  EXPECT_NEAR(drift, 0.0005, 0.00015);
}

}  // namespace
}  // namespace tx::testing
