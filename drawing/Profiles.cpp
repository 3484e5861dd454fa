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

std::optional<MeasuredRadii> 真円描画(Surface& surface, const ViewState& view,
                                      const ProfileInputs& in) {
  const Colours colour;
  const double s = view.xb, pi = kPi, A = in.A;
  const double ri = s * in.R;
  const double ro = ri + s * in.t;
  const double d = s * in.e;
  const double Ox = view.zrx, Oy = view.zry - d;  // bend centre

  方眼紙(surface, view);
  surface.SetLayer(Layer::Profile);
  surface.Circle(F(Ox), F(Oy), F(ri), colour.outline);
  surface.Arc(F(Ox), F(Oy), F(ro), colour.outline, F(pi + A / 2), F(pi * 2 - A / 2));

  std::optional<MeasuredRadii> radii;
  if (!(A < 0.01)) {
    const double c = std::cos(A / 2), n = std::sin(A / 2);
    const double sL = s * in.L, st = s * in.t;

    // Left leg: radius line to Q1, outer face to Q2, end cap to Q3, inner face to Q4.
    surface.Line(F(Ox), F(Oy), F(view.zrx - ro * c), F((view.zry + ro * n) - d), colour.outline);
    surface.LineStep(F(-(sL * n)), F(-(sL * c)), colour.outline);
    surface.LineStep(F(st * c), F(-(st * n)), colour.outline);
    surface.LineStep(F(sL * n), F(sL * c), colour.outline);
    // Right leg, the mirror image: Q5 to Q8.
    surface.Line(F(Ox), F(Oy), F(view.zrx + ro * c), F((view.zry + ro * n) - d), colour.outline);
    surface.LineStep(F(sL * n), F(-(sL * c)), colour.outline);
    surface.LineStep(F(-(st * c)), F(-(st * n)), colour.outline);
    surface.LineStep(F(-(sL * n)), F(sL * c), colour.outline);

    const double Cx = view.zrx, Cy = view.zry + (in.P / 2) * s;  // sprocket centre
    double alpha = 0;  // half-span of the arcs around C; stays 0 without a pitch-circle arc
    if (in.P > 0) {
      alpha = PitchArcHalfSpan(view, in.Pc / 2);
      surface.SetLayer(Layer::Pitch);
      SprocketArc(surface, Cx, Cy, (in.Pc / 2) * s, pi, alpha);
      const double rMinusE = in.R - in.e;
      if (!(rMinusE < 0)) {
        surface.SetLayer(Layer::Circle);
        surface.Circle(F(view.zrx), F(view.zry), F(rMinusE * s), colour.circle);
      }
    }
    if (!(in.L < 0.01)) {
      const MeasuredRadii r = TrueCircleRadii(view, in);
      surface.SetLayer(Layer::OuterDiameter);
      SprocketArc(surface, Cx, Cy, r.rrr, pi, alpha);
      SprocketArc(surface, Cx, Cy, r.rrrr, pi, alpha);
      radii = r;
    }
  }

  xy軸(surface, view);
  return radii;
}

std::optional<MeasuredRadii> 偏芯描画(Surface& surface, const ViewState& view,
                                      const ProfileInputs& in) {
  const Colours colour;
  const double s = view.xb, pi = kPi, A = in.A;
  const double ri = s * in.R;
  const double ro = ri + s * in.t;
  const double d = s * in.e;
  const double leftX = view.zrx - d, rightX = view.zrx + d;  // the two bend centres' x
  const double y = view.zry;                                 // ... and their common y

  方眼紙(surface, view);
  surface.SetLayer(Layer::Profile);
  surface.Circle(F(leftX), F(y), F(ri), colour.outline);
  surface.Arc(F(leftX), F(y), F(ro), colour.outline, F(pi + A / 2), F(pi * 1.5));
  surface.Line(F(leftX), F(y + ri), F(rightX), F(y + ri), colour.outline);
  surface.Circle(F(rightX), F(y), F(ri), colour.outline);
  surface.Arc(F(rightX), F(y), F(ro), colour.outline, F(pi * 1.5), F(pi * 2 - A / 2));
  surface.Line(F(leftX), F(y + ro), F(rightX), F(y + ro), colour.outline);

  std::optional<MeasuredRadii> radii;
  if (!(A < 0.01)) {
    const double c = std::cos(A / 2), n = std::sin(A / 2);
    const double sL = s * in.L, st = s * in.t;

    // Left leg from the left bend centre: radius line to Q1, then Q2, Q3, Q4.
    surface.Line(F(leftX), F(y), F(leftX - ro * c), F(y + ro * n), colour.outline);
    surface.LineStep(F(-(sL * n)), F(-(sL * c)), colour.outline);
    surface.LineStep(F(st * c), F(-(st * n)), colour.outline);
    surface.LineStep(F(sL * n), F(sL * c), colour.outline);
    // Right leg from the right bend centre: Q5 to Q8.
    surface.Line(F(rightX), F(y), F(rightX + ro * c), F(y + ro * n), colour.outline);
    surface.LineStep(F(sL * n), F(-(sL * c)), colour.outline);
    surface.LineStep(F(-(st * c)), F(-(st * n)), colour.outline);
    surface.LineStep(F(-(sL * n)), F(sL * c), colour.outline);

    const double Cx = view.zrx, Cy = view.zry + (in.P / 2) * s;  // sprocket centre
    double alpha = 0;  // half-span of the arcs around C; stays 0 without a pitch-circle arc
    if (in.P > 0) {
      // Half the diameter goes through its text and back, which gives it unchanged for every
      // plain number.
      alpha = PitchArcHalfSpan(view, Val(Str(in.Pc / 2)));
      surface.SetLayer(Layer::Pitch);
      SprocketArc(surface, Cx, Cy, (in.Pc / 2) * s, pi, alpha);
      surface.SetLayer(Layer::Circle);
      surface.Circle(F(view.zrx), F(view.zry), F(s * in.R), colour.circle);
    }
    if (!(in.L < 0.01)) {
      const MeasuredRadii r = EccentricRadii(view, in);
      surface.SetLayer(Layer::OuterDiameter);
      SprocketArc(surface, Cx, Cy, r.rrr, pi, alpha);
      SprocketArc(surface, Cx, Cy, r.rrrr, pi, alpha);
      radii = r;
    }
  }

  xy軸(surface, view);
  return radii;
}

}  // namespace liner
