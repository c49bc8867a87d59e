/*
 * Picks the view that follows a finished one in a program with a list, and stops or restarts the
 * measure loop to match.
 */
#include "programs/ListViews.h"

#include "frame/AppState.h"

namespace tx {

void FollowListViews(AppState& state, int finished, bool& listbuttonclicked) {
  const bool toggle = listbuttonclicked;
  switch (finished) {
    case 0: state.setView(1); return;
    case 2: state.setView(3); return;
    case 1:
    case 3:
      if (!toggle) break;
      // Cleared before the switch, so the next finished view doesn't count as a second press.
      listbuttonclicked = false;
      if (finished == 1) {
        state.StopLoop();
        state.setView(2);
      } else {
        if (state.DrawerClosed()) state.StartLoop();
        state.setView(0);
      }
      return;
    default: break;
  }
  state.OnFinished.Raise(0);
}

}  // namespace tx
