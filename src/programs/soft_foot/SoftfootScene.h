#pragma once
// Builds the soft-foot program into the main scene: the state with its sixteen views (camera
// jumps to the feet and back, the measuring screen shared by the four feet, the results),
// the foot results and the stored machine distances, the measuring screen with the current
// value or the running deviation and the guide that slides in while a foot is measured, the
// results screen with the four feet coloured by tolerance, the save-info card shown on the
// screenshot, the question before all feet are measured again and the machine-dimensions
// panel for TD units. Panels go on scene.canvas, popups on scene.overlay.
//
// Object paths:
//   Canvas/Softfoot/{Header/{Title, Foot, Unit, DimensionsButton, BackButton},
//     SensorStatus/Sensor<n>/… (see scene/SensorStatusStrip.h),
//     Value/{Caption, Current, Deviation, Hint}, Footer/MeasureButton,
//     Guide/{Title, Text, ConfirmButton, AbortButton}}
//   Canvas/SoftfootResults/{Header/{Title, Unit, BackButton}, Feet/{FM1A, FM2A, FM2B, FM1B}/{Name,
//     Result/{Value, Unit}, MeasureAgainButton}, Feet/SaveInfo/{Name, Date, Time, Sensor, Note,
//     Application}, Footer/{ExitButton, RemeasureButton, Legend/{Limit, Swatch<n>, Band<n>}, SaveButton}}
//   Machine/SoftfootUnits/{UnitS, UnitM} (shown for TD units while a foot is measured)
//   Overlay/SoftfootRemeasurePopup/Card/{Title, Message, YesButton, CancelButton}
//   Overlay/MachineDimensions/Card/{Title, Unit, S2M/{Caption, Value, EditButton},
//     F2F/{…}, Message, DoneButton}
namespace tx {

class AppState;
struct MainScene;

AppState* BuildSoftfootState(MainScene& scene);

}  // namespace tx
