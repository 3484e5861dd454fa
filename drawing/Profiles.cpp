// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/Profiles.h"

#include <cmath>

#include "platform/Pi.h"
#include "platform/Text.h"

namespace liner {

namespace {

// Every coordinate, radius and angle is worked out in double precision and rounded once, here,
// where it is handed to the surface. A double beyond the single-precision range becomes an
// infinity (IEEE), which the surface knows how to leave out; nothing is turned into an integer.
float F(double x) { return static_cast<float>(x); }

struct Colours {
  Rgb outline = QBColor(12);  // the plate
  Rgb circle = QBColor(3);    // the R - e circle (true circle) or the R circle (eccentric)
};

// The measurement: the distance from the sprocket centre to a far corner of a leg, from its
// horizontal and vertical offsets, each squared, the squares added, then the root.
double Distance(double X, double Y) { return std::sqrt(X * X + Y * Y); }

// An arc about the sprocket centre (Cx, Cy), from pi/2 - alpha to pi/2 + alpha: the pitch
// circle and the two measurement arcs all span these directions.
void SprocketArc(Surface& surface, double Cx, double Cy, double radius, double pi, double alpha) {
  surface.Arc(F(Cx), F(Cy), F(radius), QBColor(4), F(pi / 2 - alpha), F(pi / 2 + alpha));
}

// The lengths on screen both measurements start from, in twips, each formed as the drawings
// form it: ri = s R, ro = ri + s t, d = s e, sL = s L; c and n the cosine and sine of A/2.
struct MeasureTerms {
  double s, ri, ro, d, c, n, sL, halfP;
};

MeasureTerms MeasureTermsOf(const ViewState& view, const ProfileInputs& in) {
  MeasureTerms m{};
  m.s = view.xb;
  m.ri = m.s * in.R;
  m.ro = m.ri + m.s * in.t;
  m.d = m.s * in.e;
  m.c = std::cos(in.A / 2);
  m.n = std::sin(in.A / 2);
  m.sL = m.s * in.L;
  m.halfP = in.P / 2;
  return m;
}

// The radii both a drawing and a measurement take, for A >= 0.01 and L >= 0.01, in twips.
MeasuredRadii TrueCircleRadii(const ViewState& view, const ProfileInputs& in) {
  const auto [s, ri, ro, d, c, n, sL, halfP] = MeasureTermsOf(view, in);
  MeasuredRadii r;
  // rrr reaches Q3 (and Q7), the far corner of the inner face.
  const double X = (s * in.R) * c + sL * n;
  const double Y = ((sL * c - ri * n) + d) + halfP * s;
  r.rrr = Distance(X, Y);
  // rrrr reaches Q2 (and Q6), the far corner of the outer face.
  const double Xo = ro * c + sL * n;
  const double Yo = ((sL * c - ro * n) + d) + halfP * s;
  r.rrrr = Distance(Xo, Yo);
  return r;
}

MeasuredRadii EccentricRadii(const ViewState& view, const ProfileInputs& in) {
  const auto [s, ri, ro, d, c, n, sL, halfP] = MeasureTermsOf(view, in);
  MeasuredRadii r;
  // rrr reaches Q7 (and Q3), the far corner of the inner face; the offset d is horizontal.
  const double X = (d + ri * c) + sL * n;
  const double Y = (sL * c - ri * n) + halfP * s;
  r.rrr = Distance(X, Y);
  // rrrr reaches Q6 (and Q2), the far corner of the outer face.
  const double Xo = (d + ro * c) + sL * n;
  const double Yo = (sL * c - ro * n) + halfP * s;
  r.rrrr = Distance(Xo, Yo);
  return r;
}

// Both drawings measure exactly for A >= 0.01 and L >= 0.01 (a NaN passes, as it does there).
bool Measures(const ProfileInputs& in) { return !(in.A < 0.01) && !(in.L < 0.01); }

}  // namespace

std::optional<MeasuredRadii> 真円測定(const ViewState& view, const ProfileInputs& in) {
  if (!Measures(in)) return std::nullopt;
  return TrueCircleRadii(view, in);
}

std::optional<MeasuredRadii> 偏芯測定(const ViewState& view, const ProfileInputs& in) {
  if (!Measures(in)) return std::nullopt;
  return EccentricRadii(view, in);
}

double PitchCircleDiameter(std::string_view pcdText) {
  // A text that is wholly one number gives that number. For any other text (trailing letters,
  // a second decimal point) the strict conversion has no result and the arc takes Val's value
  // instead: the sprocket centre is placed with Val, so the pitch-circle arc then still passes
  // through the drawing origin and its span matches the measurement arcs around the same centre.
  if (const std::optional<double> strict = StrictVal(pcdText)) return *strict;
  return Val(pcdText);
}

double PitchArcHalfSpan(const ViewState& view, double halfPc) {
  return std::atan(((view.zrx - view.gxl) / view.xb) / halfPc);
}

namespace {

// The legs of both types: the radius lines from the bend centres `left` and `right` to Q1
// and Q5, then the same steps.
std::array<LegGeometry, 2> LegsOf(const ViewState& view, const ProfileInputs& in, PointD left,
                                  PointD right, PointD q1, PointD q5) {
  const double s = view.xb;
  const double c = std::cos(in.A / 2), n = std::sin(in.A / 2);
  const double sL = s * in.L, st = s * in.t;
  std::array<LegGeometry, 2> legs;
  // Left leg: radius line to Q1, outer face to Q2, end cap to Q3, inner face to Q4.
  legs[0] = {left, q1, {{{-(sL * n), -(sL * c)}, {st * c, -(st * n)}, {sL * n, sL * c}}}};
  // Right leg, the mirror image: Q5 to Q8.
  legs[1] = {right, q5, {{{sL * n, -(sL * c)}, {-(st * c), -(st * n)}, {-(sL * n), sL * c}}}};
  return legs;
}

}  // namespace

ProfileGeometry 真円形状(const ViewState& view, const ProfileInputs& in) {
  const double s = view.xb, pi = kPi, A = in.A;
  ProfileGeometry g;
  g.ri = s * in.R;
  g.ro = g.ri + s * in.t;
  const double ro = g.ro;
  const double d = s * in.e;
  const PointD O{view.zrx, view.zry - d};  // bend centre
  g.bends = {{O, pi + A / 2, pi * 2 - A / 2}};

  const double c = std::cos(A / 2), n = std::sin(A / 2);
  g.legs = LegsOf(view, in, O, O, {view.zrx - ro * c, (view.zry + ro * n) - d},
                  {view.zrx + ro * c, (view.zry + ro * n) - d});
  g.legsDrawn = !(A < 0.01);
  g.sprocketCentre = {view.zrx, view.zry + (in.P / 2) * s};
  if (g.legsDrawn) {
    if (in.P > 0) {
      g.pitchRadius = (in.Pc / 2) * s;
      g.spanHalfPc = in.Pc / 2;
      const double rMinusE = in.R - in.e;
      if (!(rMinusE < 0)) g.originCircle = rMinusE * s;
    }
    if (!(in.L < 0.01)) g.radii = TrueCircleRadii(view, in);
  }
  return g;
}

ProfileGeometry 偏芯形状(const ViewState& view, const ProfileInputs& in) {
  const double s = view.xb, pi = kPi, A = in.A;
  ProfileGeometry g;
  g.ri = s * in.R;
  g.ro = g.ri + s * in.t;
  const double ri = g.ri, ro = g.ro;
  const double d = s * in.e;
  const double leftX = view.zrx - d, rightX = view.zrx + d;  // the two bend centres' x
  const double y = view.zry;                                 // ... and their common y
  g.bends = {{{leftX, y}, pi + A / 2, pi * 1.5}, {{rightX, y}, pi * 1.5, pi * 2 - A / 2}};
  g.innerFlat = {{{leftX, y + ri}, {rightX, y + ri}}};
  g.outerFlat = {{{leftX, y + ro}, {rightX, y + ro}}};

  const double c = std::cos(A / 2), n = std::sin(A / 2);
  g.legs = LegsOf(view, in, {leftX, y}, {rightX, y}, {leftX - ro * c, y + ro * n},
                  {rightX + ro * c, y + ro * n});
  g.legsDrawn = !(A < 0.01);
  g.sprocketCentre = {view.zrx, view.zry + (in.P / 2) * s};
  if (g.legsDrawn) {
    if (in.P > 0) {
      g.pitchRadius = (in.Pc / 2) * s;
      // Half the diameter goes through its text and back, which gives it unchanged for every
      // plain number.
      g.spanHalfPc = Val(Str(in.Pc / 2));
      g.originCircle = s * in.R;
    }
    if (!(in.L < 0.01)) g.radii = EccentricRadii(view, in);
  }
  return g;
}

namespace {

// Both drawings after their bends: the legs, then for P > 0 the pitch-circle arc and the
// circle about the drawing origin, then the two measurement arcs, then the axes.
std::optional<MeasuredRadii> DrawLegsAndArcs(Surface& surface, const ViewState& view,
                                             const ProfileGeometry& g, Rgb outline, Rgb circle) {
  if (g.legsDrawn) {
    for (const LegGeometry& leg : g.legs) {
      surface.Line(F(leg.from.x), F(leg.from.y), F(leg.q1.x), F(leg.q1.y), outline);
      for (const PointD& step : leg.steps) surface.LineStep(F(step.x), F(step.y), outline);
    }
    const double pi = kPi;
    const double Cx = g.sprocketCentre.x, Cy = g.sprocketCentre.y;
    double alpha = 0;  // half-span of the arcs around C; stays 0 without a pitch-circle arc
    if (g.pitchRadius) {
      alpha = PitchArcHalfSpan(view, *g.spanHalfPc);
      surface.SetLayer(Layer::Pitch);
      SprocketArc(surface, Cx, Cy, *g.pitchRadius, pi, alpha);
      if (g.originCircle) {
        surface.SetLayer(Layer::Circle);
        surface.Circle(F(view.zrx), F(view.zry), F(*g.originCircle), circle);
      }
    }
    if (g.radii) {
      surface.SetLayer(Layer::OuterDiameter);
      SprocketArc(surface, Cx, Cy, g.radii->rrr, pi, alpha);
      SprocketArc(surface, Cx, Cy, g.radii->rrrr, pi, alpha);
    }
  }
  xy軸(surface, view);
  return g.radii;
}

}  // namespace

std::optional<MeasuredRadii> 真円描画(Surface& surface, const ViewState& view,
                                      const ProfileInputs& in) {
  const Colours colour;
  const ProfileGeometry g = 真円形状(view, in);
  const BendGeometry& bend = g.bends[0];

  方眼紙(surface, view);
  surface.SetLayer(Layer::Profile);
  surface.Circle(F(bend.centre.x), F(bend.centre.y), F(g.ri), colour.outline);
  surface.Arc(F(bend.centre.x), F(bend.centre.y), F(g.ro), colour.outline, F(bend.start),
              F(bend.end));
  return DrawLegsAndArcs(surface, view, g, colour.outline, colour.circle);
}

std::optional<MeasuredRadii> 偏芯描画(Surface& surface, const ViewState& view,
                                      const ProfileInputs& in) {
  const Colours colour;
  const ProfileGeometry g = 偏芯形状(view, in);
  const BendGeometry &left = g.bends[0], &right = g.bends[1];
  const auto flat = [&](const std::array<PointD, 2>& line) {
    surface.Line(F(line[0].x), F(line[0].y), F(line[1].x), F(line[1].y), colour.outline);
  };

  方眼紙(surface, view);
  surface.SetLayer(Layer::Profile);
  surface.Circle(F(left.centre.x), F(left.centre.y), F(g.ri), colour.outline);
  surface.Arc(F(left.centre.x), F(left.centre.y), F(g.ro), colour.outline, F(left.start),
              F(left.end));
  flat(*g.innerFlat);
  surface.Circle(F(right.centre.x), F(right.centre.y), F(g.ri), colour.outline);
  surface.Arc(F(right.centre.x), F(right.centre.y), F(g.ro), colour.outline, F(right.start),
              F(right.end));
  flat(*g.outerFlat);
  return DrawLegsAndArcs(surface, view, g, colour.outline, colour.circle);
}

}  // namespace liner
