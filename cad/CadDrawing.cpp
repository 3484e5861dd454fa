#include "cad/CadDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace liner {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

bool Finite(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Radians into [0, 2pi), then degrees into [0, 360).
double Degrees(float radians) {
  double t = std::fmod(double{radians}, kTwoPi);
  if (t < 0) t += kTwoPi;
  const double degrees = t * (180 / std::numbers::pi);
  return degrees < 360 ? degrees : 0.0;
}

// True when the counter-clockwise arc from `start` to `end` (degrees) passes `angle`.
bool Passes(double start, double end, double angle) {
  return start < end ? (start <= angle && angle <= end) : (angle >= start || angle <= end);
}

}  // namespace

const CadLayer& CadLayerOf(Layer layer) {
  return *std::find_if(kCadLayers.begin(), kCadLayers.end(),
                       [&](const CadLayer& l) { return l.layer == layer; });
}

void CadSurface::Add(CadEntity entity) {
  entity.layer = layer_;
  drawing_.entities.push_back(entity);
}

void CadSurface::Paint(const SurfaceOp& op) {
  using Kind = SurfaceOp::Kind;
  if (op.kind == Kind::Cls) {
    drawing_ = CadDrawing{};
    return;
  }
  if (layer_ == Layer::Grid && !withGrid_) return;
  CadEntity e;
  switch (op.kind) {
    case Kind::Cls: return;
    case Kind::Line:
    case Kind::LineStep:
      // A LineStep's end is from + step in single precision, as the screen takes it.
      if (!Finite(op.from) || !Finite(op.to)) break;
      if (op.from == op.to) return;
      e.kind = CadEntity::Kind::Line;
      e.x1 = X(op.from.x), e.y1 = Y(op.from.y), e.x2 = X(op.to.x), e.y2 = Y(op.to.y);
      if (!std::isfinite(e.x1) || !std::isfinite(e.y1) || !std::isfinite(e.x2) ||
          !std::isfinite(e.y2))
        break;
      return Add(e);
    case Kind::Circle:
    case Kind::Arc: {
      if (!Finite(op.centre) || !std::isfinite(op.radius)) break;
      if (op.kind == Kind::Arc && (!std::isfinite(op.start) || !std::isfinite(op.end))) break;
      e.cx = X(op.centre.x), e.cy = Y(op.centre.y);
      e.radius = std::fabs(double{op.radius}) / view_.xb;
      if (!std::isfinite(e.cx) || !std::isfinite(e.cy) || !std::isfinite(e.radius)) break;
      if (e.radius == 0) return;
      e.kind = CadEntity::Kind::Circle;
      if (op.kind == Kind::Arc) {
        e.kind = CadEntity::Kind::Arc;
        e.start = Degrees(op.start), e.end = Degrees(op.end);
        if (e.start == e.end) return;
      }
      return Add(e);
    }
  }
  ++drawing_.leftOut;
}

ViewState CadViewOf(const ViewState& view) {
  ViewState cad;
  const double k = ViewState{}.xb / view.xb;
  cad.xb = ViewState{}.xb;
  cad.zrx = 0, cad.zry = 0;
  cad.gxl = (view.gxl - view.zrx) * k, cad.gxr = (view.gxr - view.zrx) * k;
  cad.gyb = (view.gyb - view.zry) * k, cad.gyt = (view.gyt - view.zry) * k;
  return cad;
}

CadBounds BoundsOf(const std::vector<CadEntity>& entities) {
  CadBounds b;
  bool first = true;
  const auto take = [&](double x, double y) {
    if (first) {
      b = {x, y, x, y};
      first = false;
      return;
    }
    b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
    b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
  };
  for (const CadEntity& e : entities) {
    switch (e.kind) {
      case CadEntity::Kind::Line:
        take(e.x1, e.y1);
        take(e.x2, e.y2);
        break;
      case CadEntity::Kind::Circle:
        take(e.cx - e.radius, e.cy - e.radius);
        take(e.cx + e.radius, e.cy + e.radius);
        break;
      case CadEntity::Kind::Arc: {
        const auto at = [&](double degrees) {
          const double t = degrees * (std::numbers::pi / 180);
          take(e.cx + e.radius * std::cos(t), e.cy + e.radius * std::sin(t));
        };
        at(e.start);
        at(e.end);
        for (const double quadrant : {0.0, 90.0, 180.0, 270.0}) {
          if (Passes(e.start, e.end, quadrant)) at(quadrant);
        }
        break;
      }
    }
  }
  return b;
}

void AddFlatBlank(CadDrawing& drawing, const FlatBlank& blank, double width) {
  const bool finite = std::isfinite(blank.length) && std::isfinite(width) &&
                      std::all_of(blank.bendLines.begin(), blank.bendLines.end(),
                                  [](double d) { return std::isfinite(d); });
  if (!finite) {
    ++drawing.leftOut;
    return;
  }
  const double lowest = drawing.entities.empty() ? 0 : BoundsOf(drawing.entities).minY;
  const double left = -blank.length / 2, right = blank.length / 2;
  const auto line = [&](double x1, double y1, double x2, double y2) {
    CadEntity e;
    e.kind = CadEntity::Kind::Line;
    e.layer = Layer::Blank;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    drawing.entities.push_back(e);
  };
  if (width > 0) {
    const double top = lowest - kBlankGap, bottom = top - width;
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, top);
    for (const double d : blank.bendLines) line(left + d, top, left + d, bottom);
  } else {
    const double y = lowest - kBlankGap - kBendMarkHalf;
    line(left, y, right, y);
    for (const double d : blank.bendLines)
      line(left + d, y + kBendMarkHalf, left + d, y - kBendMarkHalf);
  }
}

CadDrawing CadDrawingOf(bool trueCircle, const FieldTexts& texts, const CycleState& state,
                        const CadOptions& options) {
  CycleState cad = state;  // the radii it measures again stay with this copy
  cad.view = CadViewOf(state.view);
  CadSurface surface(cad.view, options.grid);
  描画(surface, trueCircle, texts, cad);
  CadDrawing drawing = std::move(surface.drawing());
  AddFlatBlank(drawing, FlatBlankOf(trueCircle, ProfileInputsOf(texts, state.角度)),
               options.blankWidth);
  return drawing;
}

}  // namespace liner
