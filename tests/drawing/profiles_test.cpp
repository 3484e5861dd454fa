// SPDX-License-Identifier: GPL-3.0-or-later
// The two profile drawings, operation by operation, and the diameter the pitch-circle arc uses.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/Profiles.h"
#include "platform/Pi.h"
#include "platform/RecordingSurface.h"
#include "platform/Text.h"

namespace liner {
namespace {

// Records the true-circle and eccentric drawings as lists of surface operations and compares their
// kinds, colours, order, coordinates and measured radii with expected values. Draw strips the
// graph paper and the axes, so indices into the remaining profile start at the bend. Tests that
// index into the profile first assert its signature or its size, which keeps those indices in
// range. In the default view one input unit is 20 drawing units and the origin is (6000, 2100), so
// expected values can be worked out by hand. Parameterised suites cover thresholds, degenerate
// shapes and very large inputs, and the last tests separate the two diameters P and Pc.
double Angle(double degrees) { return kPi * (degrees / 180); }

enum class Type { TrueCircle, Eccentric };

// The drawing between the graph paper and the axes, and what it returned.
struct Drawing {
  // Operations left after the graph paper and axes are cut off; stays empty when the recording is
  // too short to cut.
  std::vector<SurfaceOp> profile;
  // Empty when the drawing measured nothing, for example with a straight part of length 0.
  std::optional<MeasuredRadii> radii;
};

// Runs one drawing on a recording surface, then records the graph paper and the axes separately
// for the same view to learn how many operations to cut from the front and the back. The view must
// be the same for all three recordings, or the cut would fall in the wrong place.
Drawing Draw(Type type, const ViewState& view, const ProfileInputs& in) {
  RecordingSurface surface;
  Drawing drawing;
  drawing.radii =
      type == Type::TrueCircle ? 真円描画(surface, view, in) : 偏芯描画(surface, view, in);

  RecordingSurface paper, axes;
  方眼紙(paper, view);
  xy軸(axes, view);
  const std::vector<SurfaceOp>& ops = surface.ops();
  const std::size_t gridSize = paper.ops().size(), axesSize = axes.ops().size();
  // EXPECT is used with a plain return because the ASSERT macros need a function returning void.
  // Without the early return the iterator arithmetic below would run past the ends of the
  // recording.
  EXPECT_GE(ops.size(), gridSize + axesSize);
  if (ops.size() < gridSize + axesSize) return drawing;
  EXPECT_EQ(std::vector<SurfaceOp>(ops.begin(), ops.begin() + gridSize), paper.ops())
      << "graph paper first";
  EXPECT_EQ(std::vector<SurfaceOp>(ops.end() - axesSize, ops.end()), axes.ops()) << "axes last";
  // Whatever lies between the two matched ends is the profile, so an extra or missing operation
  // there shows up in the signature.
  drawing.profile.assign(ops.begin() + gridSize, ops.end() - axesSize);
  return drawing;
}

// One word per operation: its kind and its QBColor number, "C12 A12 L12 S12 ...".
std::string Signature(const std::vector<SurfaceOp>& ops) {
  std::string text;
  for (const SurfaceOp& op : ops) {
    if (!text.empty()) text += ' ';
    switch (op.kind) {
      case SurfaceOp::Kind::Cls: text += 'X'; break;
      case SurfaceOp::Kind::Line: text += 'L'; break;
      case SurfaceOp::Kind::LineStep: text += 'S'; break;
      case SurfaceOp::Kind::Circle: text += 'C'; break;
      case SurfaceOp::Kind::Arc: text += 'A'; break;
    }
    // The bound is tested before QBColor is called, so numbers 0 to 15 are tried. A colour that
    // matches none of them is written as 16, which no expected signature contains.
    int colour = 0;
    while (colour < 16 && !(QBColor(colour) == op.color)) ++colour;
    text += std::to_string(colour);
  }
  return text;
}

// The inner circle and the outer arc. The pieces that follow the bend begin with a space, so they
// can be appended directly and still match the spacing Signature produces.
const std::string kTrueBend = "C12 A12";
// A circle and an arc for the left half bend and the inner line of the flat bottom, then the same
// three for the right half bend and the outer line.
const std::string kEccentricBend = "C12 A12 L12 C12 A12 L12";
// Two legs of four operations: an absolute line to the first corner, then three relative segments.
const std::string kLegs = " L12 S12 S12 S12 L12 S12 S12 S12";
const std::string kPitchArc = " A4";
const std::string kCircle = " C3";
// These look the same as the pitch arc in a signature, so only position and count tell them apart:
// the measurement arcs are the last two operations.
const std::string kMeasurementArcs = " A4 A4";

// Takes the angle in degrees and stores radians. P and Pc get the same value here; tests that need
// them to differ overwrite Pc afterwards.
ProfileInputs Inputs(double e, double R, double degrees, double t, double L, double P) {
  ProfileInputs in;
  in.e = e;
  in.R = R;
  in.A = Angle(degrees);
  in.t = t;
  in.L = L;
  in.P = P;
  in.Pc = P;
  return in;
}

// The worked example: e 5, R 30, 60 degrees, t 9, L 50, PCD 1220.
ProfileInputs Example() { return Inputs(5, 30, 60, 9, 50, 1220); }

// A value that the design tables give to four decimals: the single-precision value handed over
// lies within half a unit of the last digit shown, plus half a single-precision step.
void ExpectShown(float actual, double shown) {
  const float f = static_cast<float>(shown);
  const double halfStep = (std::nextafter(f, std::numeric_limits<float>::infinity()) - f) / 2.0;
  EXPECT_NEAR(actual, shown, 0.00005 + halfStep);
}

// Keeps table values in double precision, so the tolerance is measured from the decimal shown and
// not from a rounded copy.
struct Point {
  double x, y;
};

void ExpectShown(PointF actual, Point shown) {
  ExpectShown(actual.x, shown.x);
  ExpectShown(actual.y, shown.y);
}

// For coordinates known exactly or compared after rounding: both sides are single precision, so
// equality needs no tolerance.
PointF Exact(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

void ExpectCircle(const SurfaceOp& op, PointF centre, double radius) {
  EXPECT_EQ(op.kind, SurfaceOp::Kind::Circle);
  EXPECT_EQ(op.centre, centre);
  EXPECT_EQ(op.radius, static_cast<float>(radius));
}

// The expected radius and angles are narrowed to single precision before the comparison, so a
// decimal written to nine places matches when it rounds to the same float.
void ExpectArc(const SurfaceOp& op, PointF centre, double radius, double start, double end) {
  EXPECT_EQ(op.kind, SurfaceOp::Kind::Arc);
  EXPECT_EQ(op.centre, centre);
  EXPECT_EQ(op.radius, static_cast<float>(radius));
  EXPECT_EQ(op.start, static_cast<float>(start));
  EXPECT_EQ(op.end, static_cast<float>(end));
}

// A radius line from `from` to the corner `q1`, then three relative segments through the
// corners q2, q3, q4, each starting where the one before ended.
void ExpectLeg(const std::vector<SurfaceOp>& ops, std::size_t first, PointF from,
               const std::vector<Point>& corners) {
  // A failed ASSERT leaves this helper but not the calling test. The caller must already know that
  // four operations exist from index first on, which the signature check provides.
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_EQ(ops[first].kind, SurfaceOp::Kind::Line);
  EXPECT_EQ(ops[first].from, from);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("corner Q" + std::to_string(i + 1));
    const SurfaceOp& op = ops[first + i];
    ExpectShown(op.to, corners[i]);
    if (i > 0) {
      EXPECT_EQ(op.kind, SurfaceOp::Kind::LineStep);
      // Compared without tolerance: a relative segment has to start at the very point where the
      // previous operation ended, even though the corners themselves are checked against rounded
      // decimals.
      EXPECT_EQ(op.from, ops[first + i - 1].to);
    }
  }
}

TEST(TrueCircleWorkedExample, DrawsEveryOperationOfTheTable) {
  const Drawing drawing = Draw(Type::TrueCircle, ViewState{}, Example());
  const std::vector<SurfaceOp>& p = drawing.profile;
  // Fixes the indices used below: bend 0 to 1, left leg 2 to 5, right leg 6 to 9, pitch arc 10,
  // circle 11, measurement arcs 12 and 13.
  ASSERT_EQ(Signature(p), kTrueBend + kLegs + kPitchArc + kCircle + kMeasurementArcs);

  // The bend centre lies e above the origin, 2100 - 5 * 20 = 2000. The sprocket centre lies half
  // the pitch diameter below it, 2100 + 610 * 20 = 14300.
  const PointF O = Exact(6000, 2000), C = Exact(6000, 14300);
  ExpectCircle(p[0], O, 600);
  // The radius is (30 + 9) * 20 = 780. The angles are pi + A/2 and 2 pi - A/2, so a larger A
  // shortens the arc from both ends.
  ExpectArc(p[1], O, 780, 3.665191425, 5.759586525);
  // The first corner is on the outer arc: 6000 - 780 * cos 30 = 5324.5002 and 2000 + 780 * sin 30
  // = 2390. The next is 50 * 20 = 1000 units further along the leg, then the end cap crosses the
  // thickness of 180 and the last face returns to the inner circle of radius 600.
  ExpectLeg(p, 2, O,
            {{5324.5002, 2390.0000},
             {4824.5002, 1523.9746},
             {4980.3848, 1433.9746},
             {5480.3848, 2300.0000}});
  ExpectLeg(p, 6, O,
            {{6675.4998, 2390.0000},
             {7175.4998, 1523.9746},
             {7019.6152, 1433.9746},
             {6519.6152, 2300.0000}});
  // The span is pi/2 minus and plus the half span of 0.194241, which gives 1.376555 and 1.765037.
  ExpectArc(p[10], C, 12200, 1.376555328818596, 1.765037321181404);
  // This circle is drawn about the origin, not about the bend centre, with radius (30 - 5) * 20 =
  // 500.
  ExpectCircle(p[11], Exact(6000, 2100), 500);
  // The radius is the distance from the sprocket centre to the third corner, (4980.3848,
  // 1433.9746): the offsets 1019.6152 and 12866.0254 give 12906.36. The next arc passes through
  // the second corner in the same way, at 12829.99.
  ExpectArc(p[12], C, 12906.36373840843, 1.376555328818596, 1.765037321181404);
  ExpectArc(p[13], C, 12829.98928099312, 1.376555328818596, 1.765037321181404);
  for (const SurfaceOp& op : p) {
    // The centre separates the sprocket arcs from the bend arc, and the radius separates the 500
    // circle from the inner circle of 600.
    const int colour = op.kind == SurfaceOp::Kind::Arc && op.centre == C        ? 4
                       : op.kind == SurfaceOp::Kind::Circle && op.radius == 500 ? 3
                                                                                : 12;
    EXPECT_EQ(op.color, QBColor(colour));
  }

  ASSERT_TRUE(drawing.radii);
  // The returned radii are compared as doubles, while the arcs drawn with them hold the
  // single-precision rounding.
  EXPECT_EQ(drawing.radii->rrr, 12906.36373840843);
  EXPECT_EQ(drawing.radii->rrrr, 12829.98928099312);
}

TEST(EccentricWorkedExample, DrawsEveryOperationOfTheTable) {
  const Drawing drawing = Draw(Type::Eccentric, ViewState{}, Example());
  const std::vector<SurfaceOp>& p = drawing.profile;
  ASSERT_EQ(Signature(p), kEccentricBend + kLegs + kPitchArc + kCircle + kMeasurementArcs);

  // The bend is split into two centres, e * 20 = 100 units to each side of the origin and level
  // with it.
  const PointF left = Exact(5900, 2100), right = Exact(6100, 2100), C = Exact(6000, 14300);
  ExpectCircle(p[0], left, 600);
  // The left half bend stops at 3 pi/2, the lowest point, where the flat bottom starts; the right
  // half bend continues from the same angle.
  ExpectArc(p[1], left, 780, 3.665191425, 4.712388975);
  // The inner line of the flat bottom lies at 2100 + 600 and the outer one at 2100 + 780; both are
  // 2e wide, 200 units.
  EXPECT_EQ(p[2].from, Exact(5900, 2700));
  EXPECT_EQ(p[2].to, Exact(6100, 2700));
  ExpectCircle(p[3], right, 600);
  ExpectArc(p[4], right, 780, 4.712388975, 5.759586525);
  EXPECT_EQ(p[5].from, Exact(5900, 2880));
  EXPECT_EQ(p[5].to, Exact(6100, 2880));
  ExpectLeg(p, 6, left,
            {{5224.5002, 2490.0000},
             {4724.5002, 1623.9746},
             {4880.3848, 1533.9746},
             {5380.3848, 2400.0000}});
  ExpectLeg(p, 10, right,
            {{6775.4998, 2490.0000},
             {7275.4998, 1623.9746},
             {7119.6152, 1533.9746},
             {6619.6152, 2400.0000}});
  ExpectArc(p[14], C, 12200, 1.376555328818596, 1.765037321181404);
  // Unlike the true-circle drawing, the radius here is R itself, 30 * 20 = 600, with e not
  // subtracted.
  ExpectCircle(p[15], Exact(6000, 2100), 600);
  ExpectArc(p[16], C, 12815.028010722861, 1.376555328818596, 1.765037321181404);
  ExpectArc(p[17], C, 12740.03610012288, 1.376555328818596, 1.765037321181404);
  for (std::size_t i = 0; i < p.size(); ++i) {
    // The circle is picked by index because its radius equals that of the two inner bend circles.
    const int colour = i == 15 ? 3 : p[i].kind == SurfaceOp::Kind::Arc && p[i].centre == C ? 4 : 12;
    EXPECT_EQ(p[i].color, QBColor(colour)) << "op " << i;
  }

  ASSERT_TRUE(drawing.radii);
  EXPECT_EQ(drawing.radii->rrr, 12815.028010722861);
  EXPECT_EQ(drawing.radii->rrrr, 12740.03610012288);
}

TEST(PitchArcHalfSpan, WorkedExample) {
  // The half span is atan(120 / 610), where 120 is 2400 drawing units divided by the scale of 20.
  EXPECT_EQ(PitchArcHalfSpan(ViewState{}, 1220.0 / 2), 0.19424099618140392);
}

struct RadiiCase {
  std::string name;
  Type type;
  ProfileInputs in;
  MeasuredRadii expected;
};

// Checks the measured distances in double precision and that the last two arcs are drawn with
// exactly those distances.
class MeasuredRadiiTest : public testing::TestWithParam<RadiiCase> {};

TEST_P(MeasuredRadiiTest, MeasuresTheFarCornersAndDrawsThroughThem) {
  const RadiiCase& c = GetParam();
  const Drawing drawing = Draw(c.type, ViewState{}, c.in);
  ASSERT_TRUE(drawing.radii);
  EXPECT_EQ(drawing.radii->rrr, c.expected.rrr);
  EXPECT_EQ(drawing.radii->rrrr, c.expected.rrrr);
  // Sizes are unsigned, so with fewer than two operations the subtraction below would wrap round
  // to a huge index.
  ASSERT_GE(drawing.profile.size(), 2u);
  EXPECT_EQ(drawing.profile[drawing.profile.size() - 2].radius, static_cast<float>(c.expected.rrr));
  EXPECT_EQ(drawing.profile.back().radius, static_cast<float>(c.expected.rrrr));
}

// At R 100 and 120 degrees the legs lean much further out than in the example, so both radii drop
// well below 12200. Adding an offset of 20 in the eccentric type changes both values again.
INSTANTIATE_TEST_SUITE_P(
    Designs, MeasuredRadiiTest,
    testing::Values(RadiiCase{"TrueCircleExample",
                              Type::TrueCircle,
                              Example(),
                              {12906.36373840843, 12829.98928099312}},
                    RadiiCase{"EccentricExample",
                              Type::Eccentric,
                              Example(),
                              {12815.028010722861, 12740.03610012288}},
                    RadiiCase{"TrueCircleR100At120Degrees",
                              Type::TrueCircle,
                              Inputs(0, 100, 120, 9, 50, 1220),
                              {11125.554383930794, 10987.573743962232}},
                    // Without eccentricity both types measure the same double values.
                    RadiiCase{"EccentricR100At120DegreesWithoutOffset",
                              Type::Eccentric,
                              Inputs(0, 100, 120, 9, 50, 1220),
                              {11125.554383930794, 10987.573743962232}},
                    RadiiCase{"EccentricR100At120DegreesOffset20",
                              Type::Eccentric,
                              Inputs(20, 100, 120, 9, 50, 1220),
                              {11199.58841538423, 11065.784974567525}}),
    [](const testing::TestParamInfo<RadiiCase>& info) { return info.param.name; });

// The conditions of the drawings: which operations are present, what is measured, and the
// numbers that make each case what it is.
struct ConditionCase {
  std::string name;
  Type type;
  ProfileInputs in;
  ViewState view;
  std::string signature;
  // Separate from the signature because the straight part's length switches the measurement off
  // while the legs are still drawn.
  bool measured;
  // Optional extra checks; they run only after the signature matched, so they may index the
  // profile directly.
  std::function<void(const Drawing&)> check;
};

class Conditions : public testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, DrawAndMeasureExactlyWhatTheyAllow) {
  const ConditionCase& c = GetParam();
  const Drawing drawing = Draw(c.type, c.view, c.in);
  ASSERT_EQ(Signature(drawing.profile), c.signature);
  EXPECT_EQ(drawing.radii.has_value(), c.measured);
  // An empty std::function throws when called, and rows without extra checks pass an empty one.
  if (c.check) c.check(drawing);
}

// Works on its own copy and returns it, so a case can change one field of the example in place.
ProfileInputs With(ProfileInputs in, const std::function<void(ProfileInputs&)>& change) {
  change(in);
  return in;
}

// Moves the origin so far left that the half span of the sprocket arcs becomes negative.
ViewState OriginLeftOfPlotArea() {
  ViewState view;
  view.zrx = 3000;
  return view;
}

// Must stand after the pieces it joins, since objects at namespace scope in one source file are
// initialised in order of definition. It describes 14 operations; the eccentric counterpart
// describes 18.
const std::string kTrueFull = kTrueBend + kLegs + kPitchArc + kCircle + kMeasurementArcs;
const std::string kEccentricFull = kEccentricBend + kLegs + kPitchArc + kCircle + kMeasurementArcs;

float F(double x) { return static_cast<float>(x); }

// With a half span of 0 both angles collapse to pi/2. The two measurement arcs are found from the
// back because the pitch arc and circle may be absent.
void ExpectMeasurementArcsPointUp(const Drawing& d) {
  const std::size_t n = d.profile.size();
  for (std::size_t i = n - 2; i < n; ++i) {
    EXPECT_EQ(d.profile[i].start, F(kPi / 2));
    EXPECT_EQ(d.profile[i].end, F(kPi / 2));
  }
}

// A negative half span makes pi/2 minus it the larger angle, so start exceeds end. The colour test
// skips the bend arcs, which keep their usual order.
void ExpectArcsAroundSprocketReversed(const Drawing& d) {
  for (const SurfaceOp& op : d.profile) {
    if (op.kind == SurfaceOp::Kind::Arc && op.color == QBColor(4)) {
      EXPECT_GT(op.start, op.end);
    }
  }
}

// With no thickness the second and third corners of a leg coincide, so the distances measured to
// them must be identical.
void ExpectBodyRadiusEqualsMaximum(const Drawing& d) {
  ASSERT_TRUE(d.radii);
  EXPECT_EQ(d.radii->rrrr, d.radii->rrr);
}

// The leg faces (the first and third relative segment of each leg) have length 0; the end caps
// are still drawn with their length.
void ExpectZeroLengthFaces(const Drawing& d, std::size_t firstLeg) {
  // The second leg's four operations follow directly on the first's. Within a leg, offset 1 is the
  // outer face, 2 the end cap and 3 the inner face.
  for (std::size_t leg : {firstLeg, firstLeg + 4}) {
    EXPECT_EQ(d.profile[leg + 1].from, d.profile[leg + 1].to);
    EXPECT_NE(d.profile[leg + 2].from, d.profile[leg + 2].to);
    EXPECT_EQ(d.profile[leg + 3].from, d.profile[leg + 3].to);
  }
}

// The angle rows straddle 0.01 radian: 0.572 degrees is 0.009983 and draws the bend alone, while
// 0.573 degrees is 0.010001 and draws everything. The straight-part rows straddle 0.01 as well,
// but there the legs stay and only the measurement arcs and radii disappear.
INSTANTIATE_TEST_SUITE_P(
    Cases, Conditions,
    testing::Values(
        ConditionCase{"TrueCircleNoAngle", Type::TrueCircle,
                      With(Example(), [](ProfileInputs& in) { in.A = 0; }), ViewState{}, kTrueBend,
                      false,
                      [](const Drawing& d) {
                        // With A = 0 nothing is taken off the ends, so the outer arc is the full
                        // lower half circle.
                        EXPECT_EQ(d.profile[1].start, F(kPi));
                        EXPECT_EQ(d.profile[1].end, F(kPi * 2));
                      }},
        ConditionCase{"EccentricNoAngle", Type::Eccentric,
                      With(Example(), [](ProfileInputs& in) { in.A = 0; }), ViewState{},
                      kEccentricBend, false,
                      [](const Drawing& d) {
                        // The same half circle is split into two quarters that share the angle 3
                        // pi/2.
                        EXPECT_EQ(d.profile[1].start, F(kPi));
                        EXPECT_EQ(d.profile[1].end, F(kPi * 1.5));
                        EXPECT_EQ(d.profile[4].start, F(kPi * 1.5));
                        EXPECT_EQ(d.profile[4].end, F(kPi * 2));
                      }},
        ConditionCase{"TrueCircleAngle0572", Type::TrueCircle,
                      Inputs(5, 30, 0.572, 9, 50, 1220), ViewState{}, kTrueBend, false, {}},
        ConditionCase{"TrueCircleAngle0573", Type::TrueCircle,
                      Inputs(5, 30, 0.573, 9, 50, 1220), ViewState{}, kTrueFull, true, {}},
        ConditionCase{"EccentricAngle0572", Type::Eccentric, Inputs(5, 30, 0.572, 9, 50, 1220),
                      ViewState{}, kEccentricBend, false, {}},
        ConditionCase{"EccentricAngle0573", Type::Eccentric, Inputs(5, 30, 0.573, 9, 50, 1220),
                      ViewState{}, kEccentricFull, true, {}},
        // With no pitch circle the sprocket centre is the drawing origin and the measurement arcs
        // have no span.
        ConditionCase{"TrueCirclePcdZero", Type::TrueCircle, Inputs(5, 30, 60, 9, 50, 0),
                      ViewState{}, kTrueBend + kLegs + kMeasurementArcs, true,
                      [](const Drawing& d) {
                        ExpectMeasurementArcsPointUp(d);
                        // The centre is half of P below the origin, so a zero diameter puts it on
                        // the origin itself.
                        EXPECT_EQ(d.profile.back().centre, Exact(6000, 2100));
                      }},
        ConditionCase{"EccentricPcdZero", Type::Eccentric, Inputs(5, 30, 60, 9, 50, 0),
                      ViewState{}, kEccentricBend + kLegs + kMeasurementArcs, true,
                      [](const Drawing& d) {
                        ExpectMeasurementArcsPointUp(d);
                        EXPECT_EQ(d.profile.back().centre, Exact(6000, 2100));
                      }},
        ConditionCase{"TrueCirclePcdNegative", Type::TrueCircle, Inputs(5, 30, 60, 9, 50, -1220),
                      ViewState{}, kTrueBend + kLegs + kMeasurementArcs, true,
                      ExpectMeasurementArcsPointUp},
        ConditionCase{"TrueCircleRBelowE", Type::TrueCircle, Inputs(5, 4.5, 60, 9, 50, 1220),
                      ViewState{}, kTrueBend + kLegs + kPitchArc + kMeasurementArcs, true, {}},
        ConditionCase{"TrueCircleREqualsE", Type::TrueCircle, Inputs(5, 5, 60, 9, 50, 1220),
                      ViewState{}, kTrueFull, true,
                      [](const Drawing& d) { EXPECT_EQ(d.profile[11].radius, 0.0f); }},
        // The eccentric R circle has no condition of its own.
        ConditionCase{"EccentricRBelowE", Type::Eccentric, Inputs(5, 4.5, 60, 9, 50, 1220),
                      ViewState{}, kEccentricFull, true,
                      [](const Drawing& d) { EXPECT_EQ(d.profile[15].radius, F(90)); }},
        // e = 0: the R - e circle coincides with the inner circle and comes after it.
        ConditionCase{"TrueCircleNoOffset", Type::TrueCircle, Inputs(0, 30, 60, 9, 50, 1220),
                      ViewState{}, kTrueFull, true,
                      [](const Drawing& d) {
                        EXPECT_EQ(d.profile[0].centre, Exact(6000, 2100));
                        EXPECT_EQ(d.profile[11].centre, d.profile[0].centre);
                        EXPECT_EQ(d.profile[11].radius, d.profile[0].radius);
                      }},
        // e = 0: both bend centres are the origin and the flat bottom has length 0.
        ConditionCase{"EccentricNoOffset", Type::Eccentric, Inputs(0, 30, 60, 9, 50, 1220),
                      ViewState{}, kEccentricFull, true,
                      [](const Drawing& d) {
                        EXPECT_EQ(d.profile[0].centre, d.profile[3].centre);
                        EXPECT_EQ(d.profile[2].from, d.profile[2].to);
                        EXPECT_EQ(d.profile[5].from, d.profile[5].to);
                        // The two arcs meet at one angle, so with a common centre they join into
                        // one half circle.
                        EXPECT_EQ(d.profile[1].end, d.profile[4].start);
                      }},
        ConditionCase{"TrueCircleNoThickness", Type::TrueCircle, Inputs(5, 30, 60, 0, 50, 1220),
                      ViewState{}, kTrueFull, true,
                      [](const Drawing& d) {
                        ExpectBodyRadiusEqualsMaximum(d);
                        // The outer radius is R + t, so with t = 0 it falls on the inner circle.
                        EXPECT_EQ(d.profile[1].radius, d.profile[0].radius);
                        // Operation 4 is the left leg's end cap, whose length is the thickness.
                        EXPECT_EQ(d.profile[4].from, d.profile[4].to);
                      }},
        ConditionCase{"EccentricNoThickness", Type::Eccentric, Inputs(5, 30, 60, 0, 50, 1220),
                      ViewState{}, kEccentricFull, true,
                      [](const Drawing& d) {
                        ExpectBodyRadiusEqualsMaximum(d);
                        // Operations 2 and 5 are the inner and outer lines of the flat bottom;
                        // without thickness they agree in every recorded field.
                        EXPECT_EQ(d.profile[2], d.profile[5]);
                      }},
        ConditionCase{"TrueCircleNoStraightPart", Type::TrueCircle, Inputs(5, 30, 60, 9, 0, 1220),
                      ViewState{}, kTrueBend + kLegs + kPitchArc + kCircle, false,
                      [](const Drawing& d) { ExpectZeroLengthFaces(d, 2); }},
        ConditionCase{"EccentricNoStraightPart", Type::Eccentric, Inputs(5, 30, 60, 9, 0, 1220),
                      ViewState{}, kEccentricBend + kLegs + kPitchArc + kCircle, false,
                      [](const Drawing& d) { ExpectZeroLengthFaces(d, 6); }},
        ConditionCase{"TrueCircleShortestStraightPart", Type::TrueCircle,
                      Inputs(5, 30, 60, 9, 0.01, 1220), ViewState{}, kTrueFull, true, {}},
        ConditionCase{"EccentricShortestStraightPart", Type::Eccentric,
                      Inputs(5, 30, 60, 9, 0.01, 1220), ViewState{}, kEccentricFull, true, {}},
        ConditionCase{"TrueCircleJustBelowShortestStraightPart", Type::TrueCircle,
                      Inputs(5, 30, 60, 9, 0.009999999, 1220), ViewState{},
                      kTrueBend + kLegs + kPitchArc + kCircle, false, {}},
        // 180 degrees: A is pi exactly, so the outer arc starts where it ends.
        ConditionCase{"TrueCircle180Degrees", Type::TrueCircle, Inputs(5, 30, 180, 9, 50, 1220),
                      ViewState{}, kTrueFull, true,
                      [](const Drawing& d) {
                        // The degrees are divided by 180 before multiplying, so the factor is
                        // exactly 1 and no rounding enters.
                        EXPECT_EQ(Angle(180), kPi);
                        // Half of A is pi/2 here, so pi + pi/2 and 2 pi - pi/2 are the same angle.
                        EXPECT_EQ(d.profile[1].start, d.profile[1].end);
                        EXPECT_EQ(d.profile[1].start, F(4.712388975));
                      }},
        ConditionCase{"Eccentric180Degrees", Type::Eccentric, Inputs(5, 30, 180, 9, 50, 1220),
                      ViewState{}, kEccentricFull, true,
                      [](const Drawing& d) {
                        EXPECT_EQ(d.profile[1].start, d.profile[1].end);
                        EXPECT_EQ(d.profile[4].start, d.profile[4].end);
                      }},
        ConditionCase{"TrueCircleAbove360Degrees", Type::TrueCircle,
                      Inputs(5, 30, 400, 9, 50, 1220), ViewState{}, kTrueFull, true,
                      [](const Drawing& d) {
                        // Angles are not wrapped into one turn: half of 400 degrees is 3.491, so
                        // the start is 6.632, beyond 2 pi, and the end is 2.793. At 800 degrees
                        // the end goes below zero, to about -0.698.
                        EXPECT_GT(d.profile[1].start, F(kPi * 2));
                        EXPECT_GT(d.profile[1].start, d.profile[1].end);
                      }},
        ConditionCase{"EccentricAbove360Degrees", Type::Eccentric, Inputs(5, 30, 400, 9, 50, 1220),
                      ViewState{}, kEccentricFull, true,
                      [](const Drawing& d) { EXPECT_GT(d.profile[1].start, F(kPi * 2)); }},
        ConditionCase{"TrueCircleAbove720Degrees", Type::TrueCircle,
                      Inputs(5, 30, 800, 9, 50, 1220), ViewState{}, kTrueFull, true,
                      [](const Drawing& d) { EXPECT_LT(d.profile[1].end, 0.0f); }},
        ConditionCase{"EccentricAbove720Degrees", Type::Eccentric, Inputs(5, 30, 800, 9, 50, 1220),
                      ViewState{}, kEccentricFull, true,
                      [](const Drawing& d) { EXPECT_LT(d.profile[4].end, 0.0f); }},
        ConditionCase{"TrueCircleOriginLeftOfPlotArea", Type::TrueCircle, Example(),
                      OriginLeftOfPlotArea(), kTrueFull, true,
                      [](const Drawing& d) {
                        // Confirms the premise of the case before the arcs are examined: with the
                        // origin at 3000 the half span is below zero.
                        EXPECT_LT(PitchArcHalfSpan(OriginLeftOfPlotArea(), 610), 0);
                        ExpectArcsAroundSprocketReversed(d);
                      }},
        ConditionCase{"EccentricOriginLeftOfPlotArea", Type::Eccentric, Example(),
                      OriginLeftOfPlotArea(), kEccentricFull, true,
                      ExpectArcsAroundSprocketReversed}),
    [](const testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

// All six inputs empty: everything of radius or length 0 at the drawing origin.
TEST(Conditions, EmptyInputsDrawOnlyThePointLikeBend) {
  const Drawing trueCircle = Draw(Type::TrueCircle, ViewState{}, ProfileInputs{});
  // R equals e here, which the true-circle drawing otherwise accepts for its circle of radius 0.
  // The missing angle still leaves nothing but the bend.
  EXPECT_EQ(Signature(trueCircle.profile), kTrueBend);
  EXPECT_FALSE(trueCircle.radii);
  const Drawing eccentric = Draw(Type::Eccentric, ViewState{}, ProfileInputs{});
  ASSERT_EQ(Signature(eccentric.profile), kEccentricBend);
  EXPECT_FALSE(eccentric.radii);
  for (const SurfaceOp& op : eccentric.profile) {
    if (op.kind == SurfaceOp::Kind::Line) {
      EXPECT_EQ(op.from, Exact(6000, 2100));
      EXPECT_EQ(op.to, Exact(6000, 2100));
    } else {
      // With e = 0 both bend centres fall on the origin, so one expected point serves the circles
      // and the arcs.
      EXPECT_EQ(op.centre, Exact(6000, 2100));
      EXPECT_EQ(op.radius, 0.0f);
    }
  }
}

struct LargeCase {
  std::string name;
  ProfileInputs in;
};

class LargeInputs : public testing::TestWithParam<LargeCase> {};

// The largest inputs a person can type, at the smallest, the default and the largest scale the
// zoom allows: every drawing completes and measures finite radii.
TEST_P(LargeInputs, DrawAtEveryScaleTheZoomAllows) {
  // Starts with one default view; the loop adds one view zoomed as far as possible in each
  // direction.
  std::vector<ViewState> views(1);
  for (double factor : {kZoomInFactor, kZoomOutFactor}) {
    ViewState view;
    // The loop needs no body because Zoom changes the view itself. It ends on the first call that
    // returns false, which leaves the view at the limit of that direction.
    while (Zoom(view, factor)) {
    }
    views.push_back(view);
  }
  for (const ViewState& view : views) {
    for (Type type : {Type::TrueCircle, Type::Eccentric}) {
      const Drawing d = Draw(type, view, GetParam().in);
      ASSERT_TRUE(d.radii);
      EXPECT_TRUE(std::isfinite(d.radii->rrr));
      EXPECT_TRUE(std::isfinite(d.radii->rrrr));
      // The full signature holds because each row has an angle and a straight part above their
      // thresholds and an R not below e. Two rows have R equal to e, the edge at which the
      // true-circle drawing still includes its circle.
      EXPECT_EQ(Signature(d.profile), type == Type::TrueCircle ? kTrueFull : kEccentricFull);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, LargeInputs,
    testing::Values(LargeCase{"AllSixFigures",
                              Inputs(999999, 999999, 999999, 999999, 999999, 999999)},
                    LargeCase{"LargestPcd", Inputs(5, 30, 60, 9, 50, 999999999)},
                    LargeCase{"LargestAngle", Inputs(5, 30, 999999, 9, 50, 1220)},
                    LargeCase{"LongLegsOnASmallBend", Inputs(1, 1, 60, 9, 999999, 1)}),
    [](const testing::TestParamInfo<LargeCase>& info) { return info.param.name; });

struct PcdCase {
  std::string name;
  std::string text;
  double expected;
};

class PitchCircleDiameterTest : public testing::TestWithParam<PcdCase> {};

// A text that is a number as a whole, even with a line end after it, gives that number. Otherwise
// the leading numeric part counts: 1.2.3 gives 1.2, and a text with no such part gives 0.
TEST_P(PitchCircleDiameterTest, StrictWhereWhollyANumberOtherwiseVal) {
  EXPECT_EQ(PitchCircleDiameter(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PitchCircleDiameterTest,
    testing::Values(PcdCase{"DesignText", "1220.0\r\n", 1220}, PcdCase{"Plain", "1220", 1220},
                    PcdCase{"Fraction", "610.25", 610.25},
                    PcdCase{"TrailingLetters", "1220abc", 1220}, PcdCase{"TwoPoints", "1.2.3", 1.2},
                    PcdCase{"Empty", "", 0}, PcdCase{"Letters", "abc", 0}),
    [](const testing::TestParamInfo<PcdCase>& info) { return info.param.name; });

// A PCD text with trailing letters: the arc still passes through the drawing origin, because
// its radius and the sprocket centre come from the same value.
TEST(PitchCircleDiameter, ArcOfANonNumericTextPassesThroughTheOrigin) {
  ProfileInputs in = Example();
  in.Pc = PitchCircleDiameter("1220abc");
  const Drawing d = Draw(Type::TrueCircle, ViewState{}, in);
  ASSERT_EQ(Signature(d.profile), kTrueFull);
  // Operation 10 of the full true-circle drawing is the pitch arc.
  const SurfaceOp& arc = d.profile[10];
  // The top of the arc is 14300 - 12200 = 2100; these values are exact in single precision, so
  // plain equality works.
  EXPECT_EQ(arc.centre.y - arc.radius, 2100.0f);
}

// The strict diameter sets only the pitch-circle arc's radius and the span; the sprocket centre
// and the measurement keep the diameter read through Val.
TEST(PitchCircleDiameter, SetsOnlyTheArcRadiusAndTheSpan) {
  ProfileInputs in = Example();
  // P stays at 1220, so anything that follows the 1000 must have been computed from Pc.
  in.Pc = 1000;
  // atan(0.24) is about 0.2355, clearly apart from the 0.1942 that a diameter of 1220 would give.
  const double alpha = std::atan((2400.0 / 20) / 500);
  EXPECT_EQ(PitchArcHalfSpan(ViewState{}, 500), alpha);
  for (Type type : {Type::TrueCircle, Type::Eccentric}) {
    const Drawing d = Draw(type, ViewState{}, in);
    ASSERT_EQ(Signature(d.profile), type == Type::TrueCircle ? kTrueFull : kEccentricFull);
    const std::size_t n = d.profile.size();
    // The radius follows Pc, 500 * 20 = 10000, while the centre stays at 14300 as P demands.
    // Fourth from the back is the pitch arc in both types.
    ExpectArc(d.profile[n - 4], Exact(6000, 14300), 10000, kPi / 2 - alpha, kPi / 2 + alpha);
    ASSERT_TRUE(d.radii);
    // The reference is a drawing with Pc equal to P. Comparing a value with an optional also fails
    // if the reference measured nothing.
    EXPECT_EQ(*d.radii, Draw(type, ViewState{}, Example()).radii);
    // The measurement arcs keep their radii but take their span from Pc.
    EXPECT_EQ(d.profile[n - 1].start, F(kPi / 2 - alpha));
  }
}

// The eccentric drawing takes the half diameter for the arcs' span through its plain text and
// back (15 significant digits), the true-circle drawing takes it as it is. A PCD of 17
// significant digits shows the difference: for 3999.9993598595015 the round trip moves the end
// angle of all three arcs about the sprocket centre across a single-precision step.
TEST(PitchCircleDiameter, EccentricSpanGoesThroughTheHalfDiametersText) {
  ProfileInputs in = Example();
  in.P = in.Pc = 3999.9993598595015;
  const double halfPc = in.Pc / 2;
  // Confirms that the text really drops digits; without that loss the two ways of computing the
  // span would agree.
  ASSERT_EQ(Str(halfPc), "1999.99967992975");
  const double roundTrip = PitchArcHalfSpan(ViewState{}, Val(Str(halfPc)));
  const double bare = PitchArcHalfSpan(ViewState{}, halfPc);
  // Checks that the chosen diameter still separates the two results after rounding to single
  // precision. If they were equal, the comparisons below could not tell which path a drawing took.
  ASSERT_NE(F(kPi / 2 + roundTrip), F(kPi / 2 + bare));

  const Drawing eccentric = Draw(Type::Eccentric, ViewState{}, in);
  const Drawing trueCircle = Draw(Type::TrueCircle, ViewState{}, in);
  ASSERT_EQ(Signature(eccentric.profile), kEccentricFull);
  ASSERT_EQ(Signature(trueCircle.profile), kTrueFull);
  // Counting from the back works for both types despite their different lengths; 3 is left out
  // because it is the circle.
  for (std::size_t back : {4u, 2u, 1u}) {  // the pitch arc, then the two measurement arcs
    const SurfaceOp& e = eccentric.profile[eccentric.profile.size() - back];
    EXPECT_EQ(e.start, F(kPi / 2 - roundTrip)) << back;
    EXPECT_EQ(e.end, F(kPi / 2 + roundTrip)) << back;
    const SurfaceOp& t = trueCircle.profile[trueCircle.profile.size() - back];
    // Only the end angle is compared for the true circle, since that is the one shown above to
    // differ between the two paths.
    EXPECT_EQ(t.end, F(kPi / 2 + bare)) << back;
  }
}

}  // namespace
}  // namespace liner
