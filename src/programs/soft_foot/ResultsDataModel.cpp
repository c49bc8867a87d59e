/*
 * Keeps one result per foot in a fixed array; an invalid foot number stores nothing and reads as
 * NaN, and only a successful store raises the event.
 */
#include "programs/soft_foot/ResultsDataModel.h"

namespace tx {

void ResultsDataModel::setSoftFootResults(int footNumber, float value) {
  if (!IsFoot(footNumber)) return;
  softfootResults[static_cast<std::size_t>(footNumber)] = value;
  OnDataChanged.Raise();
}

float ResultsDataModel::getSoftFootResults(int footNumber) const {
  return IsFoot(footNumber) ? softfootResults[static_cast<std::size_t>(footNumber)] : NaN();
}

void ResultsDataModel::resetSoftFootResults() { softfootResults.fill(NaN()); }

}  // namespace tx
