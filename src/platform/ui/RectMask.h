#pragma once
// Clips what its object's children draw to the object's rectangle, and hides them from
// touches outside it (the viewport of a scroll view carries one).
#include "platform/Component.h"

namespace tx {

class RectMask : public Component {};

}  // namespace tx
