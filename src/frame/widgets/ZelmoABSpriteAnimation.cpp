/*
 * Advances the pictures in two ways that must not run together. Update steps by the clock and asks
 * the engine to wake it for the next picture, while OneSpin is a routine that waits in engine
 * time. DoOneSpin turns the automatic mode off, and turning that mode on stops the routine.
 */
#include "frame/widgets/ZelmoABSpriteAnimation.h"

#include "platform/Engine.h"
#include "platform/ui/Image.h"

namespace tx {

DateTime ZelmoABSpriteAnimation::Now() const {
  if (const WallClock* clock = engine().services().Get<WallClock>()) return clock->Now();
  // Without a clock service, unscaled engine time stands in, counted from the default date; only
  // differences matter here.
  return DateTime{}.AddSeconds(engine().time().unscaledTime());
}

void ZelmoABSpriteAnimation::Update() {
  if (Sprites.empty() || !doAutoUpdate) return;
  if (Now().ToMilliseconds() > nextUpdate.ToMilliseconds()) Step();
  // The extra millisecond is needed because the test above is strict: a picture due in 200 ms gets
  // its wake after 201 ms.
  engine().WakeIn(static_cast<double>(nextUpdate.ToMilliseconds() - Now().ToMilliseconds() + 1) / 1000.0);
}

void ZelmoABSpriteAnimation::Step() {
  // Counted from now and not from the missed due time, so a late step is not followed by a burst.
  nextUpdate = Now().AddSeconds(PicTime);
  // The index may equal the list size between steps and wraps here, which also covers a list that
  // has become shorter.
  if (activeSprite < 0 || activeSprite >= static_cast<int>(Sprites.size())) activeSprite = 0;
  if (imageComp) imageComp->SetSprite(Sprites[static_cast<std::size_t>(activeSprite)]);
  ++activeSprite;
}

void ZelmoABSpriteAnimation::forceUpdate() {
  if (!Sprites.empty()) Step();
}

void ZelmoABSpriteAnimation::DoAutoUpdate(bool on) {
  if (on) StopAllRoutines();
  doAutoUpdate = on;
}

void ZelmoABSpriteAnimation::DoOneSpin() {
  doAutoUpdate = false;
  StopAllRoutines();
  StartRoutine(OneSpin());
}

Routine ZelmoABSpriteAnimation::OneSpin() {
  // Picture i is due PicTime * i after the start, so late frames do not add up.
  const double start = engine().time().time();
  double due = start;
  for (const std::string& sprite : Sprites) {
    if (imageComp) imageComp->SetSprite(sprite);
    due += PicTime;
    // With PicTime 0.2, a frame that comes 0.05 s late makes the next wait 0.15 s.
    co_await WaitForSeconds{due - engine().time().time()};
  }
  // Runs after the last picture's wait, so that picture is shown for its full time too.
  SetParentActivation(false);
}

void ZelmoABSpriteAnimation::SetParentActivation(bool active) {
  if (parentGO) parentGO->SetActive(active);
}

void ZelmoABSpriteAnimation::OnDisable() {
  if (!DisabledSprite.empty() && imageComp) imageComp->SetSprite(DisabledSprite);
}

}  // namespace tx
