#pragma once
// The common base of the on-screen measurement lists: it asks for a file name with the
// on-screen keyboard, numbers a name whose files already exist, and binds the list buttons
// (save, delete all, delete one row) to what each list does.
//
// A typed name must be one plain file name: one with a path separator, a control character,
// nothing but dots, nothing at all or more than kMaxFileNameLength bytes is refused; the list
// then shows why (see OnFileNameRefused) and the keyboard opens again with the typed text.
// A name typed with a file's ending ("Pump-list.txt", "Pump.txt") stands for the list
// "Pump": both files of a save are built from that one name, so they never share a file
// and never replace the files of another list.
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace tx {

class NativeKeyboardController;

class ListBase : public Component {
 public:
  static constexpr std::size_t kMaxFileNameLength = 200;

  Ref<NativeKeyboardController> keyboard;
  std::string DefaultFilename = "Unknown";
  std::string ListFileEnding = "-list.txt";

  // Raised with the reason when a typed name is refused, and with "" when a name is accepted.
  Event<const std::string&> OnFileNameRefused;

  virtual void DeleteAll() = 0;
  virtual void deleteRow(int rowNumber) = 0;
  // Opens the keyboard with DefaultFilename and saves under the name typed.
  virtual void SaveList();
  // The keyboard's answer: nothing (cancelled), or a name to number and save under.
  virtual void saveTextFile(std::optional<std::string> fileName);
  virtual Routine SaveListFile(std::string fileName) = 0;
  virtual Routine SaveTxtFile(std::string fileName) = 0;

  // The first of name, name(1), name(2), … for which neither <folder>/<name>-list.txt nor
  // <folder>/<name>.txt exists.
  [[nodiscard]] static std::string AddNumberIfExists(const std::string& folder, const std::string& fileName);
  // Why the typed name cannot be a file name, or nothing when it can.
  [[nodiscard]] static std::optional<std::string> FileNameProblem(const std::string& fileName);
  // The list's name in a typed name: without the endings "-list.txt" and ".txt" at its end.
  [[nodiscard]] static std::string ListName(std::string typed);

  void OnSaveButtonClicked() { SaveList(); }
  void OnDeleteAllButtonClicked() { DeleteAll(); }
  void onDeleteRowButtonClicked(int rowNumber) { deleteRow(rowNumber); }

 protected:
  // The app's persistent data folder, where the lists are written.
  [[nodiscard]] std::string DataFolder() const;

 private:
  void OpenKeyboard(const std::string& text);
  Routine AskAgain(std::string typed);
};

}  // namespace tx
