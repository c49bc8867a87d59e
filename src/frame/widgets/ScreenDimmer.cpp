#include "frame/widgets/ScreenDimmer.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace tx {

void ScreenDimmer::Start() { ClearAll(); }

void ScreenDimmer::Dim(const Object* client) {
  if (!client) return;
  const bool known = std::any_of(clientList.begin(), clientList.end(),
                                 [client](const Ref<const Object>& c) { return c.get() == client; });
  if (!known) clientList.emplace_back(client);
  Show(true);
}

void ScreenDimmer::Clear(const Object* client) {
  std::erase_if(clientList, [client](const Ref<const Object>& c) { return !c || c.get() == client; });
  if (clientList.empty()) Show(false);
}

void ScreenDimmer::ClearAll() {
  clientList.clear();
  Show(false);
}

bool ScreenDimmer::dimmed() const { return Dimmer && Dimmer->activeSelf(); }

void ScreenDimmer::Show(bool visible) {
  if (Dimmer) Dimmer->SetActive(visible);
}

}  // namespace tx
