#pragma once
// Builds the sensor log program into the main scene: the state with its four views (way in,
// log, way to the list, list), the log panel with one value box per TD unit (Y, X, R) and
// the logging buttons, and the list panel with the newest points. The state goes below
// scene.states after those already there; its panels go on scene.canvas.
//
// Object paths:
//   States/SensorLog/{WayIn, Log, WayToList, List}
//   Canvas/SensorLog/Header/{Title, Unit, TimeStamp, BackButton}
//   Canvas/SensorLog/SensorStatus/Sensor<n>/...           (see scene/SensorStatusStrip.h)
//   Canvas/SensorLog/Values/Sensor<n>/...                 (see scene/ValueBoxes.h; rows Y, X, R)
//   Canvas/SensorLog/Footer/{ZeroButton, SaveButton, ConfirmButton, ListButton,
//                            SingleLogButton, ContinuousLogButton, WaitSpinner/{Spinner, Label},
//                            Message}
//   Canvas/SensorLog/NameKeyboard
//   Canvas/SensorLogList/Header/{Title, Unit, BackButton}
//   Canvas/SensorLogList/Table/Titles/{Time, Sensor1Name, Sensor2Name, SY, SX, SR, MY, MX, MR}
//   Canvas/SensorLogList/Table/Rows/Content/Row<n>/{Time, SY, SX, SR, MY, MX, MR}  (Row1 newest)
//   Canvas/SensorLogList/Footer/Summary
#include "platform/Engine.h"

namespace tx {

class AppState;
class SceneObject;
struct MainScene;

AppState* BuildSensorLogState(MainScene& scene);

// The template of the list's rows, for the scene and for tests.
SceneObject* BuildSensorLogRow(Engine& engine, SceneObject* parent);

}  // namespace tx
