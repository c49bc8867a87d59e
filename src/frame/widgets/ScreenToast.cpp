/*
 * Shows messages on a canvas of its own that is built on the first message and found again by name
 * afterwards, so this object keeps no pointer to it. The view on that canvas holds the strip, its
 * label and the timer that hides them. Messages and Bluetooth requests are handled here first and
 * then passed to the wrapped utility, if there is one.
 */
#include "frame/widgets/ScreenToast.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace tx {
namespace {

constexpr int kToastSortOrder = 30;  // above the overlay and its popups
constexpr unsigned kStripRgb = 0x2B2B2B;
constexpr float kStripAlpha = 0.92f;
// Its lower edge clears the status card along the bottom of the main menu.
constexpr float kStripWidth = 1120, kStripHeight = 72, kFromBottom = 148, kCorner = 36;
constexpr float kFontSize = 22;

// Shows one message at a time and hides it when its time is up.
class ToastView final : public Component {
 public:
  // Must run before Show or showing, which use the strip and the label without checking them.
  void Build() {
    UiPlace place;
    place.anchor = {0.5f, 0.0f};
    // With the pivot on the strip's lower edge, kFromBottom is the gap between that edge and the
    // bottom of the canvas.
    place.pivot = {0.5f, 0.0f};
    place.position = {0, kFromBottom};
    place.size = {kStripWidth, kStripHeight};
    strip_ = CreateImage(sceneObject(), "Strip", place, Color::FromRgb(kStripRgb, kStripAlpha));
    // A radius of 36 is half the height of 72, which makes the ends semicircles.
    strip_->SetCornerRadius(kCorner);
    strip_->SetRaycastTarget(false);
    text_ = AddLabel(strip_->sceneObject(), "", kFontSize, TextAnchor::MiddleCenter);
    text_->SetColor(Color::White());
    strip_->sceneObject().SetActive(false);
  }

  void Show(const std::string& text) {
    text_->SetText(text);
    strip_->sceneObject().SetActive(true);
    // The previous message's timer would otherwise hide this one early: with messages at 0 and 3
    // seconds, the second would go after half a second.
    StopAllRoutines();
    StartRoutine(HideLater());
  }

  // The label keeps its text after hiding, so the strip's active state decides whether a message
  // counts.
  std::string showing() const { return strip_->sceneObject().activeSelf() ? text_->text() : std::string(); }

 private:
  Routine HideLater() {
    // Real time keeps the message's duration independent of the engine's time scale.
    co_await WaitForSecondsRealtime{ScreenToast::kSeconds};
    strip_->sceneObject().SetActive(false);
  }

  Image* strip_ = nullptr;
  Text* text_ = nullptr;
};

// The search includes inactive objects, so a canvas that was switched off is reused instead of
// built twice.
ToastView* FindView(Engine& engine) {
  SceneObject* canvas = engine.FindIncludingInactive(ScreenToast::kObjectName);
  return canvas ? canvas->GetComponent<ToastView>() : nullptr;
}

}  // namespace

void ScreenToast::showMessage(const std::string& text) {
  ToastView* view = FindView(engine_);
  if (!view) {
    SceneObject* canvas = CreateCanvas(engine_, kObjectName);
    canvas->GetComponent<Canvas>()->SetSortOrder(kToastSortOrder);
    view = canvas->AddComponent<ToastView>();
    view->Build();
  }
  view->Show(text);
  if (also_) also_->showMessage(text);
}

void ScreenToast::requestBT() {
  // The function may be empty, and calling an empty std::function throws.
  if (requestBluetooth_) requestBluetooth_();
  if (also_) also_->requestBT();
}

std::string ScreenToast::showing() const {
  const ToastView* view = FindView(engine_);
  return view ? view->showing() : std::string();
}

}  // namespace tx
