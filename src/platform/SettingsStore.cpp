/*
 * Keeps settings in a map and, for the file store, mirrors the map in a text file. Setters and
 * DeleteKey alter values_ and then call Changed, which does nothing in the memory store and
 * rewrites the whole file in FileSettingsStore. Load runs once, from the constructor, and fills
 * values_ without calling Changed, so opening a store writes nothing. StoreOrFallback chooses
 * which store a caller works with.
 */
#include "platform/SettingsStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace tx {

int MemorySettingsStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  // A key that holds text gives the fallback, although HasKey reports it as present; GetString
  // treats integers the same way.
  return it != values_.end() && it->second.isInt ? it->second.number : fallback;
}

void MemorySettingsStore::SetInt(const std::string& key, int value) {
  // Replaces the whole entry, type included, so an integer can take the place of a text. Changed
  // runs even when the value is the same.
  values_[key] = Value{true, value, {}};
  Changed();
}

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && !it->second.isInt ? it->second.text : fallback;
}

void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = Value{false, 0, value};
  Changed();
}

bool MemorySettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void MemorySettingsStore::DeleteKey(const std::string& key) {
  // Deleting an absent key does not rewrite the file.
  if (values_.erase(key)) Changed();
}

// File form: a header line, then one value per line: "i", tab, key, tab, decimal value,
// or "s", tab, key, tab, text; backslash, tab and line breaks are escaped in keys and texts.
namespace {

constexpr const char* kHeader = "trammelux-settings 1";

// Leaves no raw tab or line break in a field, so Load can split on them. The backslash is escaped
// as well, or a text holding a backslash and a "t" would come back as a tab.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

bool Unescape(const std::string& s, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // A lone backslash at the end is an error, as is an unknown escape below; out then holds just
    // the part read so far.
    if (++i == s.size()) return false;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string path) : path_(std::move(path)) { Load(); }

void FileSettingsStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || line != kHeader) {
    Log::Warning("Stored settings in " + path_ + " are unreadable; using defaults");
    return;
  }
  // Filled apart from values_, so damage in a late line discards the earlier ones too instead of
  // leaving half the settings.
  std::map<std::string, Value> loaded;
  while (std::getline(in, line)) {
    const std::size_t t1 = line.find('\t');
    const std::size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    std::string key, text;
    // The type must be one character, which puts the first tab at index 1. For "i", tab, "volume",
    // tab, "5" the second tab is at 8, the key is the 6 characters from index 2, and the rest is
    // "5".
    if (t2 == std::string::npos || t1 != 1 || !Unescape(line.substr(2, t2 - 2), key)) {
      Log::Warning("Stored settings in " + path_ + " are damaged; using defaults");
      return;
    }
    const std::string raw = line.substr(t2 + 1);
    if (line[0] == 'i') {
      try {
        std::size_t used = 0;
        const long long v = std::stoll(raw, &used);
        // Rejects trailing characters: "12x" uses 2 of 3. The throw joins the errors of stoll
        // itself in the handler below.
        if (used != raw.size() || v < INT32_MIN || v > INT32_MAX) throw std::out_of_range(raw);
        loaded[key] = Value{true, static_cast<int>(v), {}};
      } catch (const std::exception&) {
        Log::Warning("Stored settings in " + path_ + " are damaged; using defaults");
        return;
      }
    } else if (line[0] == 's' && Unescape(raw, text)) {
      loaded[key] = Value{false, 0, text};
    } else {
      Log::Warning("Stored settings in " + path_ + " are damaged; using defaults");
      return;
    }
  }
  values_ = std::move(loaded);
}

void FileSettingsStore::Changed() {
  std::ostringstream out;
  out << kHeader << '\n';
  for (const auto& [key, value] : values_) {
    if (value.isInt)
      out << "i\t" << Escape(key) << '\t' << value.number << '\n';
    else
      out << "s\t" << Escape(key) << '\t' << Escape(value.text) << '\n';
  }
  std::string error;
  // A failed write is only logged; the new value stays in memory, and the next change tries the
  // whole file again.
  if (!WriteFileAtomically(path_, out.str(), &error)) Log::Error("Could not write the stored settings: " + error);
}

SettingsStore& StoreOrFallback(SettingsStore* given, const Services& services,
                               std::unique_ptr<MemorySettingsStore>& fallback, const std::string& what) {
  if (given) return *given;
  if (SettingsStore* service = services.Get<SettingsStore>()) return *service;
  if (!fallback) {
    Log::Warning("No settings store: " + what + " are kept in memory for this run");
    // The caller owns the fallback and must keep it as long as it uses the returned reference.
    // Later calls reuse it, so its values persist and the warning is not repeated.
    fallback = std::make_unique<MemorySettingsStore>();
  }
  return *fallback;
}

}  // namespace tx
