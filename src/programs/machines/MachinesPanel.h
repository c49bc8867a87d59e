#pragma once
// The machine library on screen, over whichever program opened it: the machines as rows
// (name, asset ID, site, speed; the current machine's name says "(in use)"), one selected. "Use" fills the opening program's
// set-up from the selected machine (distances, speed, coupling diameter, fixed machine,
// targets) and makes it the current machine, whose name and asset ID the result files then
// carry; "New from set-up" keeps the set-up as it stands as a new machine under a typed name;
// a machine is renamed, edited (asset ID, site, notes), deleted (asked first) and its history
// shown: its visits newest first with their results, and a trend of the as-found alignments.
// "No machine" forgets the current one.
//
// Every change goes through the library's save path; what failed is said on the message
// line. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lists/MachineHistory.h"
#include "lists/MachineLibrary.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace tx {

class AlignmentSetup;
class Button;
class Image;
class NativeKeyboardController;
class SceneObject;
class Text;
class UserInputDataModel;

class MachinesPanel : public Component {
 public:
  // What the screen builder gives the panel.
  Ref<SceneObject> Panel, HistoryPanel;
  Ref<SceneObject> Rows, HistoryRows;  // where the rows go
  Ref<Text> Message, HistoryTitle, TrendCaption;
  Ref<Button> UseButton, RenameButton, EditButton, HistoryButton;
  Ref<NativeKeyboardController> keyboard;
  // Builds one machine row (Name, AssetId, Site, Speed cells; a tap selects, DeleteButton) or one
  // history row (Date, Kind, Result cells) below the parent.
  std::function<SceneObject*(SceneObject& parent)> MakeMachineRow, MakeHistoryRow;
  // Builds one bar of the trend below the parent: x and height as fractions of the plot, the
  // bar's value caption, and whether it is a vertical-plane value.
  std::function<void(SceneObject& parent, float x, float height, const std::string& caption, bool vertical)> MakeTrendBar;
  Ref<SceneObject> Trend;  // the trend plot's area
  using Question = std::function<void(const std::string& title, const std::string& message,
                                      const std::string& confirm, std::function<void()> yes)>;
  Question AskFirst;

  // Shows the library for the set-up of the program that opens it; either may be null (a
  // program without distances or alignment values still takes the machine's name).
  void Open(UserInputDataModel* distances, AlignmentSetup* setup);
  void Close();
  void Select(const std::string& name);
  [[nodiscard]] const std::string& Selected() const { return selected_; }

  // --- buttons
  void UseButtonOnClick();
  void NewButtonOnClick();
  void RenameButtonOnClick();
  void EditButtonOnClick();
  void DeleteButtonOnClick(const std::string& name);
  void NoMachineButtonOnClick();
  void HistoryButtonOnClick();
  void HistoryBackButtonOnClick();

  void OnKeyboardFinished(const std::optional<std::string>& text);

  // The machine as the set-up stands, under the given name.
  [[nodiscard]] MachineRecord FromSetup(const std::string& name) const;
  // Fills the set-up from the machine; values the machine leaves unset stay as they are.
  void ApplyToSetup(const MachineRecord& machine) const;

 protected:
  void OnDestroy() override;

 private:
  enum class Typing { None, NewName, Rename, AssetId, Site, Notes };
  [[nodiscard]] MachineLibrary Library() const;
  void Refresh();        // the rows anew from the library
  void ShowSelection();  // the selected row marked, the buttons that need one enabled
  void ShowHistory(const MachineRecord& machine);
  void ShowTrend(const std::vector<HistoryVisit>& visits);
  void Ask(Typing typing, const std::string& start);
  // The keyboard ends its session after an answer: the next question waits a frame.
  Routine AskNext(Typing typing, std::string start);
  void Say(const std::string& text, bool problem = false);  // a problem in the accent colour
  void ClearRows(SceneObject* rows);
  void StopListening();

  Ref<UserInputDataModel> distances_;
  Ref<AlignmentSetup> setup_;
  std::string selected_;
  std::vector<std::pair<std::string, Ref<SceneObject>>> rows_;  // each row's machine, in order
  Typing typing_ = Typing::None;
  std::optional<MachineRecord> editing_;  // the machine whose fields are being typed
  Ref<NativeKeyboardController> listening_;
};

}  // namespace tx
