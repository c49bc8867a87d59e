#pragma once
// The trammelux program: reads the command line, sets up Qt, the engine and its
// services, builds the scenes and loads "Main" (or "Demo" while there is no main scene),
// then either opens the window or plays a headless script. Returns the exit code:
// 0 done, 1 a script line failed, 2 a usage or set-up error.
#include <string>

namespace tx {

int RunApplication(int argc, char** argv, const std::string& sourceAssetsDir);

}  // namespace tx
