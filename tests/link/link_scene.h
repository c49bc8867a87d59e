/*
 * Builds the object graph that the link tests drive: one connection manager, four samplers and
 * eight slots on sockets 1 to 8. LinkServices has to be set up on the engine first, then
 * BuildLinkScene creates and wires the objects, and the first tick starts them. References run
 * both ways: slots point at the connection, samplers at their slots, and the connection at the
 * samplers. The returned LinkScene gives tests direct access to each part.
 */
#pragma once
// The sensor kit of the main scene for the link's tests: the connection manager and the
// four samplers with their two slots each, wired as the scene wires them, plus the services
// the manager reads (stored settings, permissions, application info).
#include <string>

#include "link/BluetoothConnection.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/plugin/PermissionService.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/LevelSensor.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/PenSensor.h"
#include "sensors/TdSensor.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx::testing {

// Plain pointers to components created through the engine. The struct does not delete them, so it
// can be copied freely but is of use just while those components exist.
struct LinkScene {
  BluetoothConnection* connection = nullptr;
  PenDataSampler* pen = nullptr;
  LevelDataSampler* level = nullptr;
  OneAxisTdDataSampler* oneAxis = nullptr;
  TwoAxisTdDataSampler* twoAxis = nullptr;
  PenSensor *pen1 = nullptr, *pen2 = nullptr;              // sockets 1, 2
  LevelSensor *level1 = nullptr, *level2 = nullptr;        // sockets 3, 4
  TdSensor *oneAxisS = nullptr, *oneAxisM = nullptr;       // sockets 5, 6
  TdSensor *twoAxisS = nullptr, *twoAxisM = nullptr;       // sockets 7, 8
};

// Registers the addresses of its own members with the engine. It must therefore stay where it was
// built, and live as long as engine code looks the services up; a copy would leave the engine
// pointing at the first object.
class LinkServices {
 public:
  // The system description is a parameter so that a test can run the manager under a different
  // one; the default names API-33.
  explicit LinkServices(Engine& engine, std::string operatingSystem = "Android OS 13 / API-33 (TQ3A)") {
    app.operatingSystem = std::move(operatingSystem);
    engine.services().Set<SettingsStore>(&settings);
    engine.services().Set<PermissionService>(&permissions);
    engine.services().Set<ApplicationInfo>(&app);
  }
  MemorySettingsStore settings;
  ScriptedPermissionService permissions;
  ApplicationInfo app;
};

// Creates the slot as a child object of its sampler and fills in its fields at once, before the
// tick that starts it. The letter tells the two TD slots of a sampler apart; pen and level slots
// leave it empty.
template <class Slot>
Slot* AddSlot(Engine& engine, SceneObject* sampler, const char* name, BluetoothConnection* connection, int socket,
              const char* letter = "") {
  auto* slot = engine.CreateObject(name, sampler)->AddComponent<Slot>();
  slot->btConnection = connection;
  slot->btSocket = socket;
  slot->TypeString = letter;
  return slot;
}

// Builds the kit; components start on the next tick.
inline LinkScene BuildLinkScene(Engine& engine) {
  LinkScene s;
  // Comes first because AddSlot stores this pointer in every slot. The object name matters as
  // well: tests post plugin messages to "BluetoothConnection" and look slots up by names such as
  // "Pen1".
  s.connection = engine.CreateObject("BluetoothConnection")->AddComponent<BluetoothConnection>();
  auto* penObject = engine.CreateObject("PenSampler");
  s.pen = penObject->AddComponent<PenDataSampler>();
  s.pen1 = AddSlot<PenSensor>(engine, penObject, "Pen1", s.connection, 1);
  s.pen2 = AddSlot<PenSensor>(engine, penObject, "Pen2", s.connection, 2);
  s.pen->sensor1 = s.pen1;
  s.pen->sensor2 = s.pen2;

  auto* levelObject = engine.CreateObject("LevelSampler");
  s.level = levelObject->AddComponent<LevelDataSampler>();
  s.level1 = AddSlot<LevelSensor>(engine, levelObject, "Level1", s.connection, 3);
  s.level2 = AddSlot<LevelSensor>(engine, levelObject, "Level2", s.connection, 4);
  s.level->sensor1 = s.level1;
  s.level->sensor2 = s.level2;

  auto* oneObject = engine.CreateObject("OneAxisTdSampler");
  s.oneAxis = oneObject->AddComponent<OneAxisTdDataSampler>();
  s.oneAxisS = AddSlot<TdSensor>(engine, oneObject, "OneAxisS", s.connection, 5, "S");
  s.oneAxisM = AddSlot<TdSensor>(engine, oneObject, "OneAxisM", s.connection, 6, "M");
  // The "S" slot is sensor1 and the "M" slot sensor2, here and in the two-axis sampler. The
  // selection tests rely on this: of two equal SR306 devices, the first lands on S and the second
  // on M.
  s.oneAxis->sensor1 = s.oneAxisS;
  s.oneAxis->sensor2 = s.oneAxisM;

  auto* twoObject = engine.CreateObject("TwoAxisTdSampler");
  s.twoAxis = twoObject->AddComponent<TwoAxisTdDataSampler>();
  s.twoAxisS = AddSlot<TdSensor>(engine, twoObject, "TwoAxisS", s.connection, 7, "S");
  s.twoAxisM = AddSlot<TdSensor>(engine, twoObject, "TwoAxisM", s.connection, 8, "M");
  s.twoAxis->sensor1 = s.twoAxisS;
  s.twoAxis->sensor2 = s.twoAxisM;

  // The links back to the samplers are set before the first tick, so the manager has all four when
  // it starts.
  s.connection->penSensorDataSampler = s.pen;
  s.connection->levelSensorDataSampler = s.level;
  s.connection->oneAxisTdSensorDataSampler = s.oneAxis;
  s.connection->twoAxisTdSensorDataSampler = s.twoAxis;
  return s;
}

}  // namespace tx::testing
