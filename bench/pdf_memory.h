// Memory rise of one benchmark iteration that writes a PDF, read from /proc/self/status,
// shared by the PDF benchmarks so each reports the same figures.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <fstream>
#include <string>

// Resident memory in kB: now, or the peak since the last reset.
inline long ReadStatus(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == key) {
      long kb = 0;
      status >> kb;
      return kb;
    }
  return 0;
}

// Measures how far resident memory rises during one iteration; keeps the largest rise.
class PeakMemory {
 public:
  void Start() {
    malloc_trim(0);  // memory freed earlier does not hide what this run needs
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    before_ = ReadStatus("VmRSS:");
  }
  void Stop() { rise_ = std::max(rise_, ReadStatus("VmHWM:") - before_); }
  void Report(benchmark::State& state, const std::string& pdf) const {
    state.counters["file_MB"] = QFileInfo(QString::fromStdString(pdf)).size() / 1e6;
    state.counters["peak_MB"] = rise_ / 1e3;
  }

 private:
  long before_ = 0, rise_ = 0;
};
