// The machine library: a machine's file round-trips every field, damaged files are refused
// with a reason and never crash, the library's folder operations keep every other file, and
// a machine's history is read from the result files that name it, newest first.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "lists/MachineFile.h"
#include "lists/MachineHistory.h"
#include "lists/MachineLibrary.h"
#include "lists/temp_folder.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

MachineRecord Pump() {
  MachineRecord m;
  m.name = "Pump 4";
  m.assetId = "P-0042";
  m.site = "Plant 2, hall B";
  m.notes = "Coupling guard\tsticks";
  m.photo = "Pump 4 photo.jpg";
  m.s2m = 300;
  m.c2m = 150.5;
  m.m2f = 200;
  m.f2f = 0.1 + 0.2;  // a value with no short decimal
  m.speed = 1480;
  m.couplingDiameter = 120;
  m.mFixed = true;
  m.frontVerticalTarget = -0.05;
  m.rearVerticalTarget = 0.12;
  m.frontHorizontalTarget = 0;
  m.rearHorizontalTarget = -0.3;
  return m;
}

void ExpectSame(const MachineRecord& a, const MachineRecord& b) {
  auto same = [](double x, double y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.assetId, b.assetId);
  EXPECT_EQ(a.site, b.site);
  EXPECT_EQ(a.photo, b.photo);
  EXPECT_EQ(a.mFixed, b.mFixed);
  for (auto [x, y] : {std::pair{a.s2m, b.s2m}, {a.c2m, b.c2m}, {a.m2f, b.m2f}, {a.f2f, b.f2f}, {a.speed, b.speed},
                      {a.couplingDiameter, b.couplingDiameter}, {a.frontVerticalTarget, b.frontVerticalTarget},
                      {a.rearVerticalTarget, b.rearVerticalTarget}, {a.frontHorizontalTarget, b.frontHorizontalTarget},
                      {a.rearHorizontalTarget, b.rearHorizontalTarget}})
    EXPECT_TRUE(same(x, y)) << x << " vs " << y;
}

TEST(MachineFileTest, WritesOneLabelledLinePerFieldAndReadsEveryFieldBack) {
  const MachineRecord pump = Pump();
  EXPECT_EQ(MachineFile::Text(pump),
            "Machine file:\t1\t\n"
            "Name:\tPump 4\t\n"
            "Asset ID:\tP-0042\t\n"
            "Site:\tPlant 2, hall B\t\n"
            "Notes:\tCoupling guard sticks\t\n"
            "Photo:\tPump 4 photo.jpg\t\n"
            "S2M mm:\t300\t\n"
            "C2M mm:\t150.5\t\n"
            "M2F mm:\t200\t\n"
            "F2F mm:\t0.30000000000000004\t\n"
            "Speed rpm:\t1480\t\n"
            "Coupling diameter mm:\t120\t\n"
            "Fixed machine:\tM\t\n"
            "Vertical targets front, rear mm:\t-0.05\t0.12\t\n"
            "Horizontal targets front, rear mm:\t0\t-0.3\t\n");
  const auto back = MachineFile::Parse(MachineFile::Text(pump));
  ASSERT_TRUE(back);
  ExpectSame(*back, pump);
  EXPECT_EQ(back->notes, "Coupling guard sticks");  // a tab typed in a note cannot break the line

  MachineRecord bare;  // only a name: every value unset
  bare.name = "Lüfter Ø 2 (alt)";
  const auto bareBack = MachineFile::Parse(MachineFile::Text(bare));
  ASSERT_TRUE(bareBack);
  ExpectSame(*bareBack, bare);
}

TEST(MachineFileTest, ADamagedFileIsRefusedWithItsReasonNeverACrash) {
  const std::string good = MachineFile::Text(Pump());
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    std::string text, reason;
  } cases[] = {
      {"", "it is not a machine file"},
      {"Filename:\tPump 4\t\n", "it is not a machine file"},
      {replaced("Machine file:\t1", "Machine file:\t2"), "it was written by a newer version of the app"},
      {replaced("Name:\tPump 4", "Name:\t  "), "it names no machine"},
      {replaced("S2M mm:\t300", "S2M mm:\t300abc"), "its S2M mm: \"300abc\" is not a number"},
      {replaced("Speed rpm:\t1480", "Speed rpm:\tinf"), "its Speed rpm: \"inf\" is not a number"},
      {replaced("Speed rpm:\t1480", "Speed rpm:\t1e999"), "its Speed rpm: \"1e999\" is not a number"},
      {replaced("Fixed machine:\tM", "Fixed machine:\tX"), "its fixed machine is neither S nor M"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(MachineFile::Parse(c.text, &why)) << c.text;
    EXPECT_EQ(why, c.reason) << c.text;
  }
  // A file cut anywhere (a copy interrupted) reads as a machine or is refused, never worse.
  for (std::size_t n = 0; n <= good.size(); ++n) {
    std::string why;
    const auto cut = MachineFile::Parse(good.substr(0, n), &why);
    EXPECT_TRUE(cut || !why.empty()) << n;
  }
}

TEST(MachineLibraryTest, AddsRenamesAndRemovesMachinesWithoutTouchingOtherFiles) {
  TempFolder data;
  MachineLibrary library(data.str());
  const SaveResult first = library.Add(Pump());
  ASSERT_TRUE(first.ok()) << first.reason;
  EXPECT_EQ(first.name, "Pump 4");
  const SaveResult second = library.Add(Pump());  // the same name again is numbered
  ASSERT_TRUE(second.ok()) << second.reason;
  EXPECT_EQ(second.name, "Pump 4(1)");
  EXPECT_EQ(library.Find("Pump 4(1)")->name, "Pump 4(1)");

  MachineRecord fan;
  fan.name = "fan 1";
  ASSERT_TRUE(library.Add(fan).ok());
  std::ofstream(fs::path(library.folder()) / "Broken.txt") << "Machine file:\t1\t\nName:\tBroken\t\nS2M mm:\tx\t\n";
  const auto entries = library.List();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "Broken");  // sorted by name, whatever the letters' case
  EXPECT_FALSE(entries[0].machine);
  EXPECT_EQ(entries[0].problem, "cannot be read: its S2M mm: \"x\" is not a number");
  EXPECT_EQ(entries[1].name, "fan 1");
  EXPECT_EQ(entries[2].name, "Pump 4");
  EXPECT_EQ(entries[3].name, "Pump 4(1)");

  const SaveResult taken = library.Rename("Pump 4(1)", "fan 1");
  EXPECT_FALSE(taken.ok());
  EXPECT_TRUE(library.Find("Pump 4(1)")) << "a refused rename keeps the machine";
  EXPECT_TRUE(library.Find("fan 1")) << "and the other machine";
  for (const char* bad : {"../Pump", "", "..", "a/b"}) EXPECT_FALSE(library.Rename("Pump 4(1)", bad).ok()) << bad;

  const SaveResult renamed = library.Rename("Pump 4(1)", "Pump 5");
  ASSERT_TRUE(renamed.ok()) << renamed.reason;
  EXPECT_FALSE(library.Find("Pump 4(1)"));
  ASSERT_TRUE(library.Find("Pump 5"));
  EXPECT_EQ(library.Find("Pump 5")->assetId, "P-0042");

  MachineRecord edited = *library.Find("Pump 5");
  edited.speed = 2950;
  ASSERT_TRUE(library.Update(edited).ok());
  EXPECT_EQ(library.Find("Pump 5")->speed, 2950);

  EXPECT_TRUE(library.Remove("Pump 5"));
  std::string why;
  EXPECT_FALSE(library.Remove("Pump 5", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(library.Remove("../Pump 4", &why)) << "a name never leaves the machines' folder";
  EXPECT_TRUE(library.Find("Pump 4"));
}

std::string ResultFile(const std::string& asset, const std::string& machine, const std::string& date,
                       const std::string& type, const std::string& body) {
  return "Asset ID:\t" + asset + "\t\nCoupling ID:\t" + machine + "\t\nFilename:\tx\t\nDate:\t" + date +
         "\t\nApp name:\t\nVersion:\t0.1.0\t\nApplication:\tTrammelux\t\nMeasurement type:\t" + type + "\t\n\n" + body;
}

TEST(MachineHistoryTest, VisitsOfTheMachineNewestFirstWithTheirValues) {
  TempFolder data;
  auto write = [&data](const std::string& name, const std::string& text) { std::ofstream(data / name) << text; };
  write("June.txt", ResultFile("P-0042", "Pump 4", "2024-06-03 10:15", "Shaft alignment",
                               "Unit:\tmm\t\n\nAs found:\t\nVertical offset:\t+0.31\t\nVertical angle:\t-0.040\t\n\n"
                               "As left:\t\nVertical offset:\t+0.02\t\n"));
  write("March.txt", ResultFile("", "Pump 4", "03-05-2024 09:00", "Soft foot",
                                "Result:\t\nSoft foot FM1A\t0.05\t\nSoft foot FM1B\t\t\n"));
  write("Run.txt", ResultFile("P-0042", "Pump 4", "2024-06-03 09:40", "Run-out", "Result:\tPoint 1\t0.04\t\n"));
  write("Other.txt", ResultFile("", "Pump 5", "2024-07-01 08:00", "Soft foot", ""));
  write("Elsewhere.txt", ResultFile("Q-1", "Pump 4", "2024-07-01 08:00", "Soft foot", ""));  // another asset
  write("Pump 4-list.txt", ResultFile("", "Pump 4", "2024-07-02 08:00", "Sensor Display", ""));
  write("Unnamed.txt", ResultFile("", "", "2024-07-03 08:00", "Soft foot", ""));

  const auto visits = MachineHistory(data.str(), "Pump 4", "P-0042");
  ASSERT_EQ(visits.size(), 3u);
  EXPECT_EQ(visits[0].fileName, "June.txt");
  EXPECT_EQ(visits[1].fileName, "Run.txt");
  EXPECT_EQ(visits[2].fileName, "March.txt");  // an inch date, month first, still sorts in time

  ASSERT_TRUE(visits[0].Block("As found:"));
  EXPECT_EQ(visits[0].Block("As found:")->Value("Vertical offset:"), "+0.31");
  EXPECT_EQ(visits[0].Block("As left:")->Value("Vertical offset:"), "+0.02");
  EXPECT_EQ(visits[0].unit, "mm");
  EXPECT_EQ(visits[1].Block("Result:")->Value("Point 1"), "0.04");
  EXPECT_EQ(visits[2].Block("Result:")->Value("Soft foot FM1A"), "0.05");
  EXPECT_EQ(visits[2].measurementType, "Soft foot");
}

}  // namespace
}  // namespace tx::testing
