#include "platform/qt/PainterSurface.h"

#include <QColor>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace liner {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Drawing is clipped to the visible area grown by this many pixels on every side, so that a
// line or ring ending just outside still lights the edge pixels and shows no clipped end.
constexpr double kMarginPixels = 2;

// Largest visible width or height taken into account (pixels). With a circle of kQtMaxRadius
// beside the area, every coordinate handed to the painter stays inside the +-32767 its
// rasterizer can take.
constexpr double kMaxVisiblePixels = 30000;

// Circles and arcs up to this radius (pixels) go to QPainter, which keeps them as curves on
// vector devices (SVG, PDF). Qt approximates each quarter circle by one cubic Bezier curve, off
// by about 2.7e-4 of the radius: 0.28 px here, but several pixels at 16000 px, and at radii of
// some 70000 px and more its rasterizer draws nothing or floods the device. Larger circles are
// drawn here, as polylines through the visible part only.
constexpr double kQtMaxRadius = 1024;

// Largest distance (pixels) between a polyline and the circle it stands for: under a quarter of
// a device pixel at a device pixel ratio of 2.
constexpr double kChordTolerance = 0.125;

// Upper bound on the segments of one polyline. The visible part of a circle of radius r above
// kQtMaxRadius needs about its length / sqrt(r) segments, a few hundred on any screen.
constexpr int kMaxSegments = 4096;

// Beyond this size (|cx| + |cy| + r in pixels) double precision cannot place a large circle's
// ring to a fraction of a pixel (the error is about size * 2^-50 px), so nothing is drawn. The
// single-precision input is coarser than 10^5 px there anyway.
constexpr double kMaxPlaceablePixels = 0x1p40;

// A rectangle in pixels or in twips.
struct Box {
  double left, top, right, bottom;

  bool Contains(double x, double y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  QPointF Clamp(double x, double y) const {
    return {std::clamp(x, left, right), std::clamp(y, top, bottom)};
  }
};

// The smallest box (pixels) holding the points added to it; empty until the first.
struct Bounds {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;

  void Add(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // The pixels a one-pixel pen through these points may light, for either of the pen's
  // roundings: two pixels more on every side.
  QRect Pixels() const {
    if (!(left <= right && top <= bottom)) return {};
    const auto lo = [](double v) { return static_cast<int>(std::floor(v)) - 2; };
    const auto hi = [](double v) { return static_cast<int>(std::floor(v)) + 2; };
    return QRect(QPoint(lo(left), lo(top)), QPoint(hi(right), hi(bottom)));
  }
};

// The cosmetic pen's coordinate: the pixel coordinate in 1/64 pixel, truncated towards zero.
int Fixed26Dot6(double v) { return static_cast<int>(v * 64.); }
// The pixel that holds a coordinate in 1/64 pixel (an arithmetic shift rounds down).
int PixelOf26Dot6(int v) { return v >> 6; }

bool Finite(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The size the surface draws on: negative, NaN and oversized extents are brought into range.
QSizeF UsableSize(QSizeF size) {
  const auto usable = [](double v) {
    return v > 0 ? std::min(v, kMaxVisiblePixels) : 0.0;  // NaN fails v > 0
  };
  return {usable(size.width()), usable(size.height())};
}

// A non-finite origin would make every coordinate NaN; such an origin counts as (0, 0).
QPointF UsableOrigin(QPointF origin) {
  return std::isfinite(origin.x()) && std::isfinite(origin.y()) ? origin : QPointF(0, 0);
}

// Angle reduced into [0, 2pi).
double ReduceAngle(double t) {
  t = std::fmod(t, kTwoPi);
  if (t < 0) t += kTwoPi;
  return t < kTwoPi ? t : 0.0;  // -1e-20 + 2pi rounds to 2pi
}

// Clips the segment a-b (twips, exactly as handed over) to `box` (twips) and leaves the part
// inside in a and b; returns false when nothing of it is inside. The segment is followed along
// the axis it runs along most (u, the other axis v, |dv| <= |du|), so v(u) is well-conditioned.
// The line is dy*x - dx*y = k with k = x0*y1 - x1*y0, a difference of two exact products of
// floats: even a segment between two points near 1e38 twips that crosses the window is placed
// to a fraction of a pixel, where interpolating from its ends would be off by 1e21 px.
bool ClipSegment(QPointF& a, QPointF& b, const Box& box) {
  const double x0 = a.x(), y0 = a.y(), x1 = b.x(), y1 = b.y();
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
    return along_x ? QPointF(u, v) : QPointF(v, u);
  };
  a = at(lo);
  b = at(hi);
  return true;
}

// The angle intervals [from, to] (radians, 0 <= from < 2pi, from < to <= from + 2pi) of the
// parts of the circle (cx, cy, r), r > 0, that lie inside `box` (pixels).
struct Interval {
  double from, to;
};
struct Intervals {
  std::array<Interval, 8> items;
  std::size_t count = 0;
};

Intervals VisibleIntervals(double cx, double cy, double r, const Box& box) {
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

  Intervals out;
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

// Draws the arc of (cx, cy, r) from angle `from` to `to` (radians, from < to) as a polyline
// whose chords stay within kChordTolerance of the circle; every point is kept inside `box`.
void DrawPolylineArc(QPainter& painter, double cx, double cy, double r, double from, double to,
                     const Box& box, Bounds& bounds) {
  // A chord spanning angle a lies r (1 - cos(a/2)) = 2 r sin^2(a/4) inside the circle.
  const double step = 4 * std::asin(std::sqrt(kChordTolerance / (2 * r)));
  const int segments =
      static_cast<int>(std::clamp(std::ceil((to - from) / step), 1.0, double{kMaxSegments}));
  QPolygonF polyline;
  polyline.reserve(segments + 1);
  for (int i = 0; i <= segments; ++i) {
    const double t = i == segments ? to : from + (to - from) * i / segments;
    polyline << box.Clamp(cx + r * std::cos(t), cy - r * std::sin(t));
    bounds.Add(polyline.back().x(), polyline.back().y());
  }
  painter.drawPolyline(polyline);
}

// Draws the arc of (cx, cy, r) from `start` (0 <= start < 2pi) counter-clockwise through `span`
// (0 < span <= 2pi; 2pi with `full` is the whole circle), everything in pixels, clipped to `box`.
void DrawArc(QPainter& painter, double cx, double cy, double r, double start, double span,
             bool full, const Box& box, Bounds& bounds) {
  // Nothing of the ring is inside the box when the box lies wholly outside the circle, or
  // wholly inside it (its farthest corner is nearer to the centre than r).
  const double out_x = std::max({box.left - cx, 0.0, cx - box.right});
  const double out_y = std::max({box.top - cy, 0.0, cy - box.bottom});
  const double far_x = std::max(std::fabs(cx - box.left), std::fabs(cx - box.right));
  const double far_y = std::max(std::fabs(cy - box.top), std::fabs(cy - box.bottom));
  if (std::hypot(out_x, out_y) > r || std::hypot(far_x, far_y) < r) return;

  if (r <= kQtMaxRadius) {
    // The centre lies within r of the box, so the whole circle is within range.
    const QRectF rect(cx - r, cy - r, 2 * r, 2 * r);
    // The arc's ends and the quarter points it passes through hold its bounding box.
    const auto at = [&](double t) { bounds.Add(cx + r * std::cos(t), cy - r * std::sin(t)); };
    at(start);
    at(start + span);
    for (int quarter = 0; quarter < 8; ++quarter) {
      const double t = quarter * (std::numbers::pi / 2);
      if (full || (t >= start && t <= start + span)) at(t);
    }
    if (full) {
      painter.drawEllipse(rect);
    } else {
      // Degrees as real numbers: QPainter::drawArc's 1/16 degree would move the ends of an arc
      // of 1000 px by up to half a pixel.
      constexpr double kDegrees = 180 / std::numbers::pi;
      QPainterPath path;
      path.arcMoveTo(rect, start * kDegrees);
      path.arcTo(rect, start * kDegrees, span * kDegrees);
      painter.drawPath(path);
    }
    return;
  }

  if (std::fabs(cx) + std::fabs(cy) + r > kMaxPlaceablePixels) return;
  const Intervals visible = VisibleIntervals(cx, cy, r, box);
  const double end = start + span;
  for (std::size_t i = 0; i < visible.count; ++i) {
    const Interval v = visible.items[i];
    // The visible interval and the arc both lie within [0, 4pi); try it one turn either way.
    for (const double turn : {-kTwoPi, 0.0, kTwoPi}) {
      const double from = std::max(v.from + turn, start);
      const double to = std::min(v.to + turn, end);
      if (to > from) DrawPolylineArc(painter, cx, cy, r, from, to, box, bounds);
    }
  }
}

}  // namespace

PainterSurface::PainterSurface(QPainter& painter, QSizeF visiblePixels, QPointF originTwips)
    : painter_(painter), visible_(UsableSize(visiblePixels)), origin_(UsableOrigin(originTwips)) {
  const QPaintEngine* engine = painter_.paintEngine();
  spans_ = engine && engine->type() == QPaintEngine::Raster && painter_.device() &&
           painter_.device()->devicePixelRatio() == 1 &&
           painter_.combinedTransform().type() == QTransform::TxNone;
}

void PainterSurface::SetClearArea(QRect area) { clearArea_ = area; }

void PainterSurface::AddDrawn(QRect pixels) {
  const QRect visible(0, 0, static_cast<int>(std::ceil(visible_.width())),
                      static_cast<int>(std::ceil(visible_.height())));
  pixels &= visible;
  drawn_ |= pixels;
  touched_ |= pixels;
}

bool PainterSurface::Span(QPointF pa, QPointF pb, QColor color) {
  if (!spans_ || referenceLines_ || penTwips_ > 0) return false;
  const int ax = Fixed26Dot6(pa.x()), ay = Fixed26Dot6(pa.y());
  const int bx = Fixed26Dot6(pb.x()), by = Fixed26Dot6(pb.y());
  QRect span;
  if (ay == by) {  // along a row; no pixel at all where the ends share their 1/64 pixel
    if (ax == bx) return true;
    span = QRect(QPoint(PixelOf26Dot6(std::min(ax, bx)), PixelOf26Dot6(ay)),
                 QPoint(PixelOf26Dot6(std::max(ax, bx)), PixelOf26Dot6(ay)));
  } else if (ax == bx) {  // along a column
    span = QRect(QPoint(PixelOf26Dot6(ax), PixelOf26Dot6(std::min(ay, by))),
                 QPoint(PixelOf26Dot6(ax), PixelOf26Dot6(std::max(ay, by))));
  } else {
    return false;
  }
  // Within the visible area; the painter keeps to the device, which may be smaller (a buffer
  // that holds only what has been lit learns from Drawn how far the span reached).
  span &= QRect(0, 0, static_cast<int>(std::ceil(visible_.width())),
                static_cast<int>(std::ceil(visible_.height())));
  if (span.isEmpty()) return true;
  painter_.fillRect(span, color);
  AddDrawn(span);
  return true;
}

void PainterSurface::SetPenWidthTwips(double twips) {
  penTwips_ = std::isfinite(twips) && twips > 0 ? twips : 0;
}

// The rules for degenerate, huge and non-finite geometry are listed in the header.
void PainterSurface::Paint(const SurfaceOp& op) {
  const double w = visible_.width(), h = visible_.height();
  if (op.kind == SurfaceOp::Kind::Cls) {
    QRectF area(0, 0, w, h);
    if (clearArea_) area &= QRectF(*clearArea_);
    if (!area.isEmpty()) painter_.fillRect(area, Qt::black);
    touched_ |= area.toAlignedRect();
    drawn_ = {};
    cleared_ = true;
    return;
  }

  // Solid, one device pixel wide at any scale, aliased so that a line on a QImage lands on
  // whole pixels; the square cap lights both end pixels of a segment.
  // On paper a pen of a stated width (in twips of the drawing) takes its place, with round
  // ends and joins.
  QPen pen(QColor(op.color.r, op.color.g, op.color.b));
  if (penTwips_ > 0) {
    pen.setWidthF(penTwips_ / kTwipsPerPixel);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  } else {
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);
  }
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.setRenderHint(QPainter::Antialiasing, false);

  const Box view{-kMarginPixels, -kMarginPixels, w + kMarginPixels, h + kMarginPixels};
  const double ox = origin_.x(), oy = origin_.y();
  // A point lights the pixel that holds it, as the end of a line does (QPainter would round a
  // point to the nearest pixel instead).
  const auto point = [&](double x, double y) {  // pixels
    if (!view.Contains(x, y)) return;
    const QPoint pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    painter_.drawPoint(pixel);
    AddDrawn(QRect(pixel, pixel));
  };
  Bounds bounds;  // of the pen's points (pixels), for Drawn

  switch (op.kind) {
    case SurfaceOp::Kind::Cls: break;
    case SurfaceOp::Kind::Line:
    case SurfaceOp::Kind::LineStep: {
      if (!Finite(op.from) || !Finite(op.to) || !Finite(op.step)) return;
      const Box view_twips{ox + view.left * kTwipsPerPixel, oy + view.top * kTwipsPerPixel,
                           ox + view.right * kTwipsPerPixel, oy + view.bottom * kTwipsPerPixel};
      QPointF a(op.from.x, op.from.y), b(op.to.x, op.to.y);
      if (!ClipSegment(a, b, view_twips)) return;
      const QPointF pa = view.Clamp((a.x() - ox) / kTwipsPerPixel, (a.y() - oy) / kTwipsPerPixel);
      const QPointF pb = view.Clamp((b.x() - ox) / kTwipsPerPixel, (b.y() - oy) / kTwipsPerPixel);
      if (a == b) {
        point(pa.x(), pa.y());
      } else if (!Span(pa, pb, pen.color())) {
        painter_.drawLine(pa, pb);
        bounds.Add(pa.x(), pa.y());
        bounds.Add(pb.x(), pb.y());
      }
      break;
    }
    case SurfaceOp::Kind::Circle:
    case SurfaceOp::Kind::Arc: {
      const bool full = op.kind == SurfaceOp::Kind::Circle;
      if (!Finite(op.centre) || !std::isfinite(op.radius)) return;
      if (!full && (!std::isfinite(op.start) || !std::isfinite(op.end))) return;
      const double cx = (op.centre.x - ox) / kTwipsPerPixel;
      const double cy = (op.centre.y - oy) / kTwipsPerPixel;
      const double r = std::fabs(double{op.radius}) / kTwipsPerPixel;
      if (r < 0.5) {
        point(cx, cy);
        return;
      }
      if (full) {
        DrawArc(painter_, cx, cy, r, 0, kTwoPi, true, view, bounds);
        break;
      }
      const double start = ReduceAngle(op.start), end = ReduceAngle(op.end);
      if (start == end) {
        if (std::fabs(cx) + std::fabs(cy) + r <= kMaxPlaceablePixels)
          point(cx + r * std::cos(start), cy - r * std::sin(start));
        return;
      }
      const double span = start < end ? end - start : end + kTwoPi - start;
      DrawArc(painter_, cx, cy, r, start, span, false, view, bounds);
      break;
    }
  }
  AddDrawn(bounds.Pixels());
}

}  // namespace liner
