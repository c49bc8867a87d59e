#pragma once
// Darkens the screen behind the open drawer and any shown popup. Each of them asks for the
// dimming as a client; the dimmer stays on while at least one client is left.
//
// A client that is destroyed without clearing itself no longer counts. The dimmer lies
// directly below the topmost client among its siblings (a popup over the open drawer dims
// the drawer too), so it always separates the newest client from everything under it.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class SceneObject;

class ScreenDimmer : public Component {
 public:
  // The image that covers the screen.
  Ref<SceneObject> Dimmer;
  std::vector<Ref<const Object>> clientList;

  void Dim(const Object* client);
  // Removes the client; hides the dimmer when no client is left.
  void Clear(const Object* client);
  void ClearAll();
  [[nodiscard]] bool dimmed() const;

 protected:
  void Start() override;

 private:
  void Show(bool visible);
  void PlaceBelowTopmostClient();
};

}  // namespace tx
