#pragma once
// A recording component and an engine fixture shared by the engine tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace tx::testing {

// Appends "<name>.<hook>" to a shared journal for every lifecycle hook.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void FixedUpdate() override { Note("fixed"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }

 private:
  void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }
  std::vector<std::string>* journal_;
  std::string label_;
};

class EngineTest : public ::testing::Test {
 protected:
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  std::vector<std::string> journal;  // outlives the engine, whose teardown still records
  Engine engine;
};

}  // namespace tx::testing
