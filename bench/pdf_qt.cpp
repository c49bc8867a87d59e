// A 21-page report through the Qt PDF generator: on every page one 1280 × 720 screenshot,
// a line of text and two lines, as the report browser lays out pictures. The same pages
// drawn with QPdfWriter and QPainter directly give the baseline the generator is held to.
//
// Counters: file_MB is the size of the PDF, peak_MB how far the process's resident memory
// rose above its level before the run.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <malloc.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "qt/AppOptions.h"
#include "qt/QtPdfGenerator.h"
#include "qt/QtScreenshotService.h"
#include "qt/QtServices.h"
#include "scene/Scenes.h"

#include "pdf_memory.h"

namespace {

constexpr int kPages = 21;
constexpr int kAccent = 0xE65741;

// The screenshots of a report: the application's own scene, captured by the desktop image
// package half a second apart, as the guided programs save them.
struct Inputs {
  QTemporaryDir dir;
  std::vector<std::string> screenshots;

  Inputs() {
    tx::Log::SetMinimumLevel(tx::LogLevel::Error);
    tx::AppOptions options;
    options.headless = true;
    options.dataDir = dir.path().toStdString();
    options.assetsDir = TRAMMELUX_SOURCE_DIR "/assets";
    options.wallClockStart = tx::DateTime{2024, 3, 5, 14, 7, 0};
    tx::Engine engine;
    if (!tx::RegisterPlatformServices(engine, options)) return;
    tx::RegisterScenes(engine);
    engine.LoadSceneNow(engine.HasScene("Main") ? "Main" : "Demo");
    tx::QtScreenshotService images(engine, false);
    images.OnScreenshotSaved.Add([this](const std::string& path) { screenshots.push_back(path); });
    for (int page = 1; page <= kPages; ++page) {
      engine.Advance(0.5);
      if (!images.SaveScreenshot("Foot" + std::to_string(page))) return;
      engine.Tick(1.0 / 60);
    }
  }
  std::string Output(const char* name) const { return dir.filePath(name).toStdString(); }
};

const Inputs& TheInputs() {
  static const Inputs inputs;
  return inputs;
}

void TrammeluxQtPdfGenerator(benchmark::State& state) {
  const Inputs& in = TheInputs();
  if (in.screenshots.size() != kPages) return state.SkipWithError("no screenshots");
  const std::string pdf = in.Output("Report.pdf");
  PeakMemory memory;
  for (auto _ : state) {
    memory.Start();
    tx::QtPdfGenerator generator;
    generator.StartNewDocument(pdf, 595, 842);
    for (int page = 1; page <= kPages; ++page) {
      generator.StartNewPage(page);
      generator.AddText("Foot" + std::to_string(page) + ".png", 50, 70, 18, 0);
      generator.AddPicture(in.screenshots[page - 1], 50, 85, 495, 290);
      generator.DrawLine(50, 775, 545, 775, 3, kAccent);
      generator.DrawLine(50, 120 + page, 545, 120 + page, 1, 0);
      generator.FinishCurrentPage();
    }
    if (!generator.SaveDocument()) state.SkipWithError("not saved");
    memory.Stop();
  }
  memory.Report(state, pdf);
}
BENCHMARK(TrammeluxQtPdfGenerator)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The same pages straight on QPdfWriter: the cost of the PDF writer itself, with the
// screenshots read from their files page by page, or already in memory.
void DirectPages(const std::string& pdf, const std::function<QImage(int page)>& screenshot) {
  QPdfWriter writer(QString::fromStdString(pdf));
  writer.setResolution(1200);
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(595, 842), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF()));
  QPainter painter(&writer);
  QFont font("DejaVu Sans");
  font.setPixelSize(18);
  for (int page = 1; page <= kPages; ++page) {
    if (page > 1) writer.newPage();
    painter.setTransform(QTransform::fromScale(1200 / 72.0, 1200 / 72.0));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::LosslessImageRendering);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(50, 70), QString("Foot%1.png").arg(page));
    painter.drawImage(QRectF(50, 85, 495, 278.4375), screenshot(page));
    painter.setPen(QPen(QColor(0xE6, 0x57, 0x41), 3));
    painter.drawLine(QPointF(50, 775), QPointF(545, 775));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(50, 120 + page), QPointF(545, 120 + page));
  }
}

void QPdfWriterReadingFiles(benchmark::State& state) {
  const Inputs& in = TheInputs();
  if (in.screenshots.size() != kPages) return state.SkipWithError("no screenshots");
  const std::string pdf = in.Output("Direct.pdf");
  PeakMemory memory;
  for (auto _ : state) {
    memory.Start();
    DirectPages(pdf, [&](int page) { return QImage(QString::fromStdString(in.screenshots[page - 1])); });
    memory.Stop();
  }
  memory.Report(state, pdf);
}
BENCHMARK(QPdfWriterReadingFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void QPdfWriterPicturesInMemory(benchmark::State& state) {
  const Inputs& in = TheInputs();
  if (in.screenshots.size() != kPages) return state.SkipWithError("no screenshots");
  const std::string pdf = in.Output("Direct.pdf");
  std::vector<QImage> shots;
  for (const auto& path : in.screenshots) shots.emplace_back(QString::fromStdString(path));
  PeakMemory memory;
  for (auto _ : state) {
    memory.Start();
    DirectPages(pdf, [&](int page) { return shots[page - 1]; });
    memory.Stop();
  }
  memory.Report(state, pdf);
}
BENCHMARK(QPdfWriterPicturesInMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
