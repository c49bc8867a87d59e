// The sensor log's file, byte for byte, as the real main scene writes it: the header at the
// moment the log is named, one line per point as it is logged, and the public copy on
// confirming, for one-axis and two-axis units in millimetres and in inches.
#include <gtest/gtest.h>

#include "programs/sensor_log/SensorLogFile.h"
#include "sensor_log_fixture.h"

namespace tx::testing {
namespace {

// One unit setting and the complete file it must produce. The test cuts the header and the first
// line out of the same text, so each case is written down once.
struct FileCase {
  const char* what;
  bool twoAxis, mm;
  // Inch cases hold thousandths of an inch: 0.5 mm / 0.0254 = 19.685, written as +19.69 for two
  // axes and +19.7 for one.
  const char* expected;
};

class SensorLogFileTest : public SensorLogTest, public ::testing::WithParamInterface<FileCase> {};

// Y, X, R: sensor 1 +0.500, −0.250, +12.5; sensor 2 −0.750, +0.125, −3.5 (mm, degrees).
const FileCase kFiles[] = {
    {"two-axis, mm", true, true,
     "Filename:\tCoupling\t\n"
     "Date:\t2024-03-05 09:00\t\n"
     "Application:\tTrammelux\t\n"
     "Version:\t0.1.0\t\n"
     "Measurement type\tSensor Log\t\n"
     "Sensor 1, sn:\t30001\t\n"
     "\n"
     "Time\tSY\tSX\tSR\tMY\tMX\tMR\t\n"
     "00:00:00\t+0.500\t-0.250\t+12.5\t-0.750\t+0.125\t-3.5\n"
     "00:00:05\t+0.500\t-0.250\t+12.5\t-0.750\t+0.125\t-3.5\n"},
    {"two-axis, inch", true, false,
     "Filename:\tCoupling\t\n"
     "Date:\t03-05-2024 09:00\t\n"
     "Application:\tTrammelux\t\n"
     "Version:\t0.1.0\t\n"
     "Measurement type\tSensor Log\t\n"
     "Sensor 1, sn:\t30001\t\n"
     "\n"
     "Time\tSY\tSX\tSR\tMY\tMX\tMR\t\n"
     "00:00:00\t+19.69\t-9.84\t+12.5\t-29.53\t+4.92\t-3.5\n"
     "00:00:05\t+19.69\t-9.84\t+12.5\t-29.53\t+4.92\t-3.5\n"},
    {"one-axis, mm", false, true,
     "Filename:\tCoupling\t\n"
     "Date:\t2024-03-05 09:00\t\n"
     "Application:\tTrammelux\t\n"
     "Version:\t0.1.0\t\n"
     "Measurement type\tSensor Log\t\n"
     "Sensor 1, sn:\t20001\t\n"
     "\n"
     "Time\tSY\tSR\tMY\tMR\t\n"
     "00:00:00\t+0.50\t+12.5\t-0.75\t-3.5\n"
     "00:00:05\t+0.50\t+12.5\t-0.75\t-3.5\n"},
    {"one-axis, inch", false, false,
     "Filename:\tCoupling\t\n"
     "Date:\t03-05-2024 09:00\t\n"
     "Application:\tTrammelux\t\n"
     "Version:\t0.1.0\t\n"
     "Measurement type\tSensor Log\t\n"
     "Sensor 1, sn:\t20001\t\n"
     "\n"
     "Time\tSY\tSR\tMY\tMR\t\n"
     "00:00:00\t+19.7\t+12.5\t-29.5\t-3.5\n"
     "00:00:05\t+19.7\t+12.5\t-29.5\t-3.5\n"},
};

TEST_P(SensorLogFileTest, TheHeaderComesAtOnceAndEachPointAddsItsLine) {
  const FileCase& c = GetParam();
  OpenSensorLog(c.twoAxis, c.mm);
  const std::string expected = c.expected;
  const std::string header = expected.substr(0, expected.find("00:00:00"));

  PressAndName("SingleLogButton", "Coupling");
  const std::string firstLine = expected.substr(header.size(), expected.find('\n', header.size()) + 1 - header.size());
  EXPECT_EQ(LogFile("Coupling"), header + firstLine);
  EXPECT_EQ(TextAt(std::string(kLog) + "/Header/Title"), "Sensor log \u00B7 Coupling");
  ui.Wait(5.2);
  Press(std::string(kLog) + "/Footer/SingleLogButton");
  ui.Wait(0.5);
  EXPECT_EQ(TextAt(std::string(kLog) + "/Header/TimeStamp"), "Point at 05 s");
  EXPECT_FALSE(fs::exists(Public("Coupling-list.txt")));

  // The list names the unit its points are in, as the log does.
  Press(std::string(kLog) + "/Footer/ListButton");
  ui.Wait(0.5);
  EXPECT_EQ(TextAt(std::string(kLogList) + "/Header/Unit"), c.mm ? "[mm]" : "[mils]");
  Press(std::string(kLogList) + "/Header/BackButton");
  ui.Wait(0.5);

  Press(std::string(kLog) + "/Footer/ConfirmButton");
  ui.Wait(0.5);
  EXPECT_EQ(LogFile("Coupling"), expected);
  EXPECT_EQ(ReadFile(Public("Coupling-list.txt")), expected);
  EXPECT_TRUE(Visible(std::string(kLog) + "/Footer/SaveButton"));
  EXPECT_FALSE(Visible(std::string(kLog) + "/Footer/ConfirmButton"));
}

INSTANTIATE_TEST_SUITE_P(Units, SensorLogFileTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "two-axis, mm" becomes "twoaxismm". The cast is needed because
                           // isalnum is undefined for negative char values.
                           std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
                           return name;
                         });

// Fractions are cut, not rounded: 5900 ms shows 5 seconds. Whole days drop out, so 93784 s less
// 86400 leaves 7384 s, or 02:03:04. The stamp also leaves out leading hours and minutes while they
// are zero.
TEST(SensorLogTimes, ElapsedTimesShowHoursMinutesAndSecondsButNoDays) {
  using std::chrono::milliseconds;
  struct Case {
    long long ms;
    const char *line, *stamp;
  } cases[] = {
      {0, "00:00:00", "00"},
      {5'900, "00:00:05", "05"},
      {123'000, "00:02:03", "02:03"},
      {3'723'000, "01:02:03", "01:02:03"},
      {93'784'000, "02:03:04", "02:03:04"},  // 1 day 2 h 3 min 4 s
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatElapsed(milliseconds(c.ms)), c.line) << c.ms;
    EXPECT_EQ(ElapsedStamp(milliseconds(c.ms)), c.stamp) << c.ms;
  }
  // Fields are joined by tabs with none after the last, unlike the header lines, which end in a
  // tab.
  EXPECT_EQ(SensorLogLine(milliseconds(5'000), {"+0.50", "+12.5", "-0.75", "-3.5"}), "00:00:05\t+0.50\t+12.5\t-0.75\t-3.5\n");
}

}  // namespace
}  // namespace tx::testing
