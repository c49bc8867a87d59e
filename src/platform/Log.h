#pragma once
// Process-wide log with debug, warning and error lines. A sink receives every line;
// tests install their own sink to capture what was logged.
#include <functional>
#include <memory>
#include <vector>
#include <string>
#include <string_view>

namespace tx {

enum class LogLevel { Debug, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Debug(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Replaces the sink and returns the previous one; an empty sink restores standard error.
  static Sink SetSink(Sink sink);
  // Lines below this level are not written to standard error (default: Warning); an
  // installed sink still receives every line.
  static void SetMinimumLevel(LogLevel level);
};

// Captures the log for the lifetime of the object; restores the previous sink afterwards.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> Lines() const;
  bool Contains(std::string_view part) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  Log::Sink previous_;
};

}  // namespace tx
