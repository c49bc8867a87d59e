#pragma once
// Builds the run-out and the bearing-clearance program into the main scene: the state with
// its views (the way in, the flight to the overview, the overview, a flight and a measuring
// view per point, the way out), the overview screen with one row per point and its result
// box, the measuring screen with the live box, the sampling time and the recording buttons,
// the guide drawer with the countdown, the clear-all question, the save-info card and the
// name keyboard. The 3-D machine of the main scene shows through both screens.
//
// Object paths, for NAME = RunOut or BearingClearance:
//   Canvas/NAME/Header/{Title, Unit, ExitButton}, Canvas/NAME/SensorStatus/Sensor1/...
//       (and Canvas/NAMEPoint/SensorStatus; see scene/SensorStatusStrip.h)
//   Canvas/NAME/Points/Point<k> (a button per point, k from 0)/{Number, Name, Result/Value, Unit}
//   Canvas/NAME/Footer/{ClearButton, SaveButton}, Canvas/NAME/SaveInfo
//   Canvas/NAMEPoint/Header/{Title, Unit, BackButton}, Canvas/NAMEPoint/LiveValue/Value
//   Canvas/NAMEPoint/Footer/{SamplingTime/{Less, Seconds, More}, StartButton,
//                            MeasureAgainButton, ConfirmButton}, Canvas/NAMEPoint/Status
//   Canvas/NAMEPoint/Guide/{Title, Text, CountDown/SecondsLeft}
//   Overlay/NAMEClearPopup/Card/{ClearButton, CancelButton}
namespace tx {

class AppState;
struct MainScene;

AppState* BuildRunOutState(MainScene& scene);
AppState* BuildBearingClearanceState(MainScene& scene);

}  // namespace tx
