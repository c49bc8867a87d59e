#pragma once
// Builds the sensor display program into the main scene: the state with its four views
// (way in, live values, way to the list, list), the live panel with one value box per
// sensor, and the list panel with the measurements table, its save and delete buttons and
// the name keyboard. The state goes below scene.states after those already there; its
// panels go on scene.canvas, drawn below the settings button.
//
// Object paths (the basic display's state is BasicSensorDisplay, its panels the same):
//   States/SensorDisplay/{WayIn, Live, WayToList, List}
//   Canvas/SensorDisplay/Header/{Title, Unit, BackButton, Relative ("REL", "REL ½")}
//   Canvas/SensorDisplay/SensorStatus/Sensor<n>/...      (see scene/SensorStatusStrip.h)
//   Canvas/SensorDisplay/Values/Sensor<n>/...            (see scene/ValueBoxes.h)
//   Canvas/SensorDisplay/Footer/{ZeroButton, UnzeroButton, HalfButton, ListButton,
//                                MeasureButton, WaitSpinner/{Spinner, Label}, Message}
//   Canvas/SensorDisplayList/Header/{Title, Unit, BackButton}
//   Canvas/SensorDisplayList/Table/Titles/{ValueTypeRegular/{#, Time, Type}, Sensor1Name,
//       Sensor2Name, PPHeader, ValueTypeTD/{#, Time, Type}, Sensor1TDName, Sensor2TDName,
//       Sensor1Y, Sensor1X, Sensor1NameAngle, Sensor2Y, Sensor2X, Sensor2NameAngle}
//   Canvas/SensorDisplayList/Table/Rows/Content/Row<n>/{Number, Time, Type, Sensor1,
//       Sensor2, Combined, DeleteButton}   (TD rows: Number, Time, Type, Sensor1Y,
//       Sensor1X, Sensor1R, Sensor2Y, Sensor2X, Sensor2R, DeleteButton)
//   Canvas/SensorDisplayList/Footer/{DeleteAllButton, SaveButton, Message}
//   Canvas/SensorDisplayList/NameKeyboard
#include "platform/Engine.h"

namespace tx {

class AppState;
class SceneObject;
class SensorDisplayBase;
struct MainScene;

AppState* BuildSensorDisplayState(MainScene& scene);
// The basic display: short names, every value alike, the selector for any second sensor.
SensorDisplayBase* BuildBasicSensorDisplayState(MainScene& scene);

// The templates of the list's rows, for the scene and for tests.
SceneObject* BuildMeasurementRow(Engine& engine, SceneObject* parent);
SceneObject* BuildMeasurementTdRow(Engine& engine, SceneObject* parent);

}  // namespace tx
