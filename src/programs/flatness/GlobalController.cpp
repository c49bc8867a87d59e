#include "programs/flatness/GlobalController.h"

#include "frame/FadeImage.h"
#include "link/BluetoothConnection.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace tx {

SensorDataSampler* GlobalController::sensorDataSampler() const {
  return btConnection ? btConnection->SensorDataSampler() : nullptr;
}

void GlobalController::Start() { SetScene(ConfigScene); }

void GlobalController::SetScene(const std::string& name) {
  Log::Debug("Setting scene: " + name);
  engine().LoadScene(name);
}

void GlobalController::Return() {
  if (fadeImage) {
    SceneObject* canvas = &fadeImage->sceneObject();
    while (canvas->parent()) canvas = canvas->parent();
    engine().Destroy(canvas);
  }
  engine().Destroy(&sceneObject());
  SetScene(AppScene);
}

}  // namespace tx
