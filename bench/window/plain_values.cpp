// The yardstick of the window benchmark (cpu.sh): a plain Qt Widgets window of the live
// screens' size (1280 x 720) that shows two live values in letters as large as theirs, both
// changed together at the rate the app draws its live values. Runs until it is killed.
//
//   bench_window_plain_values [CHANGES_PER_SECOND]   (both values together; default 10)
#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const double rate = argc > 1 ? std::atof(argv[1]) : 10.0;
  QWidget window;
  window.setWindowTitle("Two values");
  window.resize(1280, 720);
  auto* layout = new QHBoxLayout(&window);
  QLabel* values[2];
  QFont font = window.font();
  font.setPixelSize(120);
  font.setBold(true);
  for (QLabel*& label : values) {
    label = new QLabel("+0.000", &window);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
  }
  double t = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    t += 1.0 / rate;
    values[0]->setText(QString::asprintf("%+.3f", 0.25 + 0.1 * std::sin(t)));
    values[1]->setText(QString::asprintf("%+.3f", 1.125 + 0.05 * std::sin(t * 0.6)));
  });
  timer.start(static_cast<int>(std::lround(1000.0 / (rate > 0 ? rate : 10.0))));
  window.show();
  return app.exec();
}
