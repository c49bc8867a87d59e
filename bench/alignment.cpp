// The alignment arithmetic: the whole result from 3, 8 and 72 positions with one- and
// two-axis units (both fits, the planes, the readings check), and the live-move step that
// runs on every reading while the machine is moved (the steady-position window, both
// units' live points, the plane's feet and the two shown values).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "programs/shaft_alignment/AlignmentCalculation.h"
#include "programs/shaft_alignment/AlignmentFile.h"
#include "programs/shaft_alignment/SteadyPosition.h"

namespace {

using namespace tx::alignment;

constexpr Dimensions kDimensions{250, 125, 150, 250};
constexpr double kVerticalS = 0.05, kHorizontalS = -0.075, kVerticalM = -0.15, kHorizontalM = 0.025;

// Positions spread evenly over 270°, a little noise on every reading.
std::vector<Position> Positions(int count, bool twoAxis) {
  std::vector<Position> positions;
  for (int i = 0; i < count; ++i) {
    const double angle = -90 + 270.0 * i / (count - 1);
    const double noise = 0.0005 * std::sin(7.0 * i);
    Position p{ReadingOf(angle, kHorizontalS, kVerticalS, {0.35, -0.1}, twoAxis),
               ReadingOf(angle, kHorizontalM, kVerticalM, {-0.21, 0.2}, twoAxis)};
    p.s.y += noise;
    p.m.y -= noise;
    positions.push_back(p);
  }
  return positions;
}

void Fit(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool twoAxis = state.range(1) != 0;
  const std::vector<Position> positions = Positions(count, twoAxis);
  for (auto _ : state) {
    auto result = Solve(positions, twoAxis, kDimensions, Fixed::S, {-0.05, -0.08}, {0.02, 0.01});
    benchmark::DoNotOptimize(result);
  }
  state.SetLabel(std::to_string(count) + (twoAxis ? " positions, two-axis" : " positions, one-axis"));
}
BENCHMARK(Fit)->ArgsProduct({{3, 8, 72}, {0, 1}})->Unit(benchmark::kMicrosecond);

// One reading at 3 o'clock while the feet are moved sideways, as the move screen takes it.
void LiveMoveStep(benchmark::State& state) {
  const bool twoAxis = state.range(0) != 0;
  const std::vector<Position> taken = Positions(3, twoAxis);
  std::vector<UnitReading> s, m;
  for (const Position& p : taken) {
    s.push_back(p.s);
    m.push_back(p.m);
  }
  const UnitFit fitS = *FitUnit(s, twoAxis);
  const UnitFit fitM = *FitUnit(m, twoAxis);
  SteadyPosition steady(twoAxis);
  double now = 0;
  double moved = 0;
  for (auto _ : state) {
    now += 0.1;
    moved += 1e-4;
    steady.Add(now, {ReadingOf(90, kHorizontalS + moved, kVerticalS, {0.35, -0.1}, twoAxis),
                     ReadingOf(90, kHorizontalM - moved, kVerticalM, {-0.21, 0.2}, twoAxis)});
    const auto latest = steady.Latest();
    const auto atS = LivePoint(Plane::Horizontal, latest->s, fitS, twoAxis);
    const auto atM = LivePoint(Plane::Horizontal, latest->m, fitM, twoAxis);
    const auto plane = SolvePlane({*atS, -*atM}, kDimensions, Fixed::S, {0.02, 0.01});
    std::string front = tx::AlignmentFile::Length(plane->frontCorrection, false);
    std::string rear = tx::AlignmentFile::Length(plane->rearCorrection, false);
    benchmark::DoNotOptimize(front);
    benchmark::DoNotOptimize(rear);
  }
  state.SetLabel(twoAxis ? "two-axis" : "one-axis");
}
BENCHMARK(LiveMoveStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
