#pragma once
// The common base of the on-screen measurement lists: it asks for a file name with the
// on-screen keyboard, numbers a name whose files already exist, and binds the list buttons
// (save, delete all, delete one row) to what each list does.
//
// A typed name must pass the save path's name rules; a refused name is shown with its
// reason (see OnFileNameRefused) and the keyboard opens again with the typed text. A name
// typed with a file's ending ("Pump-list.txt", "Pump.txt") stands for the list "Pump": both
// files of a save are built from that one name, numbered past every file of that name in
// the folder, and written together or not at all.
#include <functional>
#include <optional>
#include <string>

#include "lists/ListFileText.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace tx {

class NativeKeyboardController;
class SceneObject;
class SettingsModel;

class ListBase : public Component {
 public:
  Ref<NativeKeyboardController> keyboard;
  std::string DefaultFilename = "Unknown";
  std::string ListFileEnding = "-list.txt";

  // Raised with the reason when a typed name is refused, and with "" when a name is accepted.
  Event<const std::string&> OnFileNameRefused;
  // Raised with the name when both files of a save were written and copied.
  Event<const std::string&> OnListSaved;
  // Raised instead, with what the user is told, when either file could not be written or
  // copied; the entries stay in the list so that it can be saved again.
  Event<const std::string&> OnListSaveFailed;
  // Raised when the user cancelled the keyboard that asked for the name.
  Event<> OnSaveCancelled;

  virtual void DeleteAll() = 0;
  virtual void deleteRow(int rowNumber) = 0;
  // Opens the keyboard with DefaultFilename and saves under the name typed.
  virtual void SaveList();
  // The keyboard's answer: nothing (cancelled), or a name to number and save under.
  virtual void saveTextFile(std::optional<std::string> fileName);
  virtual Routine SaveListFile(std::string fileName) = 0;
  virtual Routine SaveTxtFile(std::string fileName) = 0;

  // Asks the user before a deletion: what is asked, what it means, the confirming caption,
  // and what to do on yes. Without one a deletion happens at once.
  using Question = std::function<void(const std::string& title, const std::string& message,
                                      const std::string& confirm, std::function<void()> yes)>;
  Question AskFirst;

  void OnSaveButtonClicked() { SaveList(); }
  // Both ask first (a tap by mistake must not cost the measurements), then delete.
  void OnDeleteAllButtonClicked();
  void onDeleteRowButtonClicked(int rowNumber);

 protected:
  // Builds a file's text for the name it carries (the file name without its ending); may
  // throw std::runtime_error when the file cannot be made.
  using FileText = std::function<std::string(const std::string& name)>;

  // Saves under the accepted, numbered name: the list file and the text file.
  virtual void StartSave(const std::string& name);
  // The app's persistent data folder, where the lists are written.
  [[nodiscard]] std::string DataFolder() const;
  // Now, the app's name and version, and the date and clock formats of the settings.
  [[nodiscard]] FileStamp Stamp(const SettingsModel* settings) const;
  // The two writers of a save, list file first: the list file's text is made and kept,
  // then the text file's, and both go to the data folder in one save and on to the public
  // folder. OnListSaved or OnListSaveFailed then tells how the save went.
  void WriteListFile(std::string fileName, const FileText& text);
  void WriteTxtFile(std::string fileName, const FileText& text);
  // Why the current save fails, in the user's words; the first reason counts.
  void NoteProblem(const std::string& reason);

  // Destroys every row below content and sets its height to 0, keeping its width.
  void ClearRows(SceneObject& content);
  // A fresh row from the template below content, named "Row<n>" so that a path names one
  // row, its first button bound to delete entry n - 1 and its height added to content's.
  SceneObject* AddRow(const Prefab& rowTemplate, SceneObject& content, int n);

 private:
  void OpenKeyboard(const std::string& text);
  Routine AskAgain(std::string typed);
  // The file's text, or nothing (logged and noted) when it cannot be made.
  std::optional<std::string> Content(const std::string& fileName, const FileText& text);

  std::string pendingName_;                // the name of the save whose list text is made
  std::optional<std::string> pendingList_;  // that list file's text, until the text file joins it
  std::string saveProblem_;    // why the current save fails; empty while it does not
};

}  // namespace tx
