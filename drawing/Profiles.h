// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two profile drawings. Each draws the complete picture on a cleared surface (graph paper
// first, the profile, the axes last) and returns the radii it measured, if it measured them.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "drawing/View.h"
#include "platform/Surface.h"

namespace liner {

// e, R, t, L, P in millimetres (read through Val), Pc the pitch circle diameter for the
// pitch-circle arc and its half-span angle (see PitchCircleDiameter), A in radians.
struct ProfileInputs {
  double e = 0, R = 0, t = 0, L = 0, P = 0;
  double Pc = 0;
  double A = 0;
};

// The maximum outer radius rrr and the body outer radius rrrr, in twips.
struct MeasuredRadii {
  double rrr = 0, rrrr = 0;
  friend bool operator==(const MeasuredRadii&, const MeasuredRadii&) = default;
};

// The diameter the pitch-circle arc uses for the text of the PCD field: its strict conversion,
// or, for a text that is not wholly one number, Val's value.
double PitchCircleDiameter(std::string_view pcdText);

// The half-span angle alpha of the three arcs around the sprocket centre, radians:
// arctan(((zrx - gxl) / xb) / halfPc), so that the arcs reach from the plot area's left edge
// as far to the right. Negative where zrx lies left of gxl.
double PitchArcHalfSpan(const ViewState& view, double halfPc);

// A point in twips of a view, in double precision (the drawings round it once, at the call).
struct PointD {
  double x = 0, y = 0;
  friend bool operator==(const PointD&, const PointD&) = default;
};

// One bend: the inner face, a whole circle of radius ri about `centre`, and the outer face, the
// arc of radius ro from `start` to `end` (radians, counter-clockwise, as the surface takes them).
struct BendGeometry {
  PointD centre;
  double start = 0, end = 0;
};

// One leg as the drawings draw it: the radius line from the bend centre `from` to q1, the outer
// face's end at the bend, then three steps from there: along the outer face to q2, across the
// leg's end to q3, and back along the inner face to q4, on the inner circle.
struct LegGeometry {
  PointD from, q1;
  std::array<PointD, 3> steps;
};

// Everything a profile drawing draws, in twips of its view and in double precision, formed by
// the expressions the drawing hands the surface: the drawings round these values once to single
// precision, and the CAD drawing takes them in millimetres as they are.
struct ProfileGeometry {
  double ri = 0, ro = 0;
  // One bend for the true circle; the left and the right one for the eccentric type.
  std::vector<BendGeometry> bends;
  // Eccentric type: the flat bottom between the bends, on the inner and on the outer face,
  // each from the left bend to the right one.
  std::optional<std::array<PointD, 2>> innerFlat, outerFlat;
  // The left and the right leg; the drawings draw them for A >= 0.01 only (`legsDrawn`), but
  // their places are worked out whatever the angle.
  std::array<LegGeometry, 2> legs;
  bool legsDrawn = false;
  PointD sprocketCentre;
  // With the legs, for P > 0: the pitch circle's radius, the half diameter the span of the arcs
  // about the sprocket centre is reckoned from (see PitchArcHalfSpan), and the radius of the
  // circle about the drawing origin where the drawing draws it (R - e >= 0 or the eccentric R).
  std::optional<double> pitchRadius, spanHalfPc, originCircle;
  // The radii measured, exactly as the drawing returns them.
  std::optional<MeasuredRadii> radii;
};

// The geometry of each drawing on `view`.
ProfileGeometry 真円形状(const ViewState& view, const ProfileInputs& in);
ProfileGeometry 偏芯形状(const ViewState& view, const ProfileInputs& in);

// The drawings. Both draw the graph paper, then the bend (always), then, for A >= 0.01, the
// legs; for P > 0 also the pitch-circle arc and the R - e circle (true circle, only while
// R - e >= 0) or the R circle (eccentric); for L >= 0.01 they measure rrr and rrrr and draw the
// two measurement arcs; the axes come last. They return the radii exactly when they measure
// them (A >= 0.01 and L >= 0.01), std::nullopt otherwise.
std::optional<MeasuredRadii> 真円描画(Surface& surface, const ViewState& view,
                                      const ProfileInputs& in);
std::optional<MeasuredRadii> 偏芯描画(Surface& surface, const ViewState& view,
                                      const ProfileInputs& in);

// The radii the drawings return, worked out by the same expressions without drawing anything:
// the very same doubles, or std::nullopt exactly where the drawing measures nothing.
std::optional<MeasuredRadii> 真円測定(const ViewState& view, const ProfileInputs& in);
std::optional<MeasuredRadii> 偏芯測定(const ViewState& view, const ProfileInputs& in);

}  // namespace liner
