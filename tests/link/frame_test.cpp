/*
 * Pins the text the link sends to a sensor and accepts from it, and the UTF-16 counting helpers.
 * The outgoing tests compare whole frames from a static converter, and the incoming one checks
 * that a reply comes through as it is. A static flag selects the frame variant, so the tests share
 * that state.
 */
#include <gtest/gtest.h>

#include "link/TrammeluxBluetooth.h"
#include "link/Utf16.h"

namespace tx {
namespace {

struct FrameCase {
  const char* receiver;
  const char* payload;
  const char* frame;
};

// The receiver leads the frame and the first argument follows it. G(YX) gives 5 + 1 = 6, and an
// empty payload still gives 1.
TEST(SensorFrame, LengthFieldCountsThePayloadInUtf16UnitsPlusOne) {
  const FrameCase cases[] = {
      {"T12345", "G(YX)", "<<T12345:0:6:G(YX):1234:>>"},
      {"T12345", "G(YX);G(Battery.Percent)", "<<T12345:0:25:G(YX);G(Battery.Percent):1234:>>"},
      {"T12345", "", "<<T12345:0:1::1234:>>"},
      {"T54321", "S(Pen.Trigger[10000])", "<<T54321:0:22:S(Pen.Trigger[10000]):1234:>>"},
      {"T1", "\xC3\xA9", "<<T1:0:2:\xC3\xA9:1234:>>"},                    // é: one unit
      {"T1", "\xF0\x9F\x98\x80", "<<T1:0:3:\xF0\x9F\x98\x80:1234:>>"},    // outside the basic plane: two
      {"T1", "\xFF\xFE", "<<T1:0:3:\xFF\xFE:1234:>>"},                    // stray bytes: one each
  };
  for (const auto& c : cases) EXPECT_EQ(TrammeluxBluetooth::convertOutput("0", c.receiver, c.payload), c.frame);
}

TEST(SensorFrame, LaserKitVariantHasNoLengthField) {
  // The flag is static: left on, it would change the frames of tests that run later in the
  // process. The same payload carries 11 here where the ordinary variant writes 6.
  TrammeluxBluetooth::isLaserKit = true;
  const std::string frame = TrammeluxBluetooth::convertOutput("0", "T12345", "G(YX)");
  TrammeluxBluetooth::isLaserKit = false;
  EXPECT_EQ(frame, "<<T12345:0:11:G(YX):1234:>>");
}

TEST(SensorFrame, InputIsPassedOnUnchanged) {
  EXPECT_EQ(TrammeluxBluetooth::convertInput("T1", "0", "<<0:T12345:3:Ok:1234:>>"), "<<0:T12345:3:Ok:1234:>>");
}

TEST(Utf16, LengthAndSlicesCountCodeUnits) {
  EXPECT_EQ(utf16::Length(""), 0u);
  EXPECT_EQ(utf16::Length("abc"), 3u);
  EXPECT_EQ(utf16::Length("a\xC3\xA9"), 2u);
  EXPECT_EQ(utf16::Length("\xE2\x82\xAC"), 1u);        // euro sign
  EXPECT_EQ(utf16::Length("\xF0\x9F\x98\x80x"), 3u);
  EXPECT_EQ(utf16::Length("\xC0\xAF"), 2u);             // overlong: two stray bytes
  EXPECT_EQ(utf16::Length("\xED\xA0\x80"), 3u);         // encoded surrogate: three stray bytes
  EXPECT_EQ(utf16::Length("\xE2\x82"), 2u);             // cut short

  EXPECT_EQ(utf16::Slice("a\xC3\xA9z", 0, 2).value(), "a\xC3\xA9");
  // The slice starts at 1 + 2 = 3 and runs for 3 units.
  EXPECT_EQ(utf16::SliceAfter("abcdef", 1, 2, 3).value(), "def");
  // Running past the end gives no value, not a shorter text: 1 + 3 = 4 exceeds the 3 units. A
  // start equal to the length is still valid with a count of 0.
  EXPECT_FALSE(utf16::Slice("abc", 1, 3).has_value());
  EXPECT_FALSE(utf16::Slice("abc", 4, 0).has_value());
  EXPECT_EQ(utf16::Slice("abc", 3, 0).value(), "");
  // A cut through a two-unit character keeps it whole.
  EXPECT_EQ(utf16::Slice("\xF0\x9F\x98\x80z", 0, 1).value(), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace tx
