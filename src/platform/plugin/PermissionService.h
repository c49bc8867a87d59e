#pragma once
// Run-time permissions of the platform: whether one is granted, refused for good, or should
// be asked for, and a request that is answered later (the caller does not wait).
#include <map>
#include <string>
#include <vector>

namespace tx {

enum class PermissionStatus { Granted, Denied, ShouldAsk };

class PermissionService {
 public:
  virtual ~PermissionService() = default;
  [[nodiscard]] virtual PermissionStatus Check(const std::string& permission) const = 0;
  virtual void Request(const std::string& permission) = 0;
};

// Answers from a script and remembers the requests: tests and the simulator. A permission
// without a scripted answer is granted; a request grants it, as a user who agrees would.
class ScriptedPermissionService final : public PermissionService {
 public:
  PermissionStatus Check(const std::string& permission) const override {
    auto it = answers.find(permission);
    return it == answers.end() ? PermissionStatus::Granted : it->second;
  }
  void Request(const std::string& permission) override {
    requests.push_back(permission);
    if (grantOnRequest) answers[permission] = PermissionStatus::Granted;
  }

  std::map<std::string, PermissionStatus> answers;
  std::vector<std::string> requests;
  bool grantOnRequest = true;
};

}  // namespace tx
