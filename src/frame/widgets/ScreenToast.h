#pragma once
// The companion plugin's toast as the app shows it: a short message in a dark rounded strip
// near the bottom of the screen, above everything, that lets touches through and goes after
// a few seconds; a newer message replaces the one showing. The request to switch Bluetooth
// on goes to whoever can serve it (the bridge of the run). A wrapped utility, such as the
// simulator's recorded one, sees every call as well.
#include <functional>
#include <string>

#include "platform/plugin/PluginUtilities.h"

namespace tx {

class Engine;

class ScreenToast final : public ToastMessage {
 public:
  static constexpr double kSeconds = 3.5;
  static constexpr const char* kObjectName = "Toast";

  ScreenToast(Engine& engine, std::function<void()> requestBluetooth, ToastMessage* also = nullptr)
      : engine_(engine), requestBluetooth_(std::move(requestBluetooth)), also_(also) {}

  void showMessage(const std::string& text) override;
  void requestBT() override;

  // The message on screen now, or empty.
  [[nodiscard]] std::string showing() const;

 private:
  Engine& engine_;
  std::function<void()> requestBluetooth_;
  ToastMessage* also_;
};

}  // namespace tx
