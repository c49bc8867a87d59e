#include <gtest/gtest.h>

#include "sensors/ReplyFields.h"

namespace tx::testing {
namespace {

TEST(ReplyFields, SenderIsThePrefixTheIdAndAColon) {
  const struct {
    const char* text;
    const char* prefix;
    const char* id;
    bool names;
  } cases[] = {
      {"<<0:T12345:14:Ok:Y=+001.234:1234:>>", "0:T", "12345", true},
      {"<<0:T12345:14:Ok:Y=+001.234:1234:>>", "0:T", "1234", false},   // the id runs on
      {"<<0:T123456:14:Ok:1234:>>", "0:T", "12345", false},
      {"<<0:T12345", "0:T", "12345", false},                            // no colon after it
      {"<<0:T1:0:T12345:14:Ok:1234:>>", "0:T", "12345", true},          // a later occurrence
      {"<<0:T0:T12345:", "0:T", "12345", true},                         // overlapping prefixes
      {"<<0:AB:CD:6:Ok:1234:>>", "0:", "AB:CD", true},                  // an address as sender
      {"<<0::6:Ok:1234:>>", "0:", "", false},                           // no id matches nothing
      {"", "0:T", "12345", false},
  };
  for (const auto& c : cases) EXPECT_EQ(reply::HasSender(c.text, c.prefix, c.id), c.names) << c.text << " / " << c.id;
}

}  // namespace
}  // namespace tx::testing
