#pragma once
// The 3-D machine of the main scene: a motor (M, x > 0) and a driven machine (S, x < 0) on
// a base, their shafts joined by a coupling, four feet under each machine, and the pen
// model that the guided programs place at the measuring points. Units and positions agree
// with the pen positions (the model's own coordinates): the shaft axis at y = 9, z = 0, the
// shaft's top at 9.8, the coupling's rim at 12.05, the coupling faces at x = ±1.3, the
// motor's foot tops at 2.5 with their measuring points at x 11.8 and 22.2, z ±5.7.
//
// Object paths: Machine/{Base, MotorM, MachineS, ShaftM, ShaftS, TurnM/Key, TurnS/Key,
// Coupling/{HalfM, HalfS}, FeetM/F1…F4, FeetS/F1…F4, Pen/{Body, Rubber}}. TurnM and TurnS sit
// on the shaft axes unturned, with a key on each shaft, so that turning them shows the
// shaft turning.
#include <string>

#include "platform/Math.h"
#include "platform/MeshRenderer.h"

namespace tx {

class Engine;
class PenController;
class SceneObject;

struct MachineModel {
  SceneObject* root = nullptr;
  SceneObject* shaftM = nullptr;
  SceneObject* shaftS = nullptr;
  SceneObject* coupling = nullptr;
  SceneObject* turnM = nullptr;
  SceneObject* turnS = nullptr;
  PenController* pen = nullptr;  // hidden until a program shows it
};

constexpr float kShaftAxisHeight = 9.0f;
constexpr float kShaftRadius = 0.8f;
constexpr float kCouplingRadius = 3.05f;
constexpr float kCouplingFace = 1.3f;

MachineModel BuildMachineModel(Engine& engine);

// A solid of the given shape filling the box from `min` to `max` (cylinders along y), in
// the parent's units: the parts of the machine and of the models the programs add to it.
SceneObject* CreateModelSolid(SceneObject& parent, std::string name, MeshShape shape, Vector3 min, Vector3 max,
                              unsigned rgb);

// A pair of TD units on the shafts either side of the coupling, at 9 o'clock, their
// windows facing each other: name/{UnitS, UnitM}/{Rod, Body, Window} below the machine,
// hidden until a program shows it.
SceneObject* CreateTdUnitPair(const MachineModel& machine, std::string name);

}  // namespace tx
