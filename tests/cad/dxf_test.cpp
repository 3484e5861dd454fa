// SPDX-License-Identifier: GPL-3.0-or-later
// The DXF of the worked example read back with libdxflib's reader: the header, the line types
// and layers, the owner of every object, and every entity's layer and geometry for both types;
// the flat blank with and without a width and each way of drawing its bend lines; the note;
// each entity written once where two parts of a design fall on the same place (e = 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cad/Svg.h"
#include "cad/dxf/Dxf.h"
#include "platform/Pi.h"
#include "tests/cad/DxfReader.h"
#include "tests/support/WorkedExample.h"

namespace liner {
namespace {

using testing::DxfReader;
using testing::ReadEntity;
using testing::ReadVertex;

// The drawing is worked out in double precision: what the test works out again by the same
// formulas agrees but for the last bits. The worked example's twips are given to 4 decimals.
constexpr double kExact = 1e-9;
constexpr double kShown = 1e-4;

CycleState WorkedState() {
  CycleState state;
  state.角度 = AngleFromText("60");
  return state;
}

std::string WorkedDxf(bool trueCircle, const CadOptions& options = {}) {
  return DxfOf(CadDrawingOf(trueCircle, WorkedExampleTexts(), WorkedState(), options));
}

CadOptions GridAndWidth(bool grid, double blankWidth) {
  CadOptions options;
  options.grid = grid;
  options.blankWidth = blankWidth;
  return options;
}

DxfReader Read(bool trueCircle, const CadOptions& options = {}) {
  DxfReader reader;
  EXPECT_TRUE(testing::ReadDxf(WorkedDxf(trueCircle, options), reader));
  return reader;
}

void ExpectLine(const ReadEntity& e, double x1, double y1, double x2, double y2,
                double tolerance = kExact) {
  EXPECT_EQ(e.kind, "LINE");
  EXPECT_NEAR(e.x1, x1, tolerance);
  EXPECT_NEAR(e.y1, y1, tolerance);
  EXPECT_NEAR(e.x2, x2, tolerance);
  EXPECT_NEAR(e.y2, y2, tolerance);
}
void ExpectCircle(const ReadEntity& e, double cx, double cy, double r) {
  EXPECT_EQ(e.kind, "CIRCLE");
  EXPECT_NEAR(e.cx, cx, kExact);
  EXPECT_NEAR(e.cy, cy, kExact);
  EXPECT_NEAR(e.radius, r, kExact);
}
void ExpectArc(const ReadEntity& e, double cx, double cy, double r, double start, double end) {
  EXPECT_EQ(e.kind, "ARC");
  EXPECT_NEAR(e.cx, cx, kExact);
  EXPECT_NEAR(e.cy, cy, kExact);
  EXPECT_NEAR(e.radius, r, kExact);
  EXPECT_NEAR(e.start, start, kExact);
  EXPECT_NEAR(e.end, end, kExact);
}

struct Vertex {
  double x, y, bulge;
};

void ExpectPolyline(const ReadEntity& e, bool closed, const std::vector<Vertex>& vertices) {
  EXPECT_EQ(e.kind, "POLYLINE");
  EXPECT_EQ(e.closed, closed);
  ASSERT_EQ(e.vertices.size(), vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    SCOPED_TRACE("vertex " + std::to_string(i));
    EXPECT_NEAR(e.vertices[i].x, vertices[i].x, kExact);
    EXPECT_NEAR(e.vertices[i].y, vertices[i].y, kExact);
    EXPECT_NEAR(e.vertices[i].bulge, vertices[i].bulge, kExact);
  }
}

// The worked example in millimetres, y upwards. The drawings' pi is the program's (kPi,
// 3.14159265), so their angles lie a little below the round values.
const double kA = kPi * (60.0 / 180);
const double kC = std::cos(kA / 2), kN = std::sin(kA / 2);
double Deg(double radians) { return radians * (180 / std::numbers::pi); }
// The arcs about the sprocket centre (0, -610) span pi/2 - alpha to pi/2 + alpha, where the
// smallest of them, the pitch circle of 610 mm, reaches the plot area's sides, 120 mm either
// side of the origin (a little further than the screen's directions towards them, which
// atan(120 / 610) gives).
const double kAlpha = std::asin(120.0 / 610);
const double kRrr = 645.3181869204216, kRrrr = 641.499464049656;

// The corners of the left leg from Q1, its outer face's end at the bend; the right leg mirrors
// them.
struct Leg {
  double q1x, q1y, q2x, q2y, q3x, q3y, q4x, q4y;
};
Leg LeftLeg(double q1x, double q1y) {
  Leg l{q1x, q1y, 0, 0, 0, 0, 0, 0};
  l.q2x = q1x - 50 * kN, l.q2y = q1y + 50 * kC;
  l.q3x = l.q2x + 9 * kC, l.q3y = l.q2y + 9 * kN;
  l.q4x = l.q3x + 50 * kN, l.q4y = l.q3y - 50 * kC;
  return l;
}

TEST(Dxf, HeaderLineTypesAndLayers) {
  const DxfReader dxf = Read(true);
  EXPECT_EQ(dxf.intVariables.at("$INSUNITS"), 4) << "millimetres";
  const std::vector<std::string> layers{"0",  "GRID", "CONSTRUCTION", "PROFILE", "PITCH", "CIRCLE",
                                        "OD", "AXES", "CUT",          "BEND",    "TEXT"};
  EXPECT_EQ(dxf.layerOrder, layers);
  // The window's colours as AutoCAD colour indices: red, dark red, dark cyan, dark green,
  // dark blue; grey, blue, and 7 (black on white) for the note.
  const std::map<std::string, int> colours{
      {"GRID", 174}, {"CONSTRUCTION", 8}, {"PROFILE", 1}, {"PITCH", 14}, {"CIRCLE", 134},
      {"OD", 14},    {"AXES", 94},        {"CUT", 1},     {"BEND", 5},   {"TEXT", 7}};
  for (const auto& [layer, aci] : colours) EXPECT_EQ(dxf.layerColours.at(layer), aci) << layer;
  for (const CadLayer& layer : kCadLayers) {
    if (layer.layer != Layer::Text) {
      EXPECT_EQ(layer.aci, AciOf(layer.colour)) << layer.name;
    }
  }
  // Centre lines for the axes and the pitch circle, dashes for the bend lines, defined in the
  // file with their patterns in millimetres (dashes positive, gaps negative).
  for (const std::string& layer : layers) {
    const std::string expected = layer == "PITCH" || layer == "AXES" ? "CENTER"
                                 : layer == "BEND"                   ? "DASHED"
                                                                     : "CONTINUOUS";
    EXPECT_EQ(dxf.layerLineTypes.at(layer), expected) << layer;
  }
  EXPECT_EQ(dxf.lineTypes.at("DASHED"), (std::vector<double>{12.7, -6.35}));
  EXPECT_EQ(dxf.lineTypes.at("CENTER"), (std::vector<double>{31.75, -6.35, 6.35, -6.35}));
  EXPECT_EQ(dxf.lineTypes.count("CONTINUOUS"), 1u);
  for (const ReadEntity& e : dxf.entities) {
    EXPECT_EQ(e.colour, 256) << "BYLAYER";
    EXPECT_EQ(e.lineType, "BYLAYER");
  }
  EXPECT_TRUE(dxf.On("0").empty());
  EXPECT_TRUE(dxf.On("GRID").empty()) << "the grid only when asked";
}

// $EXTMIN and $EXTMAX bound everything drawn: the vertical axis from 100 mm down to 80 mm up,
// the outer-diameter arcs reaching furthest sideways, the note lowest of all.
TEST(Dxf, TheExtentBoundsTheDrawing) {
  const CadDrawing drawing = CadDrawingOf(true, WorkedExampleTexts(), WorkedState(), {});
  DxfReader dxf;
  ASSERT_TRUE(testing::ReadDxf(DxfOf(drawing), dxf));
  const CadBounds b = BoundsOf(drawing.entities);
  EXPECT_EQ(dxf.pointVariables.at("$EXTMIN"), std::pair(b.minX, b.minY));
  EXPECT_EQ(dxf.pointVariables.at("$EXTMAX"), std::pair(b.maxX, b.maxY));
  EXPECT_NEAR(b.minX, kRrr * std::cos(kPi / 2 + kAlpha), kExact);
  EXPECT_NEAR(b.maxX, kRrr * std::cos(kPi / 2 - kAlpha), kExact);
  EXPECT_NEAR(b.maxY, 80, kExact);
  EXPECT_LT(b.minY, dxf.On("TEXT").back().y1);
}

// The (group code, value) pairs of a DXF text, in order.
std::vector<std::pair<int, std::string>> Groups(const std::string& dxf) {
  std::vector<std::pair<int, std::string>> groups;
  std::istringstream lines(dxf);
  for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);)
    groups.emplace_back(std::stoi(code), value);
  return groups;
}

// Every table, record, block, entity and object has a handle of its own and names its owner
// (group 330): the tables and the root dictionary the drawing itself (0), each other one an
// object of the file, which in turn lists it (a table its records, a dictionary its entries,
// a block record its entities and blocks). Every reference (330, 340, 350, 390) is to a handle
// in the file, and $HANDSEED lies above them all.
TEST(Dxf, EveryObjectNamesItsOwner) {
  for (const bool trueCircle : {true, false}) {
    const std::vector<std::pair<int, std::string>> groups =
        Groups(WorkedDxf(trueCircle, GridAndWidth(true, 40)));
    struct Object {
      std::string type;
      unsigned handle = 0, owner = 0;
      bool hasOwner = false;
    };
    std::vector<Object> objects;
    std::vector<unsigned> references;
    unsigned seed = 0;
    std::string section, previous;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const auto& [code, value] = groups[i];
      if (code == 2 && previous == "SECTION") section = value;
      if (code == 9 && value == "$HANDSEED") seed = std::stoul(groups[i + 1].second, nullptr, 16);
      if (code == 0) {
        previous = value;
        if (value != "SECTION" && value != "ENDSEC" && value != "ENDTAB" && value != "EOF" &&
            section != "HEADER")
          objects.push_back({value});
        continue;
      }
      const bool handle =
          code == 5 || code == 105 || code == 330 || code == 340 || code == 350 || code == 390;
      if (objects.empty() || section == "HEADER" || !handle) continue;
      const unsigned h = static_cast<unsigned>(std::stoul(value, nullptr, 16));
      Object& o = objects.back();
      if ((code == 5 || code == 105) && o.handle == 0) o.handle = h;
      if (code == 330 && !o.hasOwner) o.owner = h, o.hasOwner = true;
      if (code == 330 || code == 340 || code == 350 || code == 390) references.push_back(h);
    }
    ASSERT_GT(objects.size(), 40u);
    std::set<unsigned> handles;
    for (const Object& o : objects) {
      SCOPED_TRACE(o.type);
      EXPECT_NE(o.handle, 0u);
      EXPECT_TRUE(handles.insert(o.handle).second) << "a handle of its own";
      EXPECT_TRUE(o.hasOwner);
      EXPECT_LT(o.handle, seed);
    }
    for (const Object& o : objects) {
      if (o.owner == 0) {
        EXPECT_TRUE(o.type == "TABLE" || o.type == "DICTIONARY") << o.type;
        continue;
      }
      EXPECT_EQ(handles.count(o.owner), 1u) << o.type << " " << o.handle;
    }
    for (const unsigned r : references) {
      if (r != 0) {
        EXPECT_EQ(handles.count(r), 1u) << std::hex << r;
      }
    }
  }
}

// The dimension style refers (group 340) to the text style "Standard" by its handle; the note's
// texts name a text style of the file, "unicode" (LibreCAD's font with kana and kanji); and
// the file is the same bytes every time it is written.
TEST(Dxf, TheStylesReferredToAreThereAndTheBytesRepeat) {
  const std::vector<std::pair<int, std::string>> groups = Groups(WorkedDxf(true));
  std::map<std::string, std::string> styles;  // name -> handle
  std::string handle, dimStyleReference, record;
  std::vector<std::string> textStyles;
  for (const auto& [code, value] : groups) {
    if (code == 0) record = value;
    if (record == "STYLE" && code == 5) handle = value;
    if (record == "STYLE" && code == 2) styles[value] = handle;
    if (record == "DIMSTYLE" && code == 340) dimStyleReference = value;
    if (record == "TEXT" && code == 7) textStyles.push_back(value);
  }
  ASSERT_EQ(styles.count("Standard"), 1u);
  EXPECT_EQ(dimStyleReference, styles.at("Standard"));
  ASSERT_EQ(textStyles.size(), 4u);
  for (const std::string& style : textStyles) EXPECT_EQ(style, "unicode");
  EXPECT_EQ(styles.count("unicode"), 1u);
  EXPECT_EQ(WorkedDxf(true), WorkedDxf(true));
}

TEST(Dxf, TrueCircleSectionIsOneClosedOutline) {
  const DxfReader dxf = Read(true);
  // The bend about O = (0, e): the whole inner circle R and the radius lines to the outer
  // face's ends are construction.
  const Leg l = LeftLeg(-39 * kC, 5 - 39 * kN);
  const std::vector<ReadEntity> c = dxf.On("CONSTRUCTION");
  ASSERT_EQ(c.size(), 3u);
  ExpectCircle(c[0], 0, 5, 30);
  ExpectLine(c[1], 0, 5, l.q1x, l.q1y);
  ExpectLine(c[2], 0, 5, -l.q1x, l.q1y);
  // The section: from Q1 along the outer face (R + t, counter-clockwise, pi - A) to Q5, out
  // along the right leg and back (Q6, Q7, Q8), along the inner face (R, clockwise) to Q4, out
  // along the left leg and back (Q3, Q2), closed to Q1.
  const std::vector<ReadEntity> p = dxf.On("PROFILE");
  ASSERT_EQ(p.size(), 1u);
  const double bend = std::tan((std::numbers::pi - kA) / 4);
  ExpectPolyline(p[0], true,
                 {{l.q1x, l.q1y, bend},
                  {-l.q1x, l.q1y, 0},
                  {-l.q2x, l.q2y, 0},
                  {-l.q3x, l.q3y, 0},
                  {-l.q4x, l.q4y, -bend},
                  {l.q4x, l.q4y, 0},
                  {l.q3x, l.q3y, 0},
                  {l.q2x, l.q2y, 0}});
  // The arcs of the outline lie on the bend's faces; the far corners are the window's.
  const std::vector<CadEntity> segments =
      SegmentsOf(CadDrawingOf(true, WorkedExampleTexts(), WorkedState(), {}).entities.at(3));
  ASSERT_EQ(segments.size(), 8u);
  for (const std::size_t i : {0u, 4u}) {
    EXPECT_EQ(segments[i].kind, CadEntity::Kind::Arc);
    EXPECT_NEAR(segments[i].cx, 0, kExact);
    EXPECT_NEAR(segments[i].cy, 5, kExact);
    EXPECT_NEAR(segments[i].radius, i == 0 ? 39 : 30, kExact);
    EXPECT_NEAR(segments[i].start, Deg(std::numbers::pi + kA / 2), kExact);
    EXPECT_NEAR(segments[i].end, Deg(2 * std::numbers::pi - kA / 2), kExact);
  }
  EXPECT_NEAR(l.q2x, (4824.5002 - 6000) / 20, kShown);
  EXPECT_NEAR(l.q2y, -(1523.9746 - 2100) / 20, kShown);
  EXPECT_NEAR(std::hypot(l.q4x, l.q4y - 5), 30, kExact) << "Q4 on the inner circle";
}

TEST(Dxf, EccentricSectionIsOneClosedOutline) {
  const DxfReader dxf = Read(false);
  const Leg l = LeftLeg(-5 - 39 * kC, -39 * kN);
  const std::vector<ReadEntity> c = dxf.On("CONSTRUCTION");
  ASSERT_EQ(c.size(), 4u);
  ExpectCircle(c[0], -5, 0, 30);
  ExpectCircle(c[1], 5, 0, 30);
  ExpectLine(c[2], -5, 0, l.q1x, l.q1y);
  ExpectLine(c[3], 5, 0, -l.q1x, l.q1y);
  // Two bends about (-e, 0) and (e, 0), each a quarter turn less A/2, joined by the flat
  // bottom on both faces.
  const std::vector<ReadEntity> p = dxf.On("PROFILE");
  ASSERT_EQ(p.size(), 1u);
  const double bend = std::tan((std::numbers::pi / 2 - kA / 2) / 4);
  ExpectPolyline(p[0], true,
                 {{l.q1x, l.q1y, bend},
                  {-5, -39, 0},
                  {5, -39, bend},
                  {-l.q1x, l.q1y, 0},
                  {-l.q2x, l.q2y, 0},
                  {-l.q3x, l.q3y, 0},
                  {-l.q4x, l.q4y, -bend},
                  {5, -30, 0},
                  {-5, -30, -bend},
                  {l.q4x, l.q4y, 0},
                  {l.q3x, l.q3y, 0},
                  {l.q2x, l.q2y, 0}});
  EXPECT_NEAR(l.q2x, (4724.5002 - 6000) / 20, kShown);
  EXPECT_NEAR(l.q2y, -(1623.9746 - 2100) / 20, kShown);
}

struct TypeCase {
  const char* name;
  bool trueCircle;
  double circleRadius;  // the circle about the drawing origin: R - e or R
  double length;        // developed length, unfloored
  std::vector<double> bends;
};

class DxfTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(DxfTypes, ArcsAboutTheSprocketCentreAxesAndBlank) {
  const TypeCase& c = GetParam();
  const DxfReader dxf = Read(c.trueCircle);
  const double start = Deg(kPi / 2 - kAlpha), end = Deg(kPi / 2 + kAlpha);

  const std::vector<ReadEntity> pitch = dxf.On("PITCH");
  ASSERT_EQ(pitch.size(), 1u);
  ExpectArc(pitch[0], 0, -610, 610, start, end);
  // The measurement arcs pass through the far corners of the legs: rrr through Q3, the end of
  // the inner face, rrrr through Q2, the end of the outer face (the last two vertices).
  const std::vector<ReadVertex> v = dxf.On("PROFILE").at(0).vertices;
  const ReadVertex q3 = v[v.size() - 2], q2 = v.back();
  const std::vector<ReadEntity> od = dxf.On("OD");
  ASSERT_EQ(od.size(), 2u);
  ExpectArc(od[0], 0, -610, std::hypot(q3.x, q3.y + 610), start, end);
  ExpectArc(od[1], 0, -610, std::hypot(q2.x, q2.y + 610), start, end);
  if (c.trueCircle) {
    EXPECT_NEAR(od[0].radius, kRrr, kExact);
    EXPECT_NEAR(od[1].radius, kRrrr, kExact);
  }
  const std::vector<ReadEntity> circle = dxf.On("CIRCLE");
  ASSERT_EQ(circle.size(), 1u);
  ExpectCircle(circle[0], 0, 0, c.circleRadius);
  // The axes across the plot area, which reaches further than the section and its margin:
  // 120 mm each side, 80 mm up and 100 mm down.
  const std::vector<ReadEntity> axes = dxf.On("AXES");
  ASSERT_EQ(axes.size(), 2u);
  ExpectLine(axes[0], -120, 0, 120, 0);
  ExpectLine(axes[1], 0, -100, 0, 80);

  // Below everything else: the developed length as an open line on CUT, centred on the
  // vertical axis, and a mark across it at each bend line on BEND.
  const double y = -100 - kBlankGap - kBendMarkHalf, left = -c.length / 2;
  const std::vector<ReadEntity> cut = dxf.On("CUT");
  ASSERT_EQ(cut.size(), 1u);
  ExpectPolyline(cut[0], false, {{left, y, 0}, {c.length / 2, y, 0}});
  EXPECT_NEAR(cut[0].vertices[1].x - cut[0].vertices[0].x, c.length, 1e-12);
  const std::vector<ReadEntity> bends = dxf.On("BEND");
  ASSERT_EQ(bends.size(), c.bends.size());
  for (std::size_t i = 0; i < c.bends.size(); ++i) {
    ExpectLine(bends[i], left + c.bends[i], y + kBendMarkHalf, left + c.bends[i],
               y - kBendMarkHalf);
    EXPECT_NEAR(bends[i].x1 - cut[0].vertices[0].x, c.bends[i], 1e-12);
  }
  EXPECT_EQ(dxf.entities.size(),
            dxf.On("CONSTRUCTION").size() + 1 + 6 + 1 + bends.size() + dxf.On("TEXT").size())
      << "every entity on a layer of its own kind";
}

// Half the bend on the neutral axis: (pi/2 - A/2) * (R + t/2), with the drawings' pi.
const double kHalfBend = (kPi / 2 - kA / 2) * 34.5;

INSTANTIATE_TEST_SUITE_P(
    WorkedExample, DxfTypes,
    ::testing::Values(
        TypeCase{"TrueCircle", true, 25, 2 * (50 + kHalfBend), {50, 50 + 2 * kHalfBend}},
        TypeCase{"Eccentric",
                 false,
                 30,
                 2 * (50 + kHalfBend + 5),
                 {50, 50 + kHalfBend, 50 + kHalfBend + 10, 50 + 2 * kHalfBend + 10}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BendCase {
  const char* name;
  BendLines bendLines;
  double width;
  std::size_t lines;  // on BEND, for the true circle's two bend lines
};

class DxfBlank : public ::testing::TestWithParam<BendCase> {};

// With a width the blank is one closed rectangle on CUT, the developed length by the width, so
// a cutting program that takes CUT alone cuts the blank and nothing else; the bend lines are on
// BEND, across the blank, as ticks at both edges, or not at all.
TEST_P(DxfBlank, TheOutlineToCutAndTheBendLinesApart) {
  const BendCase& c = GetParam();
  CadOptions options;
  options.blankWidth = c.width;
  options.bendLines = c.bendLines;
  const DxfReader dxf = Read(true, options);
  const double length = 2 * (50 + kHalfBend), top = -100 - kBlankGap, bottom = top - c.width;
  const std::vector<ReadEntity> cut = dxf.On("CUT");
  ASSERT_EQ(cut.size(), 1u);
  ExpectPolyline(cut[0], true,
                 {{-length / 2, top, 0},
                  {length / 2, top, 0},
                  {length / 2, bottom, 0},
                  {-length / 2, bottom, 0}});
  const std::vector<ReadEntity> bends = dxf.On("BEND");
  ASSERT_EQ(bends.size(), c.lines);
  const double tick = std::min(kBendTick, c.width / 3);
  for (std::size_t i = 0; i < bends.size(); ++i) {
    const double x = -length / 2 + (i / (c.lines / 2) == 0 ? 50 : 50 + 2 * kHalfBend);
    if (c.bendLines == BendLines::Full) ExpectLine(bends[i], x, top, x, bottom);
    if (c.bendLines == BendLines::Ticks && i % 2 == 0) ExpectLine(bends[i], x, top, x, top - tick);
    if (c.bendLines == BendLines::Ticks && i % 2 == 1)
      ExpectLine(bends[i], x, bottom, x, bottom + tick);
  }
  EXPECT_EQ(dxf.On("TEXT").back().y1 < bottom, true) << "the note below the blank";
}

INSTANTIATE_TEST_SUITE_P(WorkedExample, DxfBlank,
                         ::testing::Values(BendCase{"Full", BendLines::Full, 40, 2},
                                           BendCase{"Ticks", BendLines::Ticks, 40, 4},
                                           BendCase{"TicksOnANarrowBlank", BendLines::Ticks, 6, 4},
                                           BendCase{"None", BendLines::None, 40, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dxf, WithoutAWidthNoneLeavesTheMarksOut) {
  CadOptions options;
  options.bendLines = BendLines::None;
  const DxfReader dxf = Read(false, options);
  EXPECT_EQ(dxf.On("CUT").size(), 1u);
  EXPECT_TRUE(dxf.On("BEND").empty());
}

TEST(Dxf, GridWhenAsked) {
  const DxfReader dxf = Read(true, GridAndWidth(true, 0));
  const std::vector<ReadEntity> grid = dxf.On("GRID");
  // 10 mm squares over the 240 x 180 mm plot area: 19 horizontal and 25 vertical lines.
  ASSERT_EQ(grid.size(), 19u + 25u);
  ExpectLine(grid[0], -120, 80, 120, 80);
  ExpectLine(grid[18], -120, -100, 120, -100);
  ExpectLine(grid[19], -120, 80, -120, -100);
  ExpectLine(grid[43], 120, 80, 120, -100);
  // The blank still lies below the lowest line drawn.
  EXPECT_NEAR(dxf.On("CUT")[0].vertices[0].y, -100 - kBlankGap - kBendMarkHalf, kExact);
}

// The note's lines as TEXT on TEXT, from the drawing's left edge down, their Japanese as
// \U+XXXX: the drawing number when there is one, the type and the inputs as the fields hold
// them (the thickness's line break left out), the developed length as the window shows it with
// the blank's width, and the neutral-line rule.
TEST(Dxf, TheNoteNamesTheDesign) {
  CadOptions options;
  options.blankWidth = 40;
  options.drawingNumber = "LN-0042";
  const DxfReader dxf = Read(false, options);
  const std::vector<ReadEntity> note = dxf.On("TEXT");
  ASSERT_EQ(note.size(), 5u);
  const std::vector<std::string> lines{
      "\\U+56F3\\U+756A LN-0042",  // 図番
      // タイプ 横偏芯_H  偏芯量 5 mm  半径R 30 mm  角度 60 度
      std::string("\\U+30BF\\U+30A4\\U+30D7 \\U+6A2A\\U+504F\\U+82AF_H  ") +
          "\\U+504F\\U+82AF\\U+91CF 5 mm  \\U+534A\\U+5F84R 30 mm  \\U+89D2\\U+5EA6 60 \\U+5EA6",
      std::string("\\U+30E9\\U+30A4\\U+30CA\\U+30FC\\U+539A 9.0 mm  ") +
          "\\U+76F4\\U+7DDA\\U+90E8 50 mm  PCD 1220.0 mm",
      // 中立軸 182.256 mm（展開長）  板幅 40 mm
      std::string("\\U+4E2D\\U+7ACB\\U+8EF8 182.256 mm\\U+FF08\\U+5C55\\U+958B\\U+9577\\U+FF09  ") +
          "\\U+677F\\U+5E45 40 mm",
      "\\U+4E2D\\U+7ACB\\U+8EF8 K = 0.5 (t/2)",
  };
  for (std::size_t i = 0; i < note.size(); ++i) {
    EXPECT_EQ(note[i].text, lines[i]);
    EXPECT_EQ(note[i].height, kNoteHeight);
    EXPECT_EQ(note[i].x1, note[0].x1);
    if (i > 0) {
      EXPECT_NEAR(note[i - 1].y1 - note[i].y1, kNoteHeight + kNoteLineGap, kExact);
    }
  }
}

// A text the note takes as given (a drawing number) stays one line of valid text: a control
// character becomes a blank, a byte that starts no UTF-8 character "?", a character beyond
// U+FFFF its two UTF-16 halves.
TEST(Dxf, NoteTextsStayOneLineOfText) {
  CadOptions options;
  options.drawingNumber = "A\nB\r\tC\xff\xc3\xa9\xf0\x9f\x94\xa9";
  const DxfReader dxf = Read(true, options);
  ASSERT_FALSE(dxf.On("TEXT").empty());
  EXPECT_EQ(dxf.On("TEXT")[0].text, "\\U+56F3\\U+756A A B  C?\\U+00E9\\U+D83D\\U+DD29");
}

// Each byte of a sequence that is no UTF-8 character (an overlong form, a surrogate, beyond
// U+10FFFF, a lead byte never used, a character cut short) is a "?" of its own; the characters
// at the edges of the valid ranges are kept.
struct NoteBytes {
  const char* name;
  std::string in;
  std::string out;
};

class DxfNoteBytes : public ::testing::TestWithParam<NoteBytes> {};

TEST_P(DxfNoteBytes, EachByteOfABrokenCharacterIsAQuestionMark) {
  CadOptions options;
  options.drawingNumber = GetParam().in;
  const DxfReader dxf = Read(true, options);
  ASSERT_FALSE(dxf.On("TEXT").empty());
  EXPECT_EQ(dxf.On("TEXT")[0].text, "\\U+56F3\\U+756A " + GetParam().out);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dxf, DxfNoteBytes, ::testing::Values(
    NoteBytes{"OverlongTwoBytes", "\xc0\xaf" "Z", "??Z"},
    NoteBytes{"OverlongThreeBytes", "\xe0\x80\xaf", "???"},
    NoteBytes{"OverlongFourBytes", "\xf0\x8f\xbf\xbf", "????"},
    NoteBytes{"Surrogate", "\xed\xa0\x80", "???"},
    NoteBytes{"BeyondTheLast", "\xf4\x90\x80\x80", "????"},
    NoteBytes{"LeadByteNeverUsed", "\xf5\x80\x80\x80", "????"},
    NoteBytes{"CutShortAtTheEnd", "Z\xe3\x81", "Z??"},
    NoteBytes{"CutShortBeforeASCII", "\xe3\x81Z", "??Z"},
    NoteBytes{"LoneContinuation", "\x80Z", "?Z"},
    NoteBytes{"LastBeforeSurrogates", "\xed\x9f\xbf", "\\U+D7FF"},
    NoteBytes{"LastOfThreeBytes", "\xef\xbf\xbf", "\\U+FFFF"},
    NoteBytes{"FirstOfFourBytes", "\xf0\x90\x80\x80", "\\U+D800\\U+DC00"},
    NoteBytes{"LastCharacter", "\xf4\x8f\xbf\xbf", "\\U+DBFF\\U+DFFF"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- Coincident entities --------------------------------------------------------------------

// True when `a` and `b` draw the same thing to within kExact: the same kind of entity with the
// same geometry, a line either way round.
bool Coincide(const ReadEntity& a, const ReadEntity& b) {
  const auto same = [](double x, double y) { return std::fabs(x - y) <= kExact; };
  if (a.kind != b.kind) return false;
  if (a.kind == "LINE")
    return (same(a.x1, b.x1) && same(a.y1, b.y1) && same(a.x2, b.x2) && same(a.y2, b.y2)) ||
           (same(a.x1, b.x2) && same(a.y1, b.y2) && same(a.x2, b.x1) && same(a.y2, b.y1));
  const bool circle = same(a.cx, b.cx) && same(a.cy, b.cy) && same(a.radius, b.radius);
  if (a.kind == "CIRCLE") return circle;
  if (a.kind == "ARC") return circle && same(a.start, b.start) && same(a.end, b.end);
  if (a.kind == "TEXT") return a.text == b.text && same(a.x1, b.x1) && same(a.y1, b.y1);
  if (a.closed != b.closed || a.vertices.size() != b.vertices.size()) return false;
  for (std::size_t i = 0; i < a.vertices.size(); ++i) {
    const ReadVertex &u = a.vertices[i], &v = b.vertices[i];
    if (!same(u.x, v.x) || !same(u.y, v.y) || !same(u.bulge, v.bulge)) return false;
  }
  return true;
}

// A design whose eccentricity is 0: the eccentric type's two bends share their centre and its
// flat bottom has no length, so the circles of both bends and the bend lines at both ends of
// the bottom fall on one another; the true circle's bend centre lies on the drawing origin.
struct ZeroCase {
  const char* name;
  bool trueCircle;
  const char* angle;
  std::size_t bendLines;  // the flat blank's, each drawn once
};

class CoincidentEntities : public ::testing::TestWithParam<ZeroCase> {
 protected:
  CadDrawing Drawing(const CadOptions& options) const {
    FieldTexts texts = WorkedExampleTexts();
    texts.偏芯量 = "0";
    texts.角度 = GetParam().angle;
    CycleState state;
    state.角度 = AngleFromText(texts.角度);
    return CadDrawingOf(GetParam().trueCircle, texts, state, options);
  }
};

// The file a laser or a nesting program reads marks each line once: no two entities of a layer
// coincide, in the DXF read back and in the SVG's layer groups, however the blank is drawn.
TEST_P(CoincidentEntities, AreWrittenOnce) {
  for (const auto& [what, options] :
       {std::pair{"no width", CadOptions{}}, std::pair{"full", GridAndWidth(false, 40)},
        std::pair{"grid", GridAndWidth(true, 40)}}) {
    for (const auto& [bendLines, named] :
         {std::pair{BendLines::Full, "full"}, std::pair{BendLines::Ticks, "ticks"},
          std::pair{BendLines::None, "none"}}) {
      CadOptions asked = options;
      asked.bendLines = bendLines;
      SCOPED_TRACE(std::string(what) + ", bend lines " + named);
      const CadDrawing drawing = Drawing(asked);
      DxfReader dxf;
      ASSERT_TRUE(testing::ReadDxf(DxfOf(drawing), dxf));
      for (std::size_t i = 0; i < dxf.entities.size(); ++i)
        for (std::size_t j = i + 1; j < dxf.entities.size(); ++j) {
          const ReadEntity &a = dxf.entities[i], &b = dxf.entities[j];
          EXPECT_FALSE(a.layer == b.layer && Coincide(a, b))
              << a.kind << " on " << a.layer << ": entities " << i << " and " << j;
        }
      // An SVG element is written from its entity alone: two alike are one place drawn twice.
      std::istringstream svg(SvgOf(drawing));
      std::map<std::string, std::set<std::string>> groups;
      std::string group, line;
      while (std::getline(svg, line)) {
        if (line.starts_with("<g id=\"")) group = line.substr(7, line.find('"', 7) - 7);
        if (line.starts_with("  <")) {
          EXPECT_TRUE(groups[group].insert(line).second) << "twice on " << group << ": " << line;
        }
      }
      // One circle of the bends' inner face, and each bend line of the blank once.
      const std::vector<ReadEntity> construction = dxf.On("CONSTRUCTION");
      EXPECT_EQ(std::count_if(construction.begin(), construction.end(),
                              [](const ReadEntity& e) { return e.kind == "CIRCLE"; }),
                1);
      const std::size_t perLine = asked.blankWidth > 0 && bendLines == BendLines::Ticks ? 2 : 1;
      EXPECT_EQ(dxf.On("BEND").size(),
                bendLines == BendLines::None ? 0 : GetParam().bendLines * perLine);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EccentricityZero, CoincidentEntities,
                         ::testing::Values(ZeroCase{"TrueCircleAt30", true, "30", 2},
                                           ZeroCase{"TrueCircleAt60", true, "60", 2},
                                           ZeroCase{"TrueCircleAt120", true, "120", 2},
                                           ZeroCase{"EccentricAt30", false, "30", 3},
                                           ZeroCase{"EccentricAt60", false, "60", 3},
                                           ZeroCase{"EccentricAt90", false, "90", 3},
                                           ZeroCase{"EccentricAt150", false, "150", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dxf, TheColourIndexIsTheNearestOfLibdxflibsTable) {
  EXPECT_EQ(AciOf({255, 0, 0}), 1);
  EXPECT_EQ(AciOf({255, 255, 255}), 7);
  EXPECT_EQ(AciOf({128, 0, 0}), 14);
  EXPECT_EQ(AciOf({0, 128, 0}), 94);
}

}  // namespace
}  // namespace liner
