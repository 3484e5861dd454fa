// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface's clipping, free of any toolkit: a segment clipped to a box from the very
// floats it was handed, an angle reduced into one turn, and the parts of a circle that lie inside
// a box. Every value is in pixels or in twips, as the caller keeps them; the painter surface
// (platform/qt/PainterSurface) clips with these before anything reaches its painter, so that any
// float is safe there and a huge arc costs about as much as a small one.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace liner::clip {

inline constexpr double kTwoPi = 2 * std::numbers::pi;

struct Point {
  double x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle, its edges included.
struct Box {
  double left, top, right, bottom;

  bool Contains(double x, double y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  Point Clamp(double x, double y) const {
    return {std::clamp(x, left, right), std::clamp(y, top, bottom)};
  }
};

// `t` (radians) reduced into [0, 2pi).
inline double ReduceAngle(double t) {
  t = std::fmod(t, kTwoPi);
  if (t < 0) t += kTwoPi;
  return t < kTwoPi ? t : 0.0;  // -1e-20 + 2pi rounds to 2pi
}

// Clips the segment a-b to `box` and leaves the part inside in a and b, in order along the axis
// the segment runs along most, each end that is not clipped exactly as it was; false when
// nothing of it is inside. A zero-length segment is inside when its point is. Inline: the
// surface clips every line with it.
//
// The segment is followed along the axis it runs along most (u, the other axis v,
// |dv| <= |du|), so v(u) is well-conditioned. The line is dy*x - dx*y = k with
// k = x0*y1 - x1*y0, a difference of two exact products of floats: even a segment between two
// points near 1e38 twips that crosses the window is placed to a fraction of a pixel, where
// interpolating from its ends would be off by 1e21 px.
inline bool ClipSegment(Point& a, Point& b, const Box& box) {
  const double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
  const double dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) return box.Contains(x0, y0);
  const double k = x0 * y1 - x1 * y0;

  const bool along_x = std::fabs(dx) >= std::fabs(dy);
  const double u0 = along_x ? x0 : y0, v0 = along_x ? y0 : x0;
  const double u1 = along_x ? x1 : y1, v1 = along_x ? y1 : x1;
  const double du = u1 - u0, dv = v1 - v0;  // du != 0
  const double ku = along_x ? -k : k;       // the line is du*v = dv*u + ku
  const double u_min = along_x ? box.left : box.top, u_max = along_x ? box.right : box.bottom;
  const double v_min = along_x ? box.top : box.left, v_max = along_x ? box.bottom : box.right;

  double lo = std::max(std::min(u0, u1), u_min);
  double hi = std::min(std::max(u0, u1), u_max);
  if (dv == 0) {
    if (v0 < v_min || v0 > v_max) return false;
  } else {  // where the line crosses v_min and v_max
    const double ua = (du * v_min - ku) / dv, ub = (du * v_max - ku) / dv;
    lo = std::max(lo, std::min(ua, ub));
    hi = std::min(hi, std::max(ua, ub));
  }
  if (!(lo <= hi)) return false;

  const auto at = [&](double u) {  // the end point itself where it is not clipped
    const double v = u == u0 ? v0 : u == u1 ? v1 : std::clamp((dv * u + ku) / du, v_min, v_max);
    return along_x ? Point{u, v} : Point{v, u};
  };
  a = at(lo);
  b = at(hi);
  return true;
}

// An angle interval [from, to] (radians, 0 <= from < 2pi, from < to <= from + 2pi).
struct AngleInterval {
  double from, to;
  friend bool operator==(const AngleInterval&, const AngleInterval&) = default;
};
// At most eight: a circle crosses each edge of a box at most twice.
struct AngleIntervals {
  std::array<AngleInterval, 8> items;
  std::size_t count = 0;
};

// The parts of the circle (cx, cy, r), r > 0, that lie inside `box`, in the order of their
// start angles; the whole turn [0, 2pi] where all of it does.
AngleIntervals VisibleIntervals(double cx, double cy, double r, const Box& box);

// Whether the ring (cx, cy, r) may pass through `box`: false where the box lies wholly outside
// the circle, or wholly inside it (its farthest corner nearer to the centre than r).
inline bool RingMayMeet(double cx, double cy, double r, const Box& box) {
  const double out_x = std::max({box.left - cx, 0.0, cx - box.right});
  const double out_y = std::max({box.top - cy, 0.0, cy - box.bottom});
  const double far_x = std::max(std::fabs(cx - box.left), std::fabs(cx - box.right));
  const double far_y = std::max(std::fabs(cy - box.top), std::fabs(cy - box.bottom));
  return !(std::hypot(out_x, out_y) > r || std::hypot(far_x, far_y) < r);
}

}  // namespace liner::clip
