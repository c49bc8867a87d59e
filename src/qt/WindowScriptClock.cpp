/*
 * Both calls spin a nested Qt event loop, so window events and timers keep being handled while the
 * script's call has not returned.
 */
#include "qt/WindowScriptClock.h"

#include <QEventLoop>
#include <QTimer>
#include <cmath>

#include "qt/MainWindow.h"

namespace tx {

void WindowScriptClock::Frame() {
  QEventLoop loop;
  QObject::connect(&window_, &MainWindow::ticked, &loop, &QEventLoop::quit);
  window_.Wake();
  loop.exec();
}

void WindowScriptClock::Wait(double seconds) {
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(std::lround(seconds * 1000.0)), Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace tx
