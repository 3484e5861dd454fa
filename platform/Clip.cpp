// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clip.h"

#include <cmath>

namespace liner::clip {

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

}  // namespace liner::clip
