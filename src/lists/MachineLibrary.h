#pragma once
// The machines a technician keeps: one file per machine in the data folder's "Machines"
// folder (MachineFile), listed by name, added, updated, renamed and removed through the save
// path, so that a machine file is never torn and no save replaces another machine's file.
// A file that cannot be read stays listed with the reason, and is never a crash.
#include <optional>
#include <string>
#include <vector>

#include "lists/MachineFile.h"
#include "lists/SavePath.h"

namespace tx {

class MachineLibrary {
 public:
  // dataFolder: the app's persistent data folder; the machines live in its "Machines".
  explicit MachineLibrary(std::string dataFolder);

  struct Entry {
    std::string name;                      // the file's name without ".txt"
    std::optional<MachineRecord> machine;  // nothing when the file cannot be read
    std::string problem;                   // then why, in the user's words
  };
  // Every machine file, sorted by name (case-insensitively).
  [[nodiscard]] std::vector<Entry> List() const;
  [[nodiscard]] std::optional<MachineRecord> Find(const std::string& name) const;

  // A new machine under its name, numbered when a machine of that name exists; the result
  // names what it was saved as (the record's name follows it).
  [[nodiscard]] SaveResult Add(MachineRecord machine);
  // The machine's file written anew under its own name.
  [[nodiscard]] SaveResult Update(const MachineRecord& machine);
  // The machine under a new name, refused when that name is taken; the old file goes once
  // the new one is whole.
  [[nodiscard]] SaveResult Rename(const std::string& from, const std::string& to);
  // Removes the machine's file; false with why when it cannot.
  [[nodiscard]] bool Remove(const std::string& name, std::string* why = nullptr);

  [[nodiscard]] const std::string& folder() const { return folder_; }

 private:
  [[nodiscard]] std::string PathOf(const std::string& name) const;
  std::string folder_;
};

}  // namespace tx
