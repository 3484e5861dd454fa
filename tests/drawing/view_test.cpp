// SPDX-License-Identifier: GPL-3.0-or-later
// The view state: graph paper, axes, zoom and its bounds, and the plot-area test of the clicks.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/View.h"
#include "platform/RecordingSurface.h"

namespace liner {
namespace {

// Checks how a view of the plot area is drawn, zoomed and hit-tested, using exact recorded drawing
// calls instead of pixels. Most tests start from a default or hand-built view, may pass it through
// Zoom, then draw the grid onto a recording surface and compare or count the recorded lines. The
// counting relies on draw order, horizontals before verticals, so a change of that order fails
// many tests at once. Other tests hold the zoom to its limits, give the grid views with broken
// numbers to show that drawing still ends, and check which points count as inside the area.
SurfaceOp LineOp(float x1, float y1, float x2, float y2, Rgb color) {
  SurfaceOp op;
  op.kind = SurfaceOp::Kind::Line;
  op.color = color;
  op.from = {x1, y1};
  op.to = {x2, y2};
  return op;
}

// Each call draws on a fresh surface, so no lines from an earlier view are counted. The operations
// are returned by value because the surface ends with this function.
std::vector<SurfaceOp> GridOf(const ViewState& view) {
  RecordingSurface surface;
  方眼紙(surface, view);
  return surface.ops();
}

struct GridCounts {
  int horizontal = 0, vertical = 0;
};

// Counts the grid's horizontal lines (from gxl to gxr at one height), which come first, and its
// vertical lines (from gyb to gyt at one x), which must make up the rest.
GridCounts CountGrid(const ViewState& view) {
  const std::vector<SurfaceOp> ops = GridOf(view);
  // The edges are cast to float because the lines being compared have float coordinates; against
  // the double edges, a rounded coordinate could fail an exact comparison.
  const float gxl = static_cast<float>(view.gxl), gxr = static_cast<float>(view.gxr);
  const float gyb = static_cast<float>(view.gyb), gyt = static_cast<float>(view.gyt);
  GridCounts counts;
  std::size_t i = 0;
  for (; i < ops.size(); ++i) {
    const SurfaceOp& op = ops[i];
    // The first line that is not a full-width horizontal ends this loop, and i stays on it, so the
    // next loop must account for everything that remains. A horizontal line drawn late is
    // therefore reported as a bad vertical.
    if (!(op.from.x == gxl && op.to.x == gxr && op.from.y == op.to.y)) break;
    ++counts.horizontal;
  }
  for (; i < ops.size(); ++i) {
    const SurfaceOp& op = ops[i];
    EXPECT_TRUE(op.from.y == gyb && op.to.y == gyt && op.from.x == op.to.x) << "op " << i;
    ++counts.vertical;
  }
  for (const SurfaceOp& op : ops) {
    EXPECT_EQ(op.kind, SurfaceOp::Kind::Line);
    EXPECT_EQ(op.color, QBColor(1));
  }
  return counts;
}

// A view whose grid step is `step` twips, with the default 24 by 18 squares at the default
// corner.
ViewState ViewWithStep(double step) {
  ViewState view;
  // The grid step is ten times xb, so a default xb of 20 gives squares of 200 twips.
  view.xb = step / 10;
  view.gxr = view.gxl + 24 * step;
  view.gyt = view.gyb + 18 * step;
  view.zrx = view.gxl + 12 * step;
  view.zry = view.gyb + 8 * step;
  return view;
}

TEST(GraphPaper, DefaultViewDrawsEveryLineInOrder) {
  std::vector<SurfaceOp> expected;
  for (int y = 500; y <= 4100; y += 200) expected.push_back(LineOp(3600, y, 8400, y, QBColor(1)));
  for (int x = 3600; x <= 8400; x += 200) expected.push_back(LineOp(x, 500, x, 4100, QBColor(1)));
  // Both edges carry a line, so each count is one more than the number of squares: 3600 / 200 + 1
  // = 19 horizontals and 4800 / 200 + 1 = 25 verticals.
  ASSERT_EQ(expected.size(), 19u + 25u);
  EXPECT_EQ(GridOf(ViewState{}), expected);
}

TEST(Axes, DefaultViewDrawsHorizontalThenVerticalUpwards) {
  RecordingSurface surface;
  xy軸(surface, ViewState{});
  // The axes cross at (zrx, zry), here (6000, 2100), and span the whole area. y grows down the
  // screen, so the vertical axis running from 4100 to 500 goes upwards.
  const std::vector<SurfaceOp> expected{LineOp(3600, 2100, 8400, 2100, QBColor(2)),
                                        LineOp(6000, 4100, 6000, 500, QBColor(2))};
  EXPECT_EQ(surface.ops(), expected);
}

struct ZoomCase {
  std::string name;
  std::vector<double> factors;
  ViewState expected;
  double step;  // grid step, twips
};

class ZoomSequence : public testing::TestWithParam<ZoomCase> {};

// The whole view is compared exactly. Zooming in and then out does not restore the start, since
// 1.25 * 0.75 = 0.9375: xb goes 20, 25, 18.75, and gxr becomes 3600 + 0.9375 * 4800 = 8100.
TEST_P(ZoomSequence, GivesTheViewAndKeepsTheSquares) {
  const ZoomCase& c = GetParam();
  ViewState view;
  for (double f : c.factors) ASSERT_TRUE(Zoom(view, f));
  EXPECT_EQ(view, c.expected);

  const std::vector<SurfaceOp> grid = GridOf(view);
  ASSERT_GE(grid.size(), 2u);
  // grid[0] lies on the gyb edge, so the second horizontal shows the step directly.
  EXPECT_EQ(grid[1].from.y, static_cast<float>(view.gyb + c.step));
  const GridCounts counts = CountGrid(view);
  EXPECT_EQ(counts.horizontal, 19);
  EXPECT_EQ(counts.vertical, 25);
}

// gxl and gyb are not parameters and keep their defaults, 3600 and 500, the corner that zooming
// holds fixed.
ViewState View(double xb, double gxr, double gyt, double zrx, double zry) {
  ViewState v;
  v.xb = xb;
  v.gxr = gxr;
  v.gyt = gyt;
  v.zrx = zrx;
  v.zry = zry;
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Views, ZoomSequence,
    testing::Values(ZoomCase{"None", {}, View(20, 8400, 4100, 6000, 2100), 200},
                    ZoomCase{"In", {kZoomInFactor}, View(25, 9600, 5000, 6600, 2500), 250},
                    ZoomCase{"Out", {kZoomOutFactor}, View(15, 7200, 3200, 5400, 1700), 150},
                    ZoomCase{"InThenOut",
                             {kZoomInFactor, kZoomOutFactor},
                             View(18.75, 8100, 3875, 5850, 2000),
                             187.5},
                    ZoomCase{"OutThenIn",
                             {kZoomOutFactor, kZoomInFactor},
                             View(18.75, 8100, 3875, 5850, 2000),
                             187.5}),
    [](const testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

TEST(Zoom, CornerStaysAndOtherFieldsFollowInOrder) {
  // zrx is zoomed from the gxl of the same view; a view whose zrx lies left of gxl keeps it there.
  ViewState view = View(20, 8400, 4100, 3000, 100);
  ASSERT_TRUE(Zoom(view, kZoomInFactor));
  EXPECT_EQ(view.gxl, 3600);
  EXPECT_EQ(view.gyb, 500);
  // The offset from the corner keeps its sign when scaled: -600 becomes -750, giving zrx 2850, and
  // for zry -400 becomes -500, giving 0.
  EXPECT_EQ(view.zrx, 3600 + 1.25 * (3000 - 3600));
  EXPECT_EQ(view.zry, 500 + 1.25 * (100 - 500));
}

TEST(GraphPaper, KeepsNineteenAndTwentyFiveLinesForStepsAboveOneTwip) {
  // Steps from just above 1 twip to 10 000 000 twips, about 1 % apart, and the whole numbers
  // among the small steps, where the accumulated variable lands exactly on the edges.
  std::vector<double> steps;
  for (double step = 1.0001; step <= 1e7; step *= 1.01) steps.push_back(step);
  for (int step = 2; step <= 100; ++step) steps.push_back(step);
  // Repeated multiplication by 1.01 steps over the upper end, so it is added by hand.
  steps.push_back(1e7);
  for (double step : steps) {
    const GridCounts counts = CountGrid(ViewWithStep(step));
    EXPECT_EQ(counts.horizontal, 19) << "step " << step;
    EXPECT_EQ(counts.vertical, 25) << "step " << step;
  }
}

TEST(GraphPaper, EveryZoomInFromTheDefaultsKeepsTheLineCounts) {
  ViewState view;
  int zooms = 0;
  // The loop ends only when Zoom refuses, so this test also depends on there being an upper bound.
  while (Zoom(view, kZoomInFactor)) {
    ++zooms;
    const GridCounts counts = CountGrid(view);
    EXPECT_EQ(counts.horizontal, 19) << zooms << " zoom-ins";
    EXPECT_EQ(counts.vertical, 25) << zooms << " zoom-ins";
  }
  EXPECT_GT(zooms, 40);
}

struct LineCountCase {
  int zoomOuts;
  int horizontal, vertical;
};

class ZoomOutGrid : public testing::TestWithParam<LineCountCase> {};

// Once the step is one twip or less, the one-twip margin admits lines beyond the far edge.
TEST_P(ZoomOutGrid, MarginAdmitsExtraLinesBelowOneTwip) {
  const LineCountCase& c = GetParam();
  ViewState view;
  // Every zoom-out must be accepted, so the lower bound on xb has to leave room for 21 of them,
  // down to about 0.048.
  for (int i = 0; i < c.zoomOuts; ++i) ASSERT_TRUE(Zoom(view, kZoomOutFactor)) << i;
  const GridCounts counts = CountGrid(view);
  EXPECT_EQ(counts.horizontal, c.horizontal);
  EXPECT_EQ(counts.vertical, c.vertical);
}

// The far edge is 18 or 24 steps away and the margin adds one twip, so the extra lines number 1 /
// step rounded down: none at 1.13, one at 0.85 and two at 0.48.
INSTANTIATE_TEST_SUITE_P(Counts, ZoomOutGrid,
                         testing::Values(LineCountCase{18, 19, 25},   // step about 1.13 twips
                                         LineCountCase{19, 20, 26},   // about 0.85
                                         LineCountCase{21, 21, 27}),  // about 0.48
                         [](const testing::TestParamInfo<LineCountCase>& info) {
                           return std::to_string(info.param.zoomOuts) + "ZoomOuts";
                         });

// The margin is inclusive: with a step of 1, the line one twip past the edge is still drawn.
TEST(GraphPaper, StepOfExactlyOneTwipAdmitsOneMoreLine) {
  const GridCounts counts = CountGrid(ViewWithStep(1));
  EXPECT_EQ(counts.horizontal, 20);
  EXPECT_EQ(counts.vertical, 26);
}

// gxl and gyb are left out because zooming does not move them.
bool Finite(const ViewState& v) {
  return std::isfinite(v.xb) && std::isfinite(v.gxr) && std::isfinite(v.gyt) &&
         std::isfinite(v.zrx) && std::isfinite(v.zry);
}

struct BoundCase {
  std::string name;
  double factor;
};

class ZoomBounds : public testing::TestWithParam<BoundCase> {};

// A refusal leaves the view untouched, so the same factor must be refused on every later pass;
// `stopped` catches a zoom that succeeds after one.
TEST_P(ZoomBounds, HundredZoomsInARowStaySound) {
  ViewState view;
  bool stopped = false;
  for (int i = 0; i < 100; ++i) {
    const ViewState before = view;
    const bool zoomed = Zoom(view, GetParam().factor);
    if (!zoomed) {
      EXPECT_EQ(view, before) << "a refused zoom leaves the view as it was";
      stopped = true;
    } else {
      EXPECT_FALSE(stopped) << "zoom " << i << " went past the bound";
    }
    ASSERT_TRUE(Finite(view)) << i;
    EXPECT_GE(view.xb, kMinScale);
    EXPECT_LE(view.xb, kMaxScale);
    EXPECT_LT(view.gxl, view.gxr);
    EXPECT_LT(view.gyb, view.gyt);
    const GridCounts counts = CountGrid(view);
    EXPECT_GE(counts.horizontal, 19);
    EXPECT_GE(counts.vertical, 25);
    EXPECT_LT(counts.horizontal, 40);
    // This caps the extra lines that the one-twip margin may add at the smallest scale: 25 regular
    // verticals leave room for at most 14 more.
    EXPECT_LT(counts.vertical, 40);
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, ZoomBounds,
                         testing::Values(BoundCase{"In", kZoomInFactor},
                                         BoundCase{"Out", kZoomOutFactor}),
                         [](const testing::TestParamInfo<BoundCase>& info) {
                           return info.param.name;
                         });

// Reaching one bound must not block the way back, so the view is driven to the lower bound, then
// to the upper one, and has to accept the opposite factor at each.
TEST(ZoomBounds, RefusesToGoFurtherButZoomsBack) {
  ViewState view;
  while (Zoom(view, kZoomOutFactor)) {
  }
  EXPECT_TRUE(Zoom(view, kZoomInFactor));
  while (Zoom(view, kZoomInFactor)) {
  }
  EXPECT_TRUE(Zoom(view, kZoomOutFactor));
}

struct OddViewCase {
  std::string name;
  ViewState view;
};

class GraphPaperOddView : public testing::TestWithParam<OddViewCase> {};

// Views the zoom never makes, handed over directly: the grid still ends.
TEST_P(GraphPaperOddView, DrawsABoundedNumberOfLines) {
  const std::vector<SurfaceOp> ops = GridOf(GetParam().view);
  // The cap applies to each direction separately, hence the factor of two. Only the total is
  // checked, not where the lines fall.
  EXPECT_LE(ops.size(), 2u * kMaxGridLinesPerDirection);
}

// Only the scale changes, so the edges stay ordinary and the step alone is at fault: -20 gives a
// step of -200, which moves away from the far edge.
ViewState WithScale(double xb) {
  ViewState v;
  v.xb = xb;
  return v;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Views, GraphPaperOddView,
    testing::Values(OddViewCase{"ZeroStep", WithScale(0)},
                    OddViewCase{"NegativeStep", WithScale(-20)},
                    OddViewCase{"NaNStep", WithScale(kNaN)},
                    OddViewCase{"InfiniteStep", WithScale(kInf)},
                    OddViewCase{"TinyStep", WithScale(1e-300)},
                    OddViewCase{"InfiniteExtent", View(20, kInf, kInf, 6000, 2100)},
                    OddViewCase{"HugeExtent", View(20, 1e300, 1e300, 6000, 2100)},
                    OddViewCase{"NaNEdges", View(20, kNaN, kNaN, kNaN, kNaN)},
                    OddViewCase{"StartTooLargeToAdvance",
                                [] {
                                  // Neighbouring doubles near 1e20 are 16384 apart, so adding a
                                  // step of 200 rounds back to the same value and the position
                                  // never reaches 2e20.
                                  ViewState v = View(20, 2e20, 2e20, 6000, 2100);
                                  v.gxl = 1e20;
                                  v.gyb = 1e20;
                                  return v;
                                }()}),
    [](const testing::TestParamInfo<OddViewCase>& info) { return info.param.name; });

struct PointCase {
  std::string name;
  double x, y;
  bool inside;
};

class PlotArea : public testing::TestWithParam<PointCase> {};

// Points on an edge are outside: x = 3600 fails and 3601 passes. The upper edge is gyb, the
// smaller y, because y grows downwards.
TEST_P(PlotArea, StrictOnEveryEdge) {
  const PointCase& c = GetParam();
  EXPECT_EQ(InPlotArea(ViewState{}, c.x, c.y), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Points, PlotArea,
    testing::Values(
        PointCase{"OnLeftEdge", 3600, 2000, false}, PointCase{"InsideLeftEdge", 3601, 2000, true},
        PointCase{"OnRightEdge", 8400, 2000, false}, PointCase{"InsideRightEdge", 8399, 2000, true},
        PointCase{"OnUpperEdge", 6000, 500, false}, PointCase{"InsideUpperEdge", 6000, 501, true},
        PointCase{"OnLowerEdge", 6000, 4100, false}, PointCase{"InsideLowerEdge", 6000, 4099, true},
        PointCase{"LeftOfArea", 100, 2000, false}, PointCase{"BelowArea", 6000, 5000, false}),
    [](const testing::TestParamInfo<PointCase>& info) { return info.param.name; });

TEST(PlotArea, FollowsTheZoomedArea) {
  ViewState view;
  ASSERT_TRUE(Zoom(view, kZoomInFactor));
  // One zoom-in moves the far corner to (9600, 5000). This point lies beyond the default corner
  // (8400, 4100), so it passes only if the test uses the zoomed view; x = 9600 is then on the edge
  // and outside.
  EXPECT_TRUE(InPlotArea(view, 9000, 4500));
  EXPECT_FALSE(InPlotArea(view, 9600, 4500));
}

}  // namespace
}  // namespace liner
