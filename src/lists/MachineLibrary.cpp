#include "lists/MachineLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/ReadFile.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTxt = ".txt";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

MachineLibrary::MachineLibrary(std::string dataFolder)
    : folder_((fs::path(dataFolder) / MachineFile::kFolder).string()) {}

std::string MachineLibrary::PathOf(const std::string& name) const {
  return (fs::path(folder_) / (name + std::string(kTxt))).string();
}

std::vector<MachineLibrary::Entry> MachineLibrary::List() const {
  std::vector<Entry> entries;
  std::error_code ec;
  for (const auto& file : fs::directory_iterator(folder_, ec)) {
    const std::string fileName = file.path().filename().string();
    if (!fileName.ends_with(kTxt) || !file.is_regular_file(ec)) continue;
    Entry entry{fileName.substr(0, fileName.size() - kTxt.size()), std::nullopt, {}};
    std::string why;
    if (const auto text = ReadWholeFile(file.path().string(), &why)) {
      entry.machine = MachineFile::Parse(*text, &why);
      if (entry.machine) entry.machine->name = entry.name;  // the file's name is the machine's
    }
    if (!entry.machine) entry.problem = "cannot be read: " + why;
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return Lower(a.name) < Lower(b.name); });
  return entries;
}

std::optional<MachineRecord> MachineLibrary::Find(const std::string& name) const {
  if (SavePath::NameProblem(name)) return std::nullopt;
  const auto text = ReadWholeFile(PathOf(name));
  if (!text) return std::nullopt;
  auto machine = MachineFile::Parse(*text);
  if (machine) machine->name = name;
  return machine;
}

SaveResult MachineLibrary::Add(MachineRecord machine) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  return SavePath::SaveNew(folder_, machine.name, [&machine](const std::string& name) {
    machine.name = name;
    return std::vector<SaveFile>{{std::string(kTxt), MachineFile::Text(machine)}};
  });
}

SaveResult MachineLibrary::Update(const MachineRecord& machine) {
  if (const auto problem = SavePath::NameProblem(machine.name))
    return SaveResult{machine.name, {}, SaveFailure::NameRefused, *problem};
  SaveResult result = SavePath::Replace(PathOf(machine.name), MachineFile::Text(machine));
  result.name = machine.name;
  return result;
}

SaveResult MachineLibrary::Rename(const std::string& from, const std::string& to) {
  std::optional<MachineRecord> machine = Find(from);
  if (!machine) return SaveResult{to, {}, SaveFailure::NotWritten, "the machine " + from + " cannot be read."};
  if (const auto problem = SavePath::NameProblem(to)) return SaveResult{to, {}, SaveFailure::NameRefused, *problem};
  machine->name = to;
  SaveResult result = SavePath::SaveUnder(folder_, to, {{std::string(kTxt), MachineFile::Text(*machine)}});
  if (result.ok()) {
    std::error_code ec;
    fs::remove(PathOf(from), ec);
  }
  return result;
}

bool MachineLibrary::Remove(const std::string& name, std::string* why) {
  std::error_code ec;
  if (SavePath::NameProblem(name) || !fs::remove(PathOf(name), ec)) {
    if (why) *why = ec ? ec.message() : "there is no machine " + name;
    return false;
  }
  return true;
}

}  // namespace tx
