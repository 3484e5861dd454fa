// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing of a design for CAD and CAM, in millimetres of the plate (origin at the drawing
// origin, y upwards), sorted into the layers a cutting program expects: the flat blank's
// outline to cut as one closed polyline and its bend lines apart, the plate's section as one
// closed polyline, the construction lines, the reference arcs and axes over the whole drawing,
// and a note of the design. Its geometry comes from the profile drawings' own expressions
// (ProfileGeometry) in double precision, at the view the results come from, so the outer
// diameter arcs floor to the result texts. The DXF and SVG writers turn it into files.
//
// CadSurface, beside it, takes the screen's drawing operations in millimetres as they are, in
// single precision: what the tests hold this drawing to.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cycle/Cycle.h"
#include "drawing/FlatBlank.h"
#include "platform/Surface.h"

namespace liner {

// How a layer's lines are drawn: solid, dashed (the bend lines) or as centre lines (the axes and
// the pitch circle), with the patterns the DXF defines in its line type table and the SVG as
// dash arrays, in millimetres.
enum class CadLineType { Continuous, Dashed, Centre };

// The layers in the order the files list them and SVG stacks them, bottom to top, with their
// names, colours and line types. The colours on screen are the window's (QBColor 1, 12, 4, 3,
// 2); the construction lines are grey, the cut red, the bend lines blue and the note black, and
// `aci` is the AutoCAD colour index of each (the nearest to its colour, but 7 for the note:
// black on a white background, white on a black one). The circle about the drawing origin
// (R - e for the true circle, R for the eccentric type) keeps a layer of its own, so that it
// keeps its colour and CAM can leave it out.
struct CadLayer {
  Layer layer;
  std::string_view name;
  Rgb colour;
  int aci;
  CadLineType lineType;
};
inline constexpr std::array<CadLayer, 10> kCadLayers{{
    {Layer::Grid, "GRID", {0, 0, 128}, 174, CadLineType::Continuous},
    {Layer::Construction, "CONSTRUCTION", {128, 128, 128}, 8, CadLineType::Continuous},
    {Layer::Profile, "PROFILE", {255, 0, 0}, 1, CadLineType::Continuous},
    {Layer::Pitch, "PITCH", {128, 0, 0}, 14, CadLineType::Centre},
    {Layer::Circle, "CIRCLE", {0, 128, 128}, 134, CadLineType::Continuous},
    {Layer::OuterDiameter, "OD", {128, 0, 0}, 14, CadLineType::Continuous},
    {Layer::Axes, "AXES", {0, 128, 0}, 94, CadLineType::Centre},
    {Layer::Cut, "CUT", {255, 0, 0}, 1, CadLineType::Continuous},
    {Layer::Bend, "BEND", {0, 0, 255}, 5, CadLineType::Dashed},
    {Layer::Text, "TEXT", {0, 0, 0}, 7, CadLineType::Continuous},
}};
const CadLayer& CadLayerOf(Layer layer);

// The patterns, millimetres: a dash, then a gap (Dashed); a long dash, a gap, a short dash and a
// gap (Centre).
inline constexpr std::array<double, 2> kDashedPattern{12.7, 6.35};
inline constexpr std::array<double, 4> kCentrePattern{31.75, 6.35, 6.35, 6.35};

// A polyline's vertex: the point, and the bulge of the segment to the next vertex: 0 for a
// straight segment, else tan(sweep / 4), positive counter-clockwise (y upwards), as DXF's
// LWPOLYLINE has it.
struct CadVertex {
  double x = 0, y = 0, bulge = 0;
  friend bool operator==(const CadVertex&, const CadVertex&) = default;
};

// One entity, millimetres of the plate, y upwards.
struct CadEntity {
  enum class Kind { Line, Circle, Arc, Polyline, Text };
  Kind kind = Kind::Line;
  Layer layer = Layer::Profile;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Line: from and to; Text: the baseline's left end
  double cx = 0, cy = 0, radius = 0;      // Circle, Arc: centre and radius (> 0)
  // Arc: degrees in [0, 360), counter-clockwise from start to end (through 0 where start > end).
  double start = 0, end = 0;
  std::vector<CadVertex> vertices;  // Polyline: at least two
  bool closed = false;              // Polyline: the last vertex joins the first
  std::string text;                 // Text: UTF-8
  double height = 0;                // Text: the letters' height
  friend bool operator==(const CadEntity&, const CadEntity&) = default;
};

struct CadDrawing {
  std::vector<CadEntity> entities;  // in drawing order
  // Entities or blank parts left out because a coordinate, radius or angle is not finite.
  int leftOut = 0;
};

// Takes the operations of a drawing on `view` as entities on the layer the drawing last named
// (Profile until it names one). Twips to millimetres: x = (x - zrx) / xb, y = -(y - zry) / xb,
// radius |r| / xb. An angle t of the surface is the point (x + r cos t, y - r sin t) on screen,
// which with y upwards is (x + r cos t, y + r sin t): the ordinary counter-clockwise angle, so
// an arc keeps its angles (in degrees, reduced into [0, 360)) and its direction. Left out:
// anything not finite (counted in leftOut), and what has no extent, which the screen shows as
// at most a pixel: a line of length 0, a circle or arc of radius 0, an arc whose reduced angles
// are equal. The grid's lines only when `withGrid`. Cls starts the drawing afresh.
class CadSurface final : public Surface {
 public:
  CadSurface(const ViewState& view, bool withGrid) : view_(view), withGrid_(withGrid) {}
  const CadDrawing& drawing() const { return drawing_; }
  CadDrawing& drawing() { return drawing_; }

 protected:
  void Paint(const SurfaceOp& op) override;
  void OnLayer(Layer layer) override { layer_ = layer; }

 private:
  void Add(CadEntity entity);
  // Adding 0 turns -0 into 0, so that no file reads "-0".
  double X(float x) const { return (double{x} - view_.zrx) / view_.xb + 0.0; }
  double Y(float y) const { return -(double{y} - view_.zry) / view_.xb + 0.0; }

  ViewState view_;
  bool withGrid_;
  Layer layer_ = Layer::Profile;
  CadDrawing drawing_;
};

// The view with the same millimetres as `view` (plot area, origin, scale relative to them), the
// drawing origin at twips (0, 0) and the window's starting scale: zooming changes the plot area
// and the origin in step with the scale, so every view shows the same millimetres, and on this
// one the single-precision coordinates of the screen's operations stay small.
ViewState CadViewOf(const ViewState& view);

// Gap between the lowest point of the drawing and the blank, half the length of a bend mark
// across the blank's centre line, and the length of a bend line's tick at each edge of a blank
// with a width (at most a third of the width), mm.
inline constexpr double kBlankGap = 20;
inline constexpr double kBendMarkHalf = 5;
inline constexpr double kBendTick = 5;

// The reference lines (the axes, the graph paper, the arcs about the sprocket centre) reach over
// the plot area and over the section with this margin around it, out to whole 10 mm squares.
inline constexpr double kReferenceMargin = 20;

// The note's letters and the gap between its lines, mm.
inline constexpr double kNoteHeight = 3.5;
inline constexpr double kNoteLineGap = 2.5;

// Adds the flat blank below everything drawn so far: the strip lies along x, centred on the
// vertical axis, from -length/2 to length/2. With `width` > 0 its outline (top edge kBlankGap
// below the lowest point) on Cut as one closed polyline, and its bend lines on Bend as
// `bendLines` says; otherwise the developed length as an open polyline on Cut (kBlankGap +
// kBendMarkHalf below the lowest point) with a mark of 2 * kBendMarkHalf across it at each bend
// line (none for BendLines::None); bend lines that fall on one place (the eccentric type's flat
// bottom at e = 0) are drawn once. A blank whose length, width or bend lines are not finite is
// left out and counted once in leftOut.
void AddFlatBlank(CadDrawing& drawing, const FlatBlank& blank, double width,
                  BendLines bendLines = BendLines::Full);

struct CadOptions {
  bool grid = false;      // also the graph paper
  double blankWidth = 0;  // mm; 0: no width given, the blank's centre line and marks only
  BendLines bendLines = BendLines::Full;
  // The blank alone, to nest and cut (CutOnlyDrawing): nothing but its outline and bend lines.
  bool cutOnly = false;
  std::string drawingNumber;  // 図番, for the note; empty: none
  std::string neutralLine = NeutralLineRuleText();
};

// The design as the cycle that left `state` drew it: its texts, type and angle, on the view the
// results came from (state.view), with the flat blank and a note of the inputs, the neutral
// line and the developed length below it. What falls on one place is one entity: the
// eccentric type's two bends at e = 0 have one circle and one bend line between them.
CadDrawing CadDrawingOf(bool trueCircle, const FieldTexts& texts, const CycleState& state,
                        const CadOptions& options);

// What a nesting program cuts from a design: the flat blank alone, its lower left corner at the
// origin and its developed length along x, as one closed polyline of four vertices on Cut
// (counter-clockwise), and its bend lines on Bend as `bendLines` says: none where one bend ends
// as the next begins (type H with e = 0, a single bend, has E's two lines) and none on the
// outline itself (a straight part of 0). A blank without a width, or whose length or width is not
// finite or not above 0, has nothing to cut: the drawing is empty (and counted in leftOut where a
// value is not finite).
CadDrawing CutOnlyDrawing(const FlatBlank& blank, double width, BendLines bendLines);

// A polyline as its segments: lines, and arcs counter-clockwise from start to end.
std::vector<CadEntity> SegmentsOf(const CadEntity& polyline);

// A text's width, estimated: each character of up to two bytes in UTF-8 0.7 of the height,
// wider ones (Japanese) the whole height.
double TextWidthOf(std::string_view text, double height);

// The characters of `text` as one line of valid text, as the note and both files hold it: a
// control character (below 0x20, and 0x7F) as a blank, each byte that starts no UTF-8 character
// (a stray byte, or one of a character cut short) as "?", every other character as it is.
// `take` is handed each one's bytes and code point, in order.
using TakeCharacter = std::function<void(std::string_view bytes, char32_t code)>;
void ForEachCharacterOfOneLine(std::string_view text, const TakeCharacter& take);
// Those characters as one text.
std::string OneLineOfText(std::string_view text);

// The lowest and highest x and y that the entities reach (arcs and polylines by their true
// extent, texts by their estimated width); all 0 for no entity.
struct CadBounds {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};
CadBounds BoundsOf(const std::vector<CadEntity>& entities);

}  // namespace liner
