#pragma once
// A push button: a completed tap on it raises onClick.
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace tx {

class Button : public Selectable {
 public:
  Event<> onClick;

 protected:
  void OnClick() override { onClick.Raise(); }
};

}  // namespace tx
