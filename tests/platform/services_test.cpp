/*
 * Exercises the services around the engine: messages posted by name, logging, the settings file,
 * interval timers and the wall clock. Messages and engine timers move only when the engine ticks,
 * so those tests advance time by exact amounts, while the thread timer has to be observed with
 * real sleeps and atomics. The settings tests write in temporary folders and open a second store
 * on the same path to see what really reached the disk. A LogCapture is created ahead of the
 * action whose log lines are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Engine.h"
#include "platform/IntervalTimer.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/WallClock.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  // The process id keeps test processes running at the same time apart, and the counter keeps
  // folders within one process apart.
  TempDir() : path_(fs::temp_directory_path() / ("tx-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(counter_++))) {
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

struct Receiver : Component {
  std::vector<std::string> texts;
  void Awake() override {
    // The handler captures this, so it must not be called once the component is destroyed. A
    // message reaches it through the object's name and this handler name.
    RegisterMessageHandler("rxHandler", [this](const std::string& t) { texts.push_back(t); });
  }
};

TEST(Messages, PostedFromAnyThreadDeliveredOnTheNextTick) {
  Engine engine;
  auto* r = engine.CreateObject("BluetoothConnection")->AddComponent<Receiver>();
  std::thread other([&] { engine.PostMessage("BluetoothConnection", "rxHandler", "found bt:X"); });
  // Joining before the second post fixes the order of the two messages, so the comparison below
  // cannot depend on thread timing.
  other.join();
  engine.PostMessage("BluetoothConnection", "rxHandler", "second");
  EXPECT_TRUE(r->texts.empty());
  engine.Tick(0.016);
  EXPECT_EQ(r->texts, (std::vector<std::string>{"found bt:X", "second"}));
}

TEST(Messages, UnknownObjectOrMethodIsLoggedAndDropped) {
  Engine engine;
  auto* r = engine.CreateObject("Target")->AddComponent<Receiver>();
  LogCapture log;
  engine.PostMessage("Nobody", "rxHandler", "a");
  engine.PostMessage("Target", "noSuchMethod", "b");
  engine.Tick(0.016);
  EXPECT_TRUE(r->texts.empty());
  EXPECT_TRUE(log.Contains("Nobody"));
  EXPECT_TRUE(log.Contains("noSuchMethod"));
}

TEST(Messages, HandlerOfADestroyedComponentIsNotCalled) {
  Engine engine;
  auto* object = engine.CreateObject("Target");
  auto* r = object->AddComponent<Receiver>();
  // Only the component goes; the object stays and can still be found by name, so the later message
  // fails at the handler and not at the object.
  engine.Destroy(r);
  engine.Tick(0.016);
  engine.PostMessage("Target", "rxHandler", "late");
  engine.Tick(0.016);  // must not touch the destroyed component
  EXPECT_EQ(object->GetComponent<Receiver>(), nullptr);
}

TEST(Log, ACaptureReceivesDebugLinesThatStandardErrorLeavesOut) {
  LogCapture log;
  Log::Debug("quiet detail");
  EXPECT_TRUE(log.Contains("quiet detail"));
}

TEST(Settings, FileStoreIsDurableAfterEveryWrite) {
  TempDir dir;
  const std::string path = dir.File("settings.txt");
  // A link where a careless writer would put its temporary file is never written through.
  TempDir elsewhere;
  std::ofstream(elsewhere.File("victim")) << "keep";
  fs::create_symlink(elsewhere.File("victim"), path + ".tmp");
  {
    FileSettingsStore store(path);
    EXPECT_FALSE(store.HasKey("UNITSETTINGS"));
    store.SetInt("UNITSETTINGS", 2);
    // The text holds a tab, a line break and a backslash. The file separates its fields with tabs
    // and its entries with line breaks, so the value survives only if these are escaped on writing
    // and restored on reading.
    store.SetString("SELECTEDSENSORS", "VORN-2220-12345;QK-S7-1\tweird\nname\\");
    store.SetString("gone", "x");
    store.DeleteKey("gone");
  }
  // The first store is out of scope by now, so these values can come only from the file.
  FileSettingsStore reread(path);
  EXPECT_EQ(reread.GetInt("UNITSETTINGS"), 2);
  EXPECT_EQ(reread.GetString("SELECTEDSENSORS"), "VORN-2220-12345;QK-S7-1\tweird\nname\\");
  EXPECT_FALSE(reread.HasKey("gone"));
  EXPECT_EQ(reread.GetInt("SELECTEDSENSORS", 7), 7) << "a text is not an integer";
  std::ifstream victim(elsewhere.File("victim"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Nothing is left in the folder except the settings file and the link planted above, so no
  // temporary file stays behind.
  EXPECT_EQ(names, (std::vector<std::string>{"settings.txt", "settings.txt.tmp"}));
}

TEST(Settings, DamagedFilesGiveDefaultsAndAWarning) {
  // One sample per kind of damage: no header, a value that is not a number, a number too large for
  // a 32-bit int, an unknown type letter, an unknown escape, and raw bytes. The last needs an
  // explicit length because a string built from the bare literal would end at the embedded zero;
  // 26 counts its 25 characters and the closing zero.
  const std::vector<std::string> damaged = {
      "garbage",
      "trammelux-settings 1\ni\tUNITSETTINGS\tnot-a-number\n",
      "trammelux-settings 1\ni\tUNITSETTINGS\t99999999999\n",
      "trammelux-settings 1\nx\tKEY\tvalue\n",
      "trammelux-settings 1\ns\tKEY\tbad escape \\q\n",
      std::string("trammelux-settings 1\ns\t\0\xff", 26),
  };
  for (const auto& content : damaged) {
    TempDir dir;
    const std::string path = dir.File("settings.txt");
    std::ofstream(path, std::ios::binary) << content;
    LogCapture log;
    FileSettingsStore store(path);
    // The fallback of 1 differs from the 2 stored afterwards, so the two results cannot be
    // confused.
    EXPECT_EQ(store.GetInt("UNITSETTINGS", 1), 1) << content;
    EXPECT_FALSE(log.Lines().empty()) << content;
    store.SetInt("UNITSETTINGS", 2);  // the store still works and repairs the file
    EXPECT_EQ(FileSettingsStore(path).GetInt("UNITSETTINGS"), 2);
  }
}

TEST(Settings, UnwritableFolderLogsAnErrorAndKeepsTheValue) {
  LogCapture log;
  // The folder does not exist, so writing fails; the value must still be readable from memory.
  FileSettingsStore store("/nonexistent-folder/settings.txt");
  store.SetInt("A", 1);
  EXPECT_EQ(store.GetInt("A"), 1);
  EXPECT_TRUE(log.Contains("Could not write"));
}

TEST(IntervalTimer, EngineTimerTicksOnEngineTimeAndCatchesUp) {
  Engine engine;
  EngineIntervalTimer timer(engine);
  int ticks = 0;
  timer.Start(1.0, [&] { ++ticks; });
  engine.Advance(0.99, 0.01);
  EXPECT_EQ(ticks, 0);
  engine.Advance(0.02, 0.01);
  EXPECT_EQ(ticks, 1);
  // The clock goes from 1.01 to 4.01 and passes 2, 3 and 4, so the callback runs once for each
  // missed interval and the total becomes 4.
  engine.Tick(3.0);  // one long frame: three intervals passed
  EXPECT_EQ(ticks, 4);
  timer.Stop();
  EXPECT_FALSE(timer.running());
  engine.Advance(2.0, 0.1);
  EXPECT_EQ(ticks, 4);
}

TEST(IntervalTimer, ThreadTimerTicksOnItsOwnThreadUntilStopped) {
  ThreadIntervalTimer timer;
  // Atomic because the callback writes on the timer's thread while the test reads here.
  std::atomic<int> ticks{0};
  std::atomic<bool> otherThread{false};
  const auto mainThread = std::this_thread::get_id();
  timer.Start(0.005, [&] {
    otherThread = std::this_thread::get_id() != mainThread;
    ++ticks;
  });
  while (ticks < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  timer.Stop();
  const int stopped = ticks;
  // Four intervals long, enough for a tick after Stop to show up in the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ticks, stopped);
  EXPECT_TRUE(otherThread);
}

// Stopping or destroying a timer from inside its own callback ends it there: no further
// tick, no wait of the thread for itself.
TEST(IntervalTimer, StoppingOrDestroyingFromItsOwnCallbackEndsIt) {
  // Runs all four combinations of timer kind and ending, and the trace names the one that failed.
  for (const bool destroy : {false, true}) {
    for (const bool threaded : {false, true}) {
      SCOPED_TRACE(std::string(threaded ? "thread" : "engine") + (destroy ? ", destroyed" : ", stopped"));
      Engine engine;
      std::unique_ptr<IntervalTimer> timer;
      if (threaded)
        timer = std::make_unique<ThreadIntervalTimer>();
      else
        timer = std::make_unique<EngineIntervalTimer>(engine);
      std::atomic<int> ticks{0};
      std::atomic<bool> done{false};
      timer->Start(0.005, [&] {
        ++ticks;
        if (destroy)
          timer.reset();
        else
          timer->Stop();
        // This runs after the timer may already be destroyed, so the callback and its captures
        // must outlive the timer object that called them.
        done = true;
      });
      if (threaded) {
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Leaves room for six more intervals in which a stray tick would show.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      } else {
        engine.Tick(0.1);  // twenty intervals in one frame: only the first one ticks
        engine.Advance(0.1, 0.01);
      }
      EXPECT_EQ(ticks, 1);
      EXPECT_EQ(timer == nullptr, destroy);
      if (timer) EXPECT_FALSE(timer->running());
    }
  }
}

TEST(WallClock, OffsetClockAdvancesWithEngineTime) {
  Engine engine;
  DateTime start;
  ASSERT_TRUE(DateTime::Parse("2026-02-28T23:59:59", start));
  // The clock adds the engine's unscaled time to its start, so changing the time scale would not
  // slow it down.
  OffsetWallClock clock(start, [&] { return engine.time().unscaledTime(); });
  engine.Tick(1.5);
  const DateTime now = clock.Now();
  // 23:59:59 plus 1.5 seconds is half a second past midnight, and as 2026 is not a leap year the
  // day after 28 February is 1 March.
  EXPECT_EQ(now, (DateTime{2026, 3, 1, 0, 0, 0, 500}));
  EXPECT_EQ(now.DayOfWeek(), 0);  // a Sunday
}

TEST(WallClock, ParseRejectsWhatIsNotADate) {
  DateTime t;
  // In order: a day the month lacks, month 13, a space in place of the T, hour 24, missing
  // seconds, no text at all, and a trailing zone letter.
  for (const char* bad : {"2026-02-30T10:00:00", "2026-13-01T10:00:00", "2026-01-01 10:00:00",
                          "2026-01-01T24:00:00", "2026-01-01T10:00", "", "2026-01-01T10:00:00Z"})
    EXPECT_FALSE(DateTime::Parse(bad, t)) << bad;
  // 2024 is a leap year, so 29 February is a real date and must be accepted.
  EXPECT_TRUE(DateTime::Parse("2024-02-29T00:00:00", t));
}

}  // namespace
}  // namespace tx
