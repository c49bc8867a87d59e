#pragma once
// Builds the settings drawer into the main scene, on a canvas of its own above the
// programs: the sliding panel with the sensor list, units, timing inputs, version and
// links, a backdrop that closes it when tapped beside it, swipes that open and close it,
// and the first-start unit question. Also places the two automatic popups (lost pen
// connection, low pen battery) on a canvas above everything.
#include "platform/Engine.h"

namespace tx {

class BluetoothConnection;
class ScreenDimmer;
class SceneObject;
class SensorDataSampler;
class SettingsController;
class SettingsModel;

struct SettingsDrawerSceneParts {
  SettingsModel* settings = nullptr;
  BluetoothConnection* connection = nullptr;
  ScreenDimmer* dimmer = nullptr;             // shared with the popups; may be null
  SceneObject* settingsButton = nullptr;      // the main scene's button that opens the drawer; may be null
  SceneObject* mainMenuSpinner = nullptr;     // busy indicator on the main menu; may be null
};

SettingsController* BuildSettingsDrawer(Engine& engine, const SettingsDrawerSceneParts& parts);

// The sampler the popups watch must be the pen sampler.
void BuildSensorPopups(Engine& engine, SensorDataSampler* penSampler, ScreenDimmer* dimmer);

// The template of one row of the sensor list (a BTDeviceListItem).
SceneObject* BuildSensorListRow(Engine& engine, SceneObject* parent);

}  // namespace tx
