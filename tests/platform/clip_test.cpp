// SPDX-License-Identifier: GPL-3.0-or-later
// The surface's clipping without any toolkit: segments clipped to a box from the floats as handed
// over (far points included), angles reduced into one turn, and the parts of a circle inside a
// box, wherever the circle lies.
#include "platform/Clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace liner::clip {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Box kBox{0, 0, 100, 50};

struct SegmentCase {
  std::string name;
  Point a, b;
  Box box;
  std::optional<std::pair<Point, Point>> inside;  // none: nothing of it is inside
  double tolerance = 0;                           // 0: exactly these values
};

class ClipSegmentTo : public testing::TestWithParam<SegmentCase> {};

TEST_P(ClipSegmentTo, LeavesThePartInside) {
  const SegmentCase& c = GetParam();
  Point a = c.a, b = c.b;
  const bool any = ClipSegment(a, b, c.box);
  ASSERT_EQ(any, c.inside.has_value());
  if (!any) return;
  const auto [wantA, wantB] = *c.inside;
  if (c.tolerance == 0) {
    EXPECT_EQ(a, wantA) << a.x << ", " << a.y;
    EXPECT_EQ(b, wantB) << b.x << ", " << b.y;
  } else {
    EXPECT_NEAR(a.x, wantA.x, c.tolerance);
    EXPECT_NEAR(a.y, wantA.y, c.tolerance);
    EXPECT_NEAR(b.x, wantB.x, c.tolerance);
    EXPECT_NEAR(b.y, wantB.y, c.tolerance);
  }
}

// clang-format off
const std::vector<SegmentCase> kSegmentCases = {
    {"InsideStaysExactly", {10.1, 10.3}, {90.7, 40.9}, kBox,
     std::pair{Point{10.1, 10.3}, Point{90.7, 40.9}}},
    {"OutsideIsNothing", {10, -10}, {90, -5}, kBox, std::nullopt},
    {"BesideAlongTheSameLineIsNothing", {120, 20}, {200, 20}, kBox, std::nullopt},
    {"CrossingTheLeftEdge", {-50, 25}, {50, 25}, kBox, std::pair{Point{0, 25}, Point{50, 25}}},
    {"ThroughTheBoxAlongAColumn", {20, -100}, {20, 200}, kBox,
     std::pair{Point{20, 0}, Point{20, 50}}},
    {"DiagonalThroughTheCorner", {-10, -10}, {110, 110}, kBox,
     std::pair{Point{0, 0}, Point{50, 50}}},
    // The ends come out in order along the axis the segment runs along most.
    {"BackwardsComesOutInOrder", {150, 25}, {-50, 25}, kBox,
     std::pair{Point{0, 25}, Point{100, 25}}},
    {"TouchingTheEdgeIsItsPoint", {100, 10}, {150, 10}, kBox,
     std::pair{Point{100, 10}, Point{100, 10}}},
    {"ZeroLengthInside", {30, 30}, {30, 30}, kBox, std::pair{Point{30, 30}, Point{30, 30}}},
    {"ZeroLengthOutside", {-1, 30}, {-1, 30}, kBox, std::nullopt},
    // Between points of float range the line is still placed to a tiny fraction of a unit.
    {"AcrossFromFloatRange", {-1e38, 25}, {1e38, 25}, kBox,
     std::pair{Point{0, 25}, Point{100, 25}}, 1e-9},
    {"SlopeBetweenPointsOfFloatRange", {-3e37, -1e37}, {3e37, 1e37}, Box{-10, -10, 110, 60},
     std::pair{Point{-10, -10.0 / 3}, Point{110, 110.0 / 3}}, 1e-9},
    {"SteepFromFloatRangeToInside", {50, 25}, {1e37, 3e38}, kBox,
     std::pair{Point{50, 25}, Point{50 + 25.0 / 30, 50}}, 1e-9},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Segments, ClipSegmentTo, testing::ValuesIn(kSegmentCases),
                         [](const auto& info) { return info.param.name; });

struct AngleCase {
  std::string name;
  double angle, reduced;
};

class ReduceAngleOf : public testing::TestWithParam<AngleCase> {};

TEST_P(ReduceAngleOf, IsWithinOneTurn) {
  const double t = ReduceAngle(GetParam().angle);
  EXPECT_GE(t, 0);
  EXPECT_LT(t, kTwoPi);
  EXPECT_NEAR(t, GetParam().reduced, 1e-12);
}

const std::vector<AngleCase> kAngleCases = {
    {"Zero", 0, 0},
    {"OneTurnIsZero", kTwoPi, 0},
    {"TinyBelowZeroIsZero", -1e-20, 0},  // -1e-20 + 2pi rounds to 2pi
    {"AboveOneTurn", 7, 7 - kTwoPi},
    {"BelowZero", -kPi / 2, 3 * kPi / 2},
    {"TwoTurnsAndOne", 2 * kTwoPi + 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Angles, ReduceAngleOf, testing::ValuesIn(kAngleCases),
                         [](const auto& info) { return info.param.name; });

TEST(ReduceAngle, FloatRangeStaysWithinOneTurn) {
  for (const double t : {1e38, -3e38, 3.4e38, -1e-38}) {
    const double r = ReduceAngle(t);
    EXPECT_TRUE(r >= 0 && r < kTwoPi) << t << " gives " << r;
  }
}

struct CircleCase {
  std::string name;
  double cx, cy, r;
  std::vector<AngleInterval> visible;
  bool mayMeet;  // RingMayMeet
};

class CircleInBox : public testing::TestWithParam<CircleCase> {};

TEST_P(CircleInBox, VisibleIntervals) {
  const CircleCase& c = GetParam();
  const AngleIntervals got = VisibleIntervals(c.cx, c.cy, c.r, kBox);
  ASSERT_EQ(got.count, c.visible.size());
  for (std::size_t i = 0; i < got.count; ++i) {
    EXPECT_NEAR(got.items[i].from, c.visible[i].from, 1e-12) << "interval " << i;
    EXPECT_NEAR(got.items[i].to, c.visible[i].to, 1e-12) << "interval " << i;
  }
  EXPECT_EQ(RingMayMeet(c.cx, c.cy, c.r, kBox), c.mayMeet);
}

// The circle (50, 25, 52) crosses the right edge at +-kEdgeX and the top at kEdgeY, pi - kEdgeY.
const double kEdgeX = std::atan2(std::sqrt(102.0 * 2), 50.0);
const double kEdgeY = std::atan2(25.0, std::sqrt(77.0 * 27));

// clang-format off
const std::vector<CircleCase> kCircleCases = {
    {"WhollyInside", 50, 25, 10, {{0, kTwoPi}}, true},
    {"WhollyOutside", 500, 25, 10, {}, false},
    {"AroundTheBox", 50, 25, 1000, {}, false},
    {"CentreOnTheRightEdge", 100, 25, 10, {{kPi / 2, 3 * kPi / 2}}, true},
    // The part inside runs through angle 0: its end lies past one turn.
    {"ThroughAngleZero", -5, 25, 10, {{5 * kPi / 3, 7 * kPi / 3}}, true},
    {"CentreOnTheCorner", 0, 0, 10, {{3 * kPi / 2, kTwoPi}}, true},
    // Through every edge twice, with the box's corners outside: the four arcs near the corners.
    {"NearEveryCorner", 50, 25, 52, {{kEdgeX, kEdgeY}, {kPi - kEdgeY, kPi - kEdgeX},
                                     {kPi + kEdgeX, kPi + kEdgeY},
                                     {kTwoPi - kEdgeY, kTwoPi - kEdgeX}}, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Circles, CircleInBox, testing::ValuesIn(kCircleCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace liner::clip
