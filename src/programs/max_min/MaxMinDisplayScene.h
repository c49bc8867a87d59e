#pragma once
// Builds the max/min program into the main scene: the state with its four views (way in,
// pens, way to the list, list), the pens' panel with one card per pen (live value, the
// selector on the second, delta, maximum and minimum of the last capture), Start, Add to
// list and the countdown of a capture, and the list panel with its table, save and delete
// buttons and the name keyboard.
//
// Object paths:
//   States/MaxMin/{WayIn, Pens, WayToList, List}
//   Canvas/MaxMin/Header/{Title, Unit, BackButton}
//   Canvas/MaxMin/SensorStatus/Sensor<n>/...   (see scene/SensorStatusStrip.h)
//   Canvas/MaxMin/Values/{Pen1, Pen2}/{SensorName, Live/{Caption/Label, Number, Unit},
//       Results/{Delta, Max, Min}/{Label, Number, Unit}}
//   Canvas/MaxMin/Values/Pen2/SensorName/Selector/{P|P, P-P, P+P}
//   Canvas/MaxMin/Footer/{ListButton, SaveToListButton, StartButton,
//       WaitSpinner/{Spinner, Label}}
//   Canvas/MaxMinList/Header/{Title, Unit, BackButton}
//   Canvas/MaxMinList/Table/Titles/{#, Time, P1Name, P2Name, P1Delta, P1Max, P1Min, P2Delta,
//       P2Max, P2Min}
//   Canvas/MaxMinList/Table/Rows/Content/Row<n>/{Number, Time, P1Delta, P1Max, P1Min,
//       P2Delta, P2Max, P2Min, DeleteButton}
//   Canvas/MaxMinList/Footer/{DeleteAllButton, SaveButton, Message}
//   Canvas/MaxMinList/NameKeyboard
#include "platform/Engine.h"

namespace tx {

class AppState;
class SceneObject;
struct MainScene;

AppState* BuildMaxMinDisplayState(MainScene& scene);

// The template of the list's rows, for the scene and for tests.
SceneObject* BuildMaxMinRow(Engine& engine, SceneObject* parent);

}  // namespace tx
