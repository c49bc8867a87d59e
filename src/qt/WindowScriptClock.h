#pragma once
// Lets a script's time pass in the real window, on real time: the window ticks the engine
// as it does for a user, and the script waits in a local event loop until the window has
// run a frame or the time is over. Main thread only.
#include "platform/ui/UiDriver.h"

namespace tx {

class MainWindow;

class WindowScriptClock final : public DriverClock {
 public:
  explicit WindowScriptClock(MainWindow& window) : window_(window) {}

  void Frame() override;
  void Wait(double seconds) override;

 private:
  MainWindow& window_;
};

}  // namespace tx
