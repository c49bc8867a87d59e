#pragma once
// The trend of a sensor-log list as line plots on a report page: the positions (Y, X) of
// both units over time on one plot, the angles (R, unwrapped) on a second, each with its
// axes, ticks, units and a legend; each series in a colour and line style of its own.
#include <optional>
#include <string>
#include <vector>

namespace tx {

class PdfGenerator;

struct SensorLog {
  struct Series {
    std::string title;   // the column title, such as "SY"
    std::vector<float> values;  // one per point, NaN where the file shows no value
  };
  std::vector<double> seconds;  // elapsed time of each point, counting on past a day
  std::vector<Series> series;   // in the file's column order
  std::string lengthUnit;       // "mm", or "mils" for a log of the inch setting
};

// The log in a sensor-log list file (the "Measurement type" line names "Sensor Log");
// nothing for any other file, or one without a single readable point.
[[nodiscard]] std::optional<SensorLog> ReadSensorLog(const std::string& path);

// Angles in degrees turned into a continuous line: a step across the ±180° wrap becomes the
// short way round (+155° then -85° reads +155°, +275°) instead of a jump across the plot.
void UnwrapAngles(std::vector<float>& degrees);

// Draws the plots from top down, 50 to 545 points across; returns the baseline where the
// table below them starts.
int DrawSensorLogPlot(PdfGenerator& pdf, const SensorLog& log, int top);

}  // namespace tx
