// The alignment arithmetic against cases generated from a known misalignment: lines in both
// planes, units with arbitrary constants read at many position triples and more (the
// narrowest allowed arc, angles wrapping past 360° or given as negative R), one- and
// two-axis units, either machine fixed; the arc, its verdicts, missing readings and the
// tolerance rows by speed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "programs/shaft_alignment/AlignmentCalculation.h"
#include "lists/AlignmentTolerance.h"

namespace tx::alignment {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMicron = 0.0005;  // 0.5 µm

struct Line {
  double offset;
  double angle;  // mm per mm
  [[nodiscard]] double At(double z) const { return offset + angle * z; }
};

struct Case {
  Line vertical;
  Line horizontal;
  Dimensions d;
  Mount mountS;
  Mount mountM;
};

// The readings of both units at the given angles, as the line puts them on the detectors.
std::vector<Position> Readings(const Case& c, const std::vector<double>& angles, bool twoAxis) {
  const double zS = -(c.d.s2m - c.d.c2m);
  const double zM = c.d.c2m;
  std::vector<Position> positions;
  for (double a : angles)
    positions.push_back({ReadingOf(a, c.horizontal.At(zS), c.vertical.At(zS), c.mountS, twoAxis),
                         ReadingOf(a, -c.horizontal.At(zM), -c.vertical.At(zM), c.mountM, twoAxis)});
  return positions;
}

void ExpectPlane(const PlaneResult& r, const Line& line, const Dimensions& d, Fixed fixed, const char* plane) {
  SCOPED_TRACE(plane);
  EXPECT_NEAR(r.offset, line.offset, kMicron);
  EXPECT_NEAR(r.angle * 100, line.angle * 100, kMicron);
  // Where the moving machine's feet stand off the fixed machine's line.
  const double front = fixed == Fixed::S ? line.At(d.c2m + d.m2f) : -line.At(-(d.s2m - d.c2m) - d.m2f);
  const double rear = fixed == Fixed::S ? line.At(d.c2m + d.m2f + d.f2f) : -line.At(-(d.s2m - d.c2m) - d.m2f - d.f2f);
  EXPECT_NEAR(r.front, front, kMicron);
  EXPECT_NEAR(r.rear, rear, kMicron);
  EXPECT_NEAR(r.frontCorrection, -front, kMicron);
  EXPECT_NEAR(r.rearCorrection, -rear, kMicron);
}

TEST(AlignmentCalculationTest, GeneratedCasesComeBackWithinHalfAMicron) {
  const std::vector<Case> cases = {
      {{0.10, 0.0004}, {-0.05, 0.0002}, {250, 125, 150, 250}, {0.35, 0}, {-0.21, 0}},
      {{0, 0}, {0, 0}, {300, 100, 200, 400}, {0, 0}, {0, 0}},
      {{-0.42, -0.0015}, {0.31, 0.0009}, {180, 40, 90, 160}, {1.2, -0.8}, {-1.7, 2.4}},
      {{0.003, 0.00001}, {-0.002, -0.00003}, {1200, 600, 350, 900}, {-0.05, 0.07}, {0.5, -0.5}},
  };
  const std::vector<std::vector<double>> positions = {
      {-90, 0, 90},           {0, 90, 180},      {0, 120, 240},         {0, 30, 60},  // 60°: the narrowest allowed
      {350, 10, 100},         {330, 30, 420},    {-170, 170, -90},      {45, 135, 225, 315},
      {0, 90, 180, 270, 359}, {12.5, 77, 143.2}, {-60, -20, 0, 20, 60}, {200, 260, 300, 350, 400}};
  for (bool twoAxis : {false, true})
    for (Fixed fixed : {Fixed::S, Fixed::M})
      for (std::size_t i = 0; i < cases.size(); ++i)
        for (const auto& angles : positions) {
          SCOPED_TRACE(testing::Message() << "case " << i << (twoAxis ? " two-axis" : " one-axis")
                                          << (fixed == Fixed::S ? " S fixed" : " M fixed") << " first angle "
                                          << angles.front());
          const Case& c = cases[i];
          const auto r = Solve(Readings(c, angles, twoAxis), twoAxis, c.d, fixed);
          ASSERT_TRUE(r.has_value());
          ExpectPlane(r->vertical, c.vertical, c.d, fixed, "vertical");
          ExpectPlane(r->horizontal, c.horizontal, c.d, fixed, "horizontal");
          EXPECT_LT(r->residual, 1e-9);
        }
}

TEST(AlignmentCalculationTest, ThermalTargetsShiftTheCorrectionsInBothPlanes) {
  const Case c{{0.10, 0.0004}, {-0.05, 0.0002}, {250, 125, 150, 250}, {0, 0}, {0, 0}};
  const FootTargets vertical{-0.05, -0.08};
  const FootTargets horizontal{0.03, -0.02};
  for (Fixed fixed : {Fixed::S, Fixed::M}) {
    SCOPED_TRACE(fixed == Fixed::S ? "S fixed" : "M fixed");
    const auto plain = Solve(Readings(c, {-90, 0, 90}, false), false, c.d, fixed);
    const auto r = Solve(Readings(c, {-90, 0, 90}, false), false, c.d, fixed, vertical, horizontal);
    ASSERT_TRUE(r && plain);
    // The feet stand where they stand; only the corrections aim at the targets.
    EXPECT_NEAR(r->vertical.front, plain->vertical.front, 1e-12);
    EXPECT_NEAR(r->vertical.frontCorrection, plain->vertical.frontCorrection - 0.05, 1e-12);
    EXPECT_NEAR(r->vertical.rearCorrection, plain->vertical.rearCorrection - 0.08, 1e-12);
    EXPECT_NEAR(r->horizontal.frontCorrection, plain->horizontal.frontCorrection + 0.03, 1e-12);
    EXPECT_NEAR(r->horizontal.rearCorrection, plain->horizontal.rearCorrection - 0.02, 1e-12);
    EXPECT_NEAR(r->horizontal.offset, plain->horizontal.offset, 1e-12);
  }
  const auto r = Solve(Readings(c, {-90, 0, 90}, false), false, c.d, Fixed::S, vertical, horizontal);
  EXPECT_NEAR(r->vertical.frontCorrection, -(0.10 + 0.0004 * 275) - 0.05, kMicron);
  // Front −0.05 and rear −0.08 put M on a line of −0.03 / 250 mm through −0.05 at z = 275.
  EXPECT_NEAR(r->vertical.targetAngle, -0.03 / 250, 1e-12);
  EXPECT_NEAR(r->vertical.targetOffset, -0.05 + 0.03 / 250 * 275, 1e-12);
  EXPECT_NEAR(r->horizontal.rearCorrection, -(-0.05 + 0.0002 * 525) - 0.02, kMicron);
}

// A machine standing on its targets needs nothing done and lies on the target line, its
// offset and angle graded as no deviation, whichever machine stays fixed.
TEST(AlignmentCalculationTest, AMachineOnItsTargetsDeviatesFromThemByNothing) {
  const Case c{{-0.08, 0.0003}, {0.06, -0.0002}, {250, 125, 150, 250}, {0.1, 0}, {-0.3, 0}};
  for (Fixed fixed : {Fixed::S, Fixed::M}) {
    SCOPED_TRACE(fixed == Fixed::S ? "S fixed" : "M fixed");
    const auto plain = Solve(Readings(c, {-90, 0, 90}, false), false, c.d, fixed);
    ASSERT_TRUE(plain);
    const auto r = Solve(Readings(c, {-90, 0, 90}, false), false, c.d, fixed,
                         {plain->vertical.front, plain->vertical.rear}, {plain->horizontal.front, plain->horizontal.rear});
    ASSERT_TRUE(r);
    for (const PlaneResult* p : {&r->vertical, &r->horizontal}) {
      EXPECT_NEAR(p->frontCorrection, 0, 1e-12);
      EXPECT_NEAR(p->rearCorrection, 0, 1e-12);
      EXPECT_NEAR(p->OffsetFromTarget(), 0, 1e-12);
      EXPECT_NEAR(p->AngleFromTarget(), 0, 1e-12);
    }
    EXPECT_NEAR(r->vertical.offset, -0.08, kMicron);
  }
}

// The readings check: at 12, 3, 6 and 9 o'clock the two pairs' sums, else the residual.
// The line puts the S unit's spans over half a turn at 0.10 and 0.15 mm (tolerance
// 0.015 mm) and the M unit's at 0.30 and 0.05 mm (tolerance 0.03 mm).
TEST(AlignmentCalculationTest, ReadingsCheckAtTheFourHoursOrByTheResidual) {
  const Case c{{0.10, 0.0004}, {-0.05, 0.0002}, {250, 125, 150, 250}, {0.3, 0.1}, {-0.2, 0.4}};
  struct Row {
    const char* what;
    std::vector<double> angles;
    bool twoAxis;
    int spoiled;     // index of the position whose reading is off, -1 none
    bool onM;        // the M unit's reading rather than the S unit's
    bool x;          // its X rather than its Y
    double error;    // mm
    std::optional<CheckKind> kind;
    CheckVerdict verdict;
    double difference;  // (12 + 6) − (3 + 9) or 4 × residual, mm
  };
  const auto four = CheckKind::FourReadings;
  const auto residual = CheckKind::Residual;
  const std::vector<Row> rows = {
      {"clean at the hours", {0, 90, 180, 270}, false, -1, false, false, 0, four, CheckVerdict::Passed, 0},
      {"negative R, in another order", {-90, 0, 90, 180}, false, -1, false, false, 0, four, CheckVerdict::Passed, 0},
      {"a few degrees off the hours", {3, 92, 178, 273.5}, false, -1, false, false, 0, four, CheckVerdict::Passed, 0},
      {"8 µm off at 3 o'clock", {0, 90, 180, 270}, false, 1, false, false, 0.008, four, CheckVerdict::Passed, -0.008},
      {"within 10 % of S's span", {0, 90, 180, 270}, false, 1, false, false, 0.013, four, CheckVerdict::Passed, -0.013},
      {"doubtful on S", {0, 90, 180, 270}, false, 2, false, false, 0.025, four, CheckVerdict::Doubtful, 0.025},
      {"the same passes on M's wider span", {0, 90, 180, 270}, false, 2, true, false, 0.025, four,
       CheckVerdict::Passed, 0.025},
      {"failed on M", {0, 90, 180, 270}, false, 3, true, false, -0.07, four, CheckVerdict::Failed, 0.07},
      {"a fifth position between", {0, 45, 90, 180, 270}, false, -1, false, false, 0, four, CheckVerdict::Passed, 0},
      {"two-axis X at the hours", {0, 90, 180, 270}, true, 0, false, true, 0.05, four, CheckVerdict::Failed, 0.05},
      {"three one-axis positions", {-90, 0, 90}, false, -1, false, false, 0, std::nullopt, CheckVerdict::Passed, 0},
      {"four away from the hours", {20, 100, 200, 280}, false, -1, false, false, 0, residual, CheckVerdict::Passed, 0},
      {"three two-axis positions", {-90, 0, 90}, true, -1, false, false, 0, residual, CheckVerdict::Passed, 0},
      {"a bad reading off the hours", {20, 100, 200, 280}, false, 1, false, false, 0.06, residual,
       CheckVerdict::Failed, 0.06},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto p = Readings(c, r.angles, r.twoAxis);
    if (r.spoiled >= 0) {
      UnitReading& u = r.onM ? p[r.spoiled].m : p[r.spoiled].s;
      (r.x ? u.x : u.y) += r.error;
    }
    const auto result = Solve(p, r.twoAxis, c.d, Fixed::S);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->check.has_value(), r.kind.has_value());
    if (!r.kind) continue;
    EXPECT_EQ(result->check->kind, *r.kind);
    EXPECT_EQ(result->check->verdict, r.verdict);
    EXPECT_NEAR(result->check->difference, r.difference, 1e-9);
  }
}

TEST(AlignmentCalculationTest, MoreThanThreePositionsShowTheResidual) {
  const Case c{{0.10, 0.0004}, {-0.05, 0.0002}, {250, 125, 150, 250}, {0, 0}, {0, 0}};
  auto p = Readings(c, {0, 90, 180, 270}, false);
  p[1].s.y += 0.004;  // one reading off by 4 µm
  const auto r = Solve(p, false, c.d, Fixed::S);
  ASSERT_TRUE(r);
  // Four readings a quarter apart leave one direction free, (1, −1, 1, −1) / 2: an error e
  // in one reading leaves residuals of e / 4 in each, an rms of e / 4.
  EXPECT_NEAR(r->residual, 0.001, 1e-9);
}

TEST(AlignmentCalculationTest, MissingOrUnusableInputGivesNoValue) {
  const Case c{{0.10, 0.0004}, {-0.05, 0.0002}, {250, 125, 150, 250}, {0.3, 0.1}, {0.2, -0.1}};
  struct Bad {
    const char* what;
    void (*spoil)(std::vector<Position>&, Dimensions&);
    bool twoAxis;
  };
  const std::vector<Bad> bad = {
      {"NaN Y on S", [](auto& p, auto&) { p[0].s.y = kNaN; }, false},
      {"NaN angle on M", [](auto& p, auto&) { p[2].m.angle = kNaN; }, false},
      {"NaN X on a two-axis unit", [](auto& p, auto&) { p[1].m.x = kNaN; }, true},
      {"two positions only", [](auto& p, auto&) { p.pop_back(); }, false},
      {"two positions only, two-axis", [](auto& p, auto&) { p.pop_back(); }, true},
      {"no positions", [](auto& p, auto&) { p.clear(); }, false},
      {"two positions on one angle", [](auto& p, auto&) { p[1] = p[0]; }, false},
      {"an arc below 60°", [](auto& p, auto&) { p[0].s.angle = p[0].m.angle = 31; p[2].s.angle = p[2].m.angle = 89; },
       false},
      {"S2M unset", [](auto&, auto& d) { d.s2m = kNaN; }, false},
      {"F2F zero", [](auto&, auto& d) { d.f2f = 0; }, false},
      {"C2M beyond S2M", [](auto&, auto& d) { d.c2m = 300; }, false},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    auto p = Readings(c, {0, 90, 180}, b.twoAxis);
    Dimensions d = c.d;
    b.spoil(p, d);
    EXPECT_FALSE(Solve(p, b.twoAxis, d, Fixed::S).has_value());
  }
  // A one-axis unit's X is NaN and does not matter.
  EXPECT_TRUE(Solve(Readings(c, {0, 90, 180}, false), false, c.d, Fixed::S).has_value());
}

TEST(AlignmentCalculationTest, SpreadAroundTheCircleAndItsVerdict) {
  struct Row {
    std::vector<double> angles;
    double spread;
    SpreadVerdict verdict;
  };
  const std::vector<Row> rows = {
      {{-90, 0, 90}, 180, SpreadVerdict::Good},
      {{0, 120, 240}, 240, SpreadVerdict::Good},
      {{350, 10, 80}, 90, SpreadVerdict::Good},
      {{170, -170, -150}, 40, SpreadVerdict::Refused},
      {{0, 30, 60}, 60, SpreadVerdict::Narrow},
      {{0, 20, 59.9}, 59.9, SpreadVerdict::Refused},
      {{-44, 0, 45}, 89, SpreadVerdict::Narrow},
      {{0, 90, 180, 270}, 270, SpreadVerdict::Good},
      {{720, 5}, 5, SpreadVerdict::Refused},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.angles.front() << " … " << r.angles.back());
    EXPECT_NEAR(Spread(r.angles), r.spread, 1e-9);
    EXPECT_EQ(Judge(Spread(r.angles)), r.verdict);
  }
  EXPECT_TRUE(std::isnan(Spread(std::vector<double>{})));
  EXPECT_TRUE(std::isnan(Spread(std::vector<double>{0, kNaN, 90})));
  EXPECT_EQ(Judge(kNaN), SpreadVerdict::Refused);
}

TEST(AlignmentCalculationTest, LiveValuesFollowTheMovedPlane) {
  const Mount mount{0.2, -0.1};
  struct Row {
    Plane plane;
    double angle;
    bool twoAxis;
    bool seen;
    bool otherKnown = true;  // false: only the hours where Y sees the plane alone
  };
  const std::vector<Row> rows = {
      {Plane::Horizontal, 90, false, true},  {Plane::Horizontal, -90, false, true}, {Plane::Horizontal, 45, false, true},
      {Plane::Horizontal, 10, false, false}, {Plane::Vertical, 0, false, true},     {Plane::Vertical, 180, false, true},
      {Plane::Vertical, 80, false, false},   {Plane::Horizontal, 0, true, true},    {Plane::Vertical, 90, true, true},
      {Plane::Horizontal, 86, false, true, false},   {Plane::Horizontal, 80, false, false, false},
      {Plane::Vertical, 184, false, true, false},    {Plane::Vertical, 10, false, false, false},
      {Plane::Vertical, 45, true, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.plane == Plane::Vertical ? "vertical at " : "horizontal at ") << r.angle
                                    << (r.twoAxis ? " two-axis" : " one-axis"));
    const UnitFit fit{0.03, 0.12, mount.y, r.twoAxis ? mount.x : kNaN, 0};
    // The machine was moved: the plane under way has a new value, the other one is as fitted.
    const double h = r.plane == Plane::Horizontal ? -0.07 : fit.horizontal;
    const double v = r.plane == Plane::Vertical ? 0.02 : fit.vertical;
    const auto live = LivePoint(r.plane, ReadingOf(r.angle, h, v, mount, r.twoAxis), fit, r.twoAxis, r.otherKnown);
    ASSERT_EQ(live.has_value(), r.seen);
    if (live) {
      EXPECT_NEAR(*live, r.plane == Plane::Horizontal ? h : v, 1e-9);
    }
  }
  EXPECT_FALSE(LivePoint(Plane::Vertical, {0, kNaN, 0}, UnitFit{}, false));
}

TEST(AlignmentToleranceTest, RowsBySpeedAndGrades) {
  struct Row {
    double rpm;
    int row;
  };
  const std::vector<Row> rows = {{1480, 1500}, {1500, 1500}, {1501, 1800}, {100, 600},
                                 {9000, 7200}, {1780, 1800}, {1800, 1800}, {3000, 3000}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rpm);
    const auto row = RowForSpeed(r.rpm);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rpm, r.row);
  }
  EXPECT_FALSE(RowForSpeed(0));
  EXPECT_FALSE(RowForSpeed(kNaN));
  const auto inch = RowForSpeed(1800);
  EXPECT_NEAR(inch->offsetExcellent, 0.0508, 1e-12);  // 2.0 mils
  EXPECT_NEAR(inch->angleAcceptable, 0.05, 1e-12);    // 5.0 mils per 10 inches

  const ToleranceRow r1500 = *RowForSpeed(1500);  // 0.06 / 0.09 mm, 0.05 / 0.07 per 100 mm
  struct Graded {
    double offset;
    double angle;
    Grade grade;
  };
  const std::vector<Graded> graded = {
      {0.06, 0.0005, Grade::Excellent},  {-0.061, 0, Grade::Acceptable},       {0.09, 0.0007, Grade::Acceptable},
      {0.0, -0.00071, Grade::OutOfTolerance}, {0.091, 0, Grade::OutOfTolerance}, {kNaN, 0, Grade::OutOfTolerance},
  };
  for (const Graded& g : graded) {
    SCOPED_TRACE(testing::Message() << g.offset << " " << g.angle);
    EXPECT_EQ(GradeOf(g.offset, g.angle, r1500), g.grade);
  }
  EXPECT_STREQ(TextOf(Grade::OutOfTolerance), "out of tolerance");
}

}  // namespace
}  // namespace tx::alignment
