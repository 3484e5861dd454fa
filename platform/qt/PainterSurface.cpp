// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/PainterSurface.h"

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/Clip.h"

#ifndef LINER_RASTER_ACCELERATOR
#error "LINER_RASTER_ACCELERATOR is set by the liner_platform_qt_gui target"
#endif

namespace liner {
namespace {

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

// Draws the arc of (cx, cy, r) from angle `from` to `to` (radians, from < to) as a polyline
// whose chords stay within kChordTolerance of the circle; every point is kept inside `box`.
void DrawPolylineArc(QPainter& painter, double cx, double cy, double r, double from, double to,
                     const clip::Box& box, PixelArea& lit) {
  // A chord spanning angle a lies r (1 - cos(a/2)) = 2 r sin^2(a/4) inside the circle.
  const double step = 4 * std::asin(std::sqrt(kChordTolerance / (2 * r)));
  const int segments =
      static_cast<int>(std::clamp(std::ceil((to - from) / step), 1.0, double{kMaxSegments}));
  QPolygonF polyline;
  polyline.reserve(segments + 1);
  for (int i = 0; i <= segments; ++i) {
    const double t = i == segments ? to : from + (to - from) * i / segments;
    const clip::Point p = box.Clamp(cx + r * std::cos(t), cy - r * std::sin(t));
    polyline << QPointF(p.x, p.y);
    if (i > 0) AddSegment(lit, polyline[i - 1], polyline[i]);
  }
  painter.drawPolyline(polyline);
}

// Draws the arc of (cx, cy, r) from `start` (0 <= start < 2pi) counter-clockwise through `span`
// (0 < span <= 2pi; 2pi with `full` is the whole circle), everything in pixels, clipped to `box`.
void DrawArc(QPainter& painter, double cx, double cy, double r, double start, double span,
             bool full, const clip::Box& box, PixelArea& lit) {
  if (!clip::RingMayMeet(cx, cy, r, box)) return;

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
  const clip::AngleIntervals visible = clip::VisibleIntervals(cx, cy, r, box);
  const double end = start + span;
  for (std::size_t i = 0; i < visible.count; ++i) {
    const clip::AngleInterval v = visible.items[i];
    // The visible interval and the arc both lie within [0, 4pi); try it one turn either way.
    for (const double turn : {-clip::kTwoPi, 0.0, clip::kTwoPi}) {
      const double from = std::max(v.from + turn, start);
      const double to = std::min(v.to + turn, end);
      if (to > from) DrawPolylineArc(painter, cx, cy, r, from, to, box, lit);
    }
  }
}

}  // namespace

PainterSurface::PainterSurface(QPainter& painter, QSizeF visiblePixels, QPointF originTwips)
    : painter_(painter),
      visible_(UsableSize(visiblePixels)),
      origin_(UsableOrigin(originTwips)),
      visibleRight_(static_cast<int>(std::ceil(visible_.width())) - 1),
      visibleBottom_(static_cast<int>(std::ceil(visible_.height())) - 1) {}

PainterSurface::PainterSurface(QImage& image, QSizeF visiblePixels, QPointF originTwips)
    : ownPainter_(std::in_place),
      painter_(*ownPainter_),
      visible_(UsableSize(visiblePixels)),
      origin_(UsableOrigin(originTwips)),
      visibleRight_(static_cast<int>(std::ceil(visible_.width())) - 1),
      visibleBottom_(static_cast<int>(std::ceil(visible_.height())) - 1) {
  // The writable pixels before the painter begins: bits() detaches a shared image, as begin
  // would, so these are the pixels the painter then paints on.
  uchar* bits = image.bits();
  if (bits && image.depth() == 32) {
    pixels_ = {reinterpret_cast<std::uint32_t*>(bits), image.bytesPerLine() / 4};
  }
  unpainted_ = !painter_.begin(&image);
}

PainterSurface::~PainterSurface() {
  if (!painter_.isActive()) return;  // ended under the surface: nothing more can be painted
  FinishClear();
#if LINER_RASTER_ACCELERATOR
  raster_.reset();  // gives the painter back without its clip
#endif
  if (ownPainter_) painter_.end();
}

void PainterSurface::SetPenWidthTwips(double twips) {
  penTwips_ = std::isfinite(twips) && twips > 0 ? twips : 0;
}

void PainterSurface::SetClearArea(PixelArea area) {
  clearArea_ = std::move(area);
  // A drawing lights about as much as the one before it; what changes holds both.
  drawn_.Reserve(clearArea_->Rects().size());
  changed_.Reserve(2 * clearArea_->Rects().size());
}

void PainterSurface::Prepare() {
  prepared_ = true;
#if LINER_RASTER_ACCELERATOR
  if (referenceLines_) return;
  // Taken at the first operation, once the caller has set the painter up.
  const QPaintEngine* engine = painter_.paintEngine();
  const bool raster = engine && engine->type() == QPaintEngine::Raster && painter_.device() &&
                      painter_.device()->devicePixelRatio() == 1 &&
                      painter_.combinedTransform().type() == QTransform::TxNone;
  if (!raster || !(checkMode_ || RasterAccelerator::Enabled())) return;
  raster_.emplace(painter_, pixels_);
#endif
}

// The rules for degenerate, huge and non-finite geometry are listed in the header.
void PainterSurface::Paint(const SurfaceOp& op) {
  if (unpainted_) return;  // an image no painter can begin on
  if (!prepared_) Prepare();
  switch (op.kind) {
    case SurfaceOp::Kind::Cls: Clear(); break;
    case SurfaceOp::Kind::Line:
    case SurfaceOp::Kind::LineStep:
      SetPen(op.color);
      DrawSegment(op);
      break;
    case SurfaceOp::Kind::Circle:
    case SurfaceOp::Kind::Arc:
      SetPen(op.color);
      DrawRing(op);
      break;
  }
}

void PainterSurface::Clear() {
  FinishClear();
  drawn_.Clear();
  cleared_ = true;
  const QRectF whole(0, 0, visible_.width(), visible_.height());
  if (AcceleratedClear(whole)) return;
  QRectF area = whole;
  if (clearArea_) area &= clearArea_->Bounds();
  if (!area.isEmpty()) painter_.fillRect(area, Qt::black);
  changed_.Add(area.toAlignedRect());
}

// Solid, one device pixel wide at any scale, aliased so that a line on a QImage lands on whole
// pixels; the square cap lights both end pixels of a segment. On paper a pen of a stated width
// (in twips of the drawing) takes its place, with round ends and joins. The painter keeps a pen
// that is already right (the painter shares the surface's copy).
void PainterSurface::SetPen(Rgb color) {
  const QColor colour(color.r, color.g, color.b);
  if (pen_.color() == colour && pen_.widthF() == (penTwips_ > 0 ? penTwips_ / kTwipsPerPixel : 1))
    return;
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

void PainterSurface::UsePen() {
  if (!(painter_.pen() == pen_)) painter_.setPen(pen_);
  if (painter_.brush().style() != Qt::NoBrush) painter_.setBrush(Qt::NoBrush);
  if (painter_.testRenderHint(QPainter::Antialiasing)) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
  }
}

clip::Box PainterSurface::View() const {
  return {-kMarginPixels, -kMarginPixels, visible_.width() + kMarginPixels,
          visible_.height() + kMarginPixels};
}

// A point lights the pixel that holds it, as the end of a line does (QPainter would round a
// point to the nearest pixel instead).
void PainterSurface::DrawPoint(double x, double y) {
  if (!View().Contains(x, y)) return;
  FinishClear();
  UsePen();
  const QPoint pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  painter_.drawPoint(pixel);
  AddDrawn(QRect(pixel, pixel));
}

void PainterSurface::DrawSegment(const SurfaceOp& op) {
  if (!Finite(op.from) || !Finite(op.to) || !Finite(op.step)) return;
  const clip::Box view = View();
  const double ox = origin_.x(), oy = origin_.y();
  const clip::Box viewTwips{ox + view.left * kTwipsPerPixel, oy + view.top * kTwipsPerPixel,
                            ox + view.right * kTwipsPerPixel, oy + view.bottom * kTwipsPerPixel};
  clip::Point a{op.from.x, op.from.y}, b{op.to.x, op.to.y};
  if (!clip::ClipSegment(a, b, viewTwips)) return;
  const clip::Point ca = view.Clamp((a.x - ox) / kTwipsPerPixel, (a.y - oy) / kTwipsPerPixel);
  const clip::Point cb = view.Clamp((b.x - ox) / kTwipsPerPixel, (b.y - oy) / kTwipsPerPixel);
  const QPointF pa(ca.x, ca.y), pb(cb.x, cb.y);
  // Ends that QPointF holds equal (within 1e-12 of each other) are a point.
  if (QPointF(a.x, a.y) == QPointF(b.x, b.y)) {
    DrawPoint(pa.x(), pa.y());
    return;
  }
  const QRgb color = pen_.color().rgba();
  if (Span(pa, pb, color)) return;
  FinishClear();
  if (!AcceleratedLine(pa, pb, color)) {
    UsePen();
    painter_.drawLine(pa, pb);
  }
  lit_.Clear();
  AddSegment(lit_, pa, pb);
  AddLit();
}

void PainterSurface::DrawRing(const SurfaceOp& op) {
  const bool full = op.kind == SurfaceOp::Kind::Circle;
  if (!Finite(op.centre) || !std::isfinite(op.radius)) return;
  if (!full && (!std::isfinite(op.start) || !std::isfinite(op.end))) return;
  const double cx = (op.centre.x - origin_.x()) / kTwipsPerPixel;
  const double cy = (op.centre.y - origin_.y()) / kTwipsPerPixel;
  const double r = std::fabs(double{op.radius}) / kTwipsPerPixel;
  if (r < 0.5) {
    DrawPoint(cx, cy);
    return;
  }
  FinishClear();
  UsePen();
  lit_.Clear();
  if (full) {
    DrawArc(painter_, cx, cy, r, 0, clip::kTwoPi, true, View(), lit_);
  } else {
    const double start = clip::ReduceAngle(op.start), end = clip::ReduceAngle(op.end);
    if (start == end) {
      if (std::fabs(cx) + std::fabs(cy) + r <= kMaxPlaceablePixels)
        DrawPoint(cx + r * std::cos(start), cy - r * std::sin(start));
      return;
    }
    const double span = start < end ? end - start : end + clip::kTwoPi - start;
    DrawArc(painter_, cx, cy, r, start, span, false, View(), lit_);
  }
  AddLit();
}

void PainterSurface::AddLit() {
  for (const QRect& rect : lit_.Rects()) AddDrawn(rect);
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

// The accelerator's part: each of these does nothing (false) where it is not in use, or not
// built.

bool PainterSurface::AcceleratedClear(const QRectF& whole) {
#if LINER_RASTER_ACCELERATOR
  if (!raster_ || !raster_->Direct() || whole.toAlignedRect() != whole) return false;
  // The fills wait for the spans that follow (see RasterAccelerator::FinishClear); anything
  // else that draws carries them out first.
  raster_->BeginClear(clearArea_ ? &*clearArea_ : nullptr, whole.toAlignedRect());
  return true;
#else
  (void)whole;
  return false;
#endif
}

bool PainterSurface::Span(QPointF pa, QPointF pb, QRgb color) {
#if LINER_RASTER_ACCELERATOR
  if (!raster_ || penTwips_ > 0) return false;
  // Ends that QPointF holds equal (within 1e-12) are a point to the pen, at the nearest pixel.
  if (pa == pb) return false;
  QRect span;
  switch (RasterAccelerator::SpanOf(pa, pb, span)) {
    case RasterAccelerator::Kind::Slanted: return false;
    case RasterAccelerator::Kind::Nothing: return true;
    case RasterAccelerator::Kind::Span: break;
  }
  // Within the visible area; the painter keeps to the device, which may be smaller (a buffer
  // that holds only what has been lit learns from Drawn how far the span reached).
  span &= QRect(QPoint(0, 0), QPoint(visibleRight_, visibleBottom_));
  if (span.isEmpty()) return true;
  const bool waits = raster_->ClearPending();
  if (waits) {
    raster_->AddSpanAfterClear({span, color});  // what changes, FinishClear tells
  } else {
    raster_->Fill(span, color);
  }
  AddDrawn(span, !waits);
  return true;
#else
  (void)pa, (void)pb, (void)color;
  return false;
#endif
}

bool PainterSurface::AcceleratedLine(QPointF pa, QPointF pb, QRgb color) {
#if LINER_RASTER_ACCELERATOR
  if (!raster_ || !raster_->Direct() || penTwips_ != 0) return false;
  raster_->PenLine(pa, pb, color);
  return true;
#else
  (void)pa, (void)pb, (void)color;
  return false;
#endif
}

void PainterSurface::FinishClear() {
#if LINER_RASTER_ACCELERATOR
  if (!raster_ || !raster_->ClearPending()) return;
  drawn_.SetLeadingSpans(raster_->FinishClear(clearArea_ ? &*clearArea_ : nullptr, changed_));
#endif
}

}  // namespace liner
