/*
 * Checks the settings model's defaults, limits, storage and change event. The fixture gives it a
 * store in memory and counts the events, so a test can write through the model and compare the
 * value read back, the stored number and the count. Unit and timings go to the store; auto-save
 * and the drawer state live only in the model. The last test uses a real file to show what
 * survives into a second model.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "frame/SettingsModel.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"

namespace tx {
namespace {

using Unit = SettingsModel::UnitSettings;
using Drawer = SettingsModel::DrawerStates;

class SettingsModelTest : public ::testing::Test {
 protected:
  SettingsModelTest() {
    // The store must be registered before the model is created, because the model receives none
    // directly here.
    engine.services().Set<SettingsStore>(&store);
    model = engine.CreateObject("Settings")->AddComponent<SettingsModel>();
    model->OnChangedSettings.Add([this] { ++changes; });
  }
  Engine engine;
  MemorySettingsStore store;
  SettingsModel* model = nullptr;
  int changes = 0;
};

// An unset unit already uses the month-first date. Reading defaults neither raises the event nor
// writes the unit's key.
TEST_F(SettingsModelTest, FirstStartDefaults) {
  EXPECT_EQ(model->unitSettings(), Unit::UNSET);
  EXPECT_EQ(model->DateFormat(), "MM-dd-yyyy");
  EXPECT_EQ(model->DateTimeFormat(), "MM-dd-yyyy HH:mm");
  EXPECT_EQ(model->ClockFormat, "HH:mm");
  EXPECT_EQ(model->MinMaxSamplingTime(), 3);
  EXPECT_EQ(model->MinMaxSampleIntervalTime(), 10);
  EXPECT_TRUE(model->autoSave());
  EXPECT_EQ(model->drawerState(), Drawer::CLOSED);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(store.HasKey("UNITSETTINGS"));
}

// Writing UNSET stores 1, so it reads back as inch; the unset state exists only until the first
// write.
TEST_F(SettingsModelTest, UnitStorageForm) {
  const struct {
    Unit written;
    int stored;
    Unit readBack;
    const char* dateTime;
  } cases[] = {
      {Unit::mm,    0, Unit::mm,   "yyyy-MM-dd HH:mm"},
      {Unit::inch,  1, Unit::inch, "MM-dd-yyyy HH:mm"},
      {Unit::UNSET, 1, Unit::inch, "MM-dd-yyyy HH:mm"},  // unset is never stored
  };
  for (const auto& c : cases) {
    const int before = changes;
    model->unitSettings(c.written);
    // The fallback -7 matches no expected value, so a missing key fails the check.
    EXPECT_EQ(store.GetInt("UNITSETTINGS", -7), c.stored);
    EXPECT_EQ(model->unitSettings(), c.readBack);
    EXPECT_EQ(model->DateTimeFormat(), c.dateTime);
    EXPECT_EQ(changes, before + 1);
  }
}

// The store is changed behind the model's back, and the next read must follow, so the model may
// not cache the unit. A negative number means unset, 0 is mm and a positive one is inch: 57 reads
// as inch.
TEST_F(SettingsModelTest, UnitIsReadFromTheStoreEveryTime) {
  const struct {
    int stored;
    Unit unit;
  } cases[] = {{-1, Unit::UNSET}, {-20, Unit::UNSET}, {0, Unit::mm}, {1, Unit::inch}, {2, Unit::inch}, {57, Unit::inch}};
  for (const auto& c : cases) {
    store.SetInt("UNITSETTINGS", c.stored);
    EXPECT_EQ(model->unitSettings(), c.unit) << c.stored;
  }
  EXPECT_EQ(changes, 0);  // reading never raises the event
}

// The same number goes to both settings to show their different ranges, 0 to 99 for the sampling
// time and 2 to 999 for the interval. Writing 150 gives 99 and 150; writing 0 gives 0 and 2. The
// store receives the clamped value, not the one written.
TEST_F(SettingsModelTest, TimingsAreClamped) {
  const struct {
    int written, sampling, interval;
  } cases[] = {
      {-5, 0, 2}, {0, 0, 2}, {1, 1, 2}, {2, 2, 2}, {99, 99, 99}, {150, 99, 150}, {999, 99, 999}, {1000, 99, 999},
  };
  for (const auto& c : cases) {
    model->MinMaxSamplingTime(c.written);
    model->MinMaxSampleIntervalTime(c.written);
    EXPECT_EQ(model->MinMaxSamplingTime(), c.sampling) << c.written;
    EXPECT_EQ(model->MinMaxSampleIntervalTime(), c.interval) << c.written;
    EXPECT_EQ(store.GetInt("SAMPLINGTIME"), c.sampling);
    EXPECT_EQ(store.GetInt("SAMPLEINTERVALTIME"), c.interval);
  }
  // Eight rows with two writes each make 16 events, including writes that clamp to the value
  // already held, such as a sampling time of 150 after 99.
  EXPECT_EQ(changes, 2 * static_cast<int>(std::size(cases)));
}

TEST_F(SettingsModelTest, InMemorySettingsRaiseOnEveryWriteAndAreNotStored) {
  model->drawerState(Drawer::CLOSED);  // unchanged value still raises
  EXPECT_EQ(changes, 1);
  model->drawerState(Drawer::OPEN);
  EXPECT_EQ(model->drawerState(), Drawer::OPEN);
  model->autoSave(false);
  model->autoSave(false);
  EXPECT_FALSE(model->autoSave());
  // Two drawer writes and two auto-save writes make four, though two of them changed nothing.
  EXPECT_EQ(changes, 4);
  EXPECT_FALSE(store.HasKey("AUTOSAVE"));
}

// The listener reads the model from inside the event, so the value must be in place before the
// event is raised. After removal, the switch to inch no longer reaches it.
TEST_F(SettingsModelTest, ListenersSeeTheNewValueAndCanLeave) {
  Unit seen = Unit::UNSET;
  auto handle = model->OnChangedSettings.Add([&] { seen = model->unitSettings(); });
  model->unitSettings(Unit::mm);
  EXPECT_EQ(seen, Unit::mm);
  model->OnChangedSettings.Remove(handle);
  model->unitSettings(Unit::inch);
  EXPECT_EQ(seen, Unit::mm);
}

TEST(SettingsModelFile, EveryWriteIsDurableAtOnce) {
  // The process id in the name keeps test runs in parallel from sharing a file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("tx-settings-" + std::to_string(::getpid()) + ".txt")).string();
  // A file left by an earlier run would supply values this test did not write.
  std::filesystem::remove(path);
  {
    Engine engine;
    FileSettingsStore store(path);
    auto* model = engine.CreateObject("Settings")->AddComponent<SettingsModel>(&store);
    model->unitSettings(Unit::mm);
    model->MinMaxSamplingTime(42);
    model->MinMaxSampleIntervalTime(1000);
    model->autoSave(false);
    // A second reader of the file sees every value before the first store goes away.
    FileSettingsStore reader(path);
    EXPECT_EQ(reader.GetInt("UNITSETTINGS", -1), 0);
    EXPECT_EQ(reader.GetInt("SAMPLINGTIME"), 42);
    EXPECT_EQ(reader.GetInt("SAMPLEINTERVALTIME"), 999);
  }
  // The first engine, store and model are gone by now, so these values can come only from the
  // file, as after a restart.
  Engine engine;
  FileSettingsStore store(path);
  auto* model = engine.CreateObject("Settings")->AddComponent<SettingsModel>(&store);
  EXPECT_EQ(model->unitSettings(), Unit::mm);
  EXPECT_EQ(model->MinMaxSamplingTime(), 42);
  EXPECT_TRUE(model->autoSave());  // not persisted: back to on
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tx
