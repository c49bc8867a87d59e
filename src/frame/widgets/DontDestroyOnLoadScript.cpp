/*
 * Hands the object it sits on to the engine at start.
 */
#include "frame/widgets/DontDestroyOnLoadScript.h"

#include "platform/Engine.h"

namespace tx {

void DontDestroyOnLoadScript::Start() { engine().DontDestroyOnLoad(&sceneObject()); }

}  // namespace tx
