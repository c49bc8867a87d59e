#include "qt/StreamBridge.h"

#include <algorithm>

#include "link/PluginEvents.h"
#include "link/TrammeluxBluetooth.h"
#include "platform/Engine.h"
#include "link/SensorProtocol.h"

namespace tx {
namespace {

// The first field of a reply names the app as receiver, as the connection manager reads it.
bool AddressedToApp(std::string_view frame) {
  // Only the part before the first colon counts, so a marker later in the frame does not pass;
  // without a colon the whole frame is searched.
  std::string marker(1, '<');
  marker.append(protocol::kAppId);
  return frame.substr(0, frame.find(':')).find(marker) != std::string_view::npos;
}

}  // namespace

// The report takes a copy of post before post_ takes the original by move; this relies on report_
// being declared before post_.
StreamLink::StreamLink(int socket, std::string name, std::string address, PostText post)
    : report_(socket, std::move(name), post), address_(std::move(address)), post_(std::move(post)) {}

void StreamLink::Received(std::string_view bytes) {
  for (std::string& frame : splitter_.Feed(bytes))
    if (AddressedToApp(frame)) post_(std::move(frame));
}

StreamBridge::StreamBridge(Engine& engine) : engine_(engine) {}

StreamBridge::~StreamBridge() {
  TrammeluxBluetooth::DetachBridge(this);
  for (auto& [socket, link] : links_) delete link;
}

bool StreamBridge::GetInstance(const std::string& objectName, int) {
  objectName_ = objectName;
  return true;
}

void StreamBridge::A_SetupRxCallback(const std::string& methodName) { methodName_ = methodName; }

void StreamBridge::Post(std::string text) {
  if (!objectName_.empty() && !methodName_.empty()) engine_.PostMessage(objectName_, methodName_, std::move(text));
}

PostText StreamBridge::Poster() {
  // The binding is read when a text is posted, so a poster made before GetInstance works after it.
  // It holds a bare pointer to this bridge.
  return [this](std::string text) { Post(std::move(text)); };
}

std::vector<std::string> StreamBridge::A_getFoundDevices() {
  std::vector<std::string> entries;
  for (const Found& f : found_) entries.push_back(f.name + ";" + f.address);
  return entries;
}

void StreamBridge::NewSearch() {
  RemoveEnded();
  for (Found& f : found_) f.seen = false;
}

void StreamBridge::ReportFound(const std::string& name, const std::string& address) {
  auto it = std::find_if(found_.begin(), found_.end(), [&](const Found& f) { return f.address == address; });
  if (it == found_.end()) {
    found_.push_back({name, address});
  } else if (it->seen) {
    return;
  } else {
    it->seen = true;
    it->name = name;
  }
  Post(plugin_event::Found(name, address));
}

const std::string* StreamBridge::FoundName(const std::string& address) const {
  for (const Found& f : found_)
    if (f.address == address) return &f.name;
  return nullptr;
}

bool StreamBridge::CanLink(const std::string& address, int socket) {
  RemoveEnded();
  for (const auto& [s, link] : links_)
    if (s == socket || link->address() == address) return false;
  const auto pause = retryAfter_.find(address);
  return pause == retryAfter_.end() || std::chrono::steady_clock::now() >= pause->second;
}

void StreamBridge::AddLink(int socket, std::unique_ptr<StreamLink> link) {
  RemoveEnded();
  auto it = links_.find(socket);
  // After the sweep, a link still here has not ended; it is scheduled for deletion before its
  // pointer is overwritten.
  if (it != links_.end()) it->second->deleteLater();
  links_[socket] = link.release();
}

void StreamBridge::RemoveEnded() {
  for (auto it = links_.begin(); it != links_.end();) {
    if (it->second->report().ended()) {
      if (it->second->report().failed()) retryAfter_[it->second->address()] = std::chrono::steady_clock::now() + kRetryPause;
      it->second->deleteLater();
      it = links_.erase(it);
    } else {
      ++it;
    }
  }
}

void StreamBridge::DropLinks() {
  for (auto& [socket, link] : links_) {
    link->report().Down();
    link->Close();
  }
  RemoveEnded();
}

bool StreamBridge::A_disconnectDevice(const std::string& address, int socket) {
  auto it = links_.find(socket);
  // The address must match too, so an outdated socket number cannot close another device's link.
  if (it == links_.end() || it->second->report().ended() || it->second->address() != address) return false;
  it->second->Close();
  return true;
}

std::string StreamBridge::A_sendCommand(const std::string& frame, int socket) {
  auto it = links_.find(socket);
  if (it == links_.end() || !it->second->report().up() || !it->second->Write(frame)) return "not connected";
  return "sent";
}

bool StreamBridge::A_checkIfConnected(const std::string& address) {
  return std::any_of(links_.begin(), links_.end(),
                     [&address](const auto& l) { return l.second->address() == address && l.second->report().up(); });
}

}  // namespace tx
