#pragma once
// Registers every scene the application can load, by name.
namespace tx {

class Engine;

void RegisterScenes(Engine& engine);

}  // namespace tx
