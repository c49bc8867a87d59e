#include "qt/RealTimePacer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

namespace tx {

void RealTimePacer::operator()(double seconds) {
  due_ += seconds;
  const auto wait = static_cast<int>(std::lround(due_ * 1000.0 - static_cast<double>(clock_.elapsed())));
  if (wait <= 0) {
    // Behind: handle what has come in and go on at once.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(wait, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace tx
