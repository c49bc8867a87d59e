#include "reports/SensorLogPlot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "format/NumberFormat.h"
#include "reports/PdfGenerator.h"
#include "reports/ReportFiles.h"

namespace tx {
namespace {

constexpr int kLeft = 50, kAxisLeft = 96, kAxisRight = 545;
constexpr int kLengthHeight = 150, kAngleHeight = 90, kGapAfterPlot = 34;
constexpr int kLabelSize = 7, kLegendSize = 8;
constexpr int kAxisColor = 0x2B2B2B, kGridColor = 0xDDDDDD;
constexpr int kSeriesColors[] = {0xE65741, 0x2B6CB0, 0x2F855A, 0x805AD5};
// Points drawn per series at most; longer logs keep the lowest and highest value of each step.
constexpr std::size_t kMostPoints = 2 * (kAxisRight - kAxisLeft);

float NumberOf(std::string_view text) {
  const std::optional<double> value = ReadNumber(text);
  return value ? static_cast<float>(*value) : std::numeric_limits<float>::quiet_NaN();
}

// "hh:mm:ss" as seconds; negative when the text is no such time.
double SecondsOf(const std::string& text) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  // The %c catches trailing text: "01:02:03" fills three fields and gives 3723, while "01:02:03x"
  // fills four and is refused.
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3 || m > 59 || s > 59 || h < 0) return -1;
  return h * 3600.0 + m * 60.0 + s;
}

std::string Clock(double seconds) {
  const long total = std::lround(seconds);
  char text[32];
  // Hours are not wrapped at 24, so a log that runs past midnight keeps rising: 90061 seconds show
  // as 25:01:01.
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

// A step of 1, 2 or 5 times a power of ten that divides the span into about `count` parts.
double NiceStep(double span, int count) {
  if (!(span > 0)) return 1;
  // A span of 0.9 in 4 parts gives raw 0.225 and power 0.1, so the step is 0.5; a span of 3.2
  // gives raw 0.8, above 5 * 0.1, and falls through to 1.
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double factor : {1.0, 2.0, 5.0})
    if (raw <= factor * power) return factor * power;
  return 10 * power;
}

std::string Number(double value, double step) {
  // Just enough decimals to tell neighbouring ticks apart: a step of 0.5 gives 1, a step of 20
  // gives 0.
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step))), 0, 4);
  char text[48];
  // Adding up steps can leave a tiny remainder where zero is meant; it is printed as plain 0, not
  // as "-0.0".
  std::snprintf(text, sizeof text, "%.*f", decimals, std::abs(value) < step / 1e6 ? 0.0 : value);
  return text;
}

// Maps time and value to page points. t1 must differ from t0 and v1 from v0, as both spans are
// divisors; v0 lands on bottom and v1 on top, since page y grows downwards.
struct Frame {
  int top, bottom;
  double t0, t1, v0, v1;
  float X(double t) const { return kAxisLeft + static_cast<float>((t - t0) / (t1 - t0)) * (kAxisRight - kAxisLeft); }
  float Y(double v) const { return bottom - static_cast<float>((v - v0) / (v1 - v0)) * (bottom - top); }
};

// How a series is drawn: every second one dashed and thinner, so that a line lying on the
// one before it still shows, and the legend tells them apart.
struct LineStyle {
  int color;
  int thickness;
  bool dashed;
};
LineStyle StyleOf(std::size_t series) {
  return {kSeriesColors[series % std::size(kSeriesColors)], series % 2 == 0 ? 2 : 1, series % 2 == 1};
}

// A line in the style; a dashed one goes on with its pattern where the last one ended.
void DrawStyled(PdfGenerator& pdf, float x1, float y1, float x2, float y2, const LineStyle& style, float& phase) {
  if (!style.dashed) {
    pdf.DrawLine(x1, y1, x2, y2, style.thickness, style.color);
    return;
  }
  constexpr float kDash = 4, kGap = 3;
  const float length = std::hypot(x2 - x1, y2 - y1);
  for (float at = 0; at < length;) {
    const float inPattern = std::fmod(phase + at, kDash + kGap);
    const float step = inPattern < kDash ? kDash - inPattern : kDash + kGap - inPattern;
    const float end = std::min(length, at + step);
    if (inPattern < kDash) {
      const float a = at / length, b = end / length;
      pdf.DrawLine(x1 + (x2 - x1) * a, y1 + (y2 - y1) * a, x1 + (x2 - x1) * b, y1 + (y2 - y1) * b, style.thickness,
                   style.color);
    }
    at = end;
  }
  phase = std::fmod(phase + length, kDash + kGap);
}

void DrawSeries(PdfGenerator& pdf, const Frame& frame, const std::vector<double>& seconds,
                const std::vector<float>& values, const LineStyle& style) {
  const std::size_t n = std::min(seconds.size(), values.size());
  const std::size_t perStep = n > kMostPoints ? (n + kMostPoints / 2 - 1) / (kMostPoints / 2) : 1;
  bool have = false;
  float px = 0, py = 0, phase = 0;
  const auto to = [&](double t, float v) {
    if (std::isnan(v)) {
      have = false;
      return;
    }
    const float x = frame.X(t), y = frame.Y(v);
    if (have) DrawStyled(pdf, px, py, x, y, style, phase);
    px = x, py = y, have = true;
  };
  for (std::size_t i = 0; i < n; i += perStep) {
    const std::size_t end = std::min(n, i + perStep);
    if (perStep == 1) {
      to(seconds[i], values[i]);
      continue;
    }
    std::size_t lo = end, hi = end;
    for (std::size_t j = i; j < end; ++j) {
      if (std::isnan(values[j])) continue;
      if (lo == end || values[j] < values[lo]) lo = j;
      if (hi == end || values[j] > values[hi]) hi = j;
    }
    if (lo == end) {
      to(seconds[i], values[i]);
      continue;
    }
    const std::size_t first = std::min(lo, hi), second = std::max(lo, hi);
    to(seconds[first], values[first]);
    if (second != first) to(seconds[second], values[second]);
  }
}

// One plot of the series whose title ends in one of the letters; returns its bottom, or top
// when none of them holds a value.
int DrawPlot(PdfGenerator& pdf, const SensorLog& log, const std::string& letters, const std::string& unit, int top,
             int height) {
  std::vector<const SensorLog::Series*> shown;
  double v0 = std::numeric_limits<double>::infinity(), v1 = -v0;
  for (const auto& s : log.series) {
    if (s.title.empty() || letters.find(s.title.back()) == std::string::npos) continue;
    bool any = false;
    for (float v : s.values)
      if (!std::isnan(v)) v0 = std::min(v0, double(v)), v1 = std::max(v1, double(v)), any = true;
    if (any) shown.push_back(&s);
  }
  if (shown.empty()) return top;
  if (v1 - v0 < 1e-9) v0 -= 0.5, v1 += 0.5;
  const double step = NiceStep(v1 - v0, 4);
  v0 = std::floor(v0 / step) * step, v1 = std::ceil(v1 / step) * step;
  const double t0 = log.seconds.front(), t1 = std::max(log.seconds.back(), t0 + 1);
  const Frame frame{top + 12, top + height, t0, t1, v0, v1};

  pdf.AddText("[" + unit + "]", kLeft, top + 4, kLegendSize, kAxisColor);
  int legendX = kAxisLeft;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    float phase = 0;
    DrawStyled(pdf, legendX, top + 1, legendX + 18, top + 1, StyleOf(i), phase);
    pdf.AddText(shown[i]->title, legendX + 22, top + 4, kLegendSize, kAxisColor);
    legendX += 60;
  }
  for (double v = v0; v <= v1 + step / 2; v += step) {
    const float y = frame.Y(v);
    pdf.DrawLine(kAxisLeft, y, kAxisRight, y, 1, kGridColor);
    pdf.AddText(Number(v, step), kLeft, static_cast<int>(std::lround(y)) + 2, kLabelSize, kAxisColor);
  }
  const double tStep = std::max(1.0, NiceStep(t1 - t0, 5));
  for (double t = std::ceil(t0 / tStep) * tStep; t <= t1 + 1e-9; t += tStep) {
    const float x = frame.X(t);
    pdf.DrawLine(x, frame.bottom, x, frame.bottom + 3, 1, kAxisColor);
    pdf.AddText(Clock(t), static_cast<int>(std::lround(x)) - 14, frame.bottom + 12, kLabelSize, kAxisColor);
  }
  pdf.DrawLine(kAxisLeft, frame.top, kAxisLeft, frame.bottom, 1, kAxisColor);
  pdf.DrawLine(kAxisLeft, frame.bottom, kAxisRight, frame.bottom, 1, kAxisColor);
  for (std::size_t i = 0; i < shown.size(); ++i)
    DrawSeries(pdf, frame, log.seconds, shown[i]->values, StyleOf(i));
  return frame.bottom + 12;
}

}  // namespace

void UnwrapAngles(std::vector<float>& degrees) {
  float previous = std::numeric_limits<float>::quiet_NaN();
  for (float& angle : degrees) {
    if (std::isnan(angle)) continue;
    if (!std::isnan(previous)) angle -= 360.0f * std::round((angle - previous) / 360.0f);
    previous = angle;
  }
}

std::optional<SensorLog> ReadSensorLog(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  SensorLog log;
  bool isLog = false, inTable = false;
  std::string line;
  while (std::getline(file, line)) {
    if (line.ends_with('\r')) line.pop_back();
    const std::vector<std::string> fields = ReportFiles::SplitAtTabs(line);
    if (!inTable) {
      if (line.starts_with("Measurement type\tSensor Log")) isLog = true;
      // The inch setting dates its logs month first ("MM-dd-yyyy").
      if (fields[0] == "Date:" && fields.size() > 1) log.lengthUnit = fields[1].find('-') == 2 ? "mils" : "mm";
      if (isLog && fields[0] == "Time") {
        for (std::size_t i = 1; i < fields.size(); ++i)
          if (!fields[i].empty()) log.series.push_back({fields[i], {}});
        inTable = true;
      }
      continue;
    }
    double t = SecondsOf(fields[0]);
    if (t < 0) continue;
    if (!log.seconds.empty())  // the file shows no days: a time that goes back has passed midnight
      while (t < log.seconds.back()) t += 24 * 3600.0;
    log.seconds.push_back(t);
    for (std::size_t i = 0; i < log.series.size(); ++i)
      log.series[i].values.push_back(i + 1 < fields.size() ? NumberOf(fields[i + 1])
                                                            : std::numeric_limits<float>::quiet_NaN());
  }
  if (!isLog || log.seconds.empty()) return std::nullopt;
  for (SensorLog::Series& series : log.series)
    if (series.title.ends_with('R')) UnwrapAngles(series.values);
  if (log.lengthUnit.empty()) log.lengthUnit = "mm";
  return log;
}

int DrawSensorLogPlot(PdfGenerator& pdf, const SensorLog& log, int top) {
  int y = top;
  const int bottom = DrawPlot(pdf, log, "YX", log.lengthUnit, y, kLengthHeight);
  // A returned top means that nothing was drawn, so no room is taken. With both plots and top 100,
  // the first ends at 262, the second starts at 296 and ends at 398, and the table starts at 432.
  if (bottom != y) y = bottom + kGapAfterPlot;
  const int angles = DrawPlot(pdf, log, "R", "deg", y, kAngleHeight);
  if (angles != y) y = angles + kGapAfterPlot;
  return y == top ? top + kGapAfterPlot : y;
}

}  // namespace tx
