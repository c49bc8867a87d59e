#pragma once
// A value box coloured by tolerance in the shared look: a rounded card whose background is
// its band — soft green within the tolerance, amber beyond it, red beyond twice it — with a
// bar of the band's strong colour along its left edge when the box shows tolerance colours,
// a large centred value and a unit caption below it. A missing value shows the green band
// and "-----", never red.
//
// Object paths below the box: WithinTol/Mark, OneTol/Mark, TwoTol/Mark, Value, Unit.
#include <string>

#include "platform/ui/UiBuilder.h"

namespace tx {

class SceneObject;
class Text;
class ZelmoAbColorErrorBox;

// tolerance in millimetres; the box starts showing "-----".
ZelmoAbColorErrorBox* CreateToleranceBox(SceneObject& parent, std::string name, const UiPlace& place, float fontSize,
                                         double tolerance, bool showColours);

// What the boxes' colours mean, for a screen of them: Legend/{Limit, Swatch<n>, Band<n>},
// the limit's line (the returned text, for the program to fill in its unit) over a swatch
// per band: within the limit, up to twice it, beyond.
Text* CreateToleranceLegend(SceneObject& parent, const UiPlace& place);

}  // namespace tx
