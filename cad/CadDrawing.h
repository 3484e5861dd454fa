#pragma once
// The drawing of a design for CAD: the same drawing operations as the screen, taken in
// millimetres of the plate (origin at the drawing origin, y upwards) and sorted into layers,
// with the flat blank below the profile. The DXF and SVG writers turn it into files.
#include <array>
#include <string_view>
#include <vector>

#include "cycle/Cycle.h"
#include "drawing/FlatBlank.h"
#include "platform/Surface.h"

namespace liner {

// The layers in the order the drawings draw them (the grid at the bottom, the axes on top, the
// blank last), which is the order the files list them in and SVG stacks them in, with their
// names and colours. The colours are the window's (QBColor 1, 12, 4, 3, 2); the flat blank,
// not on the screen, takes the plate's red. The circle about the drawing origin (R - e for the
// true circle, R for the eccentric type) has a layer of its own, so that it keeps its colour and
// CAM can leave it out.
struct CadLayer {
  Layer layer;
  std::string_view name;
  Rgb colour;
};
inline constexpr std::array<CadLayer, 7> kCadLayers{{
    {Layer::Grid, "GRID", {0, 0, 128}},
    {Layer::Profile, "PROFILE", {255, 0, 0}},
    {Layer::Pitch, "PITCH", {128, 0, 0}},
    {Layer::Circle, "CIRCLE", {0, 128, 128}},
    {Layer::OuterDiameter, "OD", {128, 0, 0}},
    {Layer::Axes, "AXES", {0, 128, 0}},
    {Layer::Blank, "BLANK", {255, 0, 0}},
}};
const CadLayer& CadLayerOf(Layer layer);

// One entity, millimetres of the plate, y upwards.
struct CadEntity {
  enum class Kind { Line, Circle, Arc };
  Kind kind = Kind::Line;
  Layer layer = Layer::Profile;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Line: from and to
  double cx = 0, cy = 0, radius = 0;      // Circle, Arc: centre and radius (> 0)
  // Arc: degrees in [0, 360), counter-clockwise from start to end (through 0 where start > end).
  double start = 0, end = 0;
  friend bool operator==(const CadEntity&, const CadEntity&) = default;
};

struct CadDrawing {
  std::vector<CadEntity> entities;  // in drawing order
  // Operations or blank parts left out because a coordinate, radius or angle is not finite.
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

// The view the CAD drawing is made on: the same millimetres as `view` (plot area, origin,
// scale relative to them), with the drawing origin at twips (0, 0) and the window's starting
// scale. Zooming changes the plot area and the origin in step with the scale, so every view
// shows the same millimetres; drawn on this one, the single-precision coordinates that the
// drawings hand over stay small and exact to about 1e-5 mm, however far the window has been
// zoomed.
ViewState CadViewOf(const ViewState& view);

// Gap between the lowest point of the profile drawing and the blank, and half the length of a
// bend mark across the blank's centre line, mm.
inline constexpr double kBlankGap = 20;
inline constexpr double kBendMarkHalf = 5;

// Adds the flat blank on the Blank layer below everything drawn so far: the strip lies along
// x, centred on the vertical axis, from -length/2 to length/2. With `width` > 0 its outline
// (top edge kBlankGap below the lowest point) and the bend lines across it; otherwise its
// centre line (kBlankGap + kBendMarkHalf below the lowest point) with a mark of
// 2 * kBendMarkHalf across it at each bend line. A blank whose length, width or bend lines are
// not finite is left out and counted once in leftOut.
void AddFlatBlank(CadDrawing& drawing, const FlatBlank& blank, double width);

struct CadOptions {
  bool grid = false;      // also the graph paper
  double blankWidth = 0;  // mm; 0 draws the blank's centre line and bend marks only
};

// The design as the cycle that left `state` drew it (its texts, type, angle and view), on
// CadViewOf(state.view), with the flat blank from the same inputs.
CadDrawing CadDrawingOf(bool trueCircle, const FieldTexts& texts, const CycleState& state,
                        const CadOptions& options);

// The lowest and highest x and y that the entities reach (arcs by their true extent); all 0
// for no entity.
struct CadBounds {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};
CadBounds BoundsOf(const std::vector<CadEntity>& entities);

}  // namespace liner
