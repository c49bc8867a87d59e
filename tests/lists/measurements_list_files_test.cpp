// The two files of a measurements list, byte for byte: headers, titles, rows and blocks for
// pens with a combined column, two-axis and one-axis TD units and a level sensor, in
// millimetres and in inches.
#include <gtest/gtest.h>

#include <limits>

#include "lists/MeasurementsListFiles.h"

namespace tx {
namespace {

using Unit = SettingsModel::UnitSettings;
using Values = std::vector<Sensor::SensorValue>;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The name ties the reading to a sensor: in the data below it equals sensor1BtName or
// sensor2BtName.
SensorDataSampler::SensorValues Reading(std::string name, Values values) { return {std::move(name), std::move(values)}; }

MeasurementsList::Measurement Entry(int hour, int minute, int second, std::string type,
                                    std::vector<SensorDataSampler::SensorValues> sensors) {
  return {DateTime{2024, 3, 5, hour, minute, second}, std::move(type), std::move(sensors)};
}

// Titles, names, sensor type and entries are left to the caller, as are the combined column and
// its header, which stay at their defaults for TD and level sensors. Decimals come from the format
// passed in and not from the unit, so a caller can combine millimetres with two decimals.
MeasurementsListFileData Common(SensorKind kind, Unit unit, std::string format) {
  MeasurementsListFileData data;
  data.sampler = kind;
  data.unit = unit;
  data.formatstring = std::move(format);
  data.now = DateTime{2024, 3, 5, 14, 7, 9};
  data.productName = "Trammelux";
  data.version = "0.1.0";
  data.dateFormat = unit == Unit::mm ? "yyyy-MM-dd" : "MM-dd-yyyy";
  return data;
}

// Two pens, P-P on; the second entry's second pen has no reading.
MeasurementsListFileData PenPair(Unit unit, std::string format) {
  // The titles hold no model, yet the list header is expected to read P410 12345 and P620 23456:
  // the model has to come from 2220 or 2230 in the sensor's name and the serial from the title.
  // The combined column and its header text are separate fields, so a test that changes one has to
  // change the other too.
  MeasurementsListFileData data = Common(SensorKind::Pen, unit, std::move(format));
  data.combined = CombinedColumn::Difference;
  data.ppHeader = "P-P";
  data.sensor1Title = "P-12345";
  data.sensor2Title = "P-23456";
  data.sensor1BtName = "VORN-2220-12345";
  data.sensor2BtName = "VORN-2230-23456";
  data.sensorType = "Pen";
  data.entries = {
      Entry(9, 5, 3, "ABS",
            {Reading("VORN-2220-12345", {{"P", 0.1234f, "mm"}}), Reading("VORN-2230-23456", {{"P", 1.5f, "mm"}})}),
      Entry(9, 6, 30, "REL",
            {Reading("VORN-2220-12345", {{"P", -0.25f, "mm"}}), Reading("VORN-2230-23456", {{"P", kNaN, "mm"}})}),
  };
  return data;
}

// The combined value is the second reading minus the first: 1.5 - 0.1234 = 1.3766, written +1.377.
// Where pen 2 has no reading its own cell stays empty, while the difference becomes dashes.
TEST(MeasurementsListFiles, PenPairWithDifferenceInMillimetres) {
  const MeasurementsListFileData data = PenPair(Unit::mm, "+0.000;-0.000");
  EXPECT_EQ(MeasurementsListFileText(data, "Pump"),
            "Filename:\tPump\t\n"
            "Date:\t\t2024-03-05 14:07\t\n"
            "Application:\tTrammelux\t\n"
            "Version:\t0.1.0\t\n"
            "Meas type:\tSensor Display KVT\t\n"
            "Sensor 1, sn:\tP410 12345\t\n"
            "Sensor 2, sn:\tP620 23456\t\n"
            "\n"
            "Point#\tTime\tType\td 1\td 2\tP-P\t\n"
            "1\t09:05\tABS\t+0.123\t+1.500\t+1.377\t\n"
            "2\t09:06\tREL\t-0.250\t\t-----\t\n");
  // The block repeats the row with seconds in the time, and two empty lines follow it. The label
  // of the combined value has no space after the number, as in #1P-P.
  EXPECT_EQ(MeasurementsTxtFileText(data, "Pump"),
            "Asset ID:\t\n"
            "Coupling ID:\t\n"
            "Filename:\tPump\t\n"
            "Date:\t2024-03-05 14:07\t\n"
            "App name:\t\n"
            "Version:\t0.1.0\t\n"
            "Application:\tTrammelux\t\n"
            "Measurement type:\tSensor Display KVT\t\n"
            "\n"
            "Sensor 1, type:\tPen\t\n"
            "Sensor 1, serial no:\t12345\t\n"
            "\n"
            "Sensor 2, type:\tPen\t\n"
            "Sensor 2, serial no:\t23456\t\n"
            "\n"
            "Unit:\tmm\t\n"
            "Resolution:\t0.01\t\n"
            "\n"
            "#1 Time:\t09:05:03\t\n"
            "#1 Type:\tABS\t\n"
            "#1 d Sensor 1:\t+0.123\t\n"
            "#1 d Sensor 2:\t+1.500\t\n"
            "#1P-P:\t+1.377\t\n"
            "\n"
            "\n"
            "#2 Time:\t09:06:30\t\n"
            "#2 Type:\tREL\t\n"
            "#2 d Sensor 1:\t-0.250\t\n"
            "#2 d Sensor 2:\t\t\n"
            "#2P-P:\t-----\t\n"
            "\n"
            "\n");
}

// The readings are added before rounding: 0.1234 + 1.5 = 1.6234 mm is 63.91 mils. Adding the two
// rounded cells, 4.86 and 59.06, would give 63.92.
TEST(MeasurementsListFiles, PenPairWithSumInMils) {
  MeasurementsListFileData data = PenPair(Unit::inch, "+0.00;-0.00");
  data.combined = CombinedColumn::Sum;
  data.ppHeader = "P+P";
  data.entries.pop_back();
  EXPECT_EQ(MeasurementsListFileText(data, "Pump"),
            "Filename:\tPump\t\n"
            "Date:\t\t03-05-2024 14:07\t\n"
            "Application:\tTrammelux\t\n"
            "Version:\t0.1.0\t\n"
            "Meas type:\tSensor Display KVT\t\n"
            "Sensor 1, sn:\tP410 12345\t\n"
            "Sensor 2, sn:\tP620 23456\t\n"
            "\n"
            "Point#\tTime\tType\td 1\td 2\tP+P\t\n"
            "1\t09:05\tABS\t+4.86\t+59.06\t+63.91\t\n");
  const std::string txt = MeasurementsTxtFileText(data, "Pump");
  EXPECT_NE(txt.find("Date:\t03-05-2024 14:07\t\n"), std::string::npos) << txt;
  EXPECT_NE(txt.find("Unit:\tinch\t\nResolution:\t1\t\n\n"), std::string::npos) << txt;
  EXPECT_NE(txt.find("#1 d Sensor 1:\t+4.86\t\n#1 d Sensor 2:\t+59.06\t\n#1P+P:\t+63.91\t\n\n\n"), std::string::npos)
      << txt;
}

// Without a combined column the title line keeps an empty title and its tab, but the rows have no
// cell for it and the text file leaves out the line. The two empty lines between the blocks
// remain.
TEST(MeasurementsListFiles, PenPairWithoutCombinedColumn) {
  MeasurementsListFileData data = PenPair(Unit::mm, "+0.000;-0.000");
  data.combined = CombinedColumn::Off;
  data.ppHeader = "";
  const std::string list = MeasurementsListFileText(data, "Pump");
  EXPECT_NE(list.find("Point#\tTime\tType\td 1\td 2\t\t\n"
                      "1\t09:05\tABS\t+0.123\t+1.500\t\n"
                      "2\t09:06\tREL\t-0.250\t\t\n"),
            std::string::npos)
      << list;
  EXPECT_NE(MeasurementsTxtFileText(data, "Pump").find("#1 d Sensor 2:\t+1.500\t\n\n\n#2 Time:"), std::string::npos);
}

// Two two-axis units; the second has lost its X reading.
MeasurementsListFileData TwoAxisPair(Unit unit, std::string format) {
  // Each unit gives Y, X and R in that order, with R in degrees. The missing X is kept as a NaN
  // value and not left out, so Y and R keep their places.
  MeasurementsListFileData data = Common(SensorKind::TwoAxisTd, unit, std::move(format));
  data.sensor1Title = "S7-12345";
  data.sensor2Title = "S7-23456";
  data.sensor1BtName = "QK-S7-12345";
  data.sensor2BtName = "QK-S7-23456";
  data.sensorType = "TD";
  data.entries = {Entry(9, 10, 0, "ABS",
                        {Reading("QK-S7-12345", {{"Y", 1.25f, "mm"}, {"X", -0.5f, "mm"}, {"R", 12.34f, "deg"}}),
                         Reading("QK-S7-23456", {{"Y", 0.75f, "mm"}, {"X", kNaN, "mm"}, {"R", -3.21f, "deg"}})})};
  return data;
}

// The list file rounds angles to one decimal, 12.34 to +12.3, whatever the format passed in; the
// text file writes them in that format, as +12.340. The lost X leaves an empty cell, which keeps
// the following angle under its own title.
TEST(MeasurementsListFiles, TwoAxisTdPairInMillimetres) {
  const MeasurementsListFileData data = TwoAxisPair(Unit::mm, "+0.000;-0.000");
  EXPECT_EQ(MeasurementsListFileText(data, "Shaft"),
            "Filename:\tShaft\t\n"
            "Date:\t\t2024-03-05 14:07\t\n"
            "Application:\tTrammelux\t\n"
            "Version:\t0.1.0\t\n"
            "Meas type:\tSensor Display KVT\t\n"
            "Sensor 1, sn:\tS7 12345\t\n"
            "Sensor 2, sn:\tS7 23456\t\n"
            "\n"
            "Point#\tTime\tType\tSY\tSX\tSR\tMY\tMX\tMR\t\n"
            "1\t09:10\tABS\t+1.250\t-0.500\t+12.3\t+0.750\t\t-3.2\t\n"
            "\n");
  EXPECT_EQ(MeasurementsTxtFileText(data, "Shaft"),
            "Asset ID:\t\n"
            "Coupling ID:\t\n"
            "Filename:\tShaft\t\n"
            "Date:\t2024-03-05 14:07\t\n"
            "App name:\t\n"
            "Version:\t0.1.0\t\n"
            "Application:\tTrammelux\t\n"
            "Measurement type:\tSensor Display KVT\t\n"
            "\n"
            "Sensor 1, type:\tTD\t\n"
            "Sensor 1, serial no:\t12345\t\n"
            "\n"
            "Sensor 2, type:\tTD\t\n"
            "Sensor 2, serial no:\t23456\t\n"
            "\n"
            "Unit:\tmm\t\n"
            "Resolution:\t0.01\t\n"
            "\n"
            "#1 Time:\t09:10:00\t\n"
            "#1 Type:\tABS\t\n"
            "#1 d Sensor 1 Y:\t+1.250\t\n"
            "#1 d Sensor 1 X:\t-0.500\t\n"
            "#1 d Sensor 1 Angle:\t+12.340\t\n"
            "#1 d Sensor 2 Y:\t+0.750\t\n"
            "#1 d Sensor 2 X:\t\t\n"
            "#1 d Sensor 2 Angle:\t-3.210\t\n"
            "\n"
            "\n");
}

TEST(MeasurementsListFiles, TwoAxisTdPairInMilsKeepsAnglesInDegrees) {
  const MeasurementsListFileData data = TwoAxisPair(Unit::inch, "+0.00;-0.00");
  const std::string list = MeasurementsListFileText(data, "Shaft");
  EXPECT_NE(list.find("Date:\t\t03-05-2024 14:07\t\n"), std::string::npos) << list;
  EXPECT_NE(list.find("1\t09:10\tABS\t+49.21\t-19.69\t+12.3\t+29.53\t\t-3.2\t\n\n"), std::string::npos) << list;
  const std::string txt = MeasurementsTxtFileText(data, "Shaft");
  EXPECT_NE(txt.find("#1 d Sensor 1 Y:\t+49.21\t\n#1 d Sensor 1 X:\t-19.69\t\n#1 d Sensor 1 Angle:\t+12.34\t\n"),
            std::string::npos)
      << txt;
}

// With no X, the angle is the second value and not the third. The title line names the columns of
// two units although one is present, and the row ends after the first unit's cells. The text file
// still has the X line, with an empty value.
TEST(MeasurementsListFiles, OneAxisTdUnitsHaveNoXAndTakeTheAngleAfterY) {
  MeasurementsListFileData data = Common(SensorKind::OneAxisTd, Unit::mm, "+0.00;-0.00");
  data.sensor1Title = "S8-12345";
  data.sensor1BtName = "QK-S8-12345";
  data.sensorType = "TD";
  data.entries = {Entry(11, 0, 0, "REL", {Reading("QK-S8-12345", {{"Y", 2.0f, "mm"}, {"R", 1.5f, "deg"}})})};
  const std::string list = MeasurementsListFileText(data, "Belt");
  EXPECT_NE(list.find("Point#\tTime\tType\tSY\tSR\tMY\tMR\t\n1\t11:00\tREL\t+2.00\t+1.5\t\n\n"), std::string::npos)
      << list;
  const std::string txt = MeasurementsTxtFileText(data, "Belt");
  EXPECT_NE(txt.find("#1 d Sensor 1 Y:\t+2.00\t\n#1 d Sensor 1 X:\t\t\n#1 d Sensor 1 Angle:\t+1.50\t\n\n"),
            std::string::npos)
      << txt;
}

// An empty list still gives the full header, and the text file then ends after the resolution and
// an empty line. Of the sensor's two values the files show the first, 0.1234 as +0.12; the 0.5 of
// b must not appear. The row has an extra tab at its end, like the title line, and one empty line
// closes the block, where the pen pair has two.
TEST(MeasurementsListFiles, OneLevelSensorAndAnEmptyList) {
  MeasurementsListFileData data = Common(SensorKind::Level, Unit::mm, "+0.00;-0.00");
  data.sensor1Title = "LM306-12345";
  data.sensor1BtName = "VORN-2211-12345";
  data.sensorType = "Level";
  const std::string header =
      "Filename:\tFoot\t\n"
      "Date:\t\t2024-03-05 14:07\t\n"
      "Application:\tTrammelux\t\n"
      "Version:\t0.1.0\t\n"
      "Meas type:\tSensor Display KVT\t\n"
      "Sensor 1, sn:\tLM306 12345\t\n"
      "\n"
      "Point#\tTime\tType\td 1\t\t\n";
  EXPECT_EQ(MeasurementsListFileText(data, "Foot"), header);
  const std::string emptyTxt = MeasurementsTxtFileText(data, "Foot");
  EXPECT_TRUE(emptyTxt.ends_with("Sensor 1, serial no:\t12345\t\n\nUnit:\tmm\t\nResolution:\t0.01\t\n\n")) << emptyTxt;

  data.entries = {Entry(9, 5, 0, "ABS", {Reading("VORN-2211-12345", {{"a", 0.1234f, "mm/m"}, {"b", 0.5f, "mm/m"}})})};
  EXPECT_EQ(MeasurementsListFileText(data, "Foot"), header + "1\t09:05\tABS\t+0.12\t\t\n");
  EXPECT_TRUE(MeasurementsTxtFileText(data, "Foot")
                  .ends_with("#1 Time:\t09:05:00\t\n#1 Type:\tABS\t\n#1 d Sensor 1:\t+0.12\t\n\n"));
}

// A title under seven characters has no serial: P-12345 has seven and gives 12345, P-1234 has six
// and gives an empty text. Characters are counted and not bytes: é takes two bytes in UTF-8, so
// the last five bytes of P-123é5 would give 23é5 instead of 123é5.
TEST(MeasurementsListFiles, SerialIsTheTitlesLastFiveCharacters) {
  struct Case {
    const char* title;
    const char* serial;
  } cases[] = {
      {"P-12345", "12345"}, {"P-1234", ""}, {"", ""}, {"LM306-12345", "12345"}, {"d LM12345", "12345"},
      {"P-123é5", "123é5"},
  };
  for (const Case& c : cases) EXPECT_EQ(SerialFromTitle(c.title), c.serial) << c.title;

  MeasurementsListFileData data = PenPair(Unit::mm, "+0.000;-0.000");
  // A missing serial does not take the model away, and the space between the two stays.
  data.sensor1Title = "P-1234";
  EXPECT_NE(MeasurementsListFileText(data, "Pump").find("Sensor 1, sn:\tP410 \t\n"), std::string::npos);
}

}  // namespace
}  // namespace tx
