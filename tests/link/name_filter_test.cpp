/*
 * Pins how a Bluetooth device name is split into type and serial, and how the type then decides
 * the kind of sensor. The first table runs each name through five functions that all start from
 * the full name. The second feeds types straight into KindOfType. Together they cover the path by
 * which a found device ends up at a sampler.
 */
#include <gtest/gtest.h>

#include "link/BtNameFilter.h"
#include "link/SensorTypes.h"

namespace tx {
namespace {

// The last two fields follow from the others: the short name is the short type plus the serial,
// the long name is the type, a dash and the serial. SM and 12345 give SM12345; SM306 gives
// SM306-12345.
struct NameCase {
  const char* name;
  const char* type;
  const char* shortType;
  const char* serial;
  const char* shortName;
  const char* longName;
};

// A known part number becomes a model name and an unknown one stays as it is, so 9999 has the
// short type 9. A serial that can't be read becomes five dashes, which is why LM306 then ends in
// six. QK-BT names carry no type, and the serial decides: 23456 gives M and 34567 gives S.
// Prefixes are case-sensitive, so with vorn the whole name becomes the type while the serial is
// still found.
TEST(BtNameFilter, NamesOfBothFamiliesAndOthers) {
  const NameCase cases[] = {
      // name                 type      short     serial    short name       long name
      {"VORN-2213-12345",    "SM306",  "SM",     "12345",  "SM12345",       "SM306-12345"},
      {"VORN-2214-12345",    "SR306",  "SR",     "12345",  "SR12345",       "SR306-12345"},
      {"VORN-2211-12345",    "LM306",  "LM",     "12345",  "LM12345",       "LM306-12345"},
      {"VORN-2212-12345",    "LR306",  "LR",     "12345",  "LR12345",       "LR306-12345"},
      {"VORN-2220-12345",    "P410",   "P",      "12345",  "P12345",        "P410-12345"},
      {"VORN-2230-12345",    "P620",   "P",      "12345",  "P12345",        "P620-12345"},
      {"VORN-9999-12345",    "9999",   "9",      "12345",  "912345",        "9999-12345"},
      {"VORN-2211-12-345",   "LM306",  "LM",     "-----",  "LM-----",       "LM306------"},
      {"VORN-2211",          "LM306",  "LM",     "-----",  "LM-----",       "LM306------"},
      {"VORN--12345",        "",       "",       "12345",  "12345",         "-12345"},
      {"QK-S8-12345",        "S8",     "S8",     "12345",  "S812345",       "S8-12345"},
      {"QK-S7-12345",        "S7",     "S7",     "12345",  "S712345",       "S7-12345"},
      {"QK-BT-23456",        "M",      "M",      "23456",  "M23456",        "M-23456"},
      {"QK-BT-34567",        "S",      "S",      "34567",  "S34567",        "S-34567"},
      {"QK-BT-",             "QK-BT-", "QK-BT-", "",       "QK-BT-",        "QK-BT--"},
      {"QK-BT",              "QK-BT",  "QK-BT",  "-----",  "QK-BT-----",    "QK-BT------"},
      {"MyPhone",            "MyPhone","MyPhone","-----",  "MyPhone-----",  "MyPhone------"},
      {"vorn-2211-12345",    "vorn-2211-12345", "vorn-2211-12345", "12345", "vorn-2211-1234512345", "vorn-2211-12345-12345"},
      {"VORN",               "VORN",   "VORN",   "-----",  "VORN-----",     "VORN------"},
      {"",                   "",       "",       "-----",  "-----",         "------"},
      // a part number that starts with a character of several bytes keeps it whole
      {"VORN-é99-12345",     "é99",    "é",      "12345",  "é12345",        "é99-12345"},
      {"VORN-−1-12345",      "−1",     "−",      "12345",  "−12345",        "−1-12345"},
      {"VORN-¤-12345",       "¤",      "¤",      "12345",  "¤12345",        "¤-12345"},
      {"VORN-中文-12345",    "中文",   "中",     "12345",  "中12345",       "中文-12345"},
      {"VORN-\u00a07-12345", "\u00a07", "\u00a0", "12345", "\u00a012345",  "\u00a07-12345"},
      {"VORN-😀1-12345",     "😀1",    "😀",     "12345",  "😀12345",       "😀1-12345"},
  };
  for (const auto& c : cases) {
    // Adds the device name to each failure message; without it a failed row could not be told from
    // its neighbours.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BtNameFilter::GetType(c.name), c.type);
    EXPECT_EQ(BtNameFilter::GetShortType(c.name), c.shortType);
    EXPECT_EQ(BtNameFilter::GetSerial(c.name), c.serial);
    EXPECT_EQ(BtNameFilter::GetShortName(c.name), c.shortName);
    EXPECT_EQ(BtNameFilter::GetLongName(c.name), c.longName);
  }
}

// The letters overlap, so the order of the tests inside KindOfType matters. SR306 contains an S
// and LM306 an L, yet they are two-axis and one-axis, not one-axis and level. MyPhone also
// contains a P, but the M wins over the pen.
TEST(SensorTypes, KindOfEachKnownType) {
  const std::pair<const char*, SensorKind> cases[] = {
      {"SM306", SensorKind::OneAxisTd}, {"LM306", SensorKind::OneAxisTd}, {"S8", SensorKind::OneAxisTd},
      {"M", SensorKind::OneAxisTd},     {"S", SensorKind::OneAxisTd},     {"SR306", SensorKind::TwoAxisTd},
      {"LR306", SensorKind::TwoAxisTd}, {"S7", SensorKind::TwoAxisTd},    {"P410", SensorKind::Pen},
      {"P620", SensorKind::Pen},        {"L2", SensorKind::Level},        {"9999", SensorKind::None},
      {"MyPhone", SensorKind::OneAxisTd},  // contains "M": the test is by letters only
      {"", SensorKind::None},
  };
  for (const auto& [type, kind] : cases) EXPECT_EQ(KindOfType(type), kind) << type;
}

}  // namespace
}  // namespace tx
