#pragma once
// A small scene component that sorts the plugin's texts into sensor replies (the text holds
// "<0", the app as receiver) and other information, for a scene that binds the plugin to
// its object instead of to the connection manager. It receives the message "rxHandler".
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tx {

class MessageReceiver : public Component {
 public:
  static constexpr const char* kCallbackMethod = "rxHandler";

  Event<const std::string&> OnReceivedData;
  Event<const std::string&> OnReceivedInfo;

  // A reply goes to OnReceivedData while it has a listener; anything else, or a reply
  // nobody listens to, goes to OnReceivedInfo.
  void rxHandler(const std::string& text);

 protected:
  void Awake() override;
};

}  // namespace tx
