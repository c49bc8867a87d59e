#pragma once
// Keeps its object (with its root) alive when another scene is loaded.
#include "platform/Component.h"

namespace tx {

class DontDestroyOnLoadScript : public Component {
 protected:
  void Start() override;
};

}  // namespace tx
