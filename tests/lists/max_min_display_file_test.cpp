// The two files of the max/min list, byte for byte: one pen and two, millimetres, inches
// and an unset unit, results without a value, several rows and an empty list.
#include <gtest/gtest.h>

#include <limits>

#include "programs/max_min/MaxMinDisplayFile.h"

namespace tx {
namespace {

using Unit = SettingsModel::UnitSettings;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

MaxMinListRow Row(int minute, int second, double d1, double max1, double min1, double d2 = kNaN, double max2 = kNaN,
                  double min2 = kNaN) {
  return {DateTime{2024, 3, 5, 9, minute, second}, d1, max1, min1, d2, max2, min2};
}

MaxMinListFileData Data(Unit unit, std::vector<MaxMinListRow> rows, std::string p1 = "P-10001",
                        std::string p2 = "P-10002") {
  MaxMinListFileData data;
  data.rows = std::move(rows);
  const bool mm = unit == Unit::mm;
  data.formats = {unit, mm ? "+0.000;-0.000" : "+0.00;-0.00", mm ? "0.000" : "0.00"};
  data.p1Title = std::move(p1);
  data.p2Title = std::move(p2);
  data.stamp = {DateTime{2024, 3, 5, 14, 7, 9}, "Trammelux", "0.1.0", mm ? "yyyy-MM-dd" : "MM-dd-yyyy", "HH:mm"};
  return data;
}

// The opening of the text file, up to the empty line after the measurement type.
std::string TxtOpening(const std::string& date) {
  return "Asset ID:\t\n"
         "Coupling ID:\t\n"
         "Filename:\tPump\t\n"
         "Date:\t" + date + "\t\n"
         "App name:\t\n"
         "Version:\t0.1.0\t\n"
         "Application:\tTrammelux\t\n"
         "Measurement type:\tMax Min KVT\t\n"
         "\n";
}

std::string ListOpening(const std::string& date) {
  return "Filename:\tPump\t\n"
         "Date:\t" + date + "\t\n"
         "Application:\tTrammelux\t\n"
         "Version:\t0.1.0\t\n"
         "Meas type:\tMax Min KVT\t\n";
}

struct Case {
  const char* name;
  MaxMinListFileData data;
  std::string list, txt;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MaxMinListFiles : public ::testing::TestWithParam<Case> {};

TEST_P(MaxMinListFiles, AreWrittenAsTheLayoutSays) {
  const Case& c = GetParam();
  EXPECT_EQ(MaxMinListFileText(c.data, "Pump"), c.list);
  EXPECT_EQ(MaxMinTxtFileText(c.data, "Pump"), c.txt);
}

const Case kCases[] = {
    {"OnePenInMillimetres",
     // The second result has a minimum out of range: no delta, so nothing of it is shown.
     Data(Unit::mm, {Row(5, 3, 0.2, 0.35, 0.15), Row(6, 30, kNaN, 0.4, kNaN)}),
     ListOpening("2024-03-05 14:07") +
         "Sensor 1, sn:\t10001\t\n"
         "\n"
         "Point#\tTime\tSensor 1 \u0394\t1 max\t1 min\t\t\n"
         "1\t09:05\t0.200\t+0.350\t+0.150\t\n"
         "2\t09:06\t-----\t-----\t-----\t\n",
     TxtOpening("2024-03-05 14:07") +
         "Sensor 1, type:\tP1\t\n"
         "Sensor 1, serial no:\t10001\t\n"
         "\n"
         "Unit:\tmm\t\n"
         "Resolution:\t0.01\t\n"
         "\n"
         "#1 Time:\t09:05:03\t\n"
         "#1 Diff Sensor 1:\t0.200\t\n"
         "#1 Max Sensor 1:\t+0.350\t\n"
         "#1 Min Sensor 1:\t+0.150\t\n"
         "\n"
         "#2 Time:\t09:06:30\t\n"
         "#2 Diff Sensor 1:\t-----\t\t\n"
         "#2 Max Sensor 1:\t-----\t\t\n"
         "#2 Min Sensor 1:\t-----\t\t\n"
         "\n"},
    {"TwoPensInMillimetres",
     // Both pens; then pen 2 without a result, whose last cell goes without its tab; then
     // pen 1 without one.
     Data(Unit::mm, {Row(5, 3, 0.2, 0.35, 0.15, 0.08, -0.08, -0.16), Row(6, 30, 0.041, 0.291, 0.25, kNaN, 1.0, kNaN),
                     Row(7, 0, kNaN, kNaN, kNaN, 1.5, 2.25, 0.75)}),
     ListOpening("2024-03-05 14:07") +
         "Sensor 1, sn:\t10001\t\n"
         "Sensor 2, sn:\t10002\t\n"
         "\n"
         "Point#\tTime\tSensor 1 \u0394\t1 max\t1 min\tSensor 2 \u0394\t2 max\t2 min\t\n"
         "1\t09:05\t0.200\t+0.350\t+0.150\t0.080\t-0.080\t-0.160\t\n"
         "2\t09:06\t0.041\t+0.291\t+0.250\t-----\t-----\t-----\n"
         "3\t09:07\t-----\t-----\t-----\t1.500\t+2.250\t+0.750\t\n",
     TxtOpening("2024-03-05 14:07") +
         "Sensor 1, type:\tP1\t\n"
         "Sensor 1, serial no:\t10001\t\n"
         "\n"
         "Sensor 2, type:\tP1\t\n"
         "Sensor 2, serial no:\t10002\t\n"
         "\n"
         "Unit:\tmm\t\n"
         "Resolution:\t0.01\t\n"
         "\n"
         "#1 Time:\t09:05:03\t\n"
         "#1 Diff Sensor 1:\t0.200\t\n"
         "#1 Max Sensor 1:\t+0.350\t\n"
         "#1 Min Sensor 1:\t+0.150\t\n"
         "#1 Diff Sensor 2:\t0.080\t\n"
         "#1 Max Sensor 2:\t-0.080\t\n"
         "#1 Min Sensor 2:\t-0.160\t\n"
         "\n"
         "#2 Time:\t09:06:30\t\n"
         "#2 Diff Sensor 1:\t0.041\t\n"
         "#2 Max Sensor 1:\t+0.291\t\n"
         "#2 Min Sensor 1:\t+0.250\t\n"
         "#2 Diff Sensor 2:\t-----\t\t\n"
         "#2 Max Sensor 2:\t-----\t\t\n"
         "#2 Min Sensor 2:\t-----\t\t\n"
         "\n"
         "#3 Time:\t09:07:00\t\n"
         "#3 Diff Sensor 1:\t-----\t\t\n"
         "#3 Max Sensor 1:\t-----\t\t\n"
         "#3 Min Sensor 1:\t-----\t\t\n"
         "#3 Diff Sensor 2:\t1.500\t\n"
         "#3 Max Sensor 2:\t+2.250\t\n"
         "#3 Min Sensor 2:\t+0.750\t\n"
         "\n"},
    {"TwoPensInMils",
     // 0.0254 mm is one mil; a pen title shorter than 7 characters carries no serial.
     Data(Unit::inch, {Row(5, 3, 0.0254, -0.0508, -0.0762, 0.127, 0.254, 0.127)}, "P-1"),
     ListOpening("03-05-2024 14:07") +
         "Sensor 1, sn:\t\t\n"
         "Sensor 2, sn:\t10002\t\n"
         "\n"
         "Point#\tTime\tSensor 1 \u0394\t1 max\t1 min\tSensor 2 \u0394\t2 max\t2 min\t\n"
         "1\t09:05\t1.00\t-2.00\t-3.00\t5.00\t+10.00\t+5.00\t\n",
     TxtOpening("03-05-2024 14:07") +
         "Sensor 1, type:\tP1\t\n"
         "Sensor 1, serial no:\t\t\n"
         "\n"
         "Sensor 2, type:\tP1\t\n"
         "Sensor 2, serial no:\t10002\t\n"
         "\n"
         "Unit:\tinch\t\n"
         "Resolution:\t1\t\n"
         "\n"
         "#1 Time:\t09:05:03\t\n"
         "#1 Diff Sensor 1:\t1.00\t\n"
         "#1 Max Sensor 1:\t-2.00\t\n"
         "#1 Min Sensor 1:\t-3.00\t\n"
         "#1 Diff Sensor 2:\t5.00\t\n"
         "#1 Max Sensor 2:\t+10.00\t\n"
         "#1 Min Sensor 2:\t+5.00\t\n"
         "\n"},
    {"EmptyListWithUnsetUnit",
     Data(Unit::UNSET, {}),
     ListOpening("03-05-2024 14:07") +
         "Sensor 1, sn:\t10001\t\n"
         "\n"
         "Point#\tTime\tSensor 1 \u0394\t1 max\t1 min\t\t\n",
     TxtOpening("03-05-2024 14:07") +
         "Sensor 1, type:\tP1\t\n"
         "Sensor 1, serial no:\t10001\t\n"
         "\n"
         "Unit:\tUNSET\t\n"
         "Resolution:\t1\t\n"
         "\n"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, MaxMinListFiles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaxMinValueTexts, FollowTheConvertedDeltaAlone) {
  const MaxMinFormats mm{Unit::mm, "+0.000;-0.000", "0.000"};
  const MaxMinFormats inch{Unit::inch, "+0.00;-0.00", "0.00"};
  struct {
    MaxMinListRow row;
    MaxMinFormats formats;
    MaxMinTexts p1, p2;
  } cases[] = {
      {Row(0, 0, 0.2, 0.35, 0.15), mm, {"0.200", "+0.350", "+0.150"}, {"-----", "-----", "-----"}},
      {Row(0, 0, 0.0, 0.0, -0.0), mm, {"0.000", "+0.000", "+0.000"}, {"-----", "-----", "-----"}},
      // A maximum without a delta is not shown; a delta with a missing extreme shows dashes there.
      {Row(0, 0, kNaN, 0.4, 0.1, 0.1, kNaN, 0.1), mm, {"-----", "-----", "-----"}, {"0.100", "-----", "+0.100"}},
      {Row(0, 0, 0.0254, -0.0508, 0.0127, 0.00127, 0.0, -0.00127), inch, {"1.00", "-2.00", "+0.50"},
       {"0.05", "+0.00", "-0.05"}},
  };
  for (const auto& c : cases) {
    const MaxMinTexts p1 = MaxMinValueTexts(c.row, 1, c.formats);
    const MaxMinTexts p2 = MaxMinValueTexts(c.row, 2, c.formats);
    EXPECT_EQ(std::tie(p1.delta, p1.max, p1.min), std::tie(c.p1.delta, c.p1.max, c.p1.min)) << c.row.p1Delta;
    EXPECT_EQ(std::tie(p2.delta, p2.max, p2.min), std::tie(c.p2.delta, c.p2.max, c.p2.min)) << c.row.p2Delta;
  }
}

}  // namespace
}  // namespace tx
