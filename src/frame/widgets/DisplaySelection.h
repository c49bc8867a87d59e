#pragma once
// The selector on the second pen's value box: it shows the second pen alone (P|P), the
// difference P2 − P1 (P-P) or the sum P1 + P2 (P+P), chosen with three toggles below it in
// that order. With no toggle on it keeps its previous choice.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class Toggle;

class DisplaySelection : public Component {
 public:
  enum class DisplaySelections : int { PP = 0, PMINP = 1, PPLUSP = 2 };

  DisplaySelections selection = DisplaySelections::PP;
  std::vector<Ref<Toggle>> toggleButtons;

  // Wired to the toggles; the argument is ignored.
  void OnValueChanged(bool on);
  // The value to show for the two pen readings under the current choice.
  [[nodiscard]] double GetValue(double P1, double P2) const;
  // "P|P", "P-P" or "P+P".
  [[nodiscard]] std::string GetSelection() const;
  // What the second box shows under the current choice: the second pen by its name, or
  // the pair ("P2 − P1", "P1 + P2"); and the caption of its value row (d, Δ, Σ).
  [[nodiscard]] std::string BoxCaption(const std::string& secondPen) const;
  [[nodiscard]] std::string RowCaption() const;

 protected:
  void Start() override;
};

}  // namespace tx
