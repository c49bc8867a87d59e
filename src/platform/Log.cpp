/*
 * Hands each line to the installed sink or, without one, to standard error when its level reaches
 * the minimum. One mutex covers the sink, the minimum and the output. LogCapture swaps in a sink
 * that stores lines and puts the previous one back at the end, so nested captures must end in
 * reverse order.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace tx {
namespace {

// Built on first use, so logging also works during the static initialisation of other files.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Warning;
  return level;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(LogMutex());
  if (CurrentSink()) {
    // The sink runs with the lock held and the mutex is not recursive, so a sink must not log or
    // replace the sink itself.
    CurrentSink()(level, std::string(text));
    return;
  }
  if (level < MinimumLevel()) return;
  // The precision bounds the read, since a string_view need not end in a null.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(LogMutex());
  MinimumLevel() = level;
}

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<Line> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
  // The sink holds the shared state rather than this object, so the storage lives as long as any
  // copy of the sink.
  auto state = state_;
  previous_ = Log::SetSink([state](LogLevel level, const std::string& text) {
    std::lock_guard lock(state->mutex);
    state->lines.push_back({level, text});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

bool LogCapture::Contains(std::string_view part) const {
  std::lock_guard lock(state_->mutex);
  for (const auto& line : state_->lines)
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace tx
