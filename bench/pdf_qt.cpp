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
#include <QLinearGradient>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "qt/QtPdfGenerator.h"

namespace {

constexpr int kPages = 21;
constexpr int kAccent = 0xE65741;

// A picture like the application's screen: a shaded backdrop, flat-shaded machine parts,
// panels with labels and large live values, buttons in the accent colour.
QImage Screenshot(int page) {
  QImage image(1280, 720, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QLinearGradient sky(0, 0, 0, 720);
  sky.setColorAt(0, QColor(70, 78, 92));
  sky.setColorAt(1, QColor(28, 30, 36));
  p.fillRect(image.rect(), sky);
  for (int i = 0; i < 6; ++i) {
    const int x = 180 + i * 140 + page * 3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120 + i * 12, 124 + i * 10, 132));
    p.drawPolygon(QPolygon({{x, 420}, {x + 120, 400}, {x + 150, 470}, {x + 20, 500}}));
    p.setBrush(QColor(90 + i * 10, 94 + i * 8, 100));
    p.drawPolygon(QPolygon({{x + 20, 500}, {x + 150, 470}, {x + 150, 520}, {x + 20, 555}}));
  }
  p.setBrush(QColor(150, 150, 155));
  p.drawEllipse(QPointF(640 + page, 360), 90, 90);
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawRoundedRect(QRectF(40, 40, 360, 220), 16, 16);
  p.drawRoundedRect(QRectF(880, 40, 360, 220), 16, 16);
  QFont font("DejaVu Sans");
  font.setPixelSize(64);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(30, 30, 30));
  p.drawText(QPointF(70, 200), QString("+%1.%2").arg(page).arg(137 + page * 7));
  p.drawText(QPointF(910, 200), QString("-0.%1").arg(40 + page));
  font.setPixelSize(28);
  font.setBold(false);
  p.setFont(font);
  p.drawText(QPointF(70, 95), "Foot A   mm");
  p.drawText(QPointF(910, 95), "Foot B   mm");
  p.setBrush(QColor(0xE6, 0x57, 0x41));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(260 + i * 200, 620, 170, 72), 36, 36);
  p.setPen(Qt::white);
  for (int i = 0; i < 4; ++i)
    p.drawText(QRectF(260 + i * 200, 620, 170, 72), Qt::AlignCenter, QStringList{"Measure", "Zero", "Save", "Exit"}[i]);
  return image;
}

struct Inputs {
  QTemporaryDir dir;
  std::vector<std::string> screenshots;
  Inputs() {
    for (int page = 1; page <= kPages; ++page) {
      const QString path = dir.filePath(QString("Foot%1.png").arg(page));
      Screenshot(page).save(path, "PNG");
      screenshots.push_back(path.toStdString());
    }
  }
  std::string Output(const char* name) const { return dir.filePath(name).toStdString(); }
};

const Inputs& TheInputs() {
  static const Inputs inputs;
  return inputs;
}

// Resident memory in kB: now, or the peak since the last reset.
long ReadStatus(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == key) {
      long kb = 0;
      status >> kb;
      return kb;
    }
  return 0;
}

// Measures how far resident memory rises during one iteration; keeps the largest rise.
class PeakMemory {
 public:
  void Start() {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    before_ = ReadStatus("VmRSS:");
  }
  void Stop() { rise_ = std::max(rise_, ReadStatus("VmHWM:") - before_); }
  void Report(benchmark::State& state, const std::string& pdf) const {
    state.counters["file_MB"] = QFileInfo(QString::fromStdString(pdf)).size() / 1e6;
    state.counters["peak_MB"] = rise_ / 1e3;
  }

 private:
  long before_ = 0, rise_ = 0;
};

void TrammeluxQtPdfGenerator(benchmark::State& state) {
  const Inputs& in = TheInputs();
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
