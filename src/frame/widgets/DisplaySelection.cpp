#include "frame/widgets/DisplaySelection.h"

#include "platform/SceneObject.h"
#include "platform/ui/Toggle.h"

namespace tx {

void DisplaySelection::Start() {
  toggleButtons.clear();
  for (Toggle* toggle : sceneObject().GetComponentsInChildren<Toggle>(true)) toggleButtons.emplace_back(toggle);
}

void DisplaySelection::OnValueChanged(bool) {
  // The limit 2 is the highest enum value, so a further toggle below this object cannot produce a
  // choice outside the enum.
  for (std::size_t i = 0; i < toggleButtons.size() && i <= 2; ++i) {
    if (toggleButtons[i] && toggleButtons[i]->isOn()) {
      selection = static_cast<DisplaySelections>(i);
      return;
    }
  }
}

std::string DisplaySelection::BoxCaption(const std::string& secondPen) const {
  switch (selection) {
    case DisplaySelections::PP: return secondPen;
    case DisplaySelections::PMINP: return "P2 \u2212 P1";
    case DisplaySelections::PPLUSP: return "P1 + P2";
  }
  return secondPen;
}

std::string DisplaySelection::RowCaption() const {
  switch (selection) {
    case DisplaySelections::PP: return "d";
    case DisplaySelections::PMINP: return "\u0394";
    case DisplaySelections::PPLUSP: return "\u03A3";
  }
  return "d";
}

// Readings of 3 and 5 give 5 for PP, 2 for PMINP and 8 for PPLUSP.
double DisplaySelection::GetValue(double P1, double P2) const {
  switch (selection) {
    case DisplaySelections::PP: return P2;
    case DisplaySelections::PMINP: return P2 - P1;
    case DisplaySelections::PPLUSP: return P1 + P2;
  }
  return P2;
}

std::string DisplaySelection::GetSelection() const {
  switch (selection) {
    case DisplaySelections::PP: return "P|P";
    case DisplaySelections::PMINP: return "P-P";
    case DisplaySelections::PPLUSP: return "P+P";
  }
  return {};
}

}  // namespace tx
