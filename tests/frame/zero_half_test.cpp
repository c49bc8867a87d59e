/*
 * Checks what AppState's zero, unzero, Half and unhalf do to the sensors behind its sampler. Each
 * table row builds a fresh engine, gives an AppState a sampler with two recording sensors, runs
 * one operation and compares the ordered call journal and both flags with the row. The recording
 * sensors replace the real zeroing code, so two further tests use plain pens and level sensors and
 * look at the stored offsets themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/AppState.h"
#include "platform/Engine.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/LevelSensor.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/PenSensor.h"
#include "sensors/TdSensor.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx {
namespace {

using Journal = std::vector<std::string>;

// Sensor kinds that note which of zero, unzero, half and unhalf ran on which slot.
template <class Kind>
class Noting : public Kind {
 public:
  // The journal is borrowed, not owned. Both slots share one, so their entries land in a single
  // list in the order of the calls.
  Noting(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  // These overrides don't call the base version, so a recording sensor's offsets stay untouched
  // and only the call itself is seen.
  void zero() override { Note("zero"); }
  void unzero() override { Note("unzero"); }
  void half() override { Note("half"); }
  void unhalf() override { Note("unhalf"); }

 private:
  void Note(const char* what) { journal_->push_back(label_ + "." + what); }
  Journal* journal_;
  std::string label_;
};

// None stands for an AppState whose sampler is null.
enum class Kind { Pen, Level, OneAxisTd, TwoAxisTd, None };

// A sampler of the kind with two noting slots; only the first slot is connected.
SensorDataSampler* MakeSampler(Engine& engine, Kind kind, Journal* journal) {
  SceneObject* root = engine.CreateObject("Sampler");
  // The tag is an empty std::type_identity value that only carries the sensor type, so one lambda
  // can build the slots for each sampler class. The sampler pointer it returns converts to the
  // base pointer.
  auto slots = [&](auto* sampler, auto tag) {
    using SlotKind = typename decltype(tag)::type;
    auto* s1 = root->CreateChild("S1")->AddComponent<Noting<SlotKind>>(journal, "1");
    auto* s2 = root->CreateChild("S2")->AddComponent<Noting<SlotKind>>(journal, "2");
    // The difference between the slots is what separates samplers that check the connection from
    // those that don't: a pen sampler journals "1.zero" alone, a level sampler also "2.zero".
    s1->connectStatus(Sensor::connectionStates::isconnected);
    sampler->Sensor1(s1);
    sampler->Sensor2(s2);
    return sampler;
  };
  switch (kind) {
    case Kind::Pen: return slots(root->AddComponent<PenDataSampler>(), std::type_identity<PenSensor>{});
    case Kind::Level: return slots(root->AddComponent<LevelDataSampler>(), std::type_identity<LevelSensor>{});
    case Kind::OneAxisTd: return slots(root->AddComponent<OneAxisTdDataSampler>(), std::type_identity<TdSensor>{});
    case Kind::TwoAxisTd: return slots(root->AddComponent<TwoAxisTdDataSampler>(), std::type_identity<TdSensor>{});
    case Kind::None: return nullptr;
  }
  // Reached only by a value that is no enumerator; it gives the function a result on that path
  // too.
  return nullptr;
}

// The name is more than a label for failures: the table test compares it to work out the flags
// before and after the run. Its spelling must match those comparisons, including the capital in
// "Half".
struct Operation {
  const char* name;
  std::function<void(AppState&)> run;
};

const Operation kZero{"zero", [](AppState& s) { s.zero(); }};
const Operation kUnzero{"unzero", [](AppState& s) { s.unzero(); }};
const Operation kHalf{"Half", [](AppState& s) { s.Half(); }};
const Operation kUnhalf{"unhalf", [](AppState& s) { s.unhalf(); }};

TEST(ZeroHalf, EachSamplerKindActsOnItsSensors) {
  // Both sensors are unzeroed before either is unhalved. The journals are compared in order, so
  // going slot by slot (1.unzero, 1.unhalf, 2.unzero, 2.unhalf) would fail.
  const Journal both_unzero{"1.unzero", "2.unzero", "1.unhalf", "2.unhalf"};
  const struct {
    Kind kind;
    const Operation& op;
    Journal expected;
  } cases[] = {
      // A pen sampler acts only on connected pens (slot 2 is not connected).
      {Kind::Pen,       kZero,   {"1.zero"}},
      {Kind::Pen,       kUnzero, {"1.unzero"}},
      {Kind::Pen,       kHalf,   {"1.half"}},
      {Kind::Pen,       kUnhalf, {"1.unhalf"}},
      // TD and level samplers act on both slots, connected or not; unhalf does nothing.
      {Kind::Level,     kZero,   {"1.zero", "2.zero"}},
      {Kind::Level,     kUnzero, both_unzero},
      {Kind::Level,     kHalf,   {"1.half", "2.half"}},
      {Kind::Level,     kUnhalf, {}},
      {Kind::OneAxisTd, kZero,   {"1.zero", "2.zero"}},
      {Kind::OneAxisTd, kUnzero, both_unzero},
      {Kind::OneAxisTd, kHalf,   {"1.half", "2.half"}},
      {Kind::OneAxisTd, kUnhalf, {}},
      {Kind::TwoAxisTd, kZero,   {"1.zero", "2.zero"}},
      {Kind::TwoAxisTd, kUnzero, both_unzero},
      {Kind::TwoAxisTd, kHalf,   {"1.half", "2.half"}},
      {Kind::TwoAxisTd, kUnhalf, {}},
      {Kind::None,      kZero,   {}},
      {Kind::None,      kUnzero, {}},
      {Kind::None,      kHalf,   {}},
      {Kind::None,      kUnhalf, {}},
  };
  for (const auto& c : cases) {
    Engine engine;
    Journal journal;
    auto* state = engine.CreateObject("State")->AddComponent<AppState>();
    state->sensorDataSampler = MakeSampler(engine, c.kind, &journal);
    // The flag that the operation has to clear starts as true, and the one it has to set starts as
    // false, so an operation that leaves its flag alone is noticed. For unzero, isZeroed goes in
    // as true and must come out false.
    state->isZeroed = c.op.name == std::string("unzero");
    state->isHalved = c.op.name == std::string("unhalf");
    c.op.run(*state);
    EXPECT_EQ(journal, c.expected) << static_cast<int>(c.kind) << " " << c.op.name;
    // The flags follow the operation whatever the sampler.
    EXPECT_EQ(state->isZeroed, c.op.name == std::string("zero")) << c.op.name;
    EXPECT_EQ(state->isHalved, c.op.name == std::string("Half")) << c.op.name;
  }
}

// Uses real pens: after unhalf dHalf has gone from 0.25 to 0, while dZero is still 1.5.
TEST(ZeroHalf, PenUnhalfKeepsTheZeroOffsets) {
  Engine engine;
  SceneObject* root = engine.CreateObject("Pens");
  auto* sampler = root->AddComponent<PenDataSampler>();
  auto* p1 = root->CreateChild("P1")->AddComponent<PenSensor>();
  auto* p2 = root->CreateChild("P2")->AddComponent<PenSensor>();
  sampler->Sensor1(p1);
  sampler->Sensor2(p2);
  for (PenSensor* p : {p1, p2}) {
    // A pen sampler skips pens that are not connected; without this line dHalf would stay at 0.25
    // and the test would fail.
    p->connectStatus(Sensor::connectionStates::isconnected);
    p->dZero = 1.5f;
    p->dHalf = 0.25f;
  }
  auto* state = root->AddComponent<AppState>();
  state->sensorDataSampler = sampler;
  state->unhalf();
  for (PenSensor* p : {p1, p2}) {
    EXPECT_EQ(p->dHalf, 0);
    EXPECT_EQ(p->dZero, 1.5f);
  }
}

// Here unzero takes the half offsets away as well, the effect of the unhalf calls that follow
// unzero in the table above. No sensor is connected, because a level sampler acts on both slots
// regardless.
TEST(ZeroHalf, LevelUnzeroClearsZeroAndHalfOfBothSensors) {
  Engine engine;
  SceneObject* root = engine.CreateObject("Levels");
  auto* sampler = root->AddComponent<LevelDataSampler>();
  auto* l1 = root->CreateChild("L1")->AddComponent<LevelSensor>();
  auto* l2 = root->CreateChild("L2")->AddComponent<LevelSensor>();
  sampler->Sensor1(l1);
  sampler->Sensor2(l2);
  for (LevelSensor* l : {l1, l2}) {
    // Four nonzero values, so each field that unzero misses shows up in its own check.
    l->Azero = 1;
    l->Bzero = 2;
    l->Ahalf = 3;
    l->Bhalf = 4;
  }
  auto* state = root->AddComponent<AppState>();
  state->sensorDataSampler = sampler;
  state->unzero();
  for (LevelSensor* l : {l1, l2}) {
    EXPECT_EQ(l->Azero, 0);
    EXPECT_EQ(l->Bzero, 0);
    EXPECT_EQ(l->Ahalf, 0);
    EXPECT_EQ(l->Bhalf, 0);
  }
}

}  // namespace
}  // namespace tx
