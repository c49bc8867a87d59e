// The soft-foot text file byte for byte, against literal text laid out line by line, in
// millimetres and in inch units, and the name it is written under.
#include <gtest/gtest.h>

#include "../lists/temp_folder.h"
#include "programs/soft_foot/SoftfootFile.h"

namespace tx::testing {
namespace {

// The whole text is compared as one string, so a changed label, a moved line or a lost tab fails
// the test. A tab comes before the line end even where the value is empty; only the blank
// separator lines have none.
TEST(SoftfootFileTest, MillimetresLineByLine) {
  SoftfootFileContent c;
  c.fileName = "Pump 4.txt";
  c.stamp = {{2024, 3, 5, 9, 12}, "Trammelux", "0.1.0", "yyyy-MM-dd", "HH:mm"};
  c.sensorType = "P410";
  c.sensorSerial = "10001";
  c.unit = "mm";
  // The file lists the feet in another order than this array: FM1A, FM1B, FM2A, FM2B, that is
  // indices 0, 3, 1, 2. So "0.00" at index 3 lands on the second result line, and the dashes at
  // index 2 leave the last one empty.
  c.footTexts = {"0.08", "0.01", "-----", "0.00"};  // FM1A, FM2A, FM2B, FM1B
  EXPECT_EQ(SoftfootFile::Text(c),
            "Asset ID:\t\n"
            "Coupling ID:\t\n"
            "Filename:\tPump 4\t\n"
            "Date:\t2024-03-05 09:12\t\n"
            "App name:\t\n"
            "Version:\t0.1.0\t\n"
            "Application:\tTrammelux\t\n"
            "Measurement type:\tFootprobe KVT\t\n"
            "\n"
            "Sensor 1, type:\tP410\t\n"
            "Sensor 1, serial no:\t10001\t\n"
            "\n"
            "Unit:\tmm\t\n"
            "Resolution Offset:\t0.01\t\n"
            "\n"
            "Result:\t\n"
            "Soft foot FM1A\t0.08\t\n"
            "Soft foot FM1B\t0.00\t\n"
            "Soft foot FM2A\t0.01\t\n"
            "Soft foot FM2B\t\t\n");
}

TEST(SoftfootFileTest, InchUnitsLineByLine) {
  SoftfootFileContent c;
  c.fileName = "Fan.txt.txt";  // the name field stops at the first ".txt"
  c.stamp = {{2024, 3, 5, 16, 40}, "Trammelux", "1.2.3", "MM-dd-yyyy", "HH:mm"};
  c.sensorType = "S8";
  c.sensorSerial = "20001";
  c.unit = "inch";
  // Three dashes give an empty field just as five do, while "0" is a measured value and is kept.
  c.footTexts = {"3", "---", "0", "12"};
  EXPECT_EQ(SoftfootFile::Text(c),
            "Asset ID:\t\n"
            "Coupling ID:\t\n"
            "Filename:\tFan\t\n"
            "Date:\t03-05-2024 16:40\t\n"
            "App name:\t\n"
            "Version:\t1.2.3\t\n"
            "Application:\tTrammelux\t\n"
            "Measurement type:\tFootprobe KVT\t\n"
            "\n"
            "Sensor 1, type:\tS8\t\n"
            "Sensor 1, serial no:\t20001\t\n"
            "\n"
            "Unit:\tinch\t\n"
            "Resolution Offset:\t1\t\n"
            "\n"
            "Result:\t\n"
            "Soft foot FM1A\t3\t\n"
            "Soft foot FM1B\t12\t\n"
            "Soft foot FM2A\t\t\n"
            "Soft foot FM2B\t0\t\n");
}

TEST(SoftfootFileTest, NamesAndUnsetUnit) {
  const struct {
    const char* screenshot;
    const char* text;
  } names[] = {{"Pump", "Pump.txt"}, {"Pump.txt", "Pump.txt"}, {"Pump(1)", "Pump(1).txt"}, {"a.txtb", "a.txtb.txt"}};
  for (const auto& n : names) EXPECT_EQ(SoftfootFile::TextFileName(n.screenshot), n.text);

  SoftfootFileContent c;
  c.fileName = "Pump.txt";
  c.unit = "UNSET";
  EXPECT_NE(SoftfootFile::Text(c).find("Unit:\tUNSET\t\nResolution Offset:\t1\t\n"), std::string::npos);
}

}  // namespace
}  // namespace tx::testing
