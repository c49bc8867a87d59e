#pragma once
// Builds the three-point demo into the main scene: the state with its views (the flight to
// the coupling, then for each clock position a screen and the quarter turn to the next,
// the half turn back and the closing screen), a screen per view over the 3-D machine with
// a card telling what happens and the angle the shaft follows, and the model's two TD units
// on the shafts, shown only while the demo runs. The motor's keyed shaft follows the
// second TD unit.
//
// Object paths:
//   States/ThreePointDemo/{WayIn, At9, To12, At12, To3, At3, Back, Done}
//   Canvas/ThreePoint<View>/Header/{Title, Unit, BackButton}, for every view but WayIn
//   Canvas/ThreePoint<View>/Card/{Step, Title, Text, ShaftAngle}
//   Canvas/ThreePoint<View>/Footer/NextButton, for At9, At12, At3 and Done
//   Machine/ThreePointUnits/{UnitS, UnitM}/{Rod, Body, Window}
namespace tx {

class AppState;
struct MainScene;

AppState* BuildThreePointDemoState(MainScene& scene);

}  // namespace tx
