#pragma once
// Builds the shaft-alignment program into the main scene: the state with its five views
// (way in, set-up, measuring, result, live move), its set-up values, the shared
// machine-dimensions panel with all four distances, and the four screens. Panels go on
// scene.canvas, the dimensions card on scene.overlay.
//
// Object paths:
//   States/ShaftAlignment/{WayIn, Setup, Measure, Result, Move}
//   Canvas/AlignmentSetup/{Header/{Title, Unit, BackButton},
//     Rows/{Dimensions, Speed, Coupling, Fixed}/{Caption, Value, ChangeButton},
//     Rows/{FrontTarget, RearTarget}/{Caption, Value, VerticalButton, HorizontalButton},
//     Footer/{Message, MeasureButton}}
//   Canvas/AlignmentMeasure/{Header/{Title, Unit, BackButton}, SensorStatus/…,
//     Content/{Dial/{Dot<n>, Taken<n>, Units, Twelve, Three, Six, Nine}, Info/{Angles, Steady, Positions, Arc, Message}},
//     Footer/{ClearButton, TakeButton, ResultButton}}
//   Canvas/AlignmentResult/{Header/{Title, Unit, BackButton}, Content/{Tolerance,
//     Vertical|Horizontal/{Title, Offset, Angle, Gap, Grade, Front, FrontAction, Rear, RearAction}…,
//     Check, Quality, Repeat, Legend/{Swatch<n>, Band<n>}},
//     Footer/{MeasureAgainButton, MoveButton, SaveButton, Message}}
//   Canvas/AlignmentMove/{Header/{Title, Unit, BackButton}, SensorStatus/…,
//     Content/{Plane, Front/{Caption, Value}, Rear/{Caption, Value}, Hint},
//     Footer/{PlaneButton, DoneButton}}
//   Overlay/AlignmentDimensions/Card/{Title, Unit, S2M|C2M|M2F|F2F/{Caption, Value, EditButton}, Message, DoneButton}
namespace tx {

class AppState;
struct MainScene;

AppState* BuildShaftAlignmentState(MainScene& scene);

}  // namespace tx
