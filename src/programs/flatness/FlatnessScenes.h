#pragma once
// The flatness scenes and the way into them from the main app. Each scene is a canvas with
// one page in the look of the app (header with the way back, content, footer with the
// buttons to the other scenes) and the scene's controller on the page; the 3-D graph adds a
// camera over the measured surface. The scenes change through black.
//
// Object paths:
//   Canvas/FlatnessConfig/{Header/{Title, BackButton}, Card/{Caption, Input, Hint},
//       Footer/OverviewButton}
//   Canvas/FlatnessOverview/{Header/{Title, BackButton}, Card/{Caption, Value},
//       Footer/{MeasureButton, ListButton, GraphButton}}
//   Canvas/FlatnessMeasure/{Header/{Title, Unit, BackButton}, Values/{SensorName,
//       Y, X, R}/{Label, Value, Unit}, Values/NextPoint, Footer/{MeasurePointButton, ListButton}}
//   Canvas/FlatnessList/{Header/{Title, Unit, BackButton}, Table/Titles/{Point, Y, X, R, Time},
//       Table/Rows/Content/<point>/{Point, Y, X, R, Time}, Footer/GraphButton}
//   Canvas/FlatnessGraph/{Header/{Title, BackButton}, Flatness, Legend, Footer/ListButton},
//       Surface/{Tile<column>_<row>, <point>}
//   GlobalController, FlatnessFade/Black (these two live through the scene changes)
namespace tx {

class AppState;
class Engine;
struct MainScene;

// Registers the five scenes by their names.
void RegisterFlatnessScenes(Engine& engine);

// The main menu's entry: a state that fades to black and opens the configuration scene,
// keeping the link to the sensors and the settings alive for the flatness scenes and for
// the app's return.
AppState* BuildFlatnessState(MainScene& scene);

}  // namespace tx
