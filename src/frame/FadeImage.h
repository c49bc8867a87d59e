#pragma once
// A full-screen image on its own object that fades to black or back to clear, then calls
// back; the flatness scenes use it around scene changes.
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class Image;

class FadeImage : public Component {
 public:
  float FadeTime = 0.25f;  // seconds
  Ref<Image> fadeimage;

  // Fades the image in (opaque), then calls back.
  void SetBlack(std::function<void()> callback = {});
  // Fades the image out (transparent), then calls back.
  void Clear(std::function<void()> callback = {});
};

}  // namespace tx
