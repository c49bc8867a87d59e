#pragma once
// Lets a headless run keep pace with real units: before each frame it waits, handling Qt's
// events (the transports' signals among them), until the frame's real time has come. The
// frames and the engine's time stay those of the script, so dates and files repeat; only
// the replies take the time they take.
#include <QElapsedTimer>

namespace tx {

class RealTimePacer {
 public:
  RealTimePacer() { clock_.start(); }
  // Waits for the next frame of the given length.
  void operator()(double seconds);

 private:
  QElapsedTimer clock_;
  double due_ = 0;  // seconds from the start at which the coming frame is due
};

}  // namespace tx
