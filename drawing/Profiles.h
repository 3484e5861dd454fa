#pragma once
// The two profile drawings. Each draws the complete picture on a cleared surface (graph paper
// first, the profile, the axes last) and returns the radii it measured, if it measured them.
#include <optional>
#include <string_view>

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
