#pragma once
// The drawing surface's clipping, free of any toolkit: a segment clipped to a box from the very
// floats it was handed, an angle reduced into one turn, and the parts of a circle that lie inside
// a box. Every value is in pixels or in twips, as the caller keeps them; the painter surface
// (platform/qt/PainterSurface) clips with these before anything reaches its painter, so that any
// float is safe there and a huge arc costs about as much as a small one.
#include <algorithm>
#include <array>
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
double ReduceAngle(double t);

// Clips the segment a-b to `box` and leaves the part inside in a and b, each end that is not
// clipped exactly as it was; false when nothing of it is inside. A zero-length segment is inside
// when its point is.
bool ClipSegment(Point& a, Point& b, const Box& box);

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
bool RingMayMeet(double cx, double cy, double r, const Box& box);

}  // namespace liner::clip
