#include "scene/Scenes.h"

#include "platform/Engine.h"
#include "scene/DemoScene.h"

namespace tx {

void RegisterScenes(Engine& engine) { engine.RegisterScene("Demo", BuildDemoScene); }

}  // namespace tx
