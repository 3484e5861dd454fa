// SPDX-License-Identifier: GPL-3.0-or-later
// The CAD drawing: twips to millimetres, the layers the drawings name, what is left out, the
// flat blank's place, and the true-scale SVG.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cad/CadDrawing.h"
#include "cad/Svg.h"
#include "platform/RecordingSurface.h"
#include "tests/support/WorkedExample.h"

namespace liner {
namespace {

// The starting view: origin at (6000, 2100) twips and 20 twips to the millimetre, which the
// expected numbers below are worked out from.
ViewState Default() { return ViewState{}; }

// Each coordinate is its distance from the origin divided by 20, with y turned over: x (6200 -
// 6000) / 20 = 10 and y (2100 - 1700) / 20 = 20. LineStep starts where the previous line ended, so
// -400 twips lead from x 10 to x -10.
TEST(CadSurface, TwipsBecomeMillimetresOfThePlateWithYUpwards) {
  CadSurface s(Default(), false);
  s.Line(6000, 2100, 6200, 1700, QBColor(12));  // from the origin 10 mm right, 20 mm up
  s.LineStep(-400, 0, QBColor(12));
  s.Circle(6000, 2200, -100, QBColor(12));  // 5 mm below the origin, radius |-5|
  // Screen angles: 0 at 3 o'clock, pi/2 at 12 o'clock, counter-clockwise on screen; with y
  // upwards the same angles in degrees.
  s.Arc(6000, 2100, 200, QBColor(4), 0.5f, 7.0f);
  const auto& e = s.drawing().entities;
  // The checks below index the entities, so a wrong count must stop the test first.
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].kind, CadEntity::Kind::Line);
  EXPECT_EQ((std::array{e[0].x1, e[0].y1, e[0].x2, e[0].y2}), (std::array{0.0, 0.0, 10.0, 20.0}));
  EXPECT_EQ((std::array{e[1].x1, e[1].y1, e[1].x2, e[1].y2}),
            (std::array{10.0, 20.0, -10.0, 20.0}));
  EXPECT_EQ(e[2].kind, CadEntity::Kind::Circle);
  EXPECT_EQ((std::array{e[2].cx, e[2].cy, e[2].radius}), (std::array{0.0, -5.0, 5.0}));
  EXPECT_EQ(e[3].kind, CadEntity::Kind::Arc);
  EXPECT_EQ(e[3].radius, 10.0);
  EXPECT_NEAR(e[3].start, 0.5 * 180 / std::numbers::pi, 1e-5);
  // 7 radians is more than a full turn: 7 - 6.2832 = 0.7168, or about 41.07 degrees.
  EXPECT_NEAR(e[3].end, (7.0 - 2 * std::numbers::pi) * 180 / std::numbers::pi, 1e-5)
      << "reduced into [0, 360)";
  EXPECT_EQ(s.drawing().leftOut, 0);
}

TEST(CadSurface, EntitiesGoOnTheLayerLastNamed) {
  // The grid is switched on here, otherwise the line on the grid layer would be dropped.
  CadSurface s(Default(), true);
  s.Line(0, 0, 1, 1, QBColor(12));
  s.SetLayer(Layer::Pitch);
  s.Arc(0, 0, 10, QBColor(4), 0, 1);
  s.SetLayer(Layer::Grid);
  s.Line(0, 0, 1, 1, QBColor(1));
  const auto& e = s.drawing().entities;
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].layer, Layer::Profile) << "before any is named";
  EXPECT_EQ(e[1].layer, Layer::Pitch);
  EXPECT_EQ(e[2].layer, Layer::Grid);
}

TEST(CadSurface, ForwardingHandsTheLayersOnAndRecordingIgnoresThem) {
  CadSurface cad(Default(), false);
  RecordingSurface recorded;
  ForwardingSurface both;
  // The null target in the middle must be skipped without keeping the calls from the one after it.
  both.targets = {&cad, nullptr, &recorded};
  both.SetLayer(Layer::OuterDiameter);
  both.Arc(0, 0, 10, QBColor(4), 0, 1);
  ASSERT_EQ(cad.drawing().entities.size(), 1u);
  EXPECT_EQ(cad.drawing().entities[0].layer, Layer::OuterDiameter);
  ASSERT_EQ(recorded.ops().size(), 1u) << "a layer is no operation";
  EXPECT_EQ(recorded.ops()[0].kind, SurfaceOp::Kind::Arc);
}

TEST(CadSurface, TheGridOnlyWhenAsked) {
  CadSurface s(Default(), false);
  // With the grid off this call adds nothing, so the two entities counted are the axes. They are
  // not on Profile, the layer a surface starts with, which shows that the drawing function names
  // its own layer.
  方眼紙(s, Default());
  xy軸(s, Default());
  ASSERT_EQ(s.drawing().entities.size(), 2u);
  EXPECT_EQ(s.drawing().entities[0].layer, Layer::Axes);
}

TEST(CadSurface, NonFiniteGeometryIsLeftOutAndCounted) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  CadSurface s(Default(), false);
  s.Line(0, 0, inf, 0, QBColor(12));
  // The line before was left out but still moved the current point, so this relative line starts
  // at infinity and counts as well.
  s.LineStep(1, 1, QBColor(12));  // from the infinite current point
  s.Circle(0, nan, 10, QBColor(12));
  s.Arc(0, 0, 10, QBColor(12), 0, inf);
  s.Arc(0, 0, inf, QBColor(12), 0, 1);
  // Both ends are given outright, so nothing of the infinite current point reaches this line and
  // it is kept.
  s.Line(0, 0, 20, 0, QBColor(12));
  ASSERT_EQ(s.drawing().entities.size(), 1u);
  EXPECT_EQ(s.drawing().leftOut, 5);
  s.Cls();
  EXPECT_TRUE(s.drawing().entities.empty());
  EXPECT_EQ(s.drawing().leftOut, 0) << "a new drawing";
}

// Nothing is lost when a shape has no size, so leftOut stays 0, unlike for non-finite input. Equal
// start and end angles mean no sweep here, not a full circle, also when they are negative.
TEST(CadSurface, WhatHasNoExtentIsLeftOutUncounted) {
  CadSurface s(Default(), false);
  s.Line(5, 5, 5, 5, QBColor(12));
  s.Circle(0, 0, 0, QBColor(12));
  s.Arc(0, 0, 10, QBColor(12), 1, 1);
  s.Arc(0, 0, 10, QBColor(12), -2, -2);
  EXPECT_TRUE(s.drawing().entities.empty());
  EXPECT_EQ(s.drawing().leftOut, 0);
}

// Zooming scales the plot area and the origin with the scale, so the millimetres stay.
TEST(CadView, EveryZoomGivesTheSameMillimetres) {
  const FieldTexts texts = WorkedExampleTexts();
  CycleState state;
  // The angle is taken from the state in radians and not from the texts, so it has to be set
  // before drawing.
  state.角度 = AngleFromText("60");
  CadOptions options;
  // Grid and blank are both switched on so that the optional parts are compared too.
  options.grid = true;
  options.blankWidth = 30;
  const CadDrawing unzoomed = CadDrawingOf(false, texts, state, options);
  for (const double factor : {kZoomInFactor, kZoomOutFactor}) {
    CycleState zoomed = state;
    // Twenty steps take the scale from 20 to about 1735 with the factor 1.25, and to about 0.063
    // with 0.75.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Zoom(zoomed.view, factor));
    const CadDrawing d = CadDrawingOf(false, texts, zoomed, options);
    ASSERT_EQ(d.entities.size(), unzoomed.entities.size());
    for (std::size_t i = 0; i < d.entities.size(); ++i) {
      const CadEntity &a = d.entities[i], &b = unzoomed.entities[i];
      EXPECT_EQ(a.layer, b.layer);
      // Entities are paired by index, so the order must not depend on the zoom. The list of member
      // pointers lets one loop compare all these numbers; a new one has to be added to it.
      for (const auto m :
           {&CadEntity::x1, &CadEntity::y1, &CadEntity::x2, &CadEntity::y2, &CadEntity::cx,
            &CadEntity::cy, &CadEntity::radius, &CadEntity::start, &CadEntity::end})
        EXPECT_NEAR(a.*m, b.*m, 1e-6) << i;
    }
  }
  // The CAD view moves the origin to zero and the edges with it: 3600 - 6000 = -2400 and 4100 -
  // 2100 = 2000.
  const ViewState cad = CadViewOf(ViewState{});
  EXPECT_EQ(cad.zrx, 0);
  EXPECT_EQ(cad.gxl, -2400);
  EXPECT_EQ(cad.gyt, 2000);
}

// One bad number anywhere, be it the length, a bend or the value passed beside the blank, drops
// the whole blank and counts once, so no outline is left without its bends.
TEST(CadBlank, NonFiniteBlankIsLeftOut) {
  CadDrawing d;
  AddFlatBlank(d, FlatBlank{std::numeric_limits<double>::infinity(), {1, 2}}, 0);
  AddFlatBlank(d, FlatBlank{100, {std::numeric_limits<double>::quiet_NaN()}}, 0);
  AddFlatBlank(d, FlatBlank{100, {50}}, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(d.entities.empty());
  EXPECT_EQ(d.leftOut, 3);
}

// The blank alone, for a nesting program: its outline from the origin, its bend lines each once
// and none on the outline; a blank with nothing to cut has no entity.
TEST(CadBlank, CutOnlyIsTheOutlineFromTheOriginAndItsBendLines) {
  const CadDrawing e = CutOnlyDrawing({100, {20, 80}}, 40, BendLines::Full);
  ASSERT_EQ(e.entities.size(), 3u);
  EXPECT_EQ(e.entities[0].layer, Layer::Cut);
  EXPECT_TRUE(e.entities[0].closed);
  EXPECT_EQ(e.entities[0].vertices,
            (std::vector<CadVertex>{{0, 0, 0}, {100, 0, 0}, {100, 40, 0}, {0, 40, 0}}));
  EXPECT_EQ(e.entities[1].layer, Layer::Bend);
  EXPECT_EQ(e.entities[1].x1, 20);
  EXPECT_EQ(e.entities[1].y2, 40);
  // Where one bend ends as the next begins (type H with e = 0) there is one bend, no line.
  const CadDrawing single = CutOnlyDrawing({100, {20, 50, 50, 80}}, 40, BendLines::Ticks);
  ASSERT_EQ(single.entities.size(), 5u);
  EXPECT_EQ(single.entities[1].x1, 20);
  EXPECT_EQ(single.entities[3].x1, 80);
  EXPECT_EQ(single.entities[2].y1, 40);  // the tick from the far edge
  EXPECT_EQ(single.entities[2].y2, 35);
  // A bend line on the outline itself (no straight part) is none.
  EXPECT_EQ(CutOnlyDrawing({100, {0, 100}}, 40, BendLines::Full).entities.size(), 1u);
  EXPECT_TRUE(CutOnlyDrawing({0, {0, 0}}, 40, BendLines::Full).entities.empty());
  EXPECT_TRUE(CutOnlyDrawing({100, {20, 80}}, 0, BendLines::Full).entities.empty());
  const CadDrawing infinite =
      CutOnlyDrawing({std::numeric_limits<double>::infinity(), {}}, 40, BendLines::Full);
  EXPECT_TRUE(infinite.entities.empty());
  EXPECT_EQ(infinite.leftOut, 1);
}

TEST(CadBounds, ArcsReachTheirTrueExtent) {
  CadEntity arc;
  arc.kind = CadEntity::Kind::Arc;
  arc.radius = 10;
  // The end is smaller than the start because the arc crosses 0 degrees. Its two ends alone would
  // reach only 9.85 in x and y; the full 10 comes from the crossings at 0 and 90 degrees, while
  // both minima, about -1.74, lie at the ends.
  arc.start = 350, arc.end = 100;  // through 0 and 90 degrees
  const CadBounds b = BoundsOf({arc});
  EXPECT_NEAR(b.maxX, 10, 1e-12);
  EXPECT_NEAR(b.maxY, 10, 1e-12);
  EXPECT_NEAR(b.minY, 10 * std::sin(-10 * std::numbers::pi / 180), 1e-12);
  EXPECT_NEAR(b.minX, 10 * std::cos(100 * std::numbers::pi / 180), 1e-12);
}

TEST(Svg, TrueScaleInMillimetresWithLayerGroups) {
  CadDrawing d;
  CadEntity line;
  line.layer = Layer::Profile;
  line.x1 = -10, line.y1 = 20, line.x2 = 30.25, line.y2 = -5;
  CadEntity arc;
  arc.kind = CadEntity::Kind::Arc;
  arc.layer = Layer::Pitch;
  arc.radius = 10;
  arc.start = 0, arc.end = 90;
  d.entities = {line, arc};
  // The width is 30.25 + 10 + 2 × 5 = 50.25 and the height 20 + 5 + 2 × 5 = 35. The view box
  // starts at y -25, the top edge of 25 turned over.
  const std::string svg = SvgOf(d);
  // Extent x -10 .. 30.25, y -5 .. 20, with 5 mm around it; SVG's y downwards.
  EXPECT_NE(svg.find("width=\"50.25mm\" height=\"35mm\" viewBox=\"-15 -25 50.25 35\""),
            std::string::npos)
      << svg;
  // Neither entity was given a colour, so the stroke follows from the layer.
  EXPECT_NE(svg.find("<g id=\"PROFILE\" fill=\"none\" stroke=\"#ff0000\""), std::string::npos);
  EXPECT_NE(svg.find("<path d=\"M -10 -20 L 30.25 5\"/>"), std::string::npos) << svg;
  // Counter-clockwise from 0 to 90 degrees with y upwards: (10, 0) to (0, 10), sweep 0.
  EXPECT_NE(svg.find("<g id=\"PITCH\" fill=\"none\" stroke=\"#800000\""), std::string::npos);
  // The first flag is 0 because 90 degrees is less than half a turn. The cosine of 90 degrees is
  // not exactly zero in floating point, yet the end point must print as a plain 0.
  EXPECT_NE(svg.find("<path d=\"M 10 0 A 10 10 0 0 0 0 -10\"/>"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("id=\"GRID\""), std::string::npos) << "no group for an empty layer";
}

// A text's markup characters are written as entities, so that a drawing number such as
// "<A&B>" keeps the file well formed; every other byte, Japanese among them, stays as it is.
TEST(Svg, TextsEscapeTheirMarkup) {
  CadDrawing d;
  CadEntity text;
  text.kind = CadEntity::Kind::Text;
  text.x1 = 1, text.y1 = 2;
  text.height = 3.5;
  text.text = "図番 <A&B> \"x\" 'y'";
  d.entities = {text};
  const std::string svg = SvgOf(d);
  // Each character is escaped once: replacing & after < would turn &lt; into &amp;lt;. The
  // apostrophe may stay, since the text is element content and not an attribute.
  EXPECT_NE(svg.find("<text x=\"1\" y=\"-2\" font-size=\"3.5\">"
                     "図番 &lt;A&amp;B&gt; &quot;x&quot; 'y'</text>"),
            std::string::npos)
      << svg;
}

}  // namespace
}  // namespace liner
