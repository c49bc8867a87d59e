#pragma once
// The four soft-foot results, indexed by foot number (0 FM1A, 1 FM2A, 2 FM2B, 3 FM1B), in
// millimetres; NaN where a foot has no result. The store outlives the program's visits, so
// re-entering the program shows the results of the previous visit.
#include <array>
#include <limits>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tx {

class ResultsDataModel : public Component {
 public:
  static constexpr int kFeet = 4;

  std::array<float, kFeet> softfootResults{NaN(), NaN(), NaN(), NaN()};
  Event<> OnDataChanged;

  // Stores the value and raises OnDataChanged; a foot number outside 0-3 is ignored.
  void setSoftFootResults(int footNumber, float value);
  // NaN for a foot number outside 0-3.
  [[nodiscard]] float getSoftFootResults(int footNumber) const;
  // All four back to NaN, without raising OnDataChanged.
  void resetSoftFootResults();

 private:
  static constexpr float NaN() { return std::numeric_limits<float>::quiet_NaN(); }
  static bool IsFoot(int footNumber) { return footNumber >= 0 && footNumber < kFeet; }
};

}  // namespace tx
