#pragma once
// The four views of a program that keeps a list: 0 the way into the display, 1 the
// display, 2 the way to the list, 3 the list. The list button sets a flag that makes the
// next finished display or list switch to the other, stopping the measure loop on the way
// to the list and starting it again (drawer closed) on the way back; any other finished
// view leaves the program for the main menu.
namespace tx {

class AppState;

// Follows the views after view `finished` of the state has ended; clears the flag it used.
void FollowListViews(AppState& state, int finished, bool& listbuttonclicked);

}  // namespace tx
