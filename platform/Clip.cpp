#include "platform/Clip.h"

#include <cmath>

namespace liner::clip {

double ReduceAngle(double t) {
  t = std::fmod(t, kTwoPi);
  if (t < 0) t += kTwoPi;
  return t < kTwoPi ? t : 0.0;  // -1e-20 + 2pi rounds to 2pi
}

// The segment is followed along the axis it runs along most (u, the other axis v,
// |dv| <= |du|), so v(u) is well-conditioned. The line is dy*x - dx*y = k with
// k = x0*y1 - x1*y0, a difference of two exact products of floats: even a segment between two
// points near 1e38 twips that crosses the window is placed to a fraction of a pixel, where
// interpolating from its ends would be off by 1e21 px.
bool ClipSegment(Point& a, Point& b, const Box& box) {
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

AngleIntervals VisibleIntervals(double cx, double cy, double r, const Box& box) {
  // The angles where the circle crosses the border, at most two on each edge, kept in order.
  std::array<double, 8> cross;
  std::size_t n = 0;
  const auto add = [&](double t) {
    t = ReduceAngle(t);
    std::size_t i = n++;
    for (; i > 0 && cross[i - 1] > t; --i) cross[i] = cross[i - 1];
    cross[i] = t;
  };
  for (const double x : {box.left, box.right}) {
    const double dx = x - cx;  // r cos t
    if (std::fabs(dx) > r) continue;
    const double h = std::sqrt((r - dx) * (r + dx));  // |r sin t|
    if (cy - h >= box.top && cy - h <= box.bottom) add(std::atan2(h, dx));
    if (cy + h >= box.top && cy + h <= box.bottom) add(std::atan2(-h, dx));
  }
  for (const double y : {box.top, box.bottom}) {
    const double dy = cy - y;  // r sin t
    if (std::fabs(dy) > r) continue;
    const double w = std::sqrt((r - dy) * (r + dy));  // |r cos t|
    if (cx + w >= box.left && cx + w <= box.right) add(std::atan2(dy, w));
    if (cx - w >= box.left && cx - w <= box.right) add(std::atan2(dy, -w));
  }

  AngleIntervals out;
  const auto inside = [&](double t) {
    return box.Contains(cx + r * std::cos(t), cy - r * std::sin(t));
  };
  if (n == 0) {  // wholly inside, or wholly outside the box
    if (inside(0)) out.items[out.count++] = {0, kTwoPi};
    return out;
  }
  // Between two neighbouring crossings the circle is wholly inside or wholly outside.
  for (std::size_t i = 0; i < n; ++i) {
    const double from = cross[i];
    const double to = i + 1 < n ? cross[i + 1] : cross[0] + kTwoPi;
    if (to > from && inside((from + to) / 2)) out.items[out.count++] = {from, to};
  }
  return out;
}

bool RingMayMeet(double cx, double cy, double r, const Box& box) {
  const double out_x = std::max({box.left - cx, 0.0, cx - box.right});
  const double out_y = std::max({box.top - cy, 0.0, cy - box.bottom});
  const double far_x = std::max(std::fabs(cx - box.left), std::fabs(cx - box.right));
  const double far_y = std::max(std::fabs(cy - box.top), std::fabs(cy - box.bottom));
  return !(std::hypot(out_x, out_y) > r || std::hypot(far_x, far_y) < r);
}

}  // namespace liner::clip
