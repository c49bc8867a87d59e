#pragma once
// Plays a headless script (docs/headless-scripts.md) against the running scene, one
// action per line, on virtual time: press, type, cancel, drag, wait, screenshot, dump,
// expect, and scene to load another scene. Stops at the first action that fails and reports it with its line number.
#include <QSize>
#include <iosfwd>
#include <string>

namespace tx {

class DriverClock;
class Engine;

// Plays the script's text; `name` labels the messages. Returns 0 when every line
// succeeded, 1 at the first failure (reported on err) or when the app was asked to quit.
// Dumps go to out. Without a clock it runs on virtual time; with the window's, on real time.
[[nodiscard]] int PlayScript(Engine& engine, const std::string& script, const std::string& name, QSize size,
                             std::ostream& out, std::ostream& err, DriverClock* clock = nullptr);
// Reads the file and plays it; 1 when it cannot be read.
[[nodiscard]] int PlayScriptFile(Engine& engine, const std::string& path, QSize size, std::ostream& out,
                                 std::ostream& err, DriverClock* clock = nullptr);

}  // namespace tx
