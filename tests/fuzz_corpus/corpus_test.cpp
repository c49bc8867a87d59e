// Replays every fuzz target over its seed corpus (fuzz/corpus/<target>/), so the texts that
// the fuzzers start from stay handled cleanly in every build of the tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The entry files rename LLVMFuzzerTestOneInput by macro, because several definitions of that one
// C function could not be linked into the same program. The names here must match those macros.
extern "C" int FuzzRxHandler(const std::uint8_t* data, std::size_t size);
extern "C" int FuzzBtNameFilter(const std::uint8_t* data, std::size_t size);
extern "C" int FuzzSimConfig(const std::uint8_t* data, std::size_t size);
extern "C" int FuzzSensorReplies(const std::uint8_t* data, std::size_t size);
extern "C" int FuzzFrameSplitter(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;
using Target = int (*)(const std::uint8_t*, std::size_t);

// Feeds each regular file directly in the target's folder to the entry function and returns how
// many there were. A nonzero result is recorded as a failure without ending the loop; a missing
// folder makes directory_iterator throw.
int Replay(const std::string& target, Target entry) {
  const fs::path folder = fs::path(TRAMMELUX_SOURCE_DIR) / "fuzz" / "corpus" / target;
  int inputs = 0;
  for (const auto& file : fs::directory_iterator(folder)) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path(), std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(file.path().string());
    EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++inputs;
  }
  return inputs;
}

// The count must be above zero, or an empty corpus folder would pass without testing anything.
TEST(FuzzCorpus, RxHandler) { EXPECT_GT(Replay("rx_handler", FuzzRxHandler), 0); }
TEST(FuzzCorpus, BtNameFilter) { EXPECT_GT(Replay("bt_name_filter", FuzzBtNameFilter), 0); }
TEST(FuzzCorpus, SimConfig) { EXPECT_GT(Replay("sim_config", FuzzSimConfig), 0); }
TEST(FuzzCorpus, SensorReplies) { EXPECT_GT(Replay("sensor_replies", FuzzSensorReplies), 0); }
TEST(FuzzCorpus, FrameSplitter) { EXPECT_GT(Replay("frame_splitter", FuzzFrameSplitter), 0); }

}  // namespace
