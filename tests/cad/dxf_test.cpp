// The DXF of the worked example read back with libdxflib's reader: units, layers and colours,
// and every entity's layer and geometry, for both types.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cad/dxf/Dxf.h"
#include "tests/cad/DxfReader.h"
#include "tests/support/WorkedExample.h"

namespace liner {
namespace {

using testing::DxfReader;
using testing::ReadEntity;

// The drawings hand over single precision: coordinates, taken back to millimetres, are good
// to about 1e-5 mm, angles near 2pi to about 2.4e-7 radians (1.4e-5 degrees).
constexpr double kMm = 1e-4;
constexpr double kDegrees = 3e-5;

CycleState WorkedState() {
  CycleState state;
  state.角度 = AngleFromText("60");
  return state;
}

DxfReader Read(bool trueCircle, const CadOptions& options = {}) {
  DxfReader reader;
  EXPECT_TRUE(testing::ReadDxf(
      DxfOf(CadDrawingOf(trueCircle, WorkedExampleTexts(), WorkedState(), options)), reader));
  return reader;
}

void ExpectLine(const ReadEntity& e, double x1, double y1, double x2, double y2) {
  EXPECT_EQ(e.kind, "LINE");
  EXPECT_NEAR(e.x1, x1, kMm);
  EXPECT_NEAR(e.y1, y1, kMm);
  EXPECT_NEAR(e.x2, x2, kMm);
  EXPECT_NEAR(e.y2, y2, kMm);
}
void ExpectCircle(const ReadEntity& e, double cx, double cy, double r) {
  EXPECT_EQ(e.kind, "CIRCLE");
  EXPECT_NEAR(e.cx, cx, kMm);
  EXPECT_NEAR(e.cy, cy, kMm);
  EXPECT_NEAR(e.radius, r, kMm);
}
void ExpectArc(const ReadEntity& e, double cx, double cy, double r, double start, double end) {
  EXPECT_EQ(e.kind, "ARC");
  EXPECT_NEAR(e.cx, cx, kMm);
  EXPECT_NEAR(e.cy, cy, kMm);
  EXPECT_NEAR(e.radius, r, kMm);
  EXPECT_NEAR(e.start, start, kDegrees);
  EXPECT_NEAR(e.end, end, kDegrees);
}

// The worked example in millimetres, y upwards. The drawings' pi is 3.14159265, so their
// angles in degrees lie a little below the round values.
const double kPiDrawn = 3.14159265;
const double kA = kPiDrawn * (60.0 / 180);
const double kC = std::cos(kA / 2), kN = std::sin(kA / 2);
double Deg(double radians) { return radians * (180 / std::numbers::pi); }
// The arcs about the sprocket centre (0, -610) span the directions towards the plot area's
// left edge, 120 mm left of the origin, and as far to the right.
const double kAlpha = std::atan(120.0 / 610);
const double kRrr = 645.3181869204216, kRrrr = 641.499464049656;

TEST(Dxf, HeaderAndLayers) {
  const DxfReader dxf = Read(true);
  EXPECT_EQ(dxf.intVariables.at("$INSUNITS"), 4) << "millimetres";
  const std::vector<std::string> layers{"0",      "GRID", "PROFILE", "PITCH",
                                        "CIRCLE", "OD",   "AXES",    "BLANK"};
  EXPECT_EQ(dxf.layerOrder, layers);
  // The window's colours as AutoCAD colour indices: red, dark red, dark cyan, dark green,
  // dark blue.
  EXPECT_EQ(dxf.layerColours.at("PROFILE"), 1);
  EXPECT_EQ(dxf.layerColours.at("PITCH"), 14);
  EXPECT_EQ(dxf.layerColours.at("OD"), 14);
  EXPECT_EQ(dxf.layerColours.at("CIRCLE"), 134);
  EXPECT_EQ(dxf.layerColours.at("AXES"), 94);
  EXPECT_EQ(dxf.layerColours.at("GRID"), 174);
  EXPECT_EQ(dxf.layerColours.at("BLANK"), 1);
  for (const ReadEntity& e : dxf.entities) EXPECT_EQ(e.colour, 256) << "BYLAYER";
  EXPECT_TRUE(dxf.On("0").empty());
  EXPECT_TRUE(dxf.On("GRID").empty()) << "the grid only when asked";
}

// The value after each group code `code` in the text of a DXF, in order.
std::vector<std::string> GroupValues(const std::string& dxf, const std::string& code) {
  std::vector<std::string> values;
  std::istringstream lines(dxf);
  for (std::string group, value; std::getline(lines, group) && std::getline(lines, value);) {
    if (group.find_first_not_of(' ') != std::string::npos &&
        group.substr(group.find_first_not_of(' ')) == code)
      values.push_back(value);
  }
  return values;
}

// The dimension style refers (group 340) to the text style "Standard" by its handle, so the
// file is the same bytes every time it is written.
TEST(Dxf, TheDimensionStyleRefersToTheTextStyle) {
  const std::string dxf = DxfOf(CadDrawingOf(true, WorkedExampleTexts(), WorkedState(), {}));
  const std::size_t style = dxf.find("\nSTYLE\n", dxf.find("\nSTYLE\n") + 1);  // the record
  ASSERT_NE(style, std::string::npos);
  const std::vector<std::string> handles = GroupValues(dxf.substr(style), "5");
  ASSERT_FALSE(handles.empty());
  const std::size_t dimStyle = dxf.find("\nDIMSTYLE\n", dxf.find("\nDIMSTYLE\n") + 1);
  ASSERT_NE(dimStyle, std::string::npos);
  const std::vector<std::string> refs = GroupValues(dxf.substr(dimStyle), "340");
  ASSERT_FALSE(refs.empty());
  EXPECT_EQ(refs.front(), handles.front());
  EXPECT_EQ(dxf, DxfOf(CadDrawingOf(true, WorkedExampleTexts(), WorkedState(), {})));
}

TEST(Dxf, TrueCircleProfile) {
  const DxfReader dxf = Read(true);
  const std::vector<ReadEntity> p = dxf.On("PROFILE");
  ASSERT_EQ(p.size(), 10u);
  // The bend about O = (0, e): the inner face R (a whole circle, as on the screen), the outer
  // face R + t below O.
  ExpectCircle(p[0], 0, 5, 30);
  ExpectArc(p[1], 0, 5, 39, Deg(kPiDrawn + kA / 2), Deg(kPiDrawn * 2 - kA / 2));
  // Left leg: the radius line O to Q1, the outer face to Q2, the end cap to Q3, the inner face
  // back to Q4 on the inner circle; the right leg mirrors it.
  const double q1x = -39 * kC, q1y = 5 - 39 * kN;
  const double q2x = q1x - 50 * kN, q2y = q1y + 50 * kC;
  const double q3x = q2x + 9 * kC, q3y = q2y + 9 * kN;
  const double q4x = q3x + 50 * kN, q4y = q3y - 50 * kC;
  ExpectLine(p[2], 0, 5, q1x, q1y);
  ExpectLine(p[3], q1x, q1y, q2x, q2y);
  ExpectLine(p[4], q2x, q2y, q3x, q3y);
  ExpectLine(p[5], q3x, q3y, q4x, q4y);
  ExpectLine(p[6], 0, 5, -q1x, q1y);
  ExpectLine(p[7], -q1x, q1y, -q2x, q2y);
  ExpectLine(p[8], -q2x, q2y, -q3x, q3y);
  ExpectLine(p[9], -q3x, q3y, -q4x, q4y);
  // The far corners, as the window's worked example gives them in twips.
  EXPECT_NEAR(q2x, (4824.5002 - 6000) / 20, kMm);
  EXPECT_NEAR(q2y, -(1523.9746 - 2100) / 20, kMm);
  EXPECT_NEAR(std::hypot(q4x, q4y - 5), 30, kMm) << "Q4 on the inner circle";
}

TEST(Dxf, EccentricProfile) {
  const DxfReader dxf = Read(false);
  const std::vector<ReadEntity> p = dxf.On("PROFILE");
  ASSERT_EQ(p.size(), 14u);
  // Two bends about (-e, 0) and (e, 0), joined by the flat bottom, inner face then outer.
  ExpectCircle(p[0], -5, 0, 30);
  ExpectArc(p[1], -5, 0, 39, Deg(kPiDrawn + kA / 2), Deg(kPiDrawn * 1.5));
  ExpectLine(p[2], -5, -30, 5, -30);
  ExpectCircle(p[3], 5, 0, 30);
  ExpectArc(p[4], 5, 0, 39, Deg(kPiDrawn * 1.5), Deg(kPiDrawn * 2 - kA / 2));
  ExpectLine(p[5], -5, -39, 5, -39);
  const double q1x = -5 - 39 * kC, q1y = -39 * kN;
  const double q2x = q1x - 50 * kN, q2y = q1y + 50 * kC;
  const double q3x = q2x + 9 * kC, q3y = q2y + 9 * kN;
  const double q4x = q3x + 50 * kN, q4y = q3y - 50 * kC;
  ExpectLine(p[6], -5, 0, q1x, q1y);
  ExpectLine(p[7], q1x, q1y, q2x, q2y);
  ExpectLine(p[8], q2x, q2y, q3x, q3y);
  ExpectLine(p[9], q3x, q3y, q4x, q4y);
  ExpectLine(p[10], 5, 0, -q1x, q1y);
  ExpectLine(p[11], -q1x, q1y, -q2x, q2y);
  ExpectLine(p[12], -q2x, q2y, -q3x, q3y);
  ExpectLine(p[13], -q3x, q3y, -q4x, q4y);
  EXPECT_NEAR(q2x, (4724.5002 - 6000) / 20, kMm);
  EXPECT_NEAR(q2y, -(1623.9746 - 2100) / 20, kMm);
}

struct TypeCase {
  const char* name;
  bool trueCircle;
  double circleRadius;  // the circle about the drawing origin: R - e or R
  std::size_t leftCap;  // the index of the left leg's end cap (Q2 to Q3) among PROFILE's
  double length;        // developed length, unfloored
  std::vector<double> bends;
};

class DxfTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(DxfTypes, ArcsAboutTheSprocketCentreAxesAndBlank) {
  const TypeCase& c = GetParam();
  const DxfReader dxf = Read(c.trueCircle);
  const double start = Deg(kPiDrawn / 2 - kAlpha), end = Deg(kPiDrawn / 2 + kAlpha);

  const std::vector<ReadEntity> pitch = dxf.On("PITCH");
  ASSERT_EQ(pitch.size(), 1u);
  ExpectArc(pitch[0], 0, -610, 610, start, end);
  // The measurement arcs pass through the far corners of the legs: rrr through Q3, the end of
  // the inner face, rrrr through Q2, the end of the outer face.
  const ReadEntity cap = dxf.On("PROFILE").at(c.leftCap);
  const std::vector<ReadEntity> od = dxf.On("OD");
  ASSERT_EQ(od.size(), 2u);
  ExpectArc(od[0], 0, -610, std::hypot(cap.x2, cap.y2 + 610), start, end);
  ExpectArc(od[1], 0, -610, std::hypot(cap.x1, cap.y1 + 610), start, end);
  if (c.trueCircle) {
    EXPECT_NEAR(od[0].radius, kRrr, kMm);
    EXPECT_NEAR(od[1].radius, kRrrr, kMm);
  }
  const std::vector<ReadEntity> circle = dxf.On("CIRCLE");
  ASSERT_EQ(circle.size(), 1u);
  ExpectCircle(circle[0], 0, 0, c.circleRadius);
  // The axes across the plot area: 120 mm each side, 80 mm up and 100 mm down.
  const std::vector<ReadEntity> axes = dxf.On("AXES");
  ASSERT_EQ(axes.size(), 2u);
  ExpectLine(axes[0], -120, 0, 120, 0);
  ExpectLine(axes[1], 0, -100, 0, 80);

  // Below everything else (the vertical axis reaches down to -100 mm): the centre line of the
  // developed length, centred on the vertical axis, and a mark across it at each bend line.
  const std::vector<ReadEntity> blank = dxf.On("BLANK");
  ASSERT_EQ(blank.size(), 1 + c.bends.size());
  const double y = -100 - kBlankGap - kBendMarkHalf, left = -c.length / 2;
  ExpectLine(blank[0], left, y, c.length / 2, y);
  EXPECT_NEAR(blank[0].x2 - blank[0].x1, c.length, 1e-9);
  for (std::size_t i = 0; i < c.bends.size(); ++i) {
    ExpectLine(blank[1 + i], left + c.bends[i], y + kBendMarkHalf, left + c.bends[i],
               y - kBendMarkHalf);
    EXPECT_NEAR(blank[1 + i].x1 - blank[0].x1, c.bends[i], 1e-9);
  }
  EXPECT_EQ(dxf.entities.size(), dxf.On("PROFILE").size() + 6 + blank.size())
      << "every entity on a layer of its own kind";
}

// Half the bend on the neutral axis: (pi/2 - A/2) * (R + t/2), with the drawings' pi.
const double kHalfBend = (kPiDrawn / 2 - kA / 2) * 34.5;

INSTANTIATE_TEST_SUITE_P(
    WorkedExample, DxfTypes,
    ::testing::Values(
        TypeCase{"TrueCircle", true, 25, 4, 2 * (50 + kHalfBend), {50, 50 + 2 * kHalfBend}},
        TypeCase{"Eccentric",
                 false,
                 30,
                 8,
                 2 * (50 + kHalfBend + 5),
                 {50, 50 + kHalfBend, 50 + kHalfBend + 10, 50 + 2 * kHalfBend + 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dxf, BlankWithAWidthIsItsOutlineWithBendLinesAcross) {
  const DxfReader dxf = Read(true, CadOptions{false, 40});
  const std::vector<ReadEntity> blank = dxf.On("BLANK");
  ASSERT_EQ(blank.size(), 6u);
  const double length = 2 * (50 + kHalfBend), top = -100 - kBlankGap, bottom = top - 40;
  ExpectLine(blank[0], -length / 2, top, length / 2, top);
  ExpectLine(blank[1], length / 2, top, length / 2, bottom);
  ExpectLine(blank[2], length / 2, bottom, -length / 2, bottom);
  ExpectLine(blank[3], -length / 2, bottom, -length / 2, top);
  ExpectLine(blank[4], -length / 2 + 50, top, -length / 2 + 50, bottom);
  ExpectLine(blank[5], -length / 2 + 50 + 2 * kHalfBend, top, -length / 2 + 50 + 2 * kHalfBend,
             bottom);
}

TEST(Dxf, GridWhenAsked) {
  const DxfReader dxf = Read(true, CadOptions{true, 0});
  const std::vector<ReadEntity> grid = dxf.On("GRID");
  // 10 mm squares over the 240 x 180 mm plot area: 19 horizontal and 25 vertical lines.
  ASSERT_EQ(grid.size(), 19u + 25u);
  ExpectLine(grid[0], -120, 80, 120, 80);
  ExpectLine(grid[18], -120, -100, 120, -100);
  ExpectLine(grid[19], -120, 80, -120, -100);
  ExpectLine(grid[43], 120, 80, 120, -100);
  // The blank still lies below the lowest line drawn.
  EXPECT_NEAR(dxf.On("BLANK")[0].y1, -100 - kBlankGap - kBendMarkHalf, kMm);
}

TEST(Dxf, TheColourIndexIsTheNearestOfLibdxflibsTable) {
  EXPECT_EQ(AciOf({255, 0, 0}), 1);
  EXPECT_EQ(AciOf({255, 255, 255}), 7);
  EXPECT_EQ(AciOf({128, 0, 0}), 14);
  EXPECT_EQ(AciOf({0, 128, 0}), 94);
}

}  // namespace
}  // namespace liner
