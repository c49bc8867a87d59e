#pragma once
// The main scene, where the application lives for its whole run: the settings, the link to
// the sensors with its four samplers (two slots each), the state controller with the main
// menu as state 0 and one state per program, the screens on a canvas, the dimmer and the
// panels above them on an overlay canvas, the camera with its target, and the 3-D machine
// that the programs fly the camera around.
//
// Object paths: Settings, Bluetooth, Samplers/{PenSampler,LevelSampler,OneAxisTdSampler,
// TwoAxisTdSampler}/{Slot1,Slot2}, States (the controller; states below it in id order,
// States/MainMenu first), Camera, CameraTarget, CameraMarkers/{Overview,OverviewTarget},
// Machine (see MachineModel.h), Canvas/{SettingsButton, MainMenu}, Overlay/Dimmer.
// The top-left 104 x 104 units of the canvas belong to the settings button on every screen.
#include <string>
#include <vector>

#include "scene/MachineModel.h"

namespace tx {

class AppState;
class BluetoothConnection;
class Engine;
class LevelDataSampler;
class MainMenu;
class OneAxisTdDataSampler;
class PenDataSampler;
class SceneObject;
class ScreenDimmer;
class ConfirmPopup;
class SettingsModel;
class StateController;
class Transform;
class TwoAxisTdDataSampler;
class ZelmoABSpriteAnimation;

// The parts of the main scene that the programs and panels are wired to.
struct MainScene {
  Engine* engine = nullptr;
  SceneObject* canvas = nullptr;   // the screens of the states
  SceneObject* overlay = nullptr;  // drawn above the screens: the dimmer, then drawer and popups
  SceneObject* states = nullptr;   // a program adds its state below it; ids follow the order
  StateController* controller = nullptr;
  MainMenu* menu = nullptr;
  SettingsModel* settings = nullptr;
  BluetoothConnection* connection = nullptr;
  PenDataSampler* penSampler = nullptr;
  LevelDataSampler* levelSampler = nullptr;
  OneAxisTdDataSampler* oneAxisTdSampler = nullptr;
  TwoAxisTdDataSampler* twoAxisTdSampler = nullptr;
  ScreenDimmer* dimmer = nullptr;
  ConfirmPopup* confirm = nullptr;  // asks before what cannot be undone; above everything
  SceneObject* settingsButton = nullptr;  // its click is for the settings drawer to take
  ZelmoABSpriteAnimation* btSpinner = nullptr;  // busy indicator on the main menu, hidden
  Transform* camera = nullptr;
  Transform* cameraTarget = nullptr;
  // Where the camera and its target stand for the overview of the machine.
  Transform* overviewCamera = nullptr;
  Transform* overviewTarget = nullptr;
  MachineModel machine;
};

// Device names to select when the scene starts (a service; runs without the settings
// drawer use it to connect simulated sensors).
struct SensorPreselection {
  std::vector<std::string> names;
};

void BuildMainScene(Engine& engine);

}  // namespace tx
