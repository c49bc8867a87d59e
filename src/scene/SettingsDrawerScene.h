#pragma once
// Builds the settings drawer into the main scene, on the overlay above the screens and
// its dimmer: the sliding panel with the sensor list, units, timing inputs, version and
// links, a backdrop that closes it when tapped beside it, swipes that open and close it,
// and the first-start unit question. Also places the two automatic popups (lost pen
// connection, low pen battery) above them, watching the pen sampler.
#include "platform/Engine.h"

namespace tx {

class SceneObject;
struct MainScene;

void BuildSettingsDrawer(MainScene& scene);
void BuildSensorPopups(MainScene& scene);

// The template of one row of the sensor list (a BTDeviceListItem).
SceneObject* BuildSensorListRow(Engine& engine, SceneObject* parent);

}  // namespace tx
