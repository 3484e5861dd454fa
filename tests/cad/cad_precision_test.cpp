// SPDX-License-Identifier: GPL-3.0-or-later
// The CAD drawing against the window, over random designs (a fixed seed) of both types and
// random zooms: each outer-diameter arc's diameter, read back from the DXF, floors to the
// result text the window shows; and every entity the screen's operations give in millimetres
// (in single precision) is in the drawing, to within that precision, on the layer that takes
// it, the reference lines reaching at least as far.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cad/dxf/Dxf.h"
#include "platform/Text.h"
#include "tests/cad/DxfReader.h"
#include "tests/support/WorkedExample.h"

namespace liner {
namespace {

struct Design {
  bool trueCircle = true;
  FieldTexts texts;
  std::string zoom;  // "+" and "-"
};

// What a fresh window shows after the texts and the zooms: one cycle at the end, as liner-calc
// computes it.
struct Shown {
  Dimensions results;
  CycleState state;
};
Shown Compute(const Design& d) {
  Shown shown;
  shown.state.角度 = AngleFromText(d.texts.角度);
  for (const char z : d.zoom) Zoom(shown.state.view, z == '+' ? kZoomInFactor : kZoomOutFactor);
  shown.results = 計算(d.trueCircle, d.texts, shown.state);
  return shown;
}

// Designs a shop makes: e 0 to 50, R 10 to 500, 30 to 170 degrees, t 1 to 50, L 0 to 500 and a
// PCD of 500 to 5000 mm, each typed with up to two decimals, up to six zooms either way.
std::vector<Design> RandomDesigns(int count) {
  std::mt19937_64 random(20261225);
  const auto typed = [&](double low, double high) {
    std::uniform_real_distribution<double> value(low, high);
    std::uniform_int_distribution<int> decimals(0, 2);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals(random), value(random));
    return std::string(text);
  };
  std::uniform_int_distribution<int> coin(0, 1), zooms(0, 6);
  std::vector<Design> designs;
  for (int i = 0; i < count; ++i) {
    Design d;
    d.trueCircle = coin(random) == 0;
    d.texts.偏芯量 = typed(0, 50);
    d.texts.半径R = typed(10, 500);
    d.texts.角度 = typed(30, 170);
    d.texts.ライナー厚 = typed(1, 50);
    d.texts.直線部 = typed(0, 500);
    d.texts.PCD = typed(500, 5000);
    const int n = zooms(random);
    const char z = coin(random) == 0 ? '+' : '-';
    d.zoom = std::string(static_cast<std::size_t>(n), z);
    designs.push_back(d);
  }
  return designs;
}

// A design whose maximum outer diameter in single precision is 1792.394921875, which floors to
// one thousandth less than the window's 1792.395: the drawing's double precision holds it.
Design SinglePrecisionMissDesign() {
  Design d;
  d.texts.偏芯量 = "28.0", d.texts.半径R = "294.0", d.texts.角度 = "117.6";
  d.texts.ライナー厚 = "28", d.texts.直線部 = "184.60", d.texts.PCD = "1937.3";
  return d;
}

testing::DxfReader ReadBack(const Design& d, const Shown& shown, const CadOptions& options = {}) {
  testing::DxfReader reader;
  EXPECT_TRUE(
      testing::ReadDxf(DxfOf(CadDrawingOf(d.trueCircle, d.texts, shown.state, options)), reader));
  return reader;
}

// The text a diameter of `radius` mm shows, floored to thousandths as the results are.
std::string DiameterText(double radius) { return StrThousandths(Int((2 * radius) * 1000)); }

TEST(CadPrecision, AnOuterDiameterSinglePrecisionMissesFloorsToItsText) {
  const Design d = SinglePrecisionMissDesign();
  const Shown shown = Compute(d);
  ASSERT_EQ(shown.results.最大外径, "1792.395");
  const std::vector<testing::ReadEntity> od = ReadBack(d, shown).On("OD");
  ASSERT_EQ(od.size(), 2u);
  EXPECT_EQ(DiameterText(od[0].radius), "1792.395");
  EXPECT_EQ(DiameterText(od[1].radius), shown.results.本体外径);
}

TEST(CadPrecision, EveryOuterDiameterArcFloorsToItsResultText) {
  int arcs = 0, singlePrecisionMisses = 0;
  for (const Design& d : RandomDesigns(1000)) {
    const Shown shown = Compute(d);
    const std::vector<testing::ReadEntity> od = ReadBack(d, shown).On("OD");
    ASSERT_EQ(od.size(), 2u);
    SCOPED_TRACE(d.texts.偏芯量 + " " + d.texts.半径R + " " + d.texts.角度 + " " +
                 d.texts.ライナー厚 + " " + d.texts.直線部 + " " + d.texts.PCD + " " + d.zoom);
    EXPECT_EQ(DiameterText(od[0].radius), shown.results.最大外径);
    EXPECT_EQ(DiameterText(od[1].radius), shown.results.本体外径);
    arcs += 2;
    // The screen's radii, handed over in single precision at the starting view.
    CycleState screen = shown.state;
    screen.view = CadViewOf(shown.state.view);
    CadSurface surface(screen.view, false);
    描画(surface, d.trueCircle, d.texts, screen);
    std::vector<double> radii;
    for (const CadEntity& e : surface.drawing().entities)
      if (e.layer == Layer::OuterDiameter) radii.push_back(e.radius);
    ASSERT_EQ(radii.size(), 2u);
    singlePrecisionMisses += (DiameterText(radii[0]) != shown.results.最大外径) +
                             (DiameterText(radii[1]) != shown.results.本体外径);
  }
  std::printf("%d outer-diameter arcs floor to their texts; in single precision %d did not\n", arcs,
              singlePrecisionMisses);
  EXPECT_GT(singlePrecisionMisses, 0) << "the designs reach where single precision falls short";
}

// ---- the screen's entities, as the files held them, within single precision -----------------

// Within what single precision leaves of a coordinate or radius of about `size` mm handed over
// in twips at 20 to the millimetre (and a few single-precision steps added up along a leg).
double Tolerance(double size) { return 1e-4 + 4e-7 * size; }
constexpr double kDegrees = 3e-5;

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// Degrees apart, either way round the circle.
double AngleApart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

bool SameLine(const CadEntity& a, const CadEntity& b, double t) {
  const bool forward =
      Near(a.x1, b.x1, t) && Near(a.y1, b.y1, t) && Near(a.x2, b.x2, t) && Near(a.y2, b.y2, t);
  const bool backward =
      Near(a.x1, b.x2, t) && Near(a.y1, b.y2, t) && Near(a.x2, b.x1, t) && Near(a.y2, b.y1, t);
  return forward || backward;
}
bool SameCircle(const CadEntity& a, const CadEntity& b, double t) {
  return Near(a.cx, b.cx, t) && Near(a.cy, b.cy, t) && Near(a.radius, b.radius, t);
}
bool SameArc(const CadEntity& a, const CadEntity& b, double t) {
  return SameCircle(a, b, t) && AngleApart(a.start, b.start) <= kDegrees &&
         AngleApart(a.end, b.end) <= kDegrees;
}

// The drawing's entities with its polylines taken apart into their segments.
std::vector<CadEntity> Pieces(const CadDrawing& drawing) {
  std::vector<CadEntity> pieces;
  for (const CadEntity& e : drawing.entities) {
    if (e.kind != CadEntity::Kind::Polyline) {
      pieces.push_back(e);
      continue;
    }
    for (const CadEntity& segment : SegmentsOf(e)) pieces.push_back(segment);
  }
  return pieces;
}

// The screen's entity `shown` among the drawing's pieces on `layers`.
bool Found(const CadEntity& shown, const std::vector<CadEntity>& pieces,
           std::initializer_list<Layer> layers, double t) {
  return std::any_of(pieces.begin(), pieces.end(), [&](const CadEntity& e) {
    if (std::find(layers.begin(), layers.end(), e.layer) == layers.end() || e.kind != shown.kind)
      return false;
    switch (shown.kind) {
      case CadEntity::Kind::Line: return SameLine(e, shown, t);
      case CadEntity::Kind::Circle: return SameCircle(e, shown, t);
      case CadEntity::Kind::Arc: return SameArc(e, shown, t);
      default: return false;
    }
  });
}

void ExpectTheScreensEntitiesKept(const Design& d, bool grid) {
  const Shown shown = Compute(d);
  CadOptions options;
  options.grid = grid;
  const CadDrawing drawing = CadDrawingOf(d.trueCircle, d.texts, shown.state, options);
  const std::vector<CadEntity> pieces = Pieces(drawing);
  CycleState screen = shown.state;
  screen.view = CadViewOf(shown.state.view);
  CadSurface surface(screen.view, grid);
  描画(surface, d.trueCircle, d.texts, screen);
  const std::vector<CadEntity>& onScreen = surface.drawing().entities;
  double size = 0;
  for (const CadEntity& e : onScreen)
    for (const double v : {e.x1, e.y1, e.x2, e.y2, e.cx, e.cy, e.radius})
      size = std::max(size, std::fabs(v));
  const double t = Tolerance(size);

  for (const CadEntity& e : onScreen) {
    SCOPED_TRACE("entity " + std::to_string(&e - onScreen.data()));
    switch (e.layer) {
      case Layer::Profile:
        // The whole inner circle and the radius lines are construction; the outer arc and the
        // legs' lines, and the flat bottom, segments of the section's outline.
        EXPECT_TRUE(Found(e, pieces, {Layer::Profile, Layer::Construction}, t));
        break;
      case Layer::Circle:
      case Layer::Grid: EXPECT_TRUE(Found(e, pieces, {e.layer}, t)); break;
      case Layer::Pitch:
      case Layer::OuterDiameter: {
        // The same circles; the arcs span at least as far.
        const bool spans = std::any_of(pieces.begin(), pieces.end(), [&](const CadEntity& n) {
          const double shownSpan = std::fmod(e.end - e.start + 360, 360.0);
          const double drawnSpan = std::fmod(n.end - n.start + 360, 360.0);
          return n.layer == e.layer && SameCircle(n, e, t) && drawnSpan >= shownSpan - kDegrees &&
                 AngleApart((n.start + n.end) / 2, (e.start + e.end) / 2) <= kDegrees;
        });
        EXPECT_TRUE(spans);
        break;
      }
      case Layer::Axes: {
        // On the same line, reaching at least as far.
        const bool reaches = std::any_of(pieces.begin(), pieces.end(), [&](const CadEntity& n) {
          if (n.layer != Layer::Axes) return false;
          const bool horizontal = e.y1 == e.y2;
          return horizontal ? Near(n.y1, e.y1, t) && Near(n.y2, e.y2, t) && n.x1 <= e.x1 + t &&
                                  n.x2 >= e.x2 - t
                            : Near(n.x1, e.x1, t) && Near(n.x2, e.x2, t) && n.y1 <= e.y1 + t &&
                                  n.y2 >= e.y2 - t;
        });
        EXPECT_TRUE(reaches);
        break;
      }
      default: ADD_FAILURE() << "no such layer on screen";
    }
  }
  // The other way round: each segment of the section lies on one of the screen's entities (an
  // inner arc on the whole inner circle).
  for (const CadEntity& e : pieces) {
    if (e.layer != Layer::Profile) continue;
    const bool shownToo = std::any_of(onScreen.begin(), onScreen.end(), [&](const CadEntity& o) {
      if (o.layer != Layer::Profile) return false;
      if (e.kind == CadEntity::Kind::Line) return o.kind == e.kind && SameLine(o, e, t);
      return (o.kind == CadEntity::Kind::Arc && SameArc(o, e, t)) ||
             (o.kind == CadEntity::Kind::Circle && SameCircle(o, e, t));
    });
    EXPECT_TRUE(shownToo) << "a segment from (" << e.x1 << ", " << e.y1 << ")";
  }
  // The blank keeps its developed length and bend lines along x.
  const FlatBlank blank = FlatBlankOf(d.trueCircle, ProfileInputsOf(d.texts, shown.state.角度));
  const auto cut = std::find_if(drawing.entities.begin(), drawing.entities.end(),
                                [](const CadEntity& e) { return e.layer == Layer::Cut; });
  ASSERT_NE(cut, drawing.entities.end());
  EXPECT_NEAR(cut->vertices.front().x, -blank.length / 2, 1e-9 * (1 + blank.length));
  EXPECT_NEAR(cut->vertices.back().x, blank.length / 2, 1e-9 * (1 + blank.length));
}

TEST(CadPrecision, TheWorkedExamplesKeepTheScreensEntities) {
  for (const bool trueCircle : {true, false}) {
    for (const std::string zoom : {"", "+++", "--"}) {
      Design d;
      d.trueCircle = trueCircle;
      d.texts = WorkedExampleTexts();
      d.zoom = zoom;
      ExpectTheScreensEntitiesKept(d, true);
    }
  }
}

TEST(CadPrecision, RandomDesignsKeepTheScreensEntities) {
  for (const Design& d : RandomDesigns(300)) {
    SCOPED_TRACE(std::string(d.trueCircle ? "E " : "H ") + d.texts.偏芯量 + " " + d.texts.半径R +
                 " " + d.texts.角度 + " " + d.texts.ライナー厚 + " " + d.texts.直線部 + " " +
                 d.texts.PCD + " " + d.zoom);
    ExpectTheScreensEntitiesKept(d, false);
  }
}

// The large design's legs reach 500 mm sideways, past the window's 120 mm: the axes and the
// arcs about the sprocket centre reach over them, 20 mm beyond, in whole 10 mm.
TEST(CadPrecision, TheReferenceLinesReachOverALargeDesign) {
  Design d;
  d.texts.偏芯量 = "20", d.texts.半径R = "300", d.texts.角度 = "120";
  d.texts.直線部 = "400", d.texts.PCD = "3000";
  const Shown shown = Compute(d);
  const CadDrawing drawing = CadDrawingOf(true, d.texts, shown.state, {});
  std::vector<CadEntity> section, axes;
  for (const CadEntity& e : drawing.entities) {
    if (e.layer == Layer::Profile || e.layer == Layer::Construction || e.layer == Layer::Circle)
      section.push_back(e);
    if (e.layer == Layer::Axes) axes.push_back(e);
  }
  const CadBounds b = BoundsOf(section);
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(axes[0].x1, 10 * std::floor((b.minX - kReferenceMargin) / 10));
  EXPECT_EQ(axes[0].x2, 10 * std::ceil((b.maxX + kReferenceMargin) / 10));
  EXPECT_EQ(axes[1].y1, 10 * std::floor((b.minY - kReferenceMargin) / 10));
  EXPECT_EQ(axes[1].y2, 10 * std::ceil((b.maxY + kReferenceMargin) / 10));
  EXPECT_LT(axes[0].x1, -500);
  for (const CadEntity& e : drawing.entities) {
    if (e.layer != Layer::OuterDiameter && e.layer != Layer::Pitch) continue;
    const CadBounds arc = BoundsOf({e});
    EXPECT_LT(arc.minX, b.minX) << "the arc reaches past the legs";
    EXPECT_GT(arc.maxX, b.maxX);
  }
}

}  // namespace
}  // namespace liner
