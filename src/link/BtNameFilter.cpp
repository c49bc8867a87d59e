/*
 * Derives the type, serial and display names of a device from its name, split at the dashes.
 * FamilyOf picks the rule from the leading parts, and GetType and GetShortType follow it, while
 * GetSerial goes by the number of parts alone. The short and long names join these results. A name
 * of no known form is not refused but serves as its own type.
 */
#include "link/BtNameFilter.h"

#include <array>
#include <vector>

#include "link/Utf16.h"

namespace tx {
namespace {

struct PartNumber {
  std::string_view number, type, shortType;
};

constexpr std::array<PartNumber, 6> kPartNumbers{{
    {"2213", "SM306", "SM"},
    {"2214", "SR306", "SR"},
    {"2211", "LM306", "LM"},
    {"2212", "LR306", "LR"},
    {"2220", "P410", "P"},
    {"2230", "P620", "P"},
}};

enum class Family { Vorn, QkRole, Qk, Other };

// The name split at every "-"; empty parts count.
std::vector<std::string_view> Parts(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dash = name.find('-', start);
    // The parts are views into name and must not outlive it. "A--B" gives "A", an empty part and
    // "B".
    parts.push_back(name.substr(start, dash - start));
    if (dash == std::string_view::npos) return parts;
    start = dash + 1;
  }
}

// The result guards the callers' indexing: each family but Other has at least two parts, and
// QkRole has a third that is not empty, as front() in Role requires.
Family FamilyOf(const std::vector<std::string_view>& parts) {
  if (parts.size() < 2) return Family::Other;
  if (parts[0] == "VORN") return Family::Vorn;
  if (parts[0] != "QK") return Family::Other;
  if (parts[1] != "BT") return Family::Qk;
  // The role is read from the serial's first digit.
  return parts.size() >= 3 && !parts[2].empty() ? Family::QkRole : Family::Other;
}

const PartNumber* Lookup(std::string_view number) {
  for (const auto& p : kPartNumbers)
    if (p.number == number) return &p;
  return nullptr;
}

std::string Role(std::string_view serial) {
  const char first = serial.front();
  // Anything but an even digit gives "S", letters included: "4711" gives "M" and "1234" gives "S".
  const bool even = first == '0' || first == '2' || first == '4' || first == '6' || first == '8';
  return even ? "M" : "S";
}

}  // namespace

std::string BtNameFilter::GetType(std::string_view name) {
  const auto parts = Parts(name);
  switch (FamilyOf(parts)) {
    case Family::Vorn: {
      const PartNumber* p = Lookup(parts[1]);
      // "VORN-2213-0042" gives "SM306"; a number missing from the table, as in "VORN-9999-1",
      // stands for itself.
      return std::string(p ? p->type : parts[1]);
    }
    case Family::QkRole:
      return Role(parts[2]);
    case Family::Qk:
      return std::string(parts[1]);
    case Family::Other:
      break;
  }
  return std::string(name);
}

std::string BtNameFilter::GetShortType(std::string_view name) {
  const auto parts = Parts(name);
  // Only the Vorn family has a separate short form; the others use the full type.
  if (FamilyOf(parts) != Family::Vorn) return GetType(name);
  if (const PartNumber* p = Lookup(parts[1])) return std::string(p->shortType);
  // The first character, whole even where it takes several bytes (or two UTF-16 units).
  return std::string(utf16::Slice(parts[1], 0, 1).value_or(std::string_view{}));
}

std::string BtNameFilter::GetSerial(std::string_view name) {
  const auto parts = Parts(name);
  // Exactly three parts are needed: "QK-SM-12-3" has four and gets kNoSerial.
  return parts.size() == 3 ? std::string(parts[2]) : std::string(kNoSerial);
}

// "VORN-2220-0815" becomes "P0815" here and "P410-0815" as the long name.
std::string BtNameFilter::GetShortName(std::string_view name) { return GetShortType(name) + GetSerial(name); }

std::string BtNameFilter::GetLongName(std::string_view name) { return GetType(name) + "-" + GetSerial(name); }

}  // namespace tx
