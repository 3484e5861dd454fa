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
#include <cstring>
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
  // roundings and its square caps: `margin` pixels more on every side.
  QRect Pixels(int margin = 2) const {
    if (!(left <= right && top <= bottom)) return {};
    const auto lo = [&](double v) { return static_cast<int>(std::floor(v)) - margin; };
    const auto hi = [&](double v) { return static_cast<int>(std::floor(v)) + margin; };
    return QRect(QPoint(lo(left), lo(top)), QPoint(hi(right), hi(bottom)));
  }
};

// Longest piece (pixels, along either axis) of a line or ring held by one rectangle of the lit
// area: a diagonal line of a screen's length is held by some forty small rectangles instead of
// one that covers a quarter of the screen. Shorter pieces clear fewer pixels but cost more in
// keeping and clearing the rectangles: at 48 a cycle at 8 zoom-ins takes fewest instructions.
constexpr double kPiecePixels = 48;

// Rectangles up to this wide (pixels) are filled directly where the image allows it.
constexpr int kDirectFillWidth = 64;

// Adds the pixels a pen segment a-b (pixels) may light to `lit`, a rectangle a piece.
void AddSegment(PixelArea& lit, QPointF a, QPointF b) {
  const double length = std::max(std::fabs(b.x() - a.x()), std::fabs(b.y() - a.y()));
  const int pieces = static_cast<int>(std::clamp(std::ceil(length / kPiecePixels), 1.0, 4096.0));
  QPointF from = a;
  for (int i = 1; i <= pieces; ++i) {
    const QPointF to = i == pieces ? b : a + (b - a) * (static_cast<double>(i) / pieces);
    Bounds bounds;
    bounds.Add(from.x(), from.y());
    bounds.Add(to.x(), to.y());
    lit.Add(bounds.Pixels(1));
    from = to;
  }
}

// Adds the pixels QPainter's pen may light along the arc of (cx, cy, r) from `start` through
// `span` (radians, pixels) to `lit`. Qt's curves stay within 0.3 px of the circle up to
// kQtMaxRadius and its pen within a pixel of them: three pixels of margin hold them.
void AddCurve(PixelArea& lit, double cx, double cy, double r, double start, double span) {
  const int pieces = static_cast<int>(std::clamp(std::ceil(span * r / kPiecePixels), 1.0, 1024.0));
  // The piece ends, turned on from the start by the piece's angle (off by far less than a
  // pixel after a thousand turns), and the quarter points within each piece.
  const double step = span / pieces, cosStep = std::cos(step), sinStep = std::sin(step);
  double c = std::cos(start), s = std::sin(start);
  constexpr double kQuarter = std::numbers::pi / 2;
  double nextQuarter = std::ceil(start / kQuarter);
  for (int i = 0; i < pieces; ++i) {
    Bounds bounds;
    bounds.Add(cx + r * c, cy - r * s);
    const double to = start + step * (i + 1);
    for (; nextQuarter * kQuarter < to; ++nextQuarter) {
      const double t = nextQuarter * kQuarter;
      bounds.Add(cx + r * std::cos(t), cy - r * std::sin(t));
    }
    const double c2 = c * cosStep - s * sinStep;
    s = s * cosStep + c * sinStep;
    c = c2;
    bounds.Add(cx + r * c, cy - r * s);
    lit.Add(bounds.Pixels(2));
  }
}

constexpr QRgb kBlack = 0xff000000;

// Rectangle arithmetic on the hot paths, inline (QRect's own operators are calls into Qt Core).
bool Meets(const QRect& a, const QRect& b) {
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
         b.top() <= a.bottom();
}
bool Holds(const QRect& outer, const QRect& inner) {
  return outer.left() <= inner.left() && outer.top() <= inner.top() &&
         outer.right() >= inner.right() && outer.bottom() >= inner.bottom();
}
QRect Common(const QRect& a, const QRect& b) {  // of two rectangles that meet
  return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
               QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}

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
                     const Box& box, PixelArea& lit) {
  // A chord spanning angle a lies r (1 - cos(a/2)) = 2 r sin^2(a/4) inside the circle.
  const double step = 4 * std::asin(std::sqrt(kChordTolerance / (2 * r)));
  const int segments =
      static_cast<int>(std::clamp(std::ceil((to - from) / step), 1.0, double{kMaxSegments}));
  QPolygonF polyline;
  polyline.reserve(segments + 1);
  for (int i = 0; i <= segments; ++i) {
    const double t = i == segments ? to : from + (to - from) * i / segments;
    polyline << box.Clamp(cx + r * std::cos(t), cy - r * std::sin(t));
    if (i > 0) AddSegment(lit, polyline[i - 1], polyline[i]);
  }
  painter.drawPolyline(polyline);
}

// Draws the arc of (cx, cy, r) from `start` (0 <= start < 2pi) counter-clockwise through `span`
// (0 < span <= 2pi; 2pi with `full` is the whole circle), everything in pixels, clipped to `box`.
void DrawArc(QPainter& painter, double cx, double cy, double r, double start, double span,
             bool full, const Box& box, PixelArea& lit) {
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
    AddCurve(lit, cx, cy, r, start, span);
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
      if (to > from) DrawPolylineArc(painter, cx, cy, r, from, to, box, lit);
    }
  }
}

}  // namespace

void PixelArea::Append(QRect rect) {
  bounds_ = bounds_.isEmpty() ? rect
                              : QRect(QPoint(std::min(bounds_.left(), rect.left()),
                                             std::min(bounds_.top(), rect.top())),
                                      QPoint(std::max(bounds_.right(), rect.right()),
                                             std::max(bounds_.bottom(), rect.bottom())));
  if (rects_.size() >= kMaxRects) {
    rects_.assign(1, bounds_);
    return;
  }
  rects_.push_back(rect);
}

void PixelArea::Add(const PixelArea& other) {
  for (const QRect& rect : other.rects_) Add(rect);
}

QRegion FewRectangles(const PixelArea& area, QRect within) {
  const QRect bounds = area.Bounds() & within;
  if (bounds.isEmpty()) return {};
  const std::vector<QRect>& rects = area.Rects();
  // Joining many rectangles into a region costs more than the tiles; a few times as many as
  // may come out are worth trying.
  constexpr auto kMostToJoin = static_cast<std::size_t>(kExactRectangles) * 4;
  if (rects.size() <= kMostToJoin) {
    QRegion exact;
    for (const QRect& rect : rects) exact += rect & within;
    if (exact.rectCount() <= kExactRectangles) return exact;
  }
  // The tiles met, row by row.
  const int columns = (bounds.width() + kTilePixels - 1) / kTilePixels;
  const int rows = (bounds.height() + kTilePixels - 1) / kTilePixels;
  std::vector<char> met(static_cast<std::size_t>(columns) * rows, 0);
  for (const QRect& rect : rects) {
    const QRect part = rect & bounds;
    if (part.isEmpty()) continue;
    const int left = (part.left() - bounds.left()) / kTilePixels;
    const int right = (part.right() - bounds.left()) / kTilePixels;
    const int top = (part.top() - bounds.top()) / kTilePixels;
    const int bottom = (part.bottom() - bounds.top()) / kTilePixels;
    for (int row = top; row <= bottom; ++row) {
      char* line = met.data() + static_cast<std::ptrdiff_t>(row) * columns;
      std::fill(line + left, line + right + 1, 1);
    }
  }
  // Runs of tiles (in tiles); a run with the same columns as one that reached the row above
  // grows that one down.
  std::vector<QRect> runs;
  std::vector<std::size_t> above, here;
  for (int row = 0; row < rows; ++row) {
    const char* line = met.data() + static_cast<std::ptrdiff_t>(row) * columns;
    here.clear();
    for (int column = 0; column < columns;) {
      if (!line[column]) {
        ++column;
        continue;
      }
      const int left = column;
      while (column < columns && line[column]) ++column;
      const int right = column - 1;
      const auto alike = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
        return runs[i].left() == left && runs[i].right() == right;
      });
      if (alike != above.end()) {
        runs[*alike].setBottom(row);
        here.push_back(*alike);
      } else {
        here.push_back(runs.size());
        runs.emplace_back(QPoint(left, row), QPoint(right, row));
      }
    }
    std::swap(above, here);
  }
  if (runs.size() > static_cast<std::size_t>(kTileRectangles)) return bounds;
  QRegion region;  // in bands of rows, which may part a run where another one begins
  for (const QRect& run : runs) {
    region +=
        QRect(bounds.left() + run.left() * kTilePixels, bounds.top() + run.top() * kTilePixels,
              run.width() * kTilePixels, run.height() * kTilePixels) &
        bounds;
  }
  return region.rectCount() <= kTileRectangles ? region : QRegion(bounds);
}

PainterSurface::PainterSurface(QPainter& painter, QSizeF visiblePixels, QPointF originTwips)
    : painter_(painter),
      visible_(UsableSize(visiblePixels)),
      origin_(UsableOrigin(originTwips)),
      visibleRight_(static_cast<int>(std::ceil(visible_.width())) - 1),
      visibleBottom_(static_cast<int>(std::ceil(visible_.height())) - 1) {}

PainterSurface::~PainterSurface() {
  if (!painter_.isActive()) return;  // ended under the surface: nothing more can be painted
  FinishClear();
  if (setClip_) painter_.setClipping(false);
}

void PainterSurface::Prepare() {
  prepared_ = true;
  // Taken at the first operation, once the caller has set the painter up.
  const QPaintEngine* engine = painter_.paintEngine();
  spans_ = engine && engine->type() == QPaintEngine::Raster && painter_.device() &&
           painter_.device()->devicePixelRatio() == 1 &&
           painter_.combinedTransform().type() == QTransform::TxNone;
  if (!spans_) return;
  deviceRect_ = QRect(0, 0, painter_.device()->width(), painter_.device()->height());
  if (referenceLines_ || painter_.hasClipping() ||
      painter_.compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter_.opacity() != 1.0) {
    return;
  }
  // With a clip, QPainter's pen writes the pixels of a 32-bit image itself instead of handing
  // each one to the general span filler; the clip is the device, so nothing else changes.
  painter_.setClipRect(deviceRect_);
  setClip_ = true;
  if (painter_.device()->devType() != QInternal::Image) return;
  auto* image = static_cast<QImage*>(painter_.device());
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied) {
    return;
  }
  // The painter writes into these very pixels (constBits does not detach a shared image, just
  // as the painter does not once it has begun).
  pixels_ = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
  pixelsPerLine_ = image->bytesPerLine() / 4;
}

void PainterSurface::Fill(QRect rect, QRgb value) {
  const int left = std::max(rect.left(), 0), top = std::max(rect.top(), 0);
  const int right = std::min(rect.right(), deviceRect_.right());
  const int bottom = std::min(rect.bottom(), deviceRect_.bottom());
  if (left > right || top > bottom) return;
  const int width = right - left + 1;
  // A wide rectangle goes to QPainter, whose row fill is vectorised; a narrow one, a column
  // above all, costs QPainter a call a row and is written here, four pixels at a time.
  if (!pixels_ || width > kDirectFillWidth) {
    painter_.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), QColor::fromRgba(value));
    return;
  }
  std::uint32_t* row = pixels_ + top * pixelsPerLine_ + left;
  if (width < 4) {
    for (int y = top; y <= bottom; ++y, row += pixelsPerLine_) {
      for (int x = 0; x < width; ++x) row[x] = value;
    }
    return;
  }
  // Four pixels a store (eight a step), the row's last store ending at its last pixel, over
  // the one before where the width is not a multiple of four.
  const std::uint32_t quad[4] = {value, value, value, value};
  for (int y = top; y <= bottom; ++y, row += pixelsPerLine_) {
    int x = 0;
    for (; x + 8 <= width; x += 8) {
      std::memcpy(row + x, quad, sizeof quad);
      std::memcpy(row + x + 4, quad, sizeof quad);
    }
    if (x + 4 <= width) {
      std::memcpy(row + x, quad, sizeof quad);
      x += 4;
    }
    if (x < width) std::memcpy(row + width - 4, quad, sizeof quad);
  }
}

void PainterSurface::SetClearArea(PixelArea area) {
  clearArea_ = std::move(area);
  // A drawing lights about as much as the one before it; what changes holds both.
  drawn_.Reserve(clearArea_->Rects().size());
  changed_.Reserve(2 * clearArea_->Rects().size());
}

void PainterSurface::AddDrawn(QRect pixels, bool changes) {
  // Within the visible area (visibleRight_, visibleBottom_ are its last pixel's).
  const int left = std::max(pixels.left(), 0), top = std::max(pixels.top(), 0);
  const int right = std::min(pixels.right(), visibleRight_);
  const int bottom = std::min(pixels.bottom(), visibleBottom_);
  if (left > right || top > bottom) return;
  const QRect rect(QPoint(left, top), QPoint(right, bottom));
  drawn_.Add(rect);
  if (changes) changed_.Add(rect);
}

bool PainterSurface::Span(QPointF pa, QPointF pb, QColor color) {
  if (!spans_ || referenceLines_ || penTwips_ > 0) return false;
  // Ends that QPointF holds equal (within 1e-12) are a point to the pen, at the nearest pixel.
  if (pa == pb) return false;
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
  span &= QRect(QPoint(0, 0), QPoint(visibleRight_, visibleBottom_));
  if (span.isEmpty()) return true;
  if (clearPending_) {
    spansAfterClear_.push_back({span, color.rgba()});  // what changes, FinishClear tells
  } else {
    Fill(span, color.rgba());
  }
  AddDrawn(span, !clearPending_);
  return true;
}

namespace {

// The spans of a drawing by column and by row, to find those that meet a rectangle.
class SpanIndex {
 public:
  explicit SpanIndex(const std::vector<FilledSpan>& spans) {
    for (int i = 0; i < static_cast<int>(spans.size()); ++i) {
      const QRect& r = spans[i].rect;
      if (r.width() == 1) {
        columns_.push_back({r.left(), i});
      } else {
        rows_.push_back({r.top(), i});
      }
    }
    std::sort(columns_.begin(), columns_.end());
    std::sort(rows_.begin(), rows_.end());
  }

  // The indices, in drawing order, of the spans that meet `area`, into `hits`.
  void Meeting(const std::vector<FilledSpan>& spans, const QRect& area,
               std::vector<int>& hits) const {
    hits.clear();
    const auto meets = [&](int i) { return Meets(spans[i].rect, area); };
    const auto scan = [&](const std::vector<Key>& keys, int from, int to) {
      auto it = std::lower_bound(keys.begin(), keys.end(), Key{from, -1});
      for (; it != keys.end() && it->at <= to; ++it) {
        if (meets(it->index)) hits.push_back(it->index);
      }
    };
    scan(columns_, area.left(), area.right());
    scan(rows_, area.top(), area.bottom());
    if (hits.size() > 1) std::sort(hits.begin(), hits.end());
  }

 private:
  struct Key {
    int at, index;
    friend bool operator<(const Key& a, const Key& b) {
      return a.at != b.at ? a.at < b.at : a.index < b.index;
    }
  };
  std::vector<Key> columns_, rows_;
};

}  // namespace

namespace {

// 16.16 fixed point of x / y, both 26.6: the cosmetic pen's slope.
int FixedDivide(int x, int y) {
  if (std::abs(x) > 0x7fff) return static_cast<int>((static_cast<long long>(x) * 65536) / y);
  return (x * 65536) / y;
}

}  // namespace

// The cosmetic pen's own steps for one segment with square caps, as it takes them on a clipped
// 32-bit image: the ends clipped in floating point to the device grown by a pixel (two on the
// far sides), taken in 1/64 pixel (truncated), the caps half a pixel out along the major axis,
// then a pixel a row or column along it with the minor coordinate stepped in 16.16.
void PainterSurface::PenLine(QPointF a, QPointF b, QColor color) {
  const std::uint32_t value = color.rgba();
  const QRect& device = deviceRect_;
  const auto light = [&](int x, int y) {
    if (x < device.left() || x > device.right() || y < device.top() || y > device.bottom()) return;
    pixels_[y * pixelsPerLine_ + x] = value;
  };
  if (a == b) {  // equal as QPointF holds them (within 1e-12): a point, at the nearest pixel
    light(qRound(a.x()), qRound(a.y()));
    return;
  }
  double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
  // Each end clipped along one axis (u, the other v), then along the other; false where
  // nothing is left.
  const auto clip = [](double& u1, double& v1, double& u2, double& v2, double lo, double hi) {
    if (u1 < lo) {
      if (u2 <= lo) return false;
      v1 += (v2 - v1) / (u2 - u1) * (lo - u1);
      u1 = lo;
    } else if (u1 > hi) {
      if (u2 >= hi) return false;
      v1 += (v2 - v1) / (u2 - u1) * (hi - u1);
      u1 = hi;
    }
    if (u2 < lo) {
      v2 += (v2 - v1) / (u2 - u1) * (lo - u2);
      u2 = lo;
    } else if (u2 > hi) {
      v2 += (v2 - v1) / (u2 - u1) * (hi - u2);
      u2 = hi;
    }
    return true;
  };
  if (!clip(x1, y1, x2, y2, device.left() - 1, device.right() + 2) ||
      !clip(y1, x1, y2, x2, device.top() - 1, device.bottom() + 2)) {
    return;
  }
  int u1 = Fixed26Dot6(x1), v1 = Fixed26Dot6(y1), u2 = Fixed26Dot6(x2), v2 = Fixed26Dot6(y2);
  const bool alongY = std::abs(u2 - u1) < std::abs(v2 - v1);
  if (!alongY && u1 == u2) return;
  // Along the major axis m, the minor n: m1 <= m2 after the swap.
  if (alongY) {
    std::swap(u1, v1);
    std::swap(u2, v2);
  }
  if (u1 > u2) {
    std::swap(u1, u2);
    std::swap(v1, v2);
  }
  const int step = FixedDivide(v2 - v1, u2 - u1);
  int minor = v1 * 1024;  // 26.6 to 16.16
  u1 -= 32;               // the caps
  minor -= step >> 1;
  u2 += 32;
  int m = (u1 + 32) >> 6;
  const int end = (u2 + 32) >> 6;
  if (m == end) return;
  const int round = step > 0 ? 32 : 0;
  minor += (((m << 6) + round - u1) * step) >> 6;
  do {
    if (alongY) {
      light(minor >> 16, m);
    } else {
      light(m, minor >> 16);
    }
    minor += step;
  } while (++m < end);
}

void PainterSurface::FinishClear() {
  if (!clearPending_) return;
  clearPending_ = false;
  // The spans that the last drawing filled right after its clear, the same ones in the same
  // order, are in place already wherever nothing was drawn over them, that is, outside the
  // area being cleared: only their parts inside it are filled again.
  const bool inPlace =
      clearArea_ && !spansAfterClear_.empty() && clearArea_->LeadingSpans() == spansAfterClear_;
  const SpanIndex index(spansAfterClear_);
  std::vector<int> hits;
  // A rectangle that a span of this drawing fills wholly needs no clear first. Where the spans
  // are in place, one that is itself a span's needs nothing at all; any other (a point drawn on
  // a grid line) takes the spans' colours again.
  std::vector<QRect> cleared;
  for (const QRect& area : pendingClear_) {
    bool covered = false, itself = false;
    if (area.width() == 1 || area.height() == 1) {
      index.Meeting(spansAfterClear_, area, hits);
      for (const int i : hits) {
        covered = covered || Holds(spansAfterClear_[i].rect, area);
        itself = itself || spansAfterClear_[i].rect == area;
      }
    }
    if (!covered) Fill(area, kBlack);
    if (inPlace && itself) continue;
    changed_.Add(area);
    if (inPlace) cleared.push_back(area);
  }
  if (inPlace) {
    for (const QRect& area : cleared) {
      index.Meeting(spansAfterClear_, area, hits);
      for (const int i : hits)
        Fill(Common(spansAfterClear_[i].rect, area), spansAfterClear_[i].color);
    }
  } else {
    for (const FilledSpan& span : spansAfterClear_) {
      Fill(span.rect, span.color);
      changed_.Add(span.rect);
    }
  }
  drawn_.SetLeadingSpans(std::move(spansAfterClear_));
  pendingClear_.clear();
  spansAfterClear_.clear();
}

void PainterSurface::SetPenWidthTwips(double twips) {
  penTwips_ = std::isfinite(twips) && twips > 0 ? twips : 0;
}

// The rules for degenerate, huge and non-finite geometry are listed in the header.
void PainterSurface::Paint(const SurfaceOp& op) {
  if (!prepared_) Prepare();
  const double w = visible_.width(), h = visible_.height();
  if (op.kind == SurfaceOp::Kind::Cls) {
    FinishClear();
    drawn_.Clear();
    cleared_ = true;
    const QRectF whole(0, 0, w, h);
    if (!pixels_ || whole.toAlignedRect() != whole) {  // the plain way
      QRectF area = whole;
      if (clearArea_) area &= clearArea_->Bounds();
      if (!area.isEmpty()) painter_.fillRect(area, Qt::black);
      changed_.Add(area.toAlignedRect());
      return;
    }
    // The fills wait for the spans that follow (see FinishClear); anything else that draws
    // carries them out first.
    const QRect visible = whole.toAlignedRect();
    const auto clear = [&](QRect area) {
      area &= visible;
      if (area.isEmpty()) return;
      pendingClear_.push_back(area);
    };
    if (!clearArea_) {
      clear(visible);
    } else {
      for (const QRect& rect : clearArea_->Rects()) clear(rect);
    }
    clearPending_ = true;
    return;
  }

  // Solid, one device pixel wide at any scale, aliased so that a line on a QImage lands on
  // whole pixels; the square cap lights both end pixels of a segment.
  // On paper a pen of a stated width (in twips of the drawing) takes its place, with round
  // ends and joins.
  // The painter keeps a pen that is already right (the painter shares the surface's copy).
  const QColor colour(op.color.r, op.color.g, op.color.b);
  if (pen_.color() != colour || pen_.widthF() != (penTwips_ > 0 ? penTwips_ / kTwipsPerPixel : 1)) {
    pen_ = QPen(colour);
    if (penTwips_ > 0) {
      pen_.setWidthF(penTwips_ / kTwipsPerPixel);
      pen_.setCapStyle(Qt::RoundCap);
      pen_.setJoinStyle(Qt::RoundJoin);
    } else {
      pen_.setWidth(1);
      pen_.setCosmetic(true);
      pen_.setCapStyle(Qt::SquareCap);
    }
  }
  const QPen& pen = pen_;
  const auto usePen = [&] {
    if (!(painter_.pen() == pen_)) painter_.setPen(pen_);
    if (painter_.brush().style() != Qt::NoBrush) painter_.setBrush(Qt::NoBrush);
    if (painter_.testRenderHint(QPainter::Antialiasing)) {
      painter_.setRenderHint(QPainter::Antialiasing, false);
    }
  };

  const Box view{-kMarginPixels, -kMarginPixels, w + kMarginPixels, h + kMarginPixels};
  const double ox = origin_.x(), oy = origin_.y();
  // A point lights the pixel that holds it, as the end of a line does (QPainter would round a
  // point to the nearest pixel instead).
  const auto point = [&](double x, double y) {  // pixels
    if (!view.Contains(x, y)) return;
    FinishClear();
    usePen();
    const QPoint pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    painter_.drawPoint(pixel);
    AddDrawn(QRect(pixel, pixel));
  };
  PixelArea& lit = lit_;  // what the pen may light (pixels), for Drawn
  lit.Clear();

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
        FinishClear();
        if (pixels_ && penTwips_ == 0) {
          PenLine(pa, pb, pen.color());
        } else {
          usePen();
          painter_.drawLine(pa, pb);
        }
        AddSegment(lit, pa, pb);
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
      FinishClear();
      usePen();
      if (full) {
        DrawArc(painter_, cx, cy, r, 0, kTwoPi, true, view, lit);
        break;
      }
      const double start = ReduceAngle(op.start), end = ReduceAngle(op.end);
      if (start == end) {
        if (std::fabs(cx) + std::fabs(cy) + r <= kMaxPlaceablePixels)
          point(cx + r * std::cos(start), cy - r * std::sin(start));
        return;
      }
      const double span = start < end ? end - start : end + kTwoPi - start;
      DrawArc(painter_, cx, cy, r, start, span, false, view, lit);
      break;
    }
  }
  for (const QRect& rect : lit.Rects()) AddDrawn(rect);
}

}  // namespace liner
