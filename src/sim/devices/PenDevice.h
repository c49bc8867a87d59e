#pragma once
// A pen (displacement) unit: reports its reading d ("G(Y)"), and captures the minimum and
// maximum of d by itself over a window that "S(Pen.Trigger[ms])" opens. "G(Pen.MinMax)"
// answers with nothing while the window is open and with both extremes once it has
// closed; an extreme beyond the pen's travel reads "O.R".
#include <optional>

#include "sim/devices/FirmwareDevice.h"

namespace tx::sim {

class PenDevice final : public FirmwareDevice {
 public:
  // travel: how far the tip reads either side of its zero, mm.
  PenDevice(VirtualDeviceSettings settings, double travel) : FirmwareDevice(std::move(settings)), travel_(travel) {}

  // d at time now: the signal plus what the machine does under the tip.
  [[nodiscard]] double Reading(double now) const;

  static constexpr double kCaptureStepSeconds = 0.01;  // the pen samples its window at 100 Hz
  static constexpr int kLongestWindowMs = 3600 * 1000;

 protected:
  bool Execute(const FirmwareCommand& command, double now, FirmwareReply& reply) override;

 private:
  struct Window {
    double start;
    double end;
  };
  void ReportMinMax(const Window& window, FirmwareReply& reply) const;

  double travel_;
  std::optional<Window> window_;
};

}  // namespace tx::sim
