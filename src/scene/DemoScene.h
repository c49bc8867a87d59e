#pragma once
// The demo scene: a box turning under the camera, a button that counts its presses, a
// toggle that stops the box, a name typed through the on-screen keyboard, a camera flight
// along a path, and a scroll view of 50 rows that can be picked. It shows what the
// engine's screen does and gives headless scripts and render tests a known picture.
//
// Object paths: Canvas/Controls/{CountButton,CountLabel,TurnToggle,NameInput,Greeting,
// FlyButton}, Canvas/Selected, Canvas/List (rows Canvas/List/Content/Row1 … Row50), Box,
// Camera.
namespace tx {

class Engine;

void BuildDemoScene(Engine& engine);

}  // namespace tx
