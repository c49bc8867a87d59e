// Drawing speed and memory of the Qt front end on the demo scene.
//   BM_RenderDemoFrame   one 1280 x 720 frame drawn offscreen (goal: under 4 ms)
//   BM_TickAndRender     one engine frame plus its picture
//   BM_HeadlessTourPeakMemory  peak resident memory of `trammelux --headless` playing the
//                        tour script, as a separate process (goal: under 120 MB)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <filesystem>
#include <vector>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "qt/SceneRenderer.h"
#include "scene/Scenes.h"

extern char** environ;

namespace {

void EnsureQt() {
  // QGuiApplication keeps references to argc and argv, so both are static and live as long as it
  // does.
  static int argc = 1;
  static char name[] = "bench_render_qt";
  static char* argv[] = {name, nullptr};
  // This must be set before the application object exists. A platform already chosen in the
  // environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: Qt's font cache cannot be torn down after main has returned.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

// A loaded demo scene for one benchmark. The services are registered by address, so info and
// screen are declared before the engine and are destroyed after it.
struct Demo {
  Demo() {
    EnsureQt();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    engine.services().Set<tx::ApplicationInfo>(&info);
    engine.services().Set<tx::Screen>(&screen);
    tx::RegisterScenes(engine);
    engine.LoadSceneNow("Demo");
    // Half a second of engine time passes first, so drawing does not start on the scene's very
    // first frame.
    engine.Advance(0.5);
  }
  tx::ApplicationInfo info;
  tx::Screen screen;
  tx::Engine engine;
};

void BM_RenderDemoFrame(benchmark::State& state) {
  Demo demo;
  tx::SceneRenderer renderer(demo.engine);
  const QSize size(1280, 720);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // The painter lives for one iteration, so beginning and ending it on the reused image is part
    // of the measured frame.
    QPainter painter(&image);
    renderer.Render(painter, size);
  }
}
BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMillisecond);

void BM_TickAndRender(benchmark::State& state) {
  Demo demo;
  tx::SceneRenderer renderer(demo.engine);
  const QSize size(1280, 720);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    demo.engine.Tick(1.0 / 60.0);
    QPainter painter(&image);
    renderer.Render(painter, size);
  }
}
BENCHMARK(BM_TickAndRender)->Unit(benchmark::kMillisecond);

// Searches relative to this executable rather than the working directory: from build/bench it
// tries build/app/trammelux, then a neighbour in its own folder. An empty path means neither
// exists.
std::filesystem::path FindApp() {
  const auto self = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  for (const auto& candidate : {self / "../app/trammelux", self / "trammelux"})
    if (std::filesystem::exists(candidate)) return candidate;
  return {};
}

void BM_HeadlessTourPeakMemory(benchmark::State& state) {
  const std::filesystem::path app = FindApp();
  if (app.empty()) {
    state.SkipWithError("the trammelux executable is not built");
    return;
  }
  QTemporaryDir dir;
  const std::string out = dir.path().toStdString();
  std::vector<std::string> args = {app.string(), "--headless", "--sim", "--script", TRAMMELUX_SOURCE_DIR "/docs/tour.script",
                                   "--data-dir", out + "/data", "--public-dir", out + "/public", "--assets-dir",
                                   TRAMMELUX_SOURCE_DIR "/assets"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the last spawn.
  // posix_spawn needs the null pointer that ends the array.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  long peakKb = 0;
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child starts in the temporary folder, so files it writes under relative paths vanish
    // with it. Its own path is absolute and still resolves after the change of folder.
    posix_spawn_file_actions_addchdir_np(&actions, out.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      state.SkipWithError("cannot start trammelux");
      return;
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so neither the benchmark process nor an earlier
    // run enters the figure.
    wait4(pid, &status, 0, &usage);
    // A child ended by a signal has no exit status, so WIFEXITED is tested first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the tour script failed");
      return;
    }
    // Linux gives ru_maxrss in kB; the largest of the runs is kept, and 122,880 kB is reported as
    // 120 MB.
    peakKb = std::max(peakKb, usage.ru_maxrss);
  }
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_HeadlessTourPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
