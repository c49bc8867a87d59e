// One engine tick with 1,000 active components and 1,000 routines that wait.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"

namespace {

class Spinner : public tx::Component {
 public:
  void Update() override { angle_ += 1.0f; }
  // With one Update per LateUpdate the angle levels off near 999 instead of growing for as long as
  // the benchmark runs.
  void LateUpdate() override { angle_ *= 0.999f; }
  tx::Routine Wait() {
    // An hour is 216,000 ticks of 1/60 s, so the routines stay suspended in shorter runs.
    for (;;) co_await tx::WaitForSeconds{3600};
  }

 private:
  float angle_ = 0;
};

void EngineTick(benchmark::State& state) {
  tx::Engine engine;
  for (int i = 0; i < 1000; ++i) {
    auto* c = engine.CreateObject("o" + std::to_string(i))->AddComponent<Spinner>();
    c->StartRoutine(c->Wait());
  }
  // The first tick is left untimed, so work done only then does not count.
  engine.Tick(1.0 / 60);
  for (auto _ : state) engine.Tick(1.0 / 60);
}
BENCHMARK(EngineTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
