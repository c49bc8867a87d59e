// Every command of the sensor vocabulary, answered by each kind of simulated unit.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/VirtualDevice.h"

namespace tx {
namespace {

std::unique_ptr<VirtualDevice> Make(const std::string& name, std::map<std::string, Signal> values,
                                    std::shared_ptr<sim::MachineModel> machine = nullptr,
                                    sim::MachineMount mount = {}) {
  VirtualDeviceSettings settings;
  settings.name = name;
  settings.battery = 85;
  settings.batteryDrainPerHour = 0;
  settings.values = std::move(values);
  settings.machine = std::move(machine);
  settings.mount = mount;
  return VirtualDevice::Create(std::move(settings));
}

// The text between the length field and the trailer.
std::string Body(const std::string& reply) {
  const auto third = reply.find(':', reply.find(':', reply.find(':') + 1) + 1);
  return reply.substr(third + 1, reply.size() - third - 1 - 8);
}

TEST(DeviceCommandsTest, EachKindAnswersItsCommands) {
  auto pen = Make("VORN-2220-10001", {{"d", Signal::Constant(0.25)}});
  auto bigPen = Make("VORN-2230-10002", {{"d", Signal::Constant(5.5)}});
  auto level = Make("QK-L1-40001", {{"A", Signal::Constant(0.045)}, {"B", Signal::Constant(-0.03)}, {"R", Signal::Constant(12)}});
  auto oneAxis = Make("QK-S8-20001", {{"Y", Signal::Constant(0.35)}, {"R", Signal::Constant(45)}});
  auto twoAxis = Make("QK-S7-30001", {{"Y", Signal::Constant(0.12)}, {"X", Signal::Constant(-0.08)}, {"R", Signal::Constant(-30)}});
  auto unknown = Make("VORN-9999-50001", {});
  const struct {
    VirtualDevice* device;
    const char* payload;
    const char* body;
  } cases[] = {
      {pen.get(), "G(Y)", "Ok:Y=+000.250"},
      {pen.get(), "G(Y);G(Battery.Percent)", "Ok:Y=+000.250;Battery.Percent=+085"},
      {bigPen.get(), "G(Y)", "Ok:Y=+005.500"},  // within the longer pen's travel
      {pen.get(), "G(YX)", "Nok"},
      {pen.get(), "G(Pen.MinMax)", "Nok"},  // nothing was captured
      {pen.get(), "S(Pen.Trigger[abc])", "Nok"},
      {pen.get(), "S(Pen.Trigger[0])", "Nok"},
      {level.get(), "G(YX)", "Ok:Y=+000.045;X=-000.030"},
      {level.get(), "G(YX);G(Battery.Percent)", "Ok:Y=+000.045;X=-000.030;Battery.Percent=+085"},
      {level.get(), "G(R)", "Ok:R=+012.000"},
      {level.get(), "G(X)", "Ok:X=-000.030"},
      {level.get(), "S(Laser.On)", "Nok"},
      {oneAxis.get(), "S(Laser.Off)", "Ok"},
      {oneAxis.get(), "G(R)", "Ok:R=+045.000"},
      {oneAxis.get(), "G(Y)", "Ok:Y=    O.R"},  // nothing exposed yet
      {oneAxis.get(), "G(R);S(Shutter);S(Laser.On)", "Ok:R=+045.000"},
      {oneAxis.get(), "S(Laser.Off);G(R);S(Y.Bg);G(Y)", "Ok:R=+045.000;Y=+00.350"},
      {oneAxis.get(), "G(R);G(YX)", "Nok:R=+045.000"},
      {twoAxis.get(), "S(Laser.On)", "Ok"},
      {twoAxis.get(), "G(R);G(YX)", "Ok:R=-030.000;Y=+00.120;X=-00.080"},
      {twoAxis.get(), "G(R);G(YX);G(Battery.Percent)", "Ok:R=-030.000;Y=+00.120;X=-00.080;Battery.Percent=+085"},
      {twoAxis.get(), "S(Shutter)", "Nok"},
      {unknown.get(), "G(Battery.Percent)", "Ok:Battery.Percent=+085"},
      {unknown.get(), "G(Y)", "Nok"},
  };
  for (const auto& c : cases) EXPECT_EQ(Body(c.device->Answer(c.payload, 0)), c.body) << c.device->name() << " " << c.payload;
}

TEST(DeviceCommandsTest, ReadingsBeyondTheRangeReadOutOfRange) {
  const struct {
    const char* name;
    const char* reading;
    double value;
    const char* payload;
    const char* body;
  } cases[] = {
      {"VORN-2220-10001", "d", 4.5, "G(Y)", "Ok:Y=     O.R"},   // beyond a short pen's travel
      {"VORN-2230-10001", "d", -6.5, "G(Y)", "Ok:Y=     O.R"},
      {"QK-L1-40001", "A", 12, "G(YX)", "Ok:Y=     O.R;X=+000.000"},
      {"QK-S7-30001", "X", 10.5, "G(YX)", "Ok:Y=+00.000;X=    O.R"},
  };
  for (const auto& c : cases) {
    auto device = Make(c.name, {{c.reading, Signal::Constant(c.value)}});
    EXPECT_EQ(Body(device->Answer(c.payload, 0)), c.body) << c.name;
  }
}

TEST(DeviceCommandsTest, PenCapturesMinAndMaxOverTheTriggeredWindow) {
  // d sweeps from 0.1 to 0.3 and back every 8 s.
  auto pen = Make("VORN-2220-10001", {{"d", Signal{0.2, 0.1, 8, 0}}});
  EXPECT_EQ(Body(pen->Answer("S(Pen.Trigger[10000])", 100)), "Ok");
  EXPECT_EQ(Body(pen->Answer("G(Pen.MinMax)", 105)), "Ok");  // still capturing: no result yet
  EXPECT_EQ(Body(pen->Answer("G(Pen.MinMax)", 110.3)), "Ok:Pen.MinMax=[+000.100,+000.300]");
  // Asked again, the same result.
  EXPECT_EQ(Body(pen->Answer("G(Pen.MinMax)", 120)), "Ok:Pen.MinMax=[+000.100,+000.300]");
  // A short window sees only part of the sweep: from t = 200 (0.2) up towards the top.
  EXPECT_EQ(Body(pen->Answer("S(Pen.Trigger[1000])", 200)), "Ok");
  EXPECT_EQ(Body(pen->Answer("G(Pen.MinMax)", 201.3)), "Ok:Pen.MinMax=[+000.200,+000.271]");
  // Beyond the travel an extreme reads "O.R".
  pen->SetValue("d", Signal{0, 5, 4, 0});
  pen->Answer("S(Pen.Trigger[4000])", 300);
  EXPECT_EQ(Body(pen->Answer("G(Pen.MinMax)", 304)), "Ok:Pen.MinMax=[     O.R,     O.R]");
  pen->SetValue("d", Signal{3, 2, 4, 0});
  pen->Answer("S(Pen.Trigger[4000])", 400);
  EXPECT_EQ(Body(pen->Answer("G(Pen.MinMax)", 404)), "Ok:Pen.MinMax=[+001.000,     O.R]");
}

TEST(DeviceCommandsTest, OneAxisUnitMeasuresWithShutterAndBackground) {
  auto machine = std::make_shared<sim::MachineModel>();
  machine->verticalOffset = machine->horizontalOffset = machine->verticalAngle = machine->horizontalAngle = 0;
  sim::MachineMount first{sim::MachineMount::Place::Coupling, 0, 0, 0};
  sim::MachineMount second{sim::MachineMount::Place::Coupling, 0, 1, 0};
  auto s = Make("QK-S8-20001", {{"Y", Signal::Constant(0.5)}, {"ambient", Signal::Constant(0.05)}}, machine, first);
  auto m = Make("QK-S8-20002", {{"Y", Signal::Constant(-0.2)}}, machine, second);
  // The partner's laser is off: the exposure sees no beam.
  s->Answer("S(Shutter)", 0);
  s->Answer("S(Y.Bg)", 0);
  EXPECT_EQ(Body(s->Answer("G(Y)", 0)), "Ok:Y=    O.R");
  // Partner on, own laser off: a good exposure; the background taken with every laser off
  // removes the stray light.
  m->Answer("S(Laser.On)", 1);
  s->Answer("S(Shutter)", 1);
  m->Answer("S(Laser.Off)", 2);
  s->Answer("S(Y.Bg)", 2);
  EXPECT_EQ(Body(s->Answer("G(Y)", 2)), "Ok:Y=+00.500");
  // Without a background after the exposure the stray light stays in the reading.
  m->Answer("S(Laser.On)", 3);
  s->Answer("S(Shutter)", 3);
  EXPECT_EQ(Body(s->Answer("G(Y)", 3)), "Ok:Y=+00.550");
  // A background taken while a beam shines is no background.
  s->Answer("S(Y.Bg)", 3);
  EXPECT_EQ(Body(s->Answer("G(Y)", 3)), "Ok:Y=    O.R");
  // The unit's own laser blinds its detector.
  s->Answer("S(Laser.On)", 4);
  s->Answer("S(Shutter)", 4);
  m->Answer("S(Laser.Off)", 4);
  s->Answer("S(Y.Bg)", 4);
  EXPECT_EQ(Body(s->Answer("G(Y)", 4)), "Ok:Y=    O.R");
}

TEST(DeviceCommandsTest, TwoAxisUnitSeesThePartnersBeamLive) {
  auto machine = std::make_shared<sim::MachineModel>();
  machine->verticalOffset = 0.1;
  machine->horizontalOffset = machine->verticalAngle = machine->horizontalAngle = 0;
  auto s = Make("QK-S7-30001", {}, machine, {sim::MachineMount::Place::Coupling, 0, 0, 0});
  auto m = Make("QK-S7-30002", {}, machine, {sim::MachineMount::Place::Coupling, 0, 1, 0});
  EXPECT_EQ(Body(s->Answer("G(YX)", 0)), "Ok:Y=    O.R;X=    O.R");
  m->Answer("S(Laser.On)", 0);
  EXPECT_EQ(Body(s->Answer("G(R);G(YX)", 0)), "Ok:R=+000.000;Y=+00.100;X=+00.000");
  // A quarter turn later the offset shows across the other axis.
  machine->TurnShaft(90, 0);
  EXPECT_EQ(Body(s->Answer("G(R);G(YX)", 1)), "Ok:R=+090.000;Y=+00.000;X=-00.100");
  EXPECT_EQ(Body(s->Answer("G(R)", 2.5)), "Ok:R=-135.000");
  m.reset();  // the partner is gone with its beam
  EXPECT_EQ(Body(s->Answer("G(Y)", 3)), "Ok:Y=    O.R");
}

TEST(DeviceCommandsTest, PensFollowTheShaftAndTheFeet) {
  auto machine = std::make_shared<sim::MachineModel>();
  machine->runout = 0.04;
  machine->SetSoftFoot(2, 0.08);
  auto shaftPen = Make("VORN-2220-10001", {{"d", Signal::Constant(1)}}, machine, {sim::MachineMount::Place::Shaft});
  auto footPen = Make("VORN-2220-10002", {}, machine, {sim::MachineMount::Place::Foot, 2});
  // One turn in 4 s: the pen on the shaft reads its run-out as max − min.
  machine->TurnShaft(90, 0);
  shaftPen->Answer("S(Pen.Trigger[4000])", 0);
  EXPECT_EQ(Body(shaftPen->Answer("G(Pen.MinMax)", 4)), "Ok:Pen.MinMax=[+000.980,+001.020]");
  // Loosening the foot lifts its corner by the gap within half a second; tightening lowers it.
  EXPECT_EQ(Body(footPen->Answer("G(Y)", 10)), "Ok:Y=+000.000");
  machine->LoosenFoot(2, 10);
  EXPECT_EQ(Body(footPen->Answer("G(Y)", 10.25)), "Ok:Y=+000.040");
  EXPECT_EQ(Body(footPen->Answer("G(Y)", 11)), "Ok:Y=+000.080");
  machine->TightenFoot(2, 12);
  EXPECT_EQ(Body(footPen->Answer("G(Y)", 13)), "Ok:Y=+000.000");
}

TEST(DeviceCommandsTest, TdUnitsSeeALoosenedFootTiltTheMachine) {
  auto machine = std::make_shared<sim::MachineModel>();
  machine->verticalOffset = machine->horizontalOffset = machine->verticalAngle = machine->horizontalAngle = 0;
  machine->unitDistance = 200;
  machine->footDistance = 400;
  machine->SetSoftFoot(1, 0.08);
  auto s = Make("QK-S7-30001", {}, machine, {sim::MachineMount::Place::Coupling, 0, 0, 0});
  auto m = Make("QK-S7-30002", {}, machine, {sim::MachineMount::Place::Coupling, 0, 1, 0});
  s->Answer("S(Laser.On)", 0);
  m->Answer("S(Laser.On)", 0);
  EXPECT_EQ(Body(s->Answer("G(Y)", 0)), "Ok:Y=+00.000");
  // A lift of 0.08 mm tilts by 0.08 / 800; across 200 mm the spots move 0.02 mm apart,
  // half on each side, so that F2F × 2 × (S − M) / S2M = 400 × 2 × 0.02 / 200 = 0.08.
  machine->LoosenFoot(1, 1);
  EXPECT_EQ(Body(s->Answer("G(Y)", 2)), "Ok:Y=+00.010");
  EXPECT_EQ(Body(m->Answer("G(Y)", 2)), "Ok:Y=-00.010");
  machine->TightenFoot(1, 3);
  EXPECT_EQ(Body(s->Answer("G(Y)", 4)), "Ok:Y=+00.000");
}

TEST(DeviceCommandsTest, PenAtAMeasurePointReadsItsRunoutOrTheBearingPlay) {
  auto machine = std::make_shared<sim::MachineModel>();
  machine->SetRunout(sim::MeasurePoint::CPL_S_VERT, 0.06);
  machine->SetBearingPlay(0, 0.09);
  machine->TurnShaft(90, 0);  // one turn in 4 s
  auto pen = Make("VORN-2220-10001", {{"d", Signal::Constant(1)}}, machine);
  using P = sim::MeasurePoint;
  const struct {
    P point;
    bool lift;  // the bar lifts the driven machine's (S) end 1 s into the window
    const char* minMax;
  } cases[] = {
      {P::CPL_S_VERT, false, "[+000.970,+001.030]"},
      {P::CPL_M_VERT, false, "[+000.980,+001.020]"},  // the model's own value at this point
      {P::BEARING_S, false, "[+001.000,+001.000]"},   // turning shows no play
      {P::BEARING_S, true, "[+001.000,+001.090]"},
      {P::BEARING_M, true, "[+001.000,+001.000]"},  // the other end was lifted
  };
  double t = 0;
  for (const auto& c : cases) {
    sim::MachineMount mount{sim::MachineMount::Place::Point};
    mount.point = c.point;
    ASSERT_TRUE(pen->Mount(mount));
    pen->Answer("S(Pen.Trigger[4000])", t);
    if (c.lift) machine->LiftShaft(0, true, t + 1);
    EXPECT_EQ(Body(pen->Answer("G(Pen.MinMax)", t + 4)), std::string("Ok:Pen.MinMax=") + c.minMax)
        << sim::NameOf(c.point) << (c.lift ? " lifted" : "");
    machine->LiftShaft(0, false, t + 4);
    t += 10;
  }
}

TEST(DeviceCommandsTest, LevelSeesTheBedAndBatteryDrains) {
  auto machine = std::make_shared<sim::MachineModel>();
  machine->inclinationA = 0.5;
  machine->inclinationB = -0.25;
  VirtualDeviceSettings settings;
  settings.name = "QK-L1-40001";
  settings.battery = 90;
  settings.batteryDrainPerHour = 4;
  settings.machine = machine;
  settings.mount.place = sim::MachineMount::Place::Bed;
  auto level = VirtualDevice::Create(std::move(settings));
  EXPECT_EQ(Body(level->Answer("G(YX);G(Battery.Percent)", 0)), "Ok:Y=+000.500;X=-000.250;Battery.Percent=+090");
  EXPECT_EQ(Body(level->Answer("G(Battery.Percent)", 2.5 * 3600)), "Ok:Battery.Percent=+080");
  level->SetBattery(3, 2.5 * 3600);
  EXPECT_EQ(Body(level->Answer("G(Battery.Percent)", 10 * 3600)), "Ok:Battery.Percent=+000");
}

}  // namespace
}  // namespace tx
