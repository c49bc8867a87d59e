#include "reports/AlignmentPage.h"

#include <algorithm>
#include <cstdlib>

#include "lists/AlignmentTolerance.h"
#include "lists/AlignmentFormat.h"

namespace tx {
namespace {

using Style = PageRow::Style;

constexpr std::string_view kNoValue = "-----";
namespace format = alignment_format;

// The units of a file: lengths in mm or mils, distances in mm or inches, angles per 100 mm
// or per 10 inches.
struct Units {
  bool inch = false;
  std::string length, distance, angle;

  explicit Units(const ResultText& file) : inch(file.Value(format::kUnit) == format::kInch) {
    length = inch ? "mils" : "mm";
    distance = inch ? "in" : "mm";
    const std::string per = file.Value(format::kAnglePer);
    angle = length + "/" + (per.empty() ? (inch ? "10 in" : "100 mm") : per);
  }
};

std::string WithoutColon(std::string label) {
  if (label.ends_with(':')) label.pop_back();
  return label;
}

std::string Capitalized(std::string text) {
  // Works on ASCII letters alone, so a text that begins with a multi-byte character passes through
  // unbroken.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// The values of a line joined, with the unit after them unless there is no number.
std::string Shown(const std::vector<std::string>& values, const std::string& unit) {
  // Empty values are dropped, and dashes are shown but do not count as a number: "0.12" and
  // "-----" in mm give "0.12, ----- mm", while "-----" alone stays without a unit.
  std::string text;
  bool number = false;
  for (const std::string& value : values) {
    if (value.empty()) continue;
    if (!text.empty()) text += ", ";
    text += value;
    number = number || value != kNoValue;
  }
  if (!number || unit.empty()) return text;
  // The degree sign follows the number directly, as in "180°"; other units get a space.
  return unit == "°" ? text + unit : text + " " + unit;
}

bool IsDistance(const std::string& label) {
  return std::find(format::kDistances.begin(), format::kDistances.end(), label) != format::kDistances.end();
}

// What a set-up line is shown as: its label and its value with the unit.
PageCell SetupLabel(const ResultLine& line, int x) { return {x, WithoutColon(line.label)}; }
std::string SetupUnit(const ResultLine& line, const Units& u) {
  if (IsDistance(line.label) || line.label == format::kCouplingDiameter) return u.distance;
  if (line.label == format::kSpeed) return "rpm";
  if (line.label.find("targets") != std::string::npos) return u.length;
  return "";
}
std::string SetupValue(const ResultLine& line, const Units& u) {
  const std::string value = Shown(line.values, SetupUnit(line, u));
  return value.empty() ? "not entered" : value;
}

// A result line's label without its plane, and the unit of its values.
struct ResultLabel {
  std::string text;
  std::string unit;
};
// AddResults has already cut off the plane, so "Vertical offset:" arrives as "offset:". A name
// without a case of its own keeps its text, with a capital, and gets no unit.
ResultLabel Describe(const std::string& label, const Units& u) {
  const std::string name = WithoutColon(label);
  if (name == "Arc") return {"Arc covered", "°"};
  if (name == "Residual µm") return {"Residual", "µm"};
  if (name == "offset") return {"Offset at the coupling", u.length};
  if (name == "angle") return {"Angle", u.angle};
  if (name == "gap") return {"Gap over the coupling diameter", u.length};
  if (name.ends_with("front, rear")) return {Capitalized(name), u.length};
  return {Capitalized(name), ""};
}

// "passed: 12+6 = 3+9, 0.00 mm" or "passed: residual"; the values as written otherwise.
std::string CheckText(const std::vector<std::string>& v, const Units& u) {
  // The second value is the verdict and is put first; the third, when there is one, is a length
  // and gets the unit.
  if (v.size() < 2 || v[0].empty() || v[1].empty()) return Shown(v, "");
  return v[1] + ": " + v[0] + (v.size() > 2 && !v[2].empty() ? ", " + v[2] + " " + u.length : "");
}

// A grade in its colour; a value missing from the file as "none" ("not graded" for a grade).
PageCell ResultCell(int x, const std::string& name, const std::vector<std::string>& values, const std::string& unit,
                    const Units& u) {
  const std::string key = WithoutColon(name);
  const std::string text = name == format::kReadingsCheck ? CheckText(values, u) : Shown(values, unit);
  if (key == "grade") {
    for (const auto g : {alignment::Grade::Excellent, alignment::Grade::Acceptable, alignment::Grade::OutOfTolerance})
      if (text == alignment::TextOf(g)) return {x, text, static_cast<int>(alignment::RgbOf(g))};
    if (text.empty()) return {x, "not graded"};
  }
  return {x, text.empty() ? "none" : text};
}

struct Rows {
  std::vector<PageRow> rows;
  void Add(Style style, std::vector<PageCell> cells) { rows.push_back({style, std::move(cells)}); }
  void Heading(std::string text) { Add(Style::Heading, {{AlignmentPage::kLabelX, std::move(text)}}); }
};

// Looks through all lines of the block, so the measurement type need not come first.
bool IsOpening(const std::vector<ResultLine>& block) {
  return std::any_of(block.begin(), block.end(), [](const ResultLine& l) { return l.label == "Measurement type:"; });
}

// A block that begins with a title line alone, such as "As found:", after the opening.
bool IsResultBlock(const std::vector<ResultLine>& block) {
  // The block must hold at least one line. A title with no values at all passes too, since all_of
  // is true for an empty list.
  const ResultLine& first = block.front();
  return !IsOpening(block) && first.label.ends_with(':') &&
         std::all_of(first.values.begin(), first.values.end(), [](const std::string& v) { return v.empty(); });
}

// Any thermal-growth target set: a value of a targets line that is a number other than 0.
bool HasTargets(const ResultText& file) {
  for (const auto& block : file.blocks)
    for (const ResultLine& line : block) {
      if (line.label.find("targets") == std::string::npos) continue;
      for (const std::string& value : line.values) {
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // The end pointer moves only when a number was read, so "-----" and empty text are passed
        // over; "0.00" is read but sets no target, "-0.05" does.
        if (end != value.c_str() && number != 0) return true;
      }
    }
  return false;
}

void AddSetup(Rows& out, const ResultText& file, const Units& u) {
  std::vector<const ResultLine*> left, right;
  for (const auto& block : file.blocks) {
    if (IsOpening(block) || IsResultBlock(block)) continue;
    for (const ResultLine& line : block) {
      if (line.label == format::kUnit || line.label == format::kAnglePer || line.label == format::kToleranceRow) continue;
      (IsDistance(line.label) ? right : left).push_back(&line);
    }
  }
  out.Heading("Set-up");
  using P = AlignmentPage;
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    std::vector<PageCell> cells;
    if (i < left.size()) {
      cells.push_back(SetupLabel(*left[i], P::kLabelX));
      cells.push_back({P::kValueX, SetupValue(*left[i], u)});
    }
    if (i < right.size()) {
      cells.push_back(SetupLabel(*right[i], P::kRightLabelX));
      cells.push_back({P::kRightValueX, SetupValue(*right[i], u)});
    }
    out.Add(Style::Text, std::move(cells));
  }
}

std::string SpeedsText(int rpm) {
  const auto range = alignment::SpeedRangeOf(rpm);
  if (!range) return std::to_string(rpm) + " rpm";
  std::string text = "the " + std::to_string(rpm) + " rpm row, for speeds ";
  if (range->upTo == 0) return text + "above " + std::to_string(range->above) + " rpm";
  if (range->above == 0) return text + "up to " + std::to_string(range->upTo) + " rpm";
  return text + "above " + std::to_string(range->above) + " up to " + std::to_string(range->upTo) + " rpm";
}

void AddTolerance(Rows& out, const ResultText& file, const Units& u) {
  using P = AlignmentPage;
  out.Heading("Tolerance");
  const ResultLine* row = file.Find(format::kToleranceRow);
  const std::vector<std::string> v = row ? row->values : std::vector<std::string>{};
  char* end = nullptr;
  const long rpm = v.empty() ? 0 : std::strtol(v[0].c_str(), &end, 10);
  if (v.size() != 5 || rpm <= 0 || *end) {
    if (v.empty() || v[0].empty()) out.Add(Style::Text, {{P::kLabelX, "No speed entered: the results are not graded."}});
    else out.Add(Style::Text, {{P::kLabelX, "Row used"}, {P::kValueX, Shown(v, "")}});
    return;
  }
  out.Add(Style::Text, {{P::kLabelX, "Row used"}, {P::kValueX, SpeedsText(static_cast<int>(rpm))}});
  out.Add(Style::Text, {{P::kValueX, "Offset"}, {P::kAngleX, "Angle"}});
  out.Add(Style::Text, {{P::kLabelX, "Excellent within"}, {P::kValueX, v[1] + " " + u.length},
                        {P::kAngleX, v[2] + " " + u.angle}});
  out.Add(Style::Text, {{P::kLabelX, "Acceptable within"}, {P::kValueX, v[3] + " " + u.length},
                        {P::kAngleX, v[4] + " " + u.angle}});
}

void AddResults(Rows& out, const ResultText& file, const Units& u) {
  using P = AlignmentPage;
  std::vector<const std::vector<ResultLine>*> results;
  for (const auto& block : file.blocks)
    if (IsResultBlock(block)) results.push_back(&block);
  if (results.empty()) {
    out.Heading("Results");
    out.Add(Style::Text, {{P::kLabelX, "The file holds no result."}});
    return;
  }
  results.resize(std::min<std::size_t>(results.size(), 2));
  // Labels in the order of the first block, then any the second one adds.
  std::vector<std::string> labels;
  for (const auto* block : results)
    for (std::size_t i = 1; i < block->size(); ++i)
      if (std::find(labels.begin(), labels.end(), (*block)[i].label) == labels.end()) labels.push_back((*block)[i].label);

  std::string heading = WithoutColon(results[0]->front().label);
  if (results.size() > 1) {
    std::string second = WithoutColon(results[1]->front().label);
    if (!second.empty() && second[0] >= 'A' && second[0] <= 'Z') second[0] = static_cast<char>(second[0] - 'A' + 'a');
    heading += " and " + second;
  }
  out.Heading(heading);
  const int columns[] = {P::kFoundX, P::kLeftX};
  std::vector<PageCell> titles;
  for (std::size_t b = 0; b < results.size(); ++b) titles.push_back({columns[b], WithoutColon(results[b]->front().label)});
  out.Add(Style::Text, std::move(titles));

  std::string plane;
  for (const std::string& label : labels) {
    std::string name = label;
    int x = P::kLabelX;
    for (const char* p : {"Vertical", "Horizontal"}) {
      if (!label.starts_with(std::string(p) + " ")) continue;
      if (plane != p) out.Add(Style::Text, {{P::kLabelX, p}});
      plane = p;
      name = label.substr(plane.size() + 1);
      x = P::kIndentX;
    }
    if (x == P::kLabelX) plane.clear();
    const ResultLabel described = Describe(name, u);
    std::vector<PageCell> cells{{x, described.text}};
    for (std::size_t b = 0; b < results.size(); ++b) {
      const auto& block = *results[b];
      const auto line = std::find_if(block.begin() + 1, block.end(), [&](const ResultLine& l) { return l.label == label; });
      if (line != block.end()) cells.push_back(ResultCell(columns[b], name, line->values, described.unit, u));
    }
    out.Add(Style::Text, std::move(cells));
  }
  const bool sFixed = file.Value(format::kFixedMachine) != format::kFixedM;
  out.Add(Style::Note, {{P::kLabelX, std::string("Corrections at the feet of ") + (sFixed ? "M" : "S") +
                                         ", seen from S towards M:"}});
  out.Add(Style::Text, {{P::kLabelX, "+ add shims or move the foot to the right, − remove shims or move it to the left."}});
  if (HasTargets(file))
    out.Add(Style::Text, {{P::kLabelX, "Offsets and angles as measured; grades and corrections from the targets."}});
}

void AddSoftFoot(Rows& out, const std::vector<NamedResult>& softFoot) {
  using P = AlignmentPage;
  if (softFoot.empty()) return;
  out.Heading("Soft foot");
  for (const NamedResult& result : softFoot) {
    const std::string unit = result.text.Value("Unit:");
    const std::string length = unit == "mm" ? "mm" : unit == "inch" ? "mils" : "";
    out.Add(Style::Text, {{P::kLabelX, result.name}, {P::kValueX, result.text.Value("Date:")}});
    std::vector<PageCell> feet;
    for (const auto& block : result.text.blocks) {
      if (block.front().label != format::kResult) continue;
      for (std::size_t i = 1; i < block.size(); ++i) {
        std::string foot = block[i].label;
        if (foot.starts_with("Soft foot ")) foot = foot.substr(10);
        const std::string value = Shown(block[i].values, length);
        foot += "  " + (value.empty() ? std::string("no value") : value);
        if (feet.size() == std::size(P::kFeetX)) {
          out.Add(Style::Text, std::move(feet));
          feet.clear();
        }
        feet.push_back({P::kFeetX[feet.size()], foot});
      }
    }
    if (!feet.empty()) out.Add(Style::Text, std::move(feet));
  }
}

}  // namespace

std::vector<PageRow> AlignmentPage::Rows(const NamedResult& alignment, const std::vector<NamedResult>& softFoot) {
  const ResultText& file = alignment.text;
  const Units units(file);
  tx::Rows out;
  const std::string name = file.Value("Filename:");
  out.Add(Style::Title, {{kLabelX, "Shaft alignment \u2014 " + (name.empty() ? alignment.name : name)}});
  std::string note = file.Value("Date:");
  if (const std::string app = file.Value("Application:"); !app.empty())
    note += (note.empty() ? "" : ", ") + app + " " + file.Value("Version:");
  out.Add(Style::Note, {{kLabelX, note}});
  AddSetup(out, file, units);
  AddTolerance(out, file, units);
  AddResults(out, file, units);
  AddSoftFoot(out, softFoot);
  return std::move(out.rows);
}

}  // namespace tx
