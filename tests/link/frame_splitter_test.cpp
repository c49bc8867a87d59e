// The byte stream of a link cut into frames: at the closing mark, from the last opening
// before it, across pieces, and never growing past the cap on garbage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/FrameSplitter.h"

namespace tx {
namespace {

using Frames = std::vector<std::string>;

const std::string kReply = "<<0:T10001:15:Ok:Y=+000.250:1234:>>";

std::string Bytes(std::size_t count, char c) { return std::string(count, c); }

TEST(FrameSplitter, CutsFramesAtTheClosingMark) {
  const struct {
    const char* what;
    std::vector<std::string> pieces;
    Frames frames;
    std::size_t leftOver;
  } cases[] = {
      {"one frame", {kReply}, {kReply}, 0},
      {"two frames in one piece", {kReply + kReply}, {kReply, kReply}, 0},
      {"a frame in three pieces", {kReply.substr(0, 5), kReply.substr(5, 20), kReply.substr(25)}, {kReply}, 0},
      {"the closing mark split", {kReply.substr(0, kReply.size() - 1), ">"}, {kReply}, 0},
      {"noise before a frame", {"\x01\xFFnoise" + kReply}, {kReply}, 0},
      {"a frame cut short, then a whole one", {"<<0:T10001:15:O" + kReply}, {kReply}, 0},
      {"a closing mark with no opening", {"garbage>>" + kReply}, {kReply}, 0},
      {"a frame begun", {kReply + "<<0:T1"}, {kReply}, 6},
      {"nothing but noise", {"abc"}, {}, 3},
  };
  for (const auto& c : cases) {
    FrameSplitter splitter;
    Frames frames;
    for (const std::string& piece : c.pieces)
      for (std::string& frame : splitter.Feed(piece)) frames.push_back(std::move(frame));
    EXPECT_EQ(frames, c.frames) << c.what;
    EXPECT_EQ(splitter.buffered(), c.leftOver) << c.what;
  }
}

TEST(FrameSplitter, GarbageNeverGrowsPastTheCap) {
  FrameSplitter splitter(64);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(splitter.Feed(Bytes(50, 'x')).empty());
  EXPECT_LE(splitter.buffered(), 64u);
  // The stream recovers with the next whole frame.
  EXPECT_EQ(splitter.Feed(kReply), Frames{kReply});
  EXPECT_EQ(splitter.buffered(), 0u);
}

TEST(FrameSplitter, AFrameBegunWithinTheCapSurvivesTrimming) {
  FrameSplitter splitter(64);
  EXPECT_TRUE(splitter.Feed(Bytes(60, 'x') + kReply.substr(0, 10)).empty());
  EXPECT_EQ(splitter.Feed(kReply.substr(10)), Frames{kReply});
  // An opening half sent at the very end is kept too.
  EXPECT_TRUE(splitter.Feed(Bytes(80, 'x') + "<").empty());
  EXPECT_EQ(splitter.Feed(kReply.substr(1)), Frames{kReply});
}

TEST(FrameSplitter, ResetForgetsAFrameBegun) {
  FrameSplitter splitter;
  EXPECT_TRUE(splitter.Feed("<<0:T10001:15:Ok:Y=").empty());
  splitter.Reset();
  EXPECT_TRUE(splitter.Feed("+000.250:1234:>>").empty());
}

}  // namespace
}  // namespace tx
