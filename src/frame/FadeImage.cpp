/*
 * Starts an AlphaFade on the Image of its own object, looked up again at each call; without an
 * Image the routine goes straight to the callback.
 */
#include "frame/FadeImage.h"

#include "frame/AlphaFade.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"

namespace tx {

void FadeImage::SetBlack(std::function<void()> callback) {
  fadeimage = GetComponent<Image>();
  StartRoutine(AlphaFade(engine(), fadeimage, FadeTime, FadeDirection::In, std::move(callback)));
}

void FadeImage::Clear(std::function<void()> callback) {
  Log::Debug("Clearing fade image");
  fadeimage = GetComponent<Image>();
  StartRoutine(AlphaFade(engine(), fadeimage, FadeTime, FadeDirection::Out, std::move(callback)));
}

}  // namespace tx
