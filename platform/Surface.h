// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The immediate-mode drawing surface the window draws on. Coordinates are twips (1/1440 inch),
// origin top-left, x right, y down; every coordinate, radius and angle arrives in single
// precision (callers round their doubles once, at the call). The surface keeps a current point.
// Angles are radians: angle t is the point (x + r*cos t, y - r*sin t), 0 at 3 o'clock, pi/2 at
// 12 o'clock; an arc runs counter-clockwise on screen from start to end, through angle 0 when
// start > end.
#include <cstdint>
#include <vector>

namespace liner {

// The screen's unit: 15 twips to a logical pixel (1440 twips an inch at 96 pixels an inch).
inline constexpr double kTwipsPerPixel = 15.0;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16-colour palette: 1 = (0,0,128), 2 = (0,128,0), 3 = (0,128,128), 4 = (128,0,0),
// 12 = (255,0,0), and the rest of the classic palette. Out-of-range numbers give black.
Rgb QBColor(int n);

struct PointF {
  float x = 0, y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

// What a drawing's operations show, for a surface that sorts them into the layers of a CAD file.
// The drawings say it before each group of operations; it is not a drawing operation, so the
// screen and the recording surface take no notice of it and the operations stay as they are.
// Telling the groups apart by colour alone would not do: the pitch-circle arc and the two
// measurement arcs share one colour and one centre, and either may be missing. The last four
// only the CAD files have: the construction lines of the section (the whole inner circles, the
// radius lines), the flat blank's outline to cut and its bend lines, and a note of the design.
enum class Layer {
  Grid,
  Profile,
  Pitch,
  OuterDiameter,
  Circle,
  Axes,
  Construction,
  Cut,
  Bend,
  Text
};

// One drawing operation, as the surface receives it.
struct SurfaceOp {
  enum class Kind { Cls, Line, LineStep, Circle, Arc };
  Kind kind = Kind::Cls;
  Rgb color;
  PointF from;    // Line, LineStep: start point (for LineStep, the current point)
  PointF to;      // Line, LineStep: end point (for LineStep, from + step in single precision)
  PointF step;    // LineStep: the offset as handed over
  PointF centre;  // Circle, Arc
  float radius = 0;
  float start = 0, end = 0;  // Arc
  friend bool operator==(const SurfaceOp&, const SurfaceOp&) = default;
};

class Surface {
 public:
  virtual ~Surface() = default;

  // Fills the surface with the background colour (black); the current point becomes (0, 0).
  void Cls();
  // Solid segment (x1, y1) to (x2, y2); the current point becomes (x2, y2).
  void Line(float x1, float y1, float x2, float y2, Rgb color);
  // Segment from the current point p to p + (dx, dy); the current point becomes its end.
  void LineStep(float dx, float dy, Rgb color);
  // Full circle outline; the current point becomes the centre.
  void Circle(float x, float y, float radius, Rgb color);
  // Arc from `start` to `end` (radians, see above); the current point becomes the centre.
  void Arc(float x, float y, float radius, Rgb color, float start, float end);

  // Says what the operations that follow show, until the next call (see Layer).
  void SetLayer(Layer layer) { OnLayer(layer); }

  PointF CurrentPoint() const { return current_; }

 protected:
  // Receives each SetLayer; only a surface that sorts by layer needs it.
  virtual void OnLayer(Layer) {}
  // Receives every operation, after the current point has been worked out.
  virtual void Paint(const SurfaceOp& op) = 0;

 private:
  PointF current_;
};

// Hands `op`, as a surface received it, to `target` through the same public call, so that the
// target works out the same current point itself.
void Forward(const SurfaceOp& op, Surface& target);

// Hands every operation, and every SetLayer, on to each of `targets` through the same public
// call, so that each target works out the same current point itself. A null target is skipped.
class ForwardingSurface final : public Surface {
 public:
  std::vector<Surface*> targets;

 protected:
  void Paint(const SurfaceOp& op) override;
  void OnLayer(Layer layer) override;
};

}  // namespace liner
