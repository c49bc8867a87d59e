#include "scene/MachineModel.h"

#include <algorithm>
#include <string>

#include "frame/widgets/PenController.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"

namespace tx {
namespace {

constexpr unsigned kBaseRgb = 0x59616B;
constexpr unsigned kMotorRgb = 0x4F7CAC;
constexpr unsigned kDrivenRgb = 0x8D99A6;
constexpr unsigned kSteelRgb = 0xC9CED4;
constexpr unsigned kCouplingRgb = 0xE65741;
constexpr unsigned kFootRgb = 0x3A4049;
constexpr unsigned kPenBodyRgb = 0x2F343B;
constexpr unsigned kPenTipRgb = 0xF2C14E;

constexpr float kFootTop = 2.5f;
constexpr float kBaseTop = 1.0f;

// A cylinder along x from x0 to x1 around the shaft axis.
SceneObject* AxialCylinder(SceneObject& parent, std::string name, float x0, float x1, float radius, unsigned rgb) {
  SceneObject* o = parent.CreateChild(std::move(name));
  o->transform().SetLocalPosition({(x0 + x1) / 2, kShaftAxisHeight, 0});
  o->transform().SetLocalEulerAngles({0, 0, 90});
  o->transform().SetLocalScale({2 * radius, x1 - x0, 2 * radius});
  o->AddComponent<MeshRenderer>(MeshShape::Cylinder, Color::FromRgb(rgb));
  return o;
}

// Four feet under a machine: foot plates reaching out beyond the body on both sides, the
// measuring point on top of each; F1, F2 in front (z < 0), F3, F4 behind, F1 and F4 near
// the coupling.
void Feet(SceneObject& machine, std::string name, float nearX, float farX) {
  SceneObject* feet = machine.CreateChild(std::move(name));
  const struct {
    const char* name;
    float x, z;
  } corners[] = {{"F1", nearX, -5.7f}, {"F2", farX, -5.7f}, {"F3", farX, 5.7f}, {"F4", nearX, 5.7f}};
  for (const auto& c : corners) {
    const float inner = c.z < 0 ? -3.8f : 3.8f, outer = c.z < 0 ? -7.0f : 7.0f;
    CreateModelSolid(*feet, c.name, MeshShape::Box, {c.x - 1.5f, kBaseTop, std::min(inner, outer)},
          {c.x + 1.5f, kFootTop, std::max(inner, outer)}, kFootRgb);
  }
}

void Motor(SceneObject& root) {
  SceneObject* motor = root.CreateChild("MotorM");
  CreateModelSolid(*motor, "Body", MeshShape::Box, {9.2f, kFootTop, -4.6f}, {24.6f, 15.2f, 4.6f}, kMotorRgb);
  AxialCylinder(*motor, "Fan", 24.6f, 27.0f, 4.8f, kMotorRgb);
  CreateModelSolid(*motor, "TerminalBox", MeshShape::Box, {14.0f, 15.2f, -2.4f}, {18.5f, 17.4f, 2.4f}, kMotorRgb);
  AxialCylinder(*motor, "Bearing", 8.2f, 9.2f, 1.9f, kSteelRgb);
  Feet(root, "FeetM", 11.8f, 22.2f);
}

void DrivenMachine(SceneObject& root) {
  SceneObject* machine = root.CreateChild("MachineS");
  CreateModelSolid(*machine, "Body", MeshShape::Box, {-22.6f, kFootTop, -4.8f}, {-9.2f, 14.0f, 4.8f}, kDrivenRgb);
  AxialCylinder(*machine, "Casing", -27.0f, -22.6f, 5.2f, kDrivenRgb);
  AxialCylinder(*machine, "Bearing", -9.2f, -8.2f, 1.9f, kSteelRgb);
  Feet(root, "FeetS", -11.8f, -22.2f);
}

// The pen: the tip at the object's origin, pointing down its -y axis. The rubber is a
// plunger whose top sits inside the body, so that compressing it leaves no gap.
PenController* Pen(SceneObject& root) {
  SceneObject* pen = root.CreateChild("Pen");
  auto* controller = pen->AddComponent<PenController>();
  CreateModelSolid(*pen, "Body", MeshShape::Cylinder, {-0.35f, 0.6f, -0.35f}, {0.35f, 2.5f, 0.35f}, kPenBodyRgb);
  SceneObject* rubber = pen->CreateChild("Rubber");
  rubber->transform().SetLocalPosition({0, 1.0f, 0});
  CreateModelSolid(*rubber, "Plunger", MeshShape::Cylinder, {-0.2f, -1.0f, -0.2f}, {0.2f, 0, 0.2f}, kPenTipRgb);
  controller->penBody = &pen->Find("Body")->transform();
  controller->penRubber = &rubber->transform();
  controller->rubberHeight = 1.0f;
  controller->SetPosition(PenController::PenPositions::CPL_M_VERT);
  pen->SetActive(false);
  return controller;
}

// A turning frame on the shaft axis with a key on the shaft from x0 to x1, clear of where the
// pen rests on the shaft.
SceneObject* Turning(SceneObject& root, std::string name, float x0, float x1) {
  SceneObject* turn = root.CreateChild(std::move(name));
  turn->transform().SetLocalPosition({(x0 + x1) / 2, kShaftAxisHeight, 0});
  const float length = x1 - x0;
  CreateModelSolid(*turn, "Key", MeshShape::Box, {-length / 2, kShaftRadius - 0.1f, -0.2f},
                   {length / 2, kShaftRadius + 0.15f, 0.2f}, kFootRgb);
  return turn;
}

}  // namespace

SceneObject* CreateModelSolid(SceneObject& parent, std::string name, MeshShape shape, Vector3 min, Vector3 max,
                              unsigned rgb) {
  SceneObject* o = parent.CreateChild(std::move(name));
  o->transform().SetLocalPosition((min + max) * 0.5f);
  o->transform().SetLocalScale(max - min);
  o->AddComponent<MeshRenderer>(shape, Color::FromRgb(rgb));
  return o;
}

MachineModel BuildMachineModel(Engine& engine) {
  MachineModel m;
  m.root = engine.CreateObject("Machine");
  SceneObject& root = *m.root;
  CreateModelSolid(root, "Base", MeshShape::Box, {-29, 0, -9}, {29, kBaseTop, 9}, kBaseRgb);
  Motor(root);
  DrivenMachine(root);
  m.shaftM = AxialCylinder(root, "ShaftM", kCouplingFace, 8.2f, kShaftRadius, kSteelRgb);
  m.shaftS = AxialCylinder(root, "ShaftS", -8.2f, -kCouplingFace, kShaftRadius, kSteelRgb);
  m.turnM = Turning(root, "TurnM", 4.6f, 7.0f);
  m.turnS = Turning(root, "TurnS", -7.0f, -4.6f);
  m.coupling = root.CreateChild("Coupling");
  AxialCylinder(*m.coupling, "HalfM", kCouplingFace, 3.3f, kCouplingRadius, kCouplingRgb);
  AxialCylinder(*m.coupling, "HalfS", -3.3f, -kCouplingFace, kCouplingRadius, kCouplingRgb);
  AxialCylinder(*m.coupling, "Spider", -kCouplingFace, kCouplingFace, 1.2f, kFootRgb);
  m.pen = Pen(root);
  return m;
}

namespace {

// A unit on the shaft at x, on a rod towards -z (9 o'clock), its window facing the partner.
void BuildTdUnit(SceneObject& units, const char* name, float x, float facing) {
  SceneObject* unit = units.CreateChild(name);
  CreateModelSolid(*unit, "Rod", MeshShape::Box, {x - 0.3f, -0.3f, -2.2f}, {x + 0.3f, 0.3f, -kShaftRadius}, kSteelRgb);
  CreateModelSolid(*unit, "Body", MeshShape::Box, {x - 0.9f, -1.4f, -3.9f}, {x + 0.9f, 1.4f, -2.2f}, kPenBodyRgb);  // the units' dark housing
  const float face = x + facing * 0.9f;
  CreateModelSolid(*unit, "Window", MeshShape::Box, {std::min(face, face + facing * 0.15f), -0.5f, -3.4f},
                   {std::max(face, face + facing * 0.15f), 0.5f, -2.7f}, kCouplingRgb);  // the laser window in the accent
}

}  // namespace

SceneObject* CreateTdUnitPair(const MachineModel& machine, std::string name) {
  SceneObject* units = machine.root->CreateChild(std::move(name));
  units->transform().SetLocalPosition({0, kShaftAxisHeight, 0});
  BuildTdUnit(*units, "UnitS", -4.8f, 1);
  BuildTdUnit(*units, "UnitM", 4.8f, -1);
  units->SetActive(false);
  return units;
}

}  // namespace tx
