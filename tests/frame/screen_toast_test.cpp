// The toast on screen: it shows the newest message above everything, lets touches through,
// goes after its time, and passes every call on to a wrapped utility.
#include <gtest/gtest.h>

#include "frame/widgets/ScreenToast.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"

namespace tx {
namespace {

TEST(ScreenToast, ShowsTheNewestMessageForItsTimeAndPassesCallsOn) {
  Screen screen;
  Engine engine;
  engine.services().Set<Screen>(&screen);
  RecordedToastMessage recorded;
  int requests = 0;
  ScreenToast toast(engine, [&] { ++requests; }, &recorded);
  EXPECT_EQ(toast.showing(), "");

  toast.showMessage("Saved");
  engine.Advance(1.0);
  EXPECT_EQ(toast.showing(), "Saved");
  toast.showMessage("Bluetooth is off");
  engine.Advance(ScreenToast::kSeconds - 0.1);
  EXPECT_EQ(toast.showing(), "Bluetooth is off");
  engine.Advance(0.2);
  EXPECT_EQ(toast.showing(), "");

  const SceneObject* strip = engine.FindIncludingInactive("Toast/Strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->GetComponent<Image>()->raycastTarget());
  toast.requestBT();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(recorded.bluetoothRequests, 1);
  EXPECT_EQ(recorded.messages, (std::vector<std::string>{"Saved", "Bluetooth is off"}));
}

}  // namespace
}  // namespace tx
