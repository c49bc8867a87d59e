/*
 * Hands the engine two scene builder functions, under the names Demo and Main.
 */
#include "scene/Scenes.h"

#include "platform/Engine.h"
#include "scene/DemoScene.h"
#include "scene/MainScene.h"

namespace tx {

void RegisterScenes(Engine& engine) {
  engine.RegisterScene("Demo", BuildDemoScene);
  engine.RegisterScene("Main", BuildMainScene);
}

}  // namespace tx
