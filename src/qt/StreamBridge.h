#pragma once
// What the Bluetooth bridges over real transports share: the scene object and method that
// receive the plugin's texts, the found-device list, and the links on numbered sockets.
// A link carries bytes both ways; what it receives is cut into frames, and only frames
// addressed to the app travel on as reply texts, so bytes from a unit can never pass for
// an event of the plugin. Texts reach the engine as posted messages, from Qt's signals on
// the main thread; nothing polls.
#include <QObject>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "link/FrameSplitter.h"
#include "platform/plugin/QuietBluetoothBridge.h"
#include "qt/LinkEvents.h"

namespace tx {

class Engine;

// One link on a socket: a transport that carries frames to the unit and bytes back.
class StreamLink : public QObject {
 public:
  StreamLink(int socket, std::string name, std::string address, PostText post);

  // Writes one frame; false when the link is not up.
  virtual bool Write(const std::string& frame) = 0;
  // Asks the transport to end the link; the report says when it has.
  virtual void Close() = 0;

  LinkReport& report() { return report_; }
  [[nodiscard]] const std::string& address() const { return address_; }

 protected:
  // Bytes from the unit.
  void Received(std::string_view bytes);

 private:
  LinkReport report_;
  std::string address_;
  PostText post_;
  FrameSplitter splitter_;
};

class StreamBridge : public QObject, public QuietBluetoothBridge {
 public:
  // How long a device that refused a link waits before the next one.
  static constexpr std::chrono::milliseconds kRetryPause{1500};

  explicit StreamBridge(Engine& engine);
  ~StreamBridge() override;

  bool GetInstance(const std::string& objectName, int mode) override;
  void A_SetupRxCallback(const std::string& methodName) override;
  std::vector<std::string> A_getFoundDevices() override;
  bool A_disconnectDevice(const std::string& address, int socket) override;
  std::string A_sendCommand(const std::string& frame, int socket) override;
  bool A_checkIfConnected(const std::string& address) override;

 protected:
  // Hands the text to the bound scene object; before binding it is dropped.
  void Post(std::string text);
  PostText Poster();
  // A new search reports again what the earlier ones found, as it sees them; the found
  // devices stay known, so that a unit out of reach for a search can still be linked.
  void NewSearch();
  // Lists the device and reports it, once per search.
  void ReportFound(const std::string& name, const std::string& address);
  [[nodiscard]] const std::string* FoundName(const std::string& address) const;
  // The link may take the socket: the socket is free, the device has no link and did not
  // just refuse one (it is tried again on a later reconcile step, not at once and again).
  [[nodiscard]] bool CanLink(const std::string& address, int socket);
  // Takes over a link; it is dropped once its report says it ended.
  void AddLink(int socket, std::unique_ptr<StreamLink> link);
  // Ends every link at once, as when the adapter goes off.
  void DropLinks();
  void RemoveEnded();

 private:
  struct Found {
    std::string name, address;
    bool seen = true;  // reported in the current search
  };

  Engine& engine_;
  std::string objectName_, methodName_;
  std::vector<Found> found_;
  std::map<int, StreamLink*> links_;  // owned; deleted later, never inside their own signals
  std::map<std::string, std::chrono::steady_clock::time_point> retryAfter_;  // by address
};

}  // namespace tx
