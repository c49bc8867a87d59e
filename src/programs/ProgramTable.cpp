#include "scene/MainSceneContent.h"

#include "programs/flatness/FlatnessScenes.h"
#include "programs/documentation/DocumentationScene.h"
#include "programs/machines/MachinesScene.h"
#include "programs/max_min/MaxMinDisplayScene.h"
#include "programs/sensor_display/SensorDisplayScene.h"
#include "programs/sensor_log/SensorLogScene.h"
#include "programs/shaft_alignment/ShaftAlignmentScene.h"
#include "programs/shaft_max_min/ShaftMaxMinScene.h"
#include "programs/soft_foot/SoftfootScene.h"
#include "programs/three_point/ThreePointDemoScene.h"
#include "scene/SettingsDrawerScene.h"

namespace tx {

const std::vector<ProgramEntry>& MainScenePrograms() {
  // Filled once, on the first call. Each entry is matched by position: name, title, description,
  // icon path, menu group, builder. A new program needs all six in this order, and its builder's
  // header included above.
  static const std::vector<ProgramEntry> programs = {
      {"SensorDisplay", "Sensor display", "Live values of any sensor, zero and half", "frame/icon-display",
       MenuGroup::SensorDisplay, BuildSensorDisplayState},
      {"MaxMin", "Max / min", "Pen sensors: maximum, minimum and range", "frame/icon-maxmin", MenuGroup::General,
       BuildMaxMinDisplayState},
      {"RunOut", "Run-out", "Coupling and shaft run-out with a pen", "frame/icon-runout", MenuGroup::General,
       BuildRunOutState},
      {"BearingClearance", "Bearing clearance", "Lift the shaft and read the play", "frame/icon-bearing",
       MenuGroup::General, BuildBearingClearanceState},
      {"Softfoot", "Soft foot", "Check the four feet one by one, with a pen or two TD units", "frame/icon-softfoot",
       MenuGroup::GeneralOrOneAxisTd, BuildSoftfootState},
      {"ShaftAlignment", "Shaft alignment", "Offset, angle and foot corrections with two TD units",
       "frame/icon-alignment", MenuGroup::TdPair, BuildShaftAlignmentState},
      {"SensorLog", "Sensor log", "Log two TD laser units over time", "frame/icon-log", MenuGroup::SensorLog,
       BuildSensorLogState},
      {"ThreePointDemo", "Three-point demo", "Watch a three-point measurement", "frame/icon-demo",
       MenuGroup::Always, BuildThreePointDemoState},
      {"Flatness", "Flatness", "Flatness of a surface, point by point", "frame/icon-flatness",
       MenuGroup::Always, BuildFlatnessState},
      {"Documentation", "Reports", "Saved lists and pictures into a PDF report", "frame/icon-reports",
       MenuGroup::Always, BuildDocumentationState},
  };
  return programs;
}

const std::vector<PanelBuilder>& MainScenePanels() {
  static const std::vector<PanelBuilder> panels = {BuildSettingsDrawer, BuildSensorPopups, BuildMachinesPanel};
  return panels;
}

}  // namespace tx
