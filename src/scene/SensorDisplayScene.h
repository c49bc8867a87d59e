#pragma once
// Builds the sensor display program into the main scene: the state with its four views
// (way in, live values, way to the list, list), the live panel with one value box per
// sensor, and the list panel with the measurements table, its save and delete buttons and
// the name keyboard. The state goes below scene.states after those already there; its
// panels go on scene.canvas, drawn below the settings button.
#include "platform/Engine.h"

namespace tx {

class AppState;
class SceneObject;
class SensorDisplayBase;
struct MainScene;

AppState* BuildSensorDisplayState(MainScene& scene);
// The basic display: short names, every value alike, the selector for any second sensor.
SensorDisplayBase* BuildBasicSensorDisplayState(MainScene& scene);

// The templates the program uses, for the scene and for tests.
SceneObject* BuildSensorValuesBox(Engine& engine, SceneObject* parent);
SceneObject* BuildSensorValueRow(Engine& engine, SceneObject* parent);
SceneObject* BuildDisplaySelection(Engine& engine, SceneObject* parent);
SceneObject* BuildMeasurementRow(Engine& engine, SceneObject* parent);
SceneObject* BuildMeasurementTdRow(Engine& engine, SceneObject* parent);

}  // namespace tx
