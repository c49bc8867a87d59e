#include "sim/SimulatorPanel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "format/NumberFormat.h"
#include "platform/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"
#include "sim/SimulatedBluetooth.h"
#include "sim/SimulatorActions.h"
#include "sim/SimulatorConfig.h"
#include "sim/SimulatorPresets.h"

namespace tx {
namespace {

using Point = sim::MeasurePoint;

constexpr const char* kCanvas = "SimPanel";
constexpr int kSortOrder = 20;  // above the overlay of the main scene and its popups
constexpr float kWidth = 560;
constexpr float kHeaderHeight = 72;
constexpr float kTabsHeight = 72;
constexpr float kMessageHeight = 64;
constexpr float kRowHeight = 60;
constexpr float kPresetHeight = 54;  // nine presets fit the page at the least canvas height
constexpr float kInset = 16;
constexpr float kCaptionSize = 22;
constexpr float kButtonSize = 48;
constexpr double kRefreshSeconds = 0.25;
const char* const kPages[] = {"Presets", "Shaft", "Align", "Feet", "Points", "Units"};
const char* const kFeet[] = {"FM1A", "FM2A", "FM2B", "FM1B"};
// Where a unit can be put, in the words of `sim mount`.
const char* const kPlaces[] = {"shaft",      "bed",        "foot 1",     "foot 2",    "foot 3",  "foot 4",
                               "coupling S", "coupling M", "CPL_M_VERT", "CPL_M_HOR", "CPL_S_VERT",
                               "CPL_S_HOR",  "SHAFT_M",    "SHAFT_S",    "BEARING_M", "BEARING_S"};
constexpr int kPlaceCount = sizeof(kPlaces) / sizeof(kPlaces[0]);

std::string Mm(double mm) { return FormatNumber(mm, "0.000") + " mm"; }

// One step of a row: a button's name, caption and what it adds to the value.
struct Step {
  std::string name;
  std::string caption;
  double by;
};

// How a row of a value divides its width; a caption width of 0 takes all the room left.
struct RowLook {
  float captionWidth = 0;
  float valueWidth = 120;
};

// The panel's state and its rows: each row reads what it shows from the simulator when the
// panel refreshes, and its buttons act through the simulator's actions.
class SimulatorPanelView : public Component {
 public:
  SimulatorPanelView() { UpdateOnlyWhenWoken(); }

  Text* message = nullptr;
  std::vector<SceneObject*> pages;
  std::vector<Button*> tabs;

  SimulatorActions actions() const { return SimulatorActions(engine()); }
  // Shows the outcome of an action and what every row now reads.
  void Report(const std::string& error) {
    if (!error.empty()) message->SetText(error);
    Refresh();
  }
  void Say(std::string text) { message->SetText(std::move(text)); }
  void OnRefresh(std::function<void()> refresh) { refreshers_.push_back(std::move(refresh)); }
  void Refresh() {
    for (const auto& refresh : refreshers_) refresh();
  }
  void ShowPage(std::size_t index) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      pages[i]->SetActive(i == index);
      tabs[i]->targetGraphic()->SetColor(Color::FromRgb(i == index ? kAccentRgb : look::kQuiet));
      CaptionOf(*tabs[i])->SetColor(i == index ? Color::White() : look::kInkColor);
    }
    Refresh();
  }

  // --- the unit the Units page works on
  std::string unit() const {
    const std::vector<std::string> names = Units();
    return names.empty() ? std::string() : names[unit_ % names.size()];
  }
  void NextUnit(int by) {
    const int count = static_cast<int>(Units().size());
    if (count == 0) return;
    unit_ = static_cast<std::size_t>(((static_cast<int>(unit_ % count) + by) % count + count) % count);
    Refresh();
  }

 protected:
  void OnEnable() override { StartRoutine(KeepShowing()); }

 private:
  std::vector<std::string> Units() const {
    const SimulatedBluetooth* bluetooth = actions().bluetooth();
    return bluetooth ? bluetooth->DeviceNames() : std::vector<std::string>{};
  }
  // The shaft turns and batteries drain while the panel is open.
  Routine KeepShowing() {
    for (;;) {
      Refresh();
      co_await WaitForSecondsRealtime{kRefreshSeconds};
    }
  }

  std::vector<std::function<void()>> refreshers_;
  std::size_t unit_ = 0;
};

// ---------------------------------------------------------------- building blocks

Text* Caption(SceneObject& row, std::string name, float x, float w, std::string text,
              TextAnchor alignment = TextAnchor::MiddleLeft, bool bold = false) {
  return look::Label(row, std::move(name), look::Left(x, w, kButtonSize), std::move(text), kCaptionSize, alignment,
                     bold);
}

Button* SmallButton(SceneObject& row, std::string name, float x, float w, std::string caption) {
  Button* button = CreateQuietButton(row, std::move(name), look::Left(x, w, kButtonSize), std::move(caption));
  CaptionOf(*button)->SetFontSize(kCaptionSize);
  return button;
}

SceneObject* Row(SceneObject& page, std::string name, int index, float height = kRowHeight) {
  return CreateUiObject(page, std::move(name), look::TopLeft(0, -height * static_cast<float>(index), kWidth, height));
}

// A row of a value with buttons that change it: caption, value, then one button per step.
void ValueRow(SimulatorPanelView& view, SceneObject& page, std::string name, int index, std::string caption,
              std::function<double()> read, std::function<std::string(double)> format,
              std::function<std::string(double value, double by)> change, std::vector<Step> steps,
              RowLook layout = {}) {
  SceneObject* row = Row(page, std::move(name), index);
  const float stepWidth = steps.size() > 2 ? 60 : 56;
  const float buttons = static_cast<float>(steps.size()) * (stepWidth + 6);
  const float valueX = kWidth - kInset - buttons - layout.valueWidth - 4;
  const float captionWidth = layout.captionWidth > 0 ? layout.captionWidth : valueX - kInset - 4;
  Caption(*row, "Caption", kInset, captionWidth, std::move(caption));
  Text* value = Caption(*row, "Value", valueX, layout.valueWidth, "", TextAnchor::MiddleRight, true);
  float x = valueX + layout.valueWidth + 10;
  for (const Step& step : steps) {
    Button* button = SmallButton(*row, step.name, x, stepWidth, step.caption);
    if (steps.size() > 2) CaptionOf(*button)->SetFontSize(18);
    button->onClick.Add([&view, read, change, by = step.by] { view.Report(change(read(), by)); }, &view);
    x += stepWidth + 6;
  }
  view.OnRefresh([value, read, format] { value->SetText(format(read())); });
}

// Plain minus and plus buttons of one step.
std::vector<Step> PlusMinus(double by) { return {{"Minus", "−", -by}, {"Plus", "+", by}}; }

// Two steps each way, captioned with what they add: −0.1, −0.01, +0.01, +0.1.
std::vector<Step> FineAndCoarse(double fine, double coarse) {
  const auto caption = [](double by) { return FormatNumber(by, "+0.0#;−0.0#"); };
  return {{"MinusMore", caption(-coarse), -coarse}, {"Minus", caption(-fine), -fine},
          {"Plus", caption(fine), fine}, {"PlusMore", caption(coarse), coarse}};
}

sim::MachineModel* Machine(const SimulatorPanelView& view) { return view.actions().machine(); }

// ---------------------------------------------------------------- pages

void BuildPresets(SimulatorPanelView& view, SceneObject& page) {
  int index = 0;
  for (const SimulatorPreset& preset : SimulatorPresets()) {
    SceneObject* row = Row(page, "Row" + std::to_string(index + 1), index, kPresetHeight);
    Button* button = CreateQuietButton(*row, "Preset" + std::to_string(index + 1),
                                       look::Left(kInset, kWidth - 2 * kInset, kButtonSize), preset.name);
    CaptionOf(*button)->SetFontSize(20);
    const SimulatorPreset* chosen = &preset;
    button->onClick.Add(
        [&view, chosen] {
          SimulatorActions actions = view.actions();
          const std::string error = chosen->apply(actions);
          view.Say(error.empty() ? std::string("Ready. Pick ") + chosen->select + " in the sensor list." : error);
          view.Refresh();
        },
        &view);
    ++index;
  }
}

// Turning the dial with a finger turns the shaft there, as a technician turns it by hand.
class ShaftDial : public Component {
 public:
  ShaftDial() { UpdateOnlyWhenWoken(); }
  SimulatorPanelView* view = nullptr;
  SceneObject* knob = nullptr;

  void ShowAngle(double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const float radius = transform().rect().sizeDelta.x / 2 - 20;
    knob->transform().SetAnchoredPosition(
        {static_cast<float>(radius * std::sin(a)), static_cast<float>(radius * std::cos(a))});
  }

 protected:
  void Update() override {
    TouchInput& input = TouchInput::Of(engine());
    const Rect area = transform().worldRect();
    for (const Touch& touch : input.touches()) {
      if (touch.phase == TouchPhase::Began && area.Contains(touch.position)) finger_ = touch.fingerId;
      if (touch.fingerId != finger_) continue;
      if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        finger_ = -1;
        continue;
      }
      // 0 at 12 o'clock, 90 at 3 o'clock, as the shaft is seen from S to M.
      const Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
      const double degrees =
          std::atan2(touch.position.x - centre.x, touch.position.y - centre.y) * 180.0 / std::numbers::pi;
      view->Report(view->actions().TurnTo(std::round(degrees < 0 ? degrees + 360 : degrees)));
    }
  }

 private:
  int finger_ = -1;
};

void BuildShaft(SimulatorPanelView& view, SceneObject& page) {
  ValueRow(
      view, page, "Speed", 0, "Turning", [&view] { return Machine(view) ? Machine(view)->ShaftRate() : 0.0; },
      [](double v) { return FormatNumber(v, "0") + " °/s"; },
      [&view](double v, double by) { return view.actions().TurnShaft(v + by); }, PlusMinus(6), {120, 120});
  SmallButton(*page.Find("Speed"), "StopButton", kInset + 130, 96, "Stop")
      ->onClick.Add([&view] { view.Report(view.actions().TurnShaft(0)); }, &view);

  SceneObject* positions = Row(page, "TurnTo", 1);
  Caption(*positions, "Caption", kInset, 120, "Turn to");
  // The positions of the alignment program: 9, 12, 3 and 6 o'clock.
  const std::pair<const char*, double> at[] = {{"AtMinus90", -90}, {"At0", 0}, {"At90", 90}, {"At180", 180}};
  for (int i = 0; i < 4; ++i)
    SmallButton(*positions, at[i].first, 140 + static_cast<float>(i) * 102, 96, FormatNumber(at[i].second, "0") + "°")
        ->onClick.Add([&view, degrees = at[i].second] { view.Report(view.actions().TurnTo(degrees)); }, &view);
  ValueRow(
      view, page, "Angle", 2, "Angle",
      [&view] { return Machine(view) ? Machine(view)->ShaftAngle(view.actions().now()) : 0.0; },
      [](double v) { return FormatNumber(v, "0") + "°"; },
      [&view](double v, double by) { return view.actions().TurnTo(std::fmod(v + by + 360, 360)); },
      PlusMinus(15));
  ValueRow(
      view, page, "Drift", 3, "Drift, M rises",
      [&view] { return Machine(view) ? Machine(view)->DriftRate() : 0.0; },
      [](double v) { return FormatNumber(v, "0.000") + " mm/min"; },
      [&view](double v, double by) { return view.actions().SetDrift(v + by); },
      PlusMinus(0.005), {0, 160});

  constexpr float kDial = 200;
  Image* dial = CreateImage(page, "Dial", look::TopLeft((kWidth - kDial) / 2, -4 * kRowHeight - 12, kDial, kDial),
                            Color::FromRgb(look::kQuiet));
  dial->SetCornerRadius(kDial / 2);
  Image* knob = CreateImage(dial->sceneObject(), "Knob", {{0.5f, 0.5f}, {}, {32, 32}}, look::kAccentColor);
  knob->SetCornerRadius(16);
  knob->SetRaycastTarget(false);
  look::Label(dial->sceneObject(), "Hint", {{0.5f, 0.5f}, {}, {120, 40}}, "drag", kCaptionSize, TextAnchor::MiddleCenter,
              false, look::kMutedColor);
  auto* turner = dial->sceneObject().AddComponent<ShaftDial>();
  turner->view = &view;
  turner->knob = &knob->sceneObject();
  view.OnRefresh([&view, turner] {
    if (Machine(view)) turner->ShowAngle(Machine(view)->ShaftAngle(view.actions().now()));
  });
}

void BuildAlign(SimulatorPanelView& view, SceneObject& page) {
  int index = 0;
  for (const bool vertical : {true, false}) {
    const std::string plane = vertical ? "Vertical" : "Horizontal";
    const std::string letter = vertical ? "V" : "H";
    ValueRow(
        view, page, plane + "Offset", index++, letter + " offset",
        [&view, vertical] { return Machine(view) ? (vertical ? Machine(view)->verticalOffset : Machine(view)->horizontalOffset) : 0.0; },
        Mm,
        [&view, vertical](double v, double by) {
          const sim::MachineModel* m = Machine(view);
          return view.actions().Misalign(vertical, v + by, m ? (vertical ? m->verticalAngle : m->horizontalAngle) / 10 : 0);
        },
        FineAndCoarse(0.01, 0.1), {0, 112});
    ValueRow(
        view, page, plane + "Angle", index++, letter + " angle",
        [&view, vertical] {
          return Machine(view) ? (vertical ? Machine(view)->verticalAngle : Machine(view)->horizontalAngle) / 10 : 0.0;
        },
        [](double v) { return FormatNumber(v, "0.000") + " /100"; },
        [&view, vertical](double v, double by) {
          const sim::MachineModel* m = Machine(view);
          return view.actions().Misalign(vertical, m ? (vertical ? m->verticalOffset : m->horizontalOffset) : 0, v + by);
        },
        FineAndCoarse(0.01, 0.05), {0, 112});
  }
  // Where the movable machine's feet stand off the stationary line; shims and moves bring them to it.
  for (const bool vertical : {true, false})
    for (const bool rear : {false, true}) {
      const std::string caption = std::string(rear ? "Rear" : "Front") + (vertical ? " height" : " side");
      ValueRow(
          view, page, std::string(rear ? "Rear" : "Front") + (vertical ? "Shim" : "Move"), index++, caption,
          [&view, vertical, rear] {
            const sim::MachineModel* m = Machine(view);
            if (!m) return 0.0;
            return m->AxisAt(vertical, m->couplingToUnit + m->unitToFoot + (rear ? m->footDistance : 0));
          },
          Mm,
          [&view, vertical, rear](double, double by) {
            return vertical ? view.actions().Shim(rear, by) : view.actions().Move(rear, by);
          },
          FineAndCoarse(0.01, 0.1), {0, 112});
    }
}

void BuildFeet(SimulatorPanelView& view, SceneObject& page) {
  for (int foot = 1; foot <= 4; ++foot) {
    const std::string name = "Foot" + std::to_string(foot);
    ValueRow(
        view, page, name, foot - 1, kFeet[foot - 1],
        [&view, foot] { return Machine(view) ? Machine(view)->SoftFoot(foot - 1) : 0.0; }, Mm,
        [&view, foot](double v, double by) { return view.actions().SetSoftFoot(foot, std::max(0.0, v + by)); },
        PlusMinus(0.01), {80, 120});
    SceneObject* row = page.Find(name);
    Button* loosen = SmallButton(*row, "LoosenButton", kInset + 84, 124, "Loosen");
    loosen->onClick.Add(
        [&view, foot] {
          const sim::MachineModel* m = Machine(view);
          const bool loose = m && m->FootLoose(foot - 1);
          view.Report(loose ? view.actions().TightenFoot(foot) : view.actions().LoosenFoot(foot));
        },
        &view);
    view.OnRefresh([&view, loosen, foot] {
      const sim::MachineModel* m = Machine(view);
      CaptionOf(*loosen)->SetText(m && m->FootLoose(foot - 1) ? "Tighten" : "Loosen");
    });
  }
  look::Label(page, "Hint", look::TopLeft(kInset, -4 * kRowHeight - 8, kWidth - 2 * kInset, 88),
              "A loose foot lifts by its gap within half a second.", kCaptionSize, TextAnchor::UpperLeft, false,
              look::kMutedColor)
      ->SetWrap(true);
}

void BuildPoints(SimulatorPanelView& view, SceneObject& page) {
  const std::pair<Point, const char*> points[] = {{Point::CPL_M_VERT, "Coupling M, rim"}, {Point::CPL_M_HOR, "Coupling M, face"},
                                                  {Point::CPL_S_VERT, "Coupling S, rim"}, {Point::CPL_S_HOR, "Coupling S, face"},
                                                  {Point::SHAFT_M, "Shaft M"},            {Point::SHAFT_S, "Shaft S"}};
  int index = 0;
  for (const auto& entry : points) {
    const Point point = entry.first;  // a plain copy: clang 14 cannot capture a structured binding
    ValueRow(
        view, page, std::string(sim::NameOf(point)), index++, entry.second,
        [&view, point] { return Machine(view) ? Machine(view)->Runout(point) : 0.0; }, Mm,
        [&view, point](double v, double by) { return view.actions().SetRunout(point, std::max(0.0, v + by)); },
        PlusMinus(0.01));
  }
  for (const int side : {1, 0}) {
    const std::string name = side == 1 ? "BearingM" : "BearingS";
    ValueRow(
        view, page, name, index++, side == 1 ? "Bearing M" : "Bearing S",
        [&view, side] { return Machine(view) ? Machine(view)->BearingPlay(side) : 0.0; }, Mm,
        [&view, side](double v, double by) { return view.actions().SetBearingPlay(side, std::max(0.0, v + by)); },
        PlusMinus(0.01), {110, 120});
    Button* lift = SmallButton(*page.Find(name), "LiftButton", kInset + 114, 104, "Lift");
    lift->onClick.Add(
        [&view, side] {
          const sim::MachineModel* m = Machine(view);
          view.Report(view.actions().LiftShaft(side, !(m && m->ShaftLifted(side))));
        },
        &view);
    view.OnRefresh([&view, lift, side] {
      const sim::MachineModel* m = Machine(view);
      CaptionOf(*lift)->SetText(m && m->ShaftLifted(side) ? "Lower" : "Lift");
    });
  }
}

// The chosen unit's row of two arrows around a text.
Text* ChooserRow(SimulatorPanelView& view, SceneObject& page, std::string name, int index, std::string caption,
                 std::function<void(int)> step) {
  SceneObject* row = Row(page, std::move(name), index);
  Caption(*row, "Caption", kInset, 100, std::move(caption));
  SmallButton(*row, "Previous", 120, 56, "<")->onClick.Add([step] { step(-1); }, &view);
  Text* value = Caption(*row, "Value", 182, 250, "", TextAnchor::MiddleCenter, true);
  SmallButton(*row, "Next", 438, 56, ">")->onClick.Add([step] { step(1); }, &view);
  return value;
}

int PlaceIndex(const std::string& place) {
  for (int i = 0; i < kPlaceCount; ++i)
    if (place == kPlaces[i]) return i;
  return -1;
}

void BuildUnits(SimulatorPanelView& view, SceneObject& page) {
  Text* name = ChooserRow(view, page, "Unit", 0, "Unit", [&view](int by) { view.NextUnit(by); });
  view.OnRefresh([&view, name] { name->SetText(view.unit().empty() ? "no units" : view.unit()); });

  SceneObject* stateRow = Row(page, "State", 1);
  Caption(*stateRow, "Caption", kInset, 100, "Link");
  Text* state = Caption(*stateRow, "Value", 120, 374, "", TextAnchor::MiddleLeft, true);
  view.OnRefresh([&view, state] {
    const SimulatedBluetooth* bluetooth = view.actions().bluetooth();
    if (!bluetooth || view.unit().empty()) return state->SetText("");
    const SimulatedBluetooth::UnitFaults faults = bluetooth->FaultsOf(view.unit());
    std::string text = !faults.switchedOn                 ? "switched off"
                       : bluetooth->IsConnected(view.unit()) ? "connected"
                                                             : "not connected";
    if (faults.switchedOn && faults.silent) text += ", not replying";
    state->SetText(text);
  });

  Text* place = ChooserRow(view, page, "Mount", 2, "Mount", [&view](int by) {
    VirtualDevice* unit = view.actions().bluetooth() ? view.actions().bluetooth()->Device(view.unit()) : nullptr;
    if (!unit) return;
    const int at = PlaceIndex(MachineMountText(unit->mount()));
    view.Report(view.actions().Mount(view.unit(), kPlaces[(std::max(at, 0) + by + kPlaceCount) % kPlaceCount]));
  });
  view.OnRefresh([&view, place] {
    const VirtualDevice* unit = view.actions().bluetooth() ? view.actions().bluetooth()->Device(view.unit()) : nullptr;
    place->SetText(unit && unit->onMachine() ? MachineMountText(unit->mount()) : "not on the machine");
  });

  ValueRow(
      view, page, "Battery", 3, "Battery",
      [&view] {
        const VirtualDevice* unit = view.actions().bluetooth() ? view.actions().bluetooth()->Device(view.unit()) : nullptr;
        return unit ? unit->Battery(view.actions().now()) : 0.0;
      },
      [](double v) { return FormatNumber(v, "0") + " %"; },
      [&view](double v, double by) { return view.actions().SetBattery(view.unit(), std::clamp(std::round(v + by), 0.0, 100.0)); },
      PlusMinus(10));

  SceneObject* link = Row(page, "Link", 4);
  Button* power = SmallButton(*link, "SwitchButton", kInset, 256, "Switch off");
  Button* reply = SmallButton(*link, "ReplyButton", kInset + 264, 248, "Stop replying");
  power->onClick.Add(
      [&view] {
        const SimulatedBluetooth* bluetooth = view.actions().bluetooth();
        if (bluetooth) view.Report(view.actions().SwitchUnit(view.unit(), !bluetooth->FaultsOf(view.unit()).switchedOn));
      },
      &view);
  reply->onClick.Add(
      [&view] {
        const SimulatedBluetooth* bluetooth = view.actions().bluetooth();
        if (bluetooth) view.Report(view.actions().SetSilent(view.unit(), !bluetooth->FaultsOf(view.unit()).silent));
      },
      &view);
  view.OnRefresh([&view, power, reply] {
    const SimulatedBluetooth* bluetooth = view.actions().bluetooth();
    const SimulatedBluetooth::UnitFaults faults = bluetooth ? bluetooth->FaultsOf(view.unit()) : SimulatedBluetooth::UnitFaults{};
    CaptionOf(*power)->SetText(faults.switchedOn ? "Switch off" : "Switch on");
    CaptionOf(*reply)->SetText(faults.silent ? "Reply again" : "Stop replying");
  });

  for (const bool lost : {true, false}) {
    ValueRow(
        view, page, lost ? "Lost" : "Garbled", lost ? 5 : 6, lost ? "Replies lost" : "Replies garbled",
        [&view, lost] {
          const SimulatedBluetooth* bluetooth = view.actions().bluetooth();
          if (!bluetooth) return 0.0;
          const SimulatedBluetooth::UnitFaults f = bluetooth->FaultsOf(view.unit());
          return 100 * (lost ? f.lossRate : f.garbageRate);
        },
        [](double v) { return FormatNumber(v, "0") + " %"; },
        [&view, lost](double v, double by) {
          const SimulatedBluetooth* bluetooth = view.actions().bluetooth();
          if (!bluetooth) return std::string("the simulator has no units");
          const SimulatedBluetooth::UnitFaults f = bluetooth->FaultsOf(view.unit());
          const double now = std::clamp(std::round(v + by), 0.0, 100.0);
          return view.actions().SetReplyFaults(view.unit(), lost ? now : 100 * f.lossRate, lost ? 100 * f.garbageRate : now);
        },
        PlusMinus(10));
  }
}

// ---------------------------------------------------------------- the panel

SceneObject* BuildPage(SimulatorPanelView& view, SceneObject& panel, std::size_t index) {
  SceneObject* page = CreateUiObject(panel, kPages[index], {});
  page->transform().Stretch();
  const float top = kHeaderHeight + kTabsHeight;
  page->transform().SetAnchoredPosition({0, (kMessageHeight - top) / 2});
  page->transform().SetSizeDelta({0, -(top + kMessageHeight)});
  view.pages.push_back(page);
  Button* tab = SmallButton(*panel.Find("Tabs"), kPages[index], 19 + static_cast<float>(index) * 88, 82, kPages[index]);
  CaptionOf(*tab)->SetFontSize(18);
  tab->onClick.Add([&view, index] { view.ShowPage(index); }, &view);
  view.tabs.push_back(tab);
  return page;
}

constexpr float kPortraitHeight = 720;

// Places the panel for the screen's shape: along the right edge on a landscape screen, as a
// sheet across the bottom on a portrait one, where a side panel would leave most of its
// height empty and cover half the app.
void Dock(SceneObject& canvas, bool portrait) {
  SceneObject& panel = *canvas.Find("Panel");
  SceneObject& sheet = *canvas.Find("Sheet");
  Transform& t = panel.transform();
  if (portrait) {
    t.SetAnchors({0.5f, 0}, {0.5f, 0});
    t.rect().pivot = {0.5f, 0};
    t.SetSizeDelta({kWidth, kPortraitHeight});
  } else {
    t.SetAnchors({1, 0}, {1, 1});
    t.rect().pivot = {1, 0.5f};
    t.SetSizeDelta({kWidth, 0});
  }
  t.SetAnchoredPosition({0, 0});
  panel.Find("Edge")->SetActive(!portrait);
  // On the sheet the panel's own white would cover the sheet's edge.
  panel.GetComponent<Image>()->SetColor(Color::White().WithAlpha(portrait ? 0.0f : 1.0f));
  sheet.SetActive(portrait && panel.activeSelf());
}

bool Portrait(const Engine& engine) {
  const Vector2 screen = ScreenSizeOf(engine);
  return screen.y > screen.x;
}

void ShowPanel(SceneObject& canvas, bool shown) {
  canvas.Find("Panel")->SetActive(shown);
  canvas.Find("ShowButton")->SetActive(!shown);
  Dock(canvas, Portrait(canvas.engine()));
}

// Docks the panel again when the screen turns between landscape and portrait.
class PanelDock : public Component {
 public:
  PanelDock() { UpdateOnlyWhenWoken(); }

 protected:
  void Update() override {
    const bool portrait = Portrait(engine());
    if (portrait == portrait_) return;
    portrait_ = portrait;
    Dock(sceneObject(), portrait);
  }

 private:
  std::optional<bool> portrait_;
};

}  // namespace

void BuildSimulatorPanel(Engine& engine) {
  SceneObject* canvas = CreateCanvas(engine, kCanvas);
  canvas->GetComponent<Canvas>()->SetSortOrder(kSortOrder);

  Button* show = CreateButton(*canvas, "ShowButton", {{1, 0.5f}, {0, 0}, {52, 104}, {1, 0.5f}}, "Sim",
                              Color::FromRgb(kInkRgb).WithAlpha(0.75f));
  CaptionOf(*show)->SetFontSize(20);
  static_cast<Image*>(show->targetGraphic())->SetCornerRadius(12);

  Image* sheet = CreateImage(*canvas, "Sheet", {{0.5f, 0}, {}, {0, kPortraitHeight}, {0.5f, 0}}, Color::White());
  sheet->transform().SetAnchors({0, 0}, {1, 0});
  CreateBar(sheet->sceneObject(), "Header", true, kHeaderHeight, Color::FromRgb(look::kPage));
  CreateImage(sheet->sceneObject(), "Edge", {{0.5f, 1}, {}, {0, 3}, {0.5f, 0}}, Color::FromRgb(kInkRgb))
      ->transform()
      .SetAnchors({0, 1}, {1, 1});
  SceneObject& panel = CreateImage(*canvas, "Panel", {}, Color::White())->sceneObject();
  CreateImage(panel, "Edge", {{0, 0.5f}, {}, {3, 0}, {1, 0.5f}}, Color::FromRgb(kInkRgb))
      ->transform()
      .SetAnchors({0, 0}, {0, 1});
  auto* view = panel.AddComponent<SimulatorPanelView>();

  SceneObject& header = CreateBar(panel, "Header", true, kHeaderHeight, Color::FromRgb(look::kPage))->sceneObject();
  look::Label(header, "Title", look::Left(kInset, 300, 48), "Simulator", 30, TextAnchor::MiddleLeft, true);
  Button* hide = SmallButton(header, "HideButton", kWidth - kInset - 110, 110, "Hide");
  CreateUiObject(panel, "Tabs", look::TopLeft(0, -kHeaderHeight - 12, kWidth, kButtonSize));

  view->message = look::Label(panel, "Message", {{0.5f, 0}, {0, 8}, {kWidth - 2 * kInset, kMessageHeight - 16}, {0.5f, 0}},
                              "Pick a preset, or set the machine and units.", 20, TextAnchor::MiddleLeft, true,
                              look::kAccentColor);
  view->message->SetWrap(true);

  const std::function<void(SimulatorPanelView&, SceneObject&)> builders[] = {BuildPresets, BuildShaft, BuildAlign,
                                                                            BuildFeet,    BuildPoints, BuildUnits};
  for (std::size_t i = 0; i < std::size(builders); ++i) builders[i](*view, *BuildPage(*view, panel, i));
  view->ShowPage(0);

  show->onClick.Add([canvas] { ShowPanel(*canvas, true); }, canvas);
  hide->onClick.Add([canvas] { ShowPanel(*canvas, false); }, canvas);
  canvas->AddComponent<PanelDock>();
  ShowPanel(*canvas, false);
}

bool ToggleSimulatorPanel(Engine& engine) {
  SceneObject* canvas = engine.Find(kCanvas);
  SceneObject* panel = canvas ? canvas->Find("Panel") : nullptr;
  if (!panel) return false;
  ShowPanel(*canvas, !panel->activeSelf());
  engine.RequestFrame();
  return true;
}

void AddSimulatorPanelToMainScene(Engine& engine) {
  engine.RegisterScene("Main", [](Engine& e) {
    BuildMainScene(e);
    BuildSimulatorPanel(e);
  });
}

}  // namespace tx
