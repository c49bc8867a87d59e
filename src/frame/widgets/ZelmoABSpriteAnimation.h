#pragma once
// A picture sequence, such as a busy spinner: it shows its pictures in turn, PicTime
// seconds apart by the wall clock, while it runs by itself; or it shows each picture once
// and then hides its parent (DoOneSpin). Disabled, it shows its disabled picture.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/WallClock.h"

namespace tx {

class Image;
class SceneObject;

class ZelmoABSpriteAnimation : public Component {
 public:
  ZelmoABSpriteAnimation() { UpdateOnlyWhenWoken(); }  // wakes itself for its next picture
  Ref<SceneObject> parentGO;
  Ref<Image> imageComp;
  std::vector<std::string> Sprites;  // sprite names, in order
  std::string DisabledSprite;
  float PicTime = 0.2f;  // seconds between pictures
  DateTime nextUpdate;
  int activeSprite = 0;

  [[nodiscard]] bool DoAutoUpdate() const { return doAutoUpdate; }
  // Turning it on stops a running one-spin sequence first.
  void DoAutoUpdate(bool on);
  // The next picture now, whatever the clock.
  void forceUpdate();
  void DoOneSpin();
  void SetParentActivation(bool active);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  DateTime Now() const;
  void Step();
  Routine OneSpin();

  bool doAutoUpdate = true;
};

}  // namespace tx
