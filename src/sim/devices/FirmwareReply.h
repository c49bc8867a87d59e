#pragma once
// Builds the reply a unit's firmware sends for one frame: a status ("Ok", or "Nok" when a
// command was refused) and the values read, framed like a command frame with the unit as
// sender and the app as receiver:
//   "<<0:" unit id ":" length ":" status [":" name "=" field {";" name "=" field}] ":1234:>>"
// where length is that of the status and values text plus one.
#include <string>
#include <string_view>

namespace tx::sim {

class FirmwareReply {
 public:
  // Appends "name=field".
  void Add(std::string_view name, std::string_view field);
  // Appends a number in a fixed field of the given width with sign and three decimals
  // ("+001.234" for width 8); NaN or a value that does not fit gives "O.R", right-aligned.
  void AddNumber(std::string_view name, double value, int width);
  void Refuse() { refused_ = true; }
  bool refused() const { return refused_; }

  [[nodiscard]] std::string Frame(std::string_view unitId) const;

  // The fixed field on its own.
  [[nodiscard]] static std::string FixedField(double value, int width);

 private:
  std::string values_;
  bool refused_ = false;
};

}  // namespace tx::sim
