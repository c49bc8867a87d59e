#pragma once
// Builds the sensor display program into the main scene: the state with its four views
// (way in, live values, way to the list, list), the live panel with one value box per
// sensor, and the list panel with the measurements table, its save and delete buttons and
// the name keyboard.
#include "platform/Engine.h"

namespace tx {

class SceneObject;
class SensorDisplay;
class SensorDisplayBase;
class StateController;

// What the main scene lends the program.
struct SensorDisplaySceneParts {
  SceneObject* states = nullptr;          // the state goes below it, after the states already there
  SceneObject* screens = nullptr;         // the UI object that holds the programs' panels
  StateController* controller = nullptr;  // the list reaches the sampler through it; back leaves to state 0
  SceneObject* settingsButton = nullptr;  // hidden while a measurement is collected; may be null
};

SensorDisplay* BuildSensorDisplayState(Engine& engine, const SensorDisplaySceneParts& parts);
// The basic display: short names, every value alike, the selector for any second sensor.
SensorDisplayBase* BuildBasicSensorDisplayState(Engine& engine, const SensorDisplaySceneParts& parts);

// The templates the program uses, for the scene and for tests.
SceneObject* BuildSensorValuesBox(Engine& engine, SceneObject* parent);
SceneObject* BuildSensorValueRow(Engine& engine, SceneObject* parent);
SceneObject* BuildDisplaySelection(Engine& engine, SceneObject* parent);
SceneObject* BuildMeasurementRow(Engine& engine, SceneObject* parent);
SceneObject* BuildMeasurementTdRow(Engine& engine, SceneObject* parent);

}  // namespace tx
