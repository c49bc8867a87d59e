/*
 * Derives the dimmer's visibility and its place among its siblings from the client list. Dim and
 * Clear change the list and end in Show, which moves the dimmer into place before activating it.
 */
#include "frame/widgets/ScreenDimmer.h"

#include <algorithm>
#include <optional>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace tx {

void ScreenDimmer::Start() { ClearAll(); }

void ScreenDimmer::Dim(const Object* client) {
  if (!client) return;
  // A client that asks twice is listed once.
  const bool known = std::any_of(clientList.begin(), clientList.end(),
                                 [client](const Ref<const Object>& c) { return c.get() == client; });
  if (!known) clientList.emplace_back(client);
  Show(true);
}

void ScreenDimmer::Clear(const Object* client) {
  // Entries whose object is gone are swept out too, so they cannot keep the dimmer on.
  std::erase_if(clientList, [client](const Ref<const Object>& c) { return !c || c.get() == client; });
  Show(!clientList.empty());
}

void ScreenDimmer::ClearAll() {
  clientList.clear();
  Show(false);
}

bool ScreenDimmer::dimmed() const { return Dimmer && Dimmer->activeSelf(); }

void ScreenDimmer::Show(bool visible) {
  if (!Dimmer) return;
  if (visible) PlaceBelowTopmostClient();
  Dimmer->SetActive(visible);
}

void ScreenDimmer::PlaceBelowTopmostClient() {
  SceneObject* dimmer = Dimmer.get();
  SceneObject* parent = dimmer->parent();
  if (!parent) return;
  std::optional<std::size_t> top;
  for (const Ref<const Object>& client : clientList) {
    const SceneObject* o = dynamic_cast<const SceneObject*>(client.get());
    // Climbs from the client to its ancestor directly under the dimmer's parent, since sibling
    // indices compare only there; a client outside that parent ends as null and is skipped.
    if (const auto* c = dynamic_cast<const Component*>(client.get())) o = &c->sceneObject();
    while (o && o->parent() != parent) o = o->parent();
    if (o && o != dimmer && (!top || o->siblingIndex() > *top)) top = o->siblingIndex();
  }
  if (!top) return;
  const std::size_t at = dimmer->siblingIndex();
  // Moving the dimmer up first frees its old slot, which shifts the client down by one: from 1
  // with the client at 4 it goes to 3. From 5 with the client at 2 it takes 2 and pushes the
  // client to 3.
  dimmer->SetSiblingIndex(at < *top ? *top - 1 : *top);
}

}  // namespace tx
