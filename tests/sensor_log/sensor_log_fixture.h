#pragma once
// The sensor log on the real main scene: two TD units of one kind, selected at start, the
// unit chosen on the first-start question, and the program opened from the main menu.
#include <sstream>
#include <string>
#include <vector>

#include "support/app_fixture.h"
#include "frame/SettingsModel.h"
#include "programs/sensor_log/SensorLogMeasurementsList.h"
#include "programs/sensor_log/SensorLogMenu.h"

namespace tx::testing {

class SensorLogTest : public FirstProgramTest {
 protected:
  static constexpr const char* kLog = "Canvas/SensorLog";
  static constexpr const char* kLogList = "Canvas/SensorLogList";

  // Two steady TD units, no machine: their readings are exactly what is set here.
  static SimulatorConfig Pair(bool twoAxis) {
    SimulatorConfig config;
    if (twoAxis)
      config.devices = {
          SteadyDevice("QK-S7-30001", "00:1A:7D:DA:73:01", {{"Y", 0.500}, {"X", -0.250}, {"R", 12.5}}, 88),
          SteadyDevice("QK-M7-30002", "00:1A:7D:DA:73:02", {{"Y", -0.750}, {"X", 0.125}, {"R", -3.5}}, 80),
      };
    else
      config.devices = {
          SteadyDevice("QK-S8-20001", "00:1A:7D:DA:72:01", {{"Y", 0.500}, {"R", 12.5}}, 88),
          SteadyDevice("QK-M8-20002", "00:1A:7D:DA:72:02", {{"Y", -0.750}, {"R", -3.5}}, 80),
      };
    return config;
  }
  static std::vector<std::string> PairNames(bool twoAxis) {
    if (twoAxis) return {"QK-S7-30001", "QK-M7-30002"};
    return {"QK-S8-20001", "QK-M8-20002"};
  }

  // Starts the app with the pair selected and opens the sensor log.
  void OpenSensorLog(bool twoAxis, bool mm, SimulatorConfig config) {
    preselection.names = PairNames(twoAxis);
    engine.services().Set<SensorPreselection>(&preselection);
    Start(std::move(config));
    ChooseUnit(mm);
    ASSERT_TRUE(WaitForConnected(2));
    ui.Wait(1);
    Press("Canvas/MainMenu/Programs/SensorLog");
    ui.Wait(1);
  }
  void OpenSensorLog(bool twoAxis, bool mm) { OpenSensorLog(twoAxis, mm, Pair(twoAxis)); }

  // A press that asks for the log's name first, answered with name.
  void PressAndName(const std::string& button, const std::string& name) {
    Press(std::string(kLog) + "/Footer/" + button);
    ASSERT_TRUE(ui.Type(name)) << "no keyboard asked for the log's name";
    ui.Wait(0.5);
  }

  SettingsModel& Settings() const { return *engine.FindObjectOfType<SettingsModel>(true); }
  SensorLogMenu& Log() const { return *engine.FindObjectOfType<SensorLogMenu>(true); }
  SensorLogMeasurementsList& LogList() const { return *engine.FindObjectOfType<SensorLogMeasurementsList>(true); }
  std::string LogFile(const std::string& name) const { return ReadFile(Data(name + "-list.txt")); }

  // The data lines of a log file (below its eight header lines), each split at its tabs.
  static std::vector<std::vector<std::string>> DataLines(const std::string& file) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(file);
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
      if (n < 8) continue;
      std::vector<std::string> fields;
      std::istringstream cells(line);
      for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
      lines.push_back(fields);
    }
    return lines;
  }
  static int Seconds(const std::string& hhmmss) {
    return std::stoi(hhmmss.substr(0, 2)) * 3600 + std::stoi(hhmmss.substr(3, 2)) * 60 + std::stoi(hhmmss.substr(6, 2));
  }

  SensorPreselection preselection;
};

}  // namespace tx::testing
