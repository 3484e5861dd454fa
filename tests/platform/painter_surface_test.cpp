// SPDX-License-Identifier: GPL-3.0-or-later
// The QPainter surface, painted on a 200 x 150 pixel image: where each primitive lands, in which
// colour, and that degenerate, huge and non-finite geometry draws only what can be seen.
#include "platform/qt/PainterSurface.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace liner {
namespace {

constexpr int kWidth = 200, kHeight = 150;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The test circle: centre pixel (100, 75), radius 50 px.
constexpr float kCx = 1500, kCy = 1125, kR = 750;

const Rgb kRed = QBColor(12);
const Rgb kGreen = QBColor(2);

// A black image and the surface painting on it.
class Canvas {
 public:
  Canvas() : image_(kWidth, kHeight, QImage::Format_RGB32) { image_.fill(Qt::black); }

  void Draw(const std::function<void(Surface&)>& draw, QPointF originTwips = {0, 0}) {
    PainterSurface surface(image_, QSizeF(kWidth, kHeight), originTwips);
    draw(surface);
  }

  QImage& image() { return image_; }
  QRgb At(QPoint p) const { return image_.pixel(p); }
  bool Lit(QPoint p) const { return At(p) != qRgb(0, 0, 0); }
  int LitCount() const {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) count += Lit({x, y}) ? 1 : 0;
    return count;
  }

 private:
  QImage image_;
};

QRgb ToQRgb(Rgb c) { return qRgb(c.r, c.g, c.b); }

// The pixel holding the point at angle t on the circle centred on pixel (cx, cy), radius r px.
QPoint OnCircle(double cx, double cy, double r, double t) {
  return {static_cast<int>(std::floor(cx + r * std::cos(t))),
          static_cast<int>(std::floor(cy - r * std::sin(t)))};
}
QPoint OnTestCircle(double t) { return OnCircle(100, 75, 50, t); }

struct DrawCase {
  std::string name;
  std::function<void(Surface&)> draw;
  Rgb colour;                // of every lit pixel listed
  std::vector<QPoint> lit;   // pixels that must show `colour`
  std::vector<QPoint> dark;  // pixels that must stay black
  int count = -1;            // the number of lit pixels in the image, where it is known
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class PainterSurfaceDraws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(PainterSurfaceDraws, LightsExactlyThePixelsOfTheGeometry) {
  const DrawCase& c = GetParam();
  Canvas canvas;
  canvas.Draw(c.draw);
  for (const QPoint p : c.lit)
    EXPECT_EQ(canvas.At(p), ToQRgb(c.colour)) << "pixel (" << p.x() << ", " << p.y() << ")";
  for (const QPoint p : c.dark)
    EXPECT_FALSE(canvas.Lit(p)) << "pixel (" << p.x() << ", " << p.y() << ") is lit";
  if (c.count >= 0) {
    EXPECT_EQ(canvas.LitCount(), c.count);
  }
}

// Huge circles, centre pixel (100, 6.67e7): the top of the ring lies at y = 1152 twips, 76.8 px.
// Both values are exact in single precision (steps of 64 twips there).
constexpr float kHugeCy = 1e9f, kHugeR = 999998848.0f;

// A circle of 2000 px (too large for QPainter) whose ring crosses the image near angle 0: centre
// pixel (-1899.5, 75.5), so the point at angle 0 is (100.5, 75.5).
constexpr float kWideCx = -28492.5, kWideCy = 1132.5, kWideR = 30000;
QPoint OnWideCircle(double t) { return OnCircle(-1899.5, 75.5, 2000, t); }

// clang-format off
const std::vector<DrawCase> kDrawCases = {
    {"LineHorizontal", [](Surface& s) { s.Line(150, 300, 1500, 300, kRed); }, kRed,
     {{10, 20}, {55, 20}, {100, 20}}, {{9, 20}, {101, 20}, {55, 19}, {55, 21}}},
    {"LineVerticalUpwards", [](Surface& s) { s.Line(450, 1800, 450, 150, kGreen); }, kGreen,
     {{30, 120}, {30, 60}, {30, 10}}, {{30, 121}, {30, 9}, {29, 60}, {31, 60}}},
    {"LineDiagonal", [](Surface& s) { s.Line(0, 0, 1500, 1500, kRed); }, kRed,
     {{0, 0}, {50, 50}, {100, 100}}, {{101, 101}, {50, 52}, {52, 50}}},
    {"LineStepFromCurrentPoint",
     [](Surface& s) {
       s.Line(300, 150, 300, 300, kGreen);  // current point: pixel (20, 20)
       s.LineStep(750, 0, kGreen);          // to (70, 20)
       s.LineStep(0, 750, kGreen);          // to (70, 70)
     },
     kGreen, {{45, 20}, {70, 20}, {70, 45}, {70, 70}}, {{71, 20}, {70, 71}, {19, 20}}},
    {"ZeroLengthSegmentIsItsPoint", [](Surface& s) { s.Line(300, 450, 300, 450, kRed); }, kRed,
     {{20, 30}}, {}, 1},
    {"ZeroLengthStepIsItsPoint",
     [](Surface& s) {
       s.Circle(300, 450, 0, kRed);  // moves the current point to pixel (20, 30)
       s.LineStep(0, 0, kRed);
     },
     kRed, {{20, 30}}, {}, 1},

    {"CircleCompassPoints", [](Surface& s) { s.Circle(kCx, kCy, kR, kRed); }, kRed,
     {{150, 75}, {100, 25}, {50, 75}, {100, 125}},
     {{100, 75}, {148, 75}, {152, 75}, {100, 23}, {100, 27}}},
    {"CircleNegativeRadiusUsesItsSize", [](Surface& s) { s.Circle(kCx, kCy, -kR, kRed); }, kRed,
     {{150, 75}, {100, 25}, {50, 75}, {100, 125}}, {{100, 75}, {148, 75}, {152, 75}}},
    {"CircleRadiusZeroIsTheCentre", [](Surface& s) { s.Circle(kCx, kCy, 0, kRed); }, kRed,
     {{100, 75}}, {}, 1},
    {"ArcRadiusZeroIsTheCentre", [](Surface& s) { s.Arc(kCx, kCy, 0, kRed, 0, 1); }, kRed,
     {{100, 75}}, {}, 1},

    {"ArcQuarter", [](Surface& s) { s.Arc(kCx, kCy, kR, kGreen, 0, kPi / 2); }, kGreen,
     {{150, 75}, OnTestCircle(std::numbers::pi / 4), {100, 25}},
     {{50, 75}, {100, 125}, OnTestCircle(-std::numbers::pi / 4),
      OnTestCircle(3 * std::numbers::pi / 4)}},
    {"ArcNegativeRadiusKeepsItsAngles",
     [](Surface& s) { s.Arc(kCx, kCy, -kR, kGreen, 0, kPi / 2); }, kGreen,
     {{150, 75}, OnTestCircle(std::numbers::pi / 4), {100, 25}},
     {{50, 75}, {100, 125}, OnTestCircle(-std::numbers::pi / 4)}},
    {"ArcStartAboveEndRunsThroughZero",
     [](Surface& s) { s.Arc(kCx, kCy, kR, kRed, 7 * kPi / 4, kPi / 4); }, kRed,
     {{150, 75}, OnTestCircle(std::numbers::pi / 8), OnTestCircle(-std::numbers::pi / 8)},
     {{100, 25}, {50, 75}, {100, 125}}},
    {"ArcAnglesAbove2PiAreReduced", [](Surface& s) { s.Arc(kCx, kCy, kR, kRed, 7, 8); }, kRed,
     {OnTestCircle(7.5 - 2 * std::numbers::pi), {100, 25}},
     {{150, 75}, {50, 75}, OnTestCircle(0.3), OnTestCircle(2.0)}},
    {"ArcAnglesBelowZeroAreReduced",
     [](Surface& s) { s.Arc(kCx, kCy, kR, kRed, -kPi / 2, 0); }, kRed,
     {OnTestCircle(-std::numbers::pi / 4), {100, 125}},
     {{50, 75}, {100, 25}, OnTestCircle(std::numbers::pi / 4)}},
    {"ArcFromAbove2PiToBelowZero",  // 7 - 2pi = 0.717 to 2pi - 0.5 = 5.783, through pi
     [](Surface& s) { s.Arc(kCx, kCy, kR, kRed, 7, -0.5f); }, kRed,
     {{100, 25}, {50, 75}, {100, 125}}, {{150, 75}, OnTestCircle(0.3), OnTestCircle(-0.3)}},
    {"ArcStartEqualsEndIsOnePoint", [](Surface& s) { s.Arc(kCx, kCy, kR, kRed, 1, 1); }, kRed,
     {OnTestCircle(1)}, {}, 1},

    {"HugeArcShowsWhereItPasses",
     [](Surface& s) { s.Arc(kCx, kHugeCy, kHugeR, kRed, kPi / 2 - 0.001f, kPi / 2 + 0.001f); },
     kRed, {{100, 76}, {0, 76}, {199, 76}}, {{100, 73}, {100, 79}, {0, 73}, {199, 79}}},
    // From the float nearest pi/2, 4.37e-8 above it: 2.9 px left of the top, at x = 97.09.
    {"HugeArcShowsOnlyItsInterval",
     [](Surface& s) { s.Arc(kCx, kHugeCy, kHugeR, kRed, kPi / 2, kPi / 2 + 0.001f); }, kRed,
     {{0, 76}, {50, 76}, {97, 76}}, {{98, 76}, {100, 76}, {150, 76}, {199, 76}}},
    {"HugeCircleShowsWhereItPasses", [](Surface& s) { s.Circle(kCx, kHugeCy, kHugeR, kGreen); },
     kGreen, {{0, 76}, {100, 76}, {199, 76}}, {{100, 73}, {100, 79}}},
    {"HugeCircleAroundTheImageDrawsNothing", [](Surface& s) { s.Circle(kCx, kCy, 1e9, kRed); },
     kRed, {}, {}, 0},
    {"HugeCircleFarAwayDrawsNothing", [](Surface& s) { s.Circle(1e9, -1e9, 1e6, kRed); }, kRed,
     {}, {}, 0},
    {"WideArcThroughZero",  // start above end; the visible part straddles angle 0
     [](Surface& s) { s.Arc(kWideCx, kWideCy, kWideR, kRed, -0.01f, 0.01f); }, kRed,
     {{100, 75}, OnWideCircle(0.008), OnWideCircle(-0.008)},
     {OnWideCircle(0.015), OnWideCircle(-0.015)}},
    {"MidSizeCircleBeyondQtRange",  // radius 1500 px, top of the ring at (100, 75.5)
     [](Surface& s) { s.Circle(1500, 23632.5, 22500, kGreen); }, kGreen,
     {{100, 75}, {0, 78}, {199, 78}}, {{100, 72}, {100, 78}, {0, 75}, {0, 81}}},
    {"LargestQtCircle",  // radius 1000 px, top of the ring at (100, 75.5)
     [](Surface& s) { s.Circle(1500, 16132.5, 15000, kGreen); }, kGreen,
     {{100, 75}, {0, 80}, {199, 80}}, {{100, 72}, {100, 78}, {0, 77}, {0, 83}}},

    {"LineAcrossFromFarAway", [](Surface& s) { s.Line(-1e38f, kCy, 1e38f, kCy, kRed); }, kRed,
     {{0, 75}, {100, 75}, {199, 75}}, {{100, 74}, {100, 76}}},
    {"DiagonalBetweenFarPoints",
     [](Surface& s) { s.Line(-1e38f, -1e38f, 1e38f, 1e38f, kRed); }, kRed,
     {{0, 0}, {75, 75}, {149, 149}}, {{75, 72}, {72, 75}, {75, 78}}},
    {"SlopeBetweenFarPoints",  // y = x / 3 through the top-left corner
     [](Surface& s) { s.Line(-3e37f, -1e37f, 3e37f, 1e37f, kRed); }, kRed,
     {{0, 0}, {150, 50}, {198, 66}}, {{150, 47}, {150, 53}}},
    {"LineToFarAway", [](Surface& s) { s.Line(kCx, kCy, 3e38f, 3e38f, kRed); }, kRed,
     {{100, 75}, {125, 100}, {149, 124}}, {{99, 74}, {125, 97}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Primitives, PainterSurfaceDraws, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return info.param.name; });

// Operations that carry a value no picture can be made of draw nothing at all.
struct BadCase {
  std::string name;
  std::function<void(Surface&)> draw;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class PainterSurfaceIgnores : public ::testing::TestWithParam<BadCase> {};

TEST_P(PainterSurfaceIgnores, LeavesTheImageBlack) {
  Canvas canvas;
  canvas.Draw(GetParam().draw);
  EXPECT_EQ(canvas.LitCount(), 0);
}

const std::vector<BadCase> kBadCases = {
    {"LineNaN", [](Surface& s) { s.Line(kNaN, 300, 1500, 300, kRed); }},
    {"LineInfinity", [](Surface& s) { s.Line(150, 300, 1500, kInf, kRed); }},
    {"LineStepOverflowsToInfinity",
     [](Surface& s) {
       s.Line(3e38f, 3e38f, 3e38f, 3e38f, kRed);
       s.LineStep(3e38f, 0, kRed);
     }},
    {"LineStepNaN",
     [](Surface& s) {
       s.Circle(kCx, kCy, 0, Rgb{});  // black: moves the current point only
       s.LineStep(kNaN, 0, kRed);
     }},
    {"CircleCentreNaN", [](Surface& s) { s.Circle(kNaN, kCy, kR, kRed); }},
    {"CircleRadiusInfinity", [](Surface& s) { s.Circle(kCx, kCy, kInf, kRed); }},
    {"CircleRadiusNaN", [](Surface& s) { s.Circle(kCx, kCy, -kNaN, kRed); }},
    {"ArcStartNaN", [](Surface& s) { s.Arc(kCx, kCy, kR, kRed, kNaN, 1); }},
    {"ArcEndInfinity", [](Surface& s) { s.Arc(kCx, kCy, kR, kRed, 0, -kInf); }},
    {"CircleOfFloatRangeAroundTheImage", [](Surface& s) { s.Circle(kCx, kCy, 3.4e38f, kRed); }},
    {"CircleOfFloatRangeFarAway", [](Surface& s) { s.Circle(1e38f, 1e38f, 1e38f, kRed); }},
    {"ArcOfFloatRangeFarAway",
     [](Surface& s) { s.Arc(-3e38f, 3e38f, 1e30f, kRed, 1e38f, -1e38f); }},
};

INSTANTIATE_TEST_SUITE_P(Values, PainterSurfaceIgnores, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return info.param.name; });

// Every lit pixel's centre lies within `tolerance` px of the ring (cx, cy, r), in pixels.
void ExpectOnlyOnRing(const Canvas& canvas, double cx, double cy, double r, double tolerance) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (canvas.Lit({x, y})) {
        EXPECT_NEAR(std::hypot(x + 0.5 - cx, y + 0.5 - cy), r, tolerance)
            << "pixel (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(PainterSurface, AnglesOfFloatRangeDrawOnlyOnTheCircle) {
  Canvas canvas;
  canvas.Draw([](Surface& s) {
    s.Arc(kCx, kCy, kR, kRed, 1e38f, 3.4e38f);
    s.Arc(kCx, kCy, kR, kRed, -3e38f, 1e-38f);
  });
  EXPECT_GT(canvas.LitCount(), 0);
  ExpectOnlyOnRing(canvas, 100, 75, 50, 1.5);
}

// Circles too large for QPainter become polylines whose pixels keep to the ring as closely as
// the rasterizer's own lines do. The ring runs steeply through the image, off-centre.
TEST(PainterSurface, PolylinesKeepToTheRing) {
  constexpr double cx = -1437.3, cy = 201.7, r = 1500;  // pixels
  Canvas canvas;
  canvas.Draw([&](Surface& s) {
    s.Circle(static_cast<float>(cx * kTwipsPerPixel), static_cast<float>(cy * kTwipsPerPixel),
             static_cast<float>(r * kTwipsPerPixel), kRed);
  });
  EXPECT_GE(canvas.LitCount(), kHeight);  // it crosses every row
  ExpectOnlyOnRing(canvas, cx, cy, r, 0.85);
}

// A ring of float range through the image's left edge: whether anything shows is the surface's
// choice, but nothing may show away from that edge.
TEST(PainterSurface, RingOfFloatRangeThroughTheImageDrawsNoGarbage) {
  Canvas canvas;
  canvas.Draw([](Surface& s) { s.Circle(1e38f, kCy, 1e38f, kRed); });
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 2; x < kWidth; ++x) EXPECT_FALSE(canvas.Lit({x, y})) << x << ", " << y;
  }
}

TEST(PainterSurface, ClsFillsTheVisibleAreaBlack) {
  Canvas canvas;
  canvas.image().fill(Qt::white);
  canvas.Draw([](Surface& s) { s.Cls(); });
  EXPECT_EQ(canvas.LitCount(), 0);
}

// The origin is the drawing's point at the image's top-left pixel: the same primitives drawn
// one origin further land on the same pixels.
TEST(PainterSurface, OriginShiftsEveryPrimitive) {
  constexpr float ox = -4500, oy = 30000;  // twips
  Canvas canvas;
  canvas.Draw(
      [&](Surface& s) {
        s.Line(ox + 150, oy + 300, ox + 1500, oy + 300, kRed);
        s.Arc(ox + kCx, oy + kCy, kR, kRed, 0, kPi / 2);
        s.Arc(ox + kWideCx, oy + kWideCy, kWideR, kRed, -0.01f, 0.01f);
      },
      QPointF(ox, oy));
  for (const QPoint p : {QPoint(10, 20), QPoint(100, 20), QPoint(150, 75), QPoint(100, 25),
                         OnTestCircle(std::numbers::pi / 4), QPoint(100, 75)})
    EXPECT_TRUE(canvas.Lit(p)) << p.x() << ", " << p.y();
  for (const QPoint p : {QPoint(9, 20), QPoint(101, 20), QPoint(50, 75), QPoint(100, 125)})
    EXPECT_FALSE(canvas.Lit(p)) << p.x() << ", " << p.y();
}

}  // namespace
}  // namespace liner
