#pragma once
// The on-screen list of the max/min program: each entry is the range one or two pens moved
// through during a capture (delta, maximum, minimum), drawn as a table row and saved as two
// text files, "<name>-list.txt" and "<name>.txt", which are then copied to the public
// folder. Values are kept in millimetres and shown in the unit of the settings with the
// formats the program sets. Main thread only.
#include <string>
#include <vector>

#include "lists/ListBase.h"
#include "programs/max_min/MaxMinDisplayFile.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace tx {

class SceneObject;
class SettingsModel;
class Text;

class MaxMinList : public ListBase {
 public:
  using ListRow = MaxMinListRow;
  // Builds a fresh row under the given parent.
  using RowTemplate = Prefab;

  MaxMinList() { DefaultFilename = "MaxMinDisplay"; }

  SettingsModel* Settings = nullptr;
  // One row: eight labels (number, time, delta, max and min of pen 1, then of pen 2) and a
  // delete button.
  RowTemplate MeasurementRowTemplate;
  // The pen titles; the program copies its pen names into them before showing the list.
  Ref<Text> P1Name, P2Name;
  std::string formatstring = "+0.000;-0.000";
  std::string shortformatstring = "0.000";
  Ref<SceneObject> scrollviewContent;
  std::vector<ListRow> measurementsList;  // oldest first

  void AddMeasurementToList(ListRow row);
  // Some entry has a second pen.
  [[nodiscard]] bool TwoSensors() const;
  void DeleteAll() override;
  void deleteRow(int rowNumber) override;
  virtual void RedrawList();

  Routine SaveListFile(std::string fileName) override;
  Routine SaveTxtFile(std::string fileName) override;

 private:
  [[nodiscard]] MaxMinFormats Formats() const;
  [[nodiscard]] MaxMinListFileData FileData() const;
  void FillRow(SceneObject& row, const ListRow& entry, int n) const;
};

}  // namespace tx
