/*
 * Registers rxHandler on Awake and raises at most one event per text; with no suitable listener
 * the text is dropped.
 */
#include "link/MessageReceiver.h"

namespace tx {

void MessageReceiver::Awake() {
  RegisterMessageHandler(kCallbackMethod, [this](const std::string& text) { rxHandler(text); });
}

void MessageReceiver::rxHandler(const std::string& text) {
  if (text.find("<0") != std::string::npos && OnReceivedData.HasListeners())
    OnReceivedData.Raise(text);
  else if (OnReceivedInfo.HasListeners())
    OnReceivedInfo.Raise(text);
}

}  // namespace tx
