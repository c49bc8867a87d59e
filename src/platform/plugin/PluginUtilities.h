#pragma once
// The companion plugin's small user-facing utilities: a short on-screen message, asking the
// user to switch Bluetooth on, and handing a picture or a text to the system's share dialog.
// Each call returns at once; the work happens on the platform's UI thread.
#include <functional>
#include <string>
#include <vector>

namespace tx {

class ToastMessage {
 public:
  virtual ~ToastMessage() = default;
  virtual void showMessage(const std::string& text) = 0;
  virtual void requestBT() = 0;
};

class ShareContent {
 public:
  virtual ~ShareContent() = default;
  // Shares the picture file at the path.
  virtual void sharepic(const std::string& path) = 0;
  virtual void share(const std::string& text) = 0;
};

// Remembers every message and request: tests and headless runs.
class RecordedToastMessage final : public ToastMessage {
 public:
  void showMessage(const std::string& text) override { messages.push_back(text); }
  void requestBT() override {
    ++bluetoothRequests;
    if (onRequestBT) onRequestBT();
  }

  std::vector<std::string> messages;
  int bluetoothRequests = 0;
  // What the simulated user does when asked to switch Bluetooth on; may be empty.
  std::function<void()> onRequestBT;
};

class RecordedShareContent final : public ShareContent {
 public:
  void sharepic(const std::string& path) override { pictures.push_back(path); }
  void share(const std::string& text) override { texts.push_back(text); }

  std::vector<std::string> pictures;
  std::vector<std::string> texts;
};

}  // namespace tx
