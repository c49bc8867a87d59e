#pragma once
// A machine of the library: a machine that is measured again and again, with the set-up its
// jobs start from, kept as one plain text file per machine in the data folder's "Machines"
// folder. A line per field, "label:", a tab, the value(s), each followed by a tab; lengths in
// millimetres and speeds in rpm whatever the unit setting, written so that they read back
// exactly; a value never set is left empty. UTF-8, a line feed after every line.
#include <limits>
#include <optional>
#include <string>

namespace tx {

struct MachineRecord {
  static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

  std::string name;     // also the file's name, without ".txt"
  std::string assetId;  // the owner's number of the machine; may be empty
  std::string site, notes;
  std::string photo;    // a picture's file name in the data folder; may be empty
  // The distances of the TD programs (mm): between the units, coupling to M, M to the front
  // foot, front to rear foot.
  double s2m = kUnset, c2m = kUnset, m2f = kUnset, f2f = kUnset;
  double speed = kUnset;             // rpm
  double couplingDiameter = kUnset;  // mm
  bool mFixed = false;               // the M machine stays and S moves; else S stays
  // Thermal-growth targets of the moving machine's feet (mm).
  double frontVerticalTarget = 0, rearVerticalTarget = 0, frontHorizontalTarget = 0, rearHorizontalTarget = 0;
};

class MachineFile {
 public:
  MachineFile() = delete;

  static constexpr const char* kFolder = "Machines";  // under the data folder

  [[nodiscard]] static std::string Text(const MachineRecord& machine);
  // The machine a file's text describes; nothing when the text is not a machine file or a
  // field cannot be read, and then why says so in the user's words.
  [[nodiscard]] static std::optional<MachineRecord> Parse(const std::string& text, std::string* why = nullptr);
};

}  // namespace tx
