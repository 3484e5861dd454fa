// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Dimensions.h"

#include <cmath>

#include "platform/Pi.h"
#include "platform/Text.h"

namespace liner {
namespace {

// Past 2^53 a double no longer holds every whole number, so a product of that size cannot be
// floored to an exact count of thousandths.
constexpr double kExactThousandths = 9007199254740992.0;  // 2^53

enum class Shape { Plain, ThreeDecimals };

// The text of a result from its value times 1000 (already formed, so the caller keeps the order
// of operations): floored to a whole number of thousandths and written as Str or Format writes
// that number divided back by 1000 (StrThousandths, FormatThousandths). An infinite
// or NaN product, or one too large to floor exactly, shows kOverflowText instead.
std::string Shown(double thousandths, Shape shape) {
  if (!std::isfinite(thousandths)) return kOverflowText;
  const double whole = Int(thousandths);  // towards minus infinity
  if (std::fabs(whole) > kExactThousandths) return kOverflowText;
  return shape == Shape::Plain ? StrThousandths(whole) : FormatThousandths(whole);
}

// Both procedures, one statement per double operation in the order the results are defined;
// the steps marked "eccentric" / "true circle" belong to that type only. The six texts are
// written at the end, in caption order, each straight into its place.
Dimensions Calculate(const CalcInputs& in, bool eccentric) {
  const double e = in.e, R = in.R, t = in.t, L = in.L, P = in.P, A = in.A, s = in.s, K = in.K;
  const double pi = kPi;

  // Width (mm): 2*(R*cos(A/2) + L*sin(A/2) [+ e]).
  const double a = A / 2;
  const double c = std::cos(a);
  const double n = std::sin(a);
  const double u = R * c;
  const double v = n * L;
  double w = u + v;
  if (eccentric) w = w + e;
  w = w + w;
  w = w * 1000;

  // Neutral-axis (developed) length (mm): 2*(L + (pi/2 - A/2)*(R + K*t) [+ e]); K*t is t/2
  // to the bit at K = 0.5.
  const double h = R + (K * t);
  const double q = (pi / 2) - (A / 2);
  const double m = q * h;
  double k = L + m;
  if (eccentric) k = k + e;
  k = 2 * k;
  k = k * 1000;

  // Root diameter (mm): 2*(P/2 [+ e] - R - t).
  double d = P / 2;
  if (!eccentric) d = d + e;
  d = d - R;
  d = d - t;
  d = d + d;
  d = d * 1000;

  // Maximum and body outer diameter (mm) from the radii the drawing measured (twips).
  double mx = 2 * in.rrr;
  mx = mx / s;
  mx = mx * 1000;

  double body = 2 * in.rrrr;
  body = body / s;
  body = body * 1000;

  // Root height (mm): body outer radius less the root radius.
  double x = P / 2;
  if (!eccentric) x = x + e;
  x = x - R;
  x = x - t;
  const double r = in.rrrr / s;
  double y = r - x;
  y = y * 1000;

  return Dimensions{Shown(w, Shape::Plain),         Shown(k, Shape::Plain),
                    Shown(d, Shape::ThreeDecimals), Shown(mx, Shape::Plain),
                    Shown(body, Shape::Plain),      Shown(y, Shape::Plain)};
}

}  // namespace

Dimensions 真円計算(const CalcInputs& in) { return Calculate(in, false); }

Dimensions 偏芯計算(const CalcInputs& in) { return Calculate(in, true); }

}  // namespace liner
