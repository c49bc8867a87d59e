#include "programs/machines/MachinesPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "format/NumberFormat.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "lists/CurrentMachine.h"
#include "lists/SaveContext.h"
#include "lists/SavePath.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "programs/machine_dimensions/UserInputDataModel.h"
#include "programs/shaft_alignment/AlignmentSetup.h"

namespace tx {
namespace {

constexpr std::size_t kTrendVisits = 8;
constexpr unsigned kSelectedRgb = 0xFCE6E1;
constexpr unsigned kRowRgb = 0xFFFFFF;

void SetText(SceneObject& row, const char* cell, const std::string& text) {
  if (SceneObject* o = row.Find(cell))
    if (Text* t = o->GetComponent<Text>()) t->SetText(text);
}

std::string Rpm(double speed) { return std::isfinite(speed) ? FormatNumber(speed, "0") + " rpm" : "-----"; }

// "+0.31" read back; NaN when the text holds no number.
double NumberIn(const std::string& text) { return ReadNumber(text).value_or(std::nan("")); }

// One alignment block in a line: "V +0.31 mm −0.040 mm/100 mm, H …, excellent".
std::string AlignmentSummary(const HistoryBlock& block, bool inch) {
  const std::string length = inch ? " mils" : " mm", slope = inch ? " mils/10 in" : " mm/100 mm";
  std::string text;
  for (const char* plane : {"Vertical", "Horizontal"}) {
    const std::string p = plane;
    if (!text.empty()) text += ", ";
    text += p.substr(0, 1) + " " + block.Value(p + " offset:") + length + " " + block.Value(p + " angle:") + slope;
    const std::string grade = block.Value(p + " grade:");
    if (!grade.empty()) text += " " + grade;
  }
  return text;
}

std::string Summary(const HistoryVisit& visit) {
  const bool inch = visit.unit == "inch";
  std::string text;
  for (const HistoryBlock& block : visit.blocks) {
    if (!text.empty()) text += "; ";
    if (visit.measurementType == "Shaft alignment") {
      text += block.title.substr(0, block.title.size() - 1) + ": " + AlignmentSummary(block, inch);
      continue;
    }
    std::string values;
    for (const HistoryValue& v : block.values) {
      if (!values.empty()) values += ", ";
      values += v.label + " " + (v.value.empty() ? "-----" : v.value);
    }
    text += values + (values.empty() ? "" : inch ? " mils" : " mm");
  }
  return text.empty() ? "no result" : text;
}

}  // namespace

MachineLibrary MachinesPanel::Library() const { return MachineLibrary(DataFolderOf(engine())); }

void MachinesPanel::Open(UserInputDataModel* distances, AlignmentSetup* setup) {
  distances_ = Ref<UserInputDataModel>(distances);
  setup_ = Ref<AlignmentSetup>(setup);
  selected_ = CurrentMachine::Read(engine().services().Get<SettingsStore>()).name;
  Say("");
  if (HistoryPanel) HistoryPanel->SetActive(false);
  if (Panel) Panel->SetActive(true);
  Refresh();
}

void MachinesPanel::Close() {
  StopListening();
  if (HistoryPanel) HistoryPanel->SetActive(false);
  if (Panel) Panel->SetActive(false);
}

void MachinesPanel::Select(const std::string& name) {
  selected_ = name;
  ShowSelection();
}

void MachinesPanel::ShowSelection() {
  for (auto& [name, row] : rows_)
    if (SceneObject* object = row.get())
      if (Image* look = object->GetComponent<Image>())
        look->SetColor(Color::FromRgb(name == selected_ ? kSelectedRgb : kRowRgb));
  const bool chosen = !selected_.empty() && Library().Find(selected_).has_value();
  for (Button* b : {UseButton.get(), RenameButton.get(), EditButton.get(), HistoryButton.get()})
    if (b) b->SetInteractable(chosen);
}

void MachinesPanel::Say(const std::string& text, bool problem) {
  if (!Message) return;
  Message->SetColor(Color::FromRgb(problem ? kAccentRgb : kInkRgb));
  Message->SetText(text);
}

void MachinesPanel::ClearRows(SceneObject* rows) {
  if (!rows) return;
  for (const auto& child : rows->children()) engine().Destroy(child.get());
}

void MachinesPanel::Refresh() {
  const auto current = CurrentMachine::Read(engine().services().Get<SettingsStore>());
  const std::vector<MachineLibrary::Entry> entries = Library().List();
  if (std::none_of(entries.begin(), entries.end(), [this](const auto& e) { return e.name == selected_; }))
    selected_.clear();
  ClearRows(Rows.get());
  rows_.clear();
  if (Rows && MakeMachineRow) {
    int n = 0;
    for (const MachineLibrary::Entry& entry : entries) {
      SceneObject* row = MakeMachineRow(*Rows);
      row->SetName("Machine" + std::to_string(++n));
      rows_.emplace_back(entry.name, Ref<SceneObject>(row));
      SetText(*row, "Name", entry.name == current.name ? entry.name + " (in use)" : entry.name);
      SetText(*row, "AssetId", entry.machine ? entry.machine->assetId : "");
      SetText(*row, "Site", entry.machine ? entry.machine->site : entry.problem);
      SetText(*row, "Speed", entry.machine ? Rpm(entry.machine->speed) : "");
      const std::string name = entry.name;
      if (Button* tap = row->GetComponent<Button>()) tap->onClick.Add([this, name] { Select(name); }, this);
      if (SceneObject* del = row->Find("DeleteButton"))
        if (Button* b = del->GetComponent<Button>()) b->onClick.Add([this, name] { DeleteButtonOnClick(name); }, this);
    }
  }
  ShowSelection();
}

MachineRecord MachinesPanel::FromSetup(const std::string& name) const {
  MachineRecord m;
  m.name = name;
  if (const UserInputDataModel* d = distances_.get()) {
    using D = UserInputDataModel::Distance;
    m.s2m = d->Get(D::S2M);
    m.c2m = d->Get(D::C2M);
    m.m2f = d->Get(D::M2F);
    m.f2f = d->Get(D::F2F);
  }
  if (const AlignmentSetup* s = setup_.get()) {
    using V = AlignmentSetup::Value;
    m.speed = s->Get(V::Speed);
    m.couplingDiameter = s->Get(V::CouplingDiameter);
    m.mFixed = s->FixedMachine() == alignment::Fixed::M;
    m.frontVerticalTarget = s->Get(V::FrontVerticalTarget);
    m.rearVerticalTarget = s->Get(V::RearVerticalTarget);
    m.frontHorizontalTarget = s->Get(V::FrontHorizontalTarget);
    m.rearHorizontalTarget = s->Get(V::RearHorizontalTarget);
  }
  return m;
}

void MachinesPanel::ApplyToSetup(const MachineRecord& m) const {
  if (AlignmentSetup* s = setup_.get()) {
    using V = AlignmentSetup::Value;
    for (auto [value, number] : {std::pair{V::Speed, m.speed}, {V::CouplingDiameter, m.couplingDiameter},
                                 {V::FrontVerticalTarget, m.frontVerticalTarget},
                                 {V::RearVerticalTarget, m.rearVerticalTarget},
                                 {V::FrontHorizontalTarget, m.frontHorizontalTarget},
                                 {V::RearHorizontalTarget, m.rearHorizontalTarget}})
      if (std::isfinite(number)) s->Set(value, number);
    s->FixedMachine(m.mFixed ? alignment::Fixed::M : alignment::Fixed::S);
  }
  if (UserInputDataModel* d = distances_.get()) {
    using D = UserInputDataModel::Distance;
    for (auto [distance, mm] : {std::pair{D::S2M, m.s2m}, {D::C2M, m.c2m}, {D::M2F, m.m2f}, {D::F2F, m.f2f}})
      if (std::isfinite(mm)) d->Set(distance, static_cast<float>(mm));
  }
}

void MachinesPanel::UseButtonOnClick() {
  const auto machine = Library().Find(selected_);
  if (!machine) return Say("The machine " + selected_ + " cannot be read.", true);
  if (SettingsStore* store = engine().services().Get<SettingsStore>())
    CurrentMachine::Write(*store, {machine->name, machine->assetId});
  ApplyToSetup(*machine);
  Close();
}

void MachinesPanel::NoMachineButtonOnClick() {
  if (SettingsStore* store = engine().services().Get<SettingsStore>()) CurrentMachine::Write(*store, {});
  Say("The next results are for no machine.");
  Refresh();
}

void MachinesPanel::NewButtonOnClick() { Ask(Typing::NewName, ""); }

void MachinesPanel::RenameButtonOnClick() { Ask(Typing::Rename, selected_); }

void MachinesPanel::EditButtonOnClick() {
  editing_ = Library().Find(selected_);
  if (editing_) Ask(Typing::AssetId, editing_->assetId);
}

void MachinesPanel::DeleteButtonOnClick(const std::string& name) {
  auto remove = [this, name] {
    std::string why;
    if (!Library().Remove(name, &why)) return Say("Cannot delete " + name + ": " + why, true);
    if (SettingsStore* store = engine().services().Get<SettingsStore>())
      if (CurrentMachine::Read(store).name == name) CurrentMachine::Write(*store, {});
    Say("Deleted " + name + ".");
    Refresh();
  };
  if (AskFirst)
    AskFirst("Delete machine?", "The machine " + name + " leaves the library. Its saved results stay.", "Delete",
             remove);
  else
    remove();
}

void MachinesPanel::Ask(Typing typing, const std::string& start) {
  if (!keyboard) return;
  typing_ = typing;
  StopListening();
  keyboard->OnFinished.Add(this, &MachinesPanel::OnKeyboardFinished);
  listening_ = keyboard;
  keyboard->DefaultText = start;
  const char* prompts[] = {"", "Name of the new machine", "New name", "Asset ID", "Site", "Notes"};
  if (typing != Typing::NewName && typing != Typing::Rename) Say(prompts[static_cast<int>(typing)]);
  keyboard->SetEnabled(true);
}

Routine MachinesPanel::AskNext(Typing typing, std::string start) {
  co_await NextFrame{};
  Ask(typing, start);
}

void MachinesPanel::OnKeyboardFinished(const std::optional<std::string>& text) {
  StopListening();
  const Typing typing = std::exchange(typing_, Typing::None);
  if (!text) {
    editing_.reset();
    return Say("");
  }
  const bool naming = typing == Typing::NewName || typing == Typing::Rename;
  if (const auto problem = naming ? SavePath::NameProblem(*text) : std::nullopt) {
    Say(*problem, true);  // the same refusal as every other save, and the question again
    StartRoutine(AskNext(typing, *text));
    return;
  }
  MachineLibrary library = Library();
  switch (typing) {
    case Typing::NewName: {
      const SaveResult result = library.Add(FromSetup(*text));
      Say(result.ok() ? "New machine " + result.name + " from the set-up." : result.Message(), !result.ok());
      if (result.ok()) selected_ = result.name;
      break;
    }
    case Typing::Rename: {
      const SaveResult result = library.Rename(selected_, *text);
      if (result.ok()) {
        if (SettingsStore* store = engine().services().Get<SettingsStore>()) {
          const auto current = CurrentMachine::Read(store);
          if (current.name == selected_) CurrentMachine::Write(*store, {result.name, current.assetId});
        }
        selected_ = result.name;
      }
      Say(result.ok() ? "Renamed to " + result.name + "." : result.Message(), !result.ok());
      break;
    }
    case Typing::AssetId:
    case Typing::Site:
    case Typing::Notes: {
      if (!editing_) break;
      std::string& field = typing == Typing::AssetId ? editing_->assetId : typing == Typing::Site ? editing_->site : editing_->notes;
      field = *text;
      if (typing != Typing::Notes) {  // on to the next field
        StartRoutine(AskNext(typing == Typing::AssetId ? Typing::Site : Typing::Notes,
                             typing == Typing::AssetId ? editing_->site : editing_->notes));
        return;
      }
      const SaveResult result = library.Update(*editing_);
      if (result.ok())
        if (SettingsStore* store = engine().services().Get<SettingsStore>())
          if (CurrentMachine::Read(store).name == editing_->name)
            CurrentMachine::Write(*store, {editing_->name, editing_->assetId});
      Say(result.ok() ? "Saved " + editing_->name + "." : result.Message(), !result.ok());
      editing_.reset();
      break;
    }
    case Typing::None: break;
  }
  Refresh();
}

void MachinesPanel::HistoryButtonOnClick() {
  const auto machine = Library().Find(selected_);
  if (!machine) return;
  ShowHistory(*machine);
  if (HistoryPanel) HistoryPanel->SetActive(true);
}

void MachinesPanel::HistoryBackButtonOnClick() {
  if (HistoryPanel) HistoryPanel->SetActive(false);
}

void MachinesPanel::ShowHistory(const MachineRecord& machine) {
  const std::vector<HistoryVisit> visits = MachineHistory(DataFolderOf(engine()), machine.name, machine.assetId);
  if (HistoryTitle)
    HistoryTitle->SetText(machine.name + (machine.assetId.empty() ? "" : " (" + machine.assetId + ")") + ": " +
                          std::to_string(visits.size()) + (visits.size() == 1 ? " result" : " results"));
  ClearRows(HistoryRows.get());
  if (HistoryRows && MakeHistoryRow) {
    int n = 0;
    for (const HistoryVisit& visit : visits) {
      SceneObject* row = MakeHistoryRow(*HistoryRows);
      row->SetName("Visit" + std::to_string(++n));
      SetText(*row, "Date", visit.date);
      SetText(*row, "Kind", visit.measurementType);
      SetText(*row, "Result", Summary(visit));
    }
  }
  ShowTrend(visits);
}

void MachinesPanel::ShowTrend(const std::vector<HistoryVisit>& visits) {
  ClearRows(Trend.get());
  std::vector<std::pair<double, double>> offsets;  // as found (vertical, horizontal), oldest first
  bool inch = false;
  for (auto it = visits.rbegin(); it != visits.rend(); ++it) {
    const HistoryBlock* found = it->measurementType == "Shaft alignment" ? it->Block("As found:") : nullptr;
    if (!found) continue;
    offsets.emplace_back(NumberIn(found->Value("Vertical offset:")), NumberIn(found->Value("Horizontal offset:")));
    inch = it->unit == "inch";
  }
  if (offsets.size() > kTrendVisits) offsets.erase(offsets.begin(), offsets.end() - kTrendVisits);
  double largest = 0;
  for (auto [v, h] : offsets)
    for (double x : {v, h})
      if (std::isfinite(x)) largest = std::max(largest, std::fabs(x));
  if (TrendCaption)
    TrendCaption->SetText(offsets.empty() ? "No alignment yet: the trend of the as-found offsets shows here."
                                          : std::string("As-found offsets, oldest left, in ") + (inch ? "mils" : "mm") +
                                                ": vertical dark, horizontal light");
  if (!Trend || !MakeTrendBar || largest <= 0) return;
  const float slot = 1.0f / static_cast<float>(kTrendVisits);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const auto [v, h] = offsets[i];
    const float x = static_cast<float>(i) * slot;
    for (auto [value, vertical] : {std::pair{v, true}, std::pair{h, false}}) {
      if (!std::isfinite(value)) continue;
      const std::string caption = FormatNumber(value, inch ? "+0.0;-0.0" : "+0.00;-0.00");
      MakeTrendBar(*Trend, x + (vertical ? 0.1f : 0.5f) * slot, static_cast<float>(std::fabs(value) / largest),
                   caption, vertical);
    }
  }
}

void MachinesPanel::StopListening() {
  if (NativeKeyboardController* k = listening_.get()) k->OnFinished.Remove(this, &MachinesPanel::OnKeyboardFinished);
  listening_ = {};
}

void MachinesPanel::OnDestroy() { StopListening(); }

}  // namespace tx
