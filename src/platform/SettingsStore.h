#pragma once
// The stored settings: integer and text values by key. Every write is durable at once.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tx {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
};

// Keeps the values in memory: tests and runs that must leave nothing behind.
class MemorySettingsStore : public SettingsStore {
 public:
  int GetInt(const std::string& key, int fallback = 0) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;

 protected:
  // Called after every change; the file store writes itself out here.
  virtual void Changed() {}

  struct Value {
    bool isInt = false;
    int number = 0;
    std::string text;
  };
  std::map<std::string, Value> values_;
};

class Services;

// The store a component reads and writes: the one it was given, else the SettingsStore
// service, else a memory store made on first use, with a warning that `what` (for
// example "settings") lasts only for this run.
SettingsStore& StoreOrFallback(SettingsStore* given, const Services& services,
                               std::unique_ptr<MemorySettingsStore>& fallback, const std::string& what);

// Keeps the values in a text file, rewritten completely (temporary file, flush, rename)
// on every change. A damaged or unreadable file gives defaults and a logged warning.
class FileSettingsStore final : public MemorySettingsStore {
 public:
  explicit FileSettingsStore(std::string path);
  const std::string& path() const { return path_; }

 private:
  void Changed() override;
  void Load();

  std::string path_;
};

}  // namespace tx
