// A report of 40 screenshots (1280 × 720) and five lists of 1,000 rows, laid out by the
// report and written by the Qt PDF generator, against QPdfWriter drawing the same pictures
// and texts at the same places by itself (the calls of the report replayed straight onto a
// painter). Runs with 10, 20 and 40 pictures show whether memory grows with their number.
//
// Counters: peak_MB is how far resident memory rose during a run, file_MB the PDF's size.
// The goal: the report within 1.2 times the time of QPdfWriter alone.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "qt/QtPdfGenerator.h"
#include "qt/QtScreenshotService.h"
#include "reports/PdfReport.h"

#include "pdf_memory.h"

namespace {

// The picture counts passed to the benchmarks must not exceed kMostPictures, because Report
// indexes the prepared list without a check.
constexpr int kMostPictures = 40, kLists = 5, kRows = 1000;

// Writes the pictures and lists to disk once for all runs. The paths stay valid only while dir
// exists, since QTemporaryDir removes its folder when destroyed.
struct Inputs {
  QTemporaryDir dir;
  std::vector<std::string> pictures, lists;

  Inputs() {
    tx::Log::SetMinimumLevel(tx::LogLevel::Error);
    for (int i = 0; i < kMostPictures; ++i) {
      QImage image(1280, 720, QImage::Format_RGB32);
      QPainter p(&image);
      QLinearGradient fill(0, 0, 1280, 720);
      fill.setColorAt(0, QColor(0x1E, 0x1E, 0x24));
      // Hues are 9 degrees apart, from 0 for the first picture to 351 for the last, so no two
      // pictures are alike.
      fill.setColorAt(1, QColor::fromHsv(i * 9 % 360, 120, 200));
      p.fillRect(image.rect(), fill);
      p.setPen(Qt::white);
      p.setFont(QFont("DejaVu Sans", 40));
      for (int line = 0; line < 8; ++line) p.drawText(60, 100 + line * 80, QString("Foot %1 reading %2").arg(i).arg(line));
      // Painting has to be finished before the image is saved below.
      p.end();
      pictures.push_back(dir.filePath(QString("Shot%1.png").arg(i)).toStdString());
      image.save(QString::fromStdString(pictures.back()));
    }
    for (int l = 0; l < kLists; ++l) {
      lists.push_back(dir.filePath(QString("List%1-list.txt").arg(l)).toStdString());
      std::ofstream out(lists.back());
      out << "Filename:\tList" << l << "\t\nPoint#\tTime\tType\tSY\tSX\tSR\tMY\tMX\tMR\t\n";
      // Rows are tab-separated and vary with r: row 67 has the time 09:7 and the first value
      // +0.570.
      for (int r = 1; r <= kRows; ++r)
        out << r << "\t09:" << r % 60 << "\tABS\t+0.5" << r % 10 << "0\t-0.125\t+12.5\t-0.750\t+0.125\t-3.5\t\n";
    }
  }
};

// Built on the first call instead of at program start, because drawing text needs the
// QGuiApplication that main creates. Report calls it before its timed loop, so making the files is
// not measured.
const Inputs& TheInputs() {
  static const Inputs inputs;
  return inputs;
}

// Draws every call at once on a QPdfWriter: the writer alone, without collecting pages.
class DirectPainter final : public tx::PdfGeneratorPlugin {
 public:
  void StartNewDocument(const std::string& path, int width, int height) override {
    bytes_.clear();
    buffer_ = std::make_unique<QBuffer>(&bytes_);
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    writer_->setResolution(1200);
    writer_->setPageLayout(QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                       QPageLayout::Portrait, QMarginsF()));
    painter_.begin(writer_.get());
    first_ = true;
  }
  void StartNewPage(int) override {
    if (!first_) writer_->newPage();
    first_ = false;
    painter_.setTransform(QTransform::fromScale(1200 / 72.0, 1200 / 72.0));
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::LosslessImageRendering);
  }
  void AddPicture(const std::string& path, int x, int y, int w, int h) override { Picture(path, x, y, w, h, false); }
  void AddPictureBottomRight(const std::string& path, int x, int y, int w, int h) override {
    Picture(path, x, y, w, h, true);
  }
  void AddText(const std::string& text, int x, int y, int size, int color) override {
    QFont font("DejaVu Sans");
    font.setPixelSize(size);
    painter_.setFont(font);
    painter_.setPen(QColor::fromRgb(0xFF000000u | static_cast<unsigned>(color)));
    painter_.drawText(QPointF(x, y), QString::fromStdString(text));
  }
  void DrawLine(float x1, float y1, float x2, float y2, int thickness, int color) override {
    painter_.setPen(QPen(QColor::fromRgb(0xFF000000u | static_cast<unsigned>(color)), thickness));
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  }
  void FinishCurrentPage() override {}
  void SetDocumentInfo(const std::string&, const std::string&, const std::string&) override {}
  std::optional<std::string> SaveDocument() override {
    if (!painter_.end()) return std::nullopt;
    writer_.reset();
    return bytes_.toStdString();
  }

 private:
  // Fits the picture into w × h without distortion. A 1280 × 720 picture in a 495 × 290 box
  // becomes 495 × 278.4375. With fromBottomRight, x and y name the lower right corner, so (545,
  // 800) puts the upper left at (50, 521.5625).
  void Picture(const std::string& path, int x, int y, int w, int h, bool fromBottomRight) {
    const QImage image(QString::fromStdString(path));
    // A file that cannot be read leaves its place empty and the run goes on.
    if (image.isNull()) return;
    const QSizeF shown = QSizeF(image.size()).scaled(QSizeF(w, h), Qt::KeepAspectRatio);
    const QPointF corner = fromBottomRight ? QPointF(x - shown.width(), y - shown.height()) : QPointF(x, y);
    painter_.drawImage(QRectF(corner, shown), image);
  }

  QByteArray bytes_;
  std::unique_ptr<QBuffer> buffer_;
  // Declared before the painter so that it is destroyed after it; a painter must not outlive the
  // device it draws on.
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  bool first_ = true;
};

// Lets the same PdfReport code drive either generator, with a fresh one for each Create call.
template <class Plugin>
class Factory final : public tx::PdfGeneratorFactory {
 public:
  std::unique_ptr<tx::PdfGeneratorPlugin> Create() override { return std::make_unique<Plugin>(); }
};

// The report of the first `pictures` screenshots and the five lists, drawn by the factory's generator.
template <class Plugin>
void Report(benchmark::State& state) {
  const Inputs& in = TheInputs();
  tx::ApplicationInfo info;
  info.persistentDataPath = in.dir.path().toStdString();
  info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
  tx::MemorySettingsStore store;
  tx::Engine engine;
  tx::QtScreenshotService images(engine, false);
  Factory<Plugin> factory;
  engine.services().Set<tx::ApplicationInfo>(&info);
  engine.services().Set<tx::SettingsStore>(&store);
  engine.services().Set<tx::ScreenshotService>(&images);
  engine.services().Set<tx::PdfGeneratorFactory>(&factory);
  const std::string pdf = in.dir.filePath("Report.pdf").toStdString();
  { tx::PdfReport warm(engine, pdf); }  // the logo and symbols copied before timing
  PeakMemory memory;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(pdf);  // a report never replaces a file
    state.ResumeTiming();
    memory.Start();
    tx::PdfReport report(engine, pdf);
    report.HeaderText = "Alignment report";
    report.HeaderLogoPath = in.dir.filePath("ZELMOLogo.png").toStdString();
    for (int i = 0; i < 5; ++i) report.AddInfoText(i, "Information " + std::to_string(i));
    for (int i = 0; i < state.range(0); ++i) report.AddMeasurement(in.pictures[i]);
    for (const std::string& list : in.lists) report.AddTable(list);
    if (!report.Save().ok()) state.SkipWithError("not saved");
    memory.Stop();
  }
  memory.Report(state, pdf);
}

void PdfReportOnQtGenerator(benchmark::State& state) { Report<tx::QtPdfGenerator>(state); }
void SameCallsOnQPdfWriterAlone(benchmark::State& state) { Report<DirectPainter>(state); }
// Real time also counts waiting for the disk and work on other threads, which the main thread's
// CPU time would miss.
BENCHMARK(PdfReportOnQtGenerator)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(SameCallsOnQPdfWriterAlone)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this when the application object is built, so it comes first; offscreen is used only
  // if nothing was chosen.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
