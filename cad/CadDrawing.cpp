// SPDX-License-Identifier: GPL-3.0-or-later
#include "cad/CadDrawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

#include "cycle/Fields.h"
#include "drawing/Profiles.h"
#include "platform/Pi.h"
#include "platform/Quote.h"
#include "platform/Text.h"

namespace liner {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

bool Finite(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Radians into [0, 2pi).
double Reduce(double radians) {
  double t = std::fmod(radians, kTwoPi);
  if (t < 0) t += kTwoPi;
  return t < kTwoPi ? t : 0.0;
}

// Radians into [0, 2pi), then degrees into [0, 360).
double Degrees(double radians) {
  const double degrees = Reduce(radians) * (180 / std::numbers::pi);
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

namespace {

bool Finite(const CadEntity& e) {
  for (const double v : {e.x1, e.y1, e.x2, e.y2, e.cx, e.cy, e.radius, e.start, e.end, e.height})
    if (!std::isfinite(v)) return false;
  return std::all_of(e.vertices.begin(), e.vertices.end(), [](const CadVertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.bulge);
  });
}

// The arc that a polyline's segment from `a` to `b` with `bulge` (not 0) follows, as an arc
// counter-clockwise from start to end.
CadEntity ArcOfSegment(const CadVertex& a, const CadVertex& b, Layer layer) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double k = (1 - a.bulge * a.bulge) / (4 * a.bulge);  // the centre's offset, in chords
  CadEntity arc;
  arc.kind = CadEntity::Kind::Arc;
  arc.layer = layer;
  arc.cx = (a.x + b.x) / 2 - k * dy;
  arc.cy = (a.y + b.y) / 2 + k * dx;
  arc.radius = std::hypot(a.x - arc.cx, a.y - arc.cy);
  const double from = std::atan2(a.y - arc.cy, a.x - arc.cx);
  const double to = std::atan2(b.y - arc.cy, b.x - arc.cx);
  arc.start = Degrees(a.bulge > 0 ? from : to);
  arc.end = Degrees(a.bulge > 0 ? to : from);
  return arc;
}

}  // namespace

std::vector<CadEntity> SegmentsOf(const CadEntity& polyline) {
  std::vector<CadEntity> segments;
  const std::vector<CadVertex>& v = polyline.vertices;
  const std::size_t count = polyline.closed ? v.size() : (v.empty() ? 0 : v.size() - 1);
  for (std::size_t i = 0; i < count; ++i) {
    const CadVertex &a = v[i], &b = v[(i + 1) % v.size()];
    if (a.bulge != 0) {
      segments.push_back(ArcOfSegment(a, b, polyline.layer));
      continue;
    }
    CadEntity line;
    line.layer = polyline.layer;
    line.x1 = a.x, line.y1 = a.y, line.x2 = b.x, line.y2 = b.y;
    segments.push_back(line);
  }
  return segments;
}

double TextWidthOf(std::string_view text, double height) {
  // Each character by its first byte: below 0xE0 it takes at most two bytes, from 0xE0 on three
  // or four (the Japanese ones); continuation bytes (10xxxxxx) start none.
  double width = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;
    width += (byte < 0xE0 ? 0.7 : 1.0) * height;
  }
  return width;
}

void ForEachCharacterOfOneLine(std::string_view text, const TakeCharacter& take) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character c = Utf8CharacterAt(text.substr(i));
    if (c.length == 0) {
      take("?", U'?');
      ++i;
    } else if (c.code < 0x20 || c.code == 0x7F) {
      take(" ", U' ');
      ++i;
    } else {
      take(text.substr(i, c.length), c.code);
      i += c.length;
    }
  }
}

std::string OneLineOfText(std::string_view text) {
  std::string out;
  ForEachCharacterOfOneLine(text, [&](std::string_view bytes, char32_t) { out += bytes; });
  return out;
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
  const auto arcExtent = [&](const CadEntity& e) {
    const auto at = [&](double degrees) {
      const double t = degrees * (std::numbers::pi / 180);
      take(e.cx + e.radius * std::cos(t), e.cy + e.radius * std::sin(t));
    };
    at(e.start);
    at(e.end);
    for (const double quadrant : {0.0, 90.0, 180.0, 270.0}) {
      if (Passes(e.start, e.end, quadrant)) at(quadrant);
    }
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
      case CadEntity::Kind::Arc: arcExtent(e); break;
      case CadEntity::Kind::Polyline:
        for (const CadVertex& v : e.vertices) take(v.x, v.y);
        for (const CadEntity& segment : SegmentsOf(e)) {
          if (segment.kind == CadEntity::Kind::Arc) arcExtent(segment);
        }
        break;
      case CadEntity::Kind::Text:
        // The baseline's left end; descenders reach a fifth of the height below it.
        take(e.x1, e.y1 - e.height / 5);
        take(e.x1 + TextWidthOf(e.text, e.height), e.y1 + e.height);
        break;
    }
  }
  return b;
}

namespace {

// Adds `e` where all of it is finite; else counts it as left out.
void AddFinite(CadDrawing& drawing, CadEntity e) {
  if (!Finite(e)) {
    ++drawing.leftOut;
    return;
  }
  drawing.entities.push_back(std::move(e));
}

CadEntity LineOn(Layer layer, double x1, double y1, double x2, double y2) {
  CadEntity e;
  e.kind = CadEntity::Kind::Line;
  e.layer = layer;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  return e;
}

CadEntity PolylineOn(Layer layer, std::vector<CadVertex> vertices, bool closed) {
  CadEntity e;
  e.kind = CadEntity::Kind::Polyline;
  e.layer = layer;
  e.vertices = std::move(vertices);
  e.closed = closed;
  return e;
}

}  // namespace

void AddFlatBlank(CadDrawing& drawing, const FlatBlank& blank, double width, BendLines bendLines) {
  const bool finite = std::isfinite(blank.length) && std::isfinite(width) &&
                      std::all_of(blank.bendLines.begin(), blank.bendLines.end(),
                                  [](double d) { return std::isfinite(d); });
  if (!finite) {
    ++drawing.leftOut;
    return;
  }
  const double lowest = drawing.entities.empty() ? 0 : BoundsOf(drawing.entities).minY;
  const double left = -blank.length / 2, right = blank.length / 2;
  const auto bend = [&](double x1, double y1, double x2, double y2) {
    drawing.entities.push_back(LineOn(Layer::Bend, x1, y1, x2, y2));
  };
  // Where the bend lines lie, each place once: two on one place (the eccentric type's flat
  // bottom of 2e at e = 0) are one line to mark.
  std::vector<double> places;
  for (const double d : blank.bendLines)
    if (places.empty() || places.back() != left + d) places.push_back(left + d);
  if (width > 0) {
    const double top = lowest - kBlankGap, bottom = top - width;
    drawing.entities.push_back(
        PolylineOn(Layer::Cut,
                   {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}}, true));
    const double tick = std::min(kBendTick, width / 3);
    for (const double x : places) {
      if (bendLines == BendLines::Full) bend(x, top, x, bottom);
      if (bendLines == BendLines::Ticks) {
        bend(x, top, x, top - tick);
        bend(x, bottom, x, bottom + tick);
      }
    }
  } else {
    const double y = lowest - kBlankGap - kBendMarkHalf;
    drawing.entities.push_back(PolylineOn(Layer::Cut, {{left, y, 0}, {right, y, 0}}, false));
    if (bendLines == BendLines::None) return;
    for (const double x : places) bend(x, y + kBendMarkHalf, x, y - kBendMarkHalf);
  }
}

CadDrawing CutOnlyDrawing(const FlatBlank& blank, double width, BendLines bendLines) {
  CadDrawing drawing;
  const double length = blank.length;
  if (!std::isfinite(length) || !std::isfinite(width)) {
    ++drawing.leftOut;
    return drawing;
  }
  if (!(length > 0 && width > 0)) return drawing;
  drawing.entities.push_back(
      PolylineOn(Layer::Cut, {{0, 0, 0}, {length, 0, 0}, {length, width, 0}, {0, width, 0}}, true));
  if (bendLines == BendLines::None) return drawing;
  // Where one bend ends as the next begins (type H with e = 0, a single bend) there is no line:
  // only the places the bend lines give once.
  std::vector<double> places;
  for (const double d : blank.bendLines)
    if (std::isfinite(d) && d > 0 && d < length &&
        std::count(blank.bendLines.begin(), blank.bendLines.end(), d) == 1)
      places.push_back(d);
  const double tick = std::min(kBendTick, width / 3);
  for (const double x : places) {
    if (bendLines == BendLines::Full) {
      drawing.entities.push_back(LineOn(Layer::Bend, x, 0, x, width));
    } else {
      drawing.entities.push_back(LineOn(Layer::Bend, x, 0, x, tick));
      drawing.entities.push_back(LineOn(Layer::Bend, x, width, x, width - tick));
    }
  }
  return drawing;
}

namespace {

// Twips of the view the results came from to millimetres of the plate, in double precision.
struct Millimetres {
  const ViewState& view;
  // Adding 0 turns -0 into 0, so that no file reads "-0".
  double X(double x) const { return (x - view.zrx) / view.xb + 0.0; }
  double Y(double y) const { return -(y - view.zry) / view.xb + 0.0; }
  double Length(double twips) const { return std::fabs(twips) / view.xb; }
  CadVertex At(PointD p) const { return {X(p.x), Y(p.y), 0}; }
};

// A polyline made vertex by vertex: a vertex that repeats the last one is no segment and is
// dropped (an arc to it leaves its bulge on the last vertex, which then goes on to the next).
class PolylineBuilder {
 public:
  explicit PolylineBuilder(CadVertex first) : vertices_{first} {}

  void LineTo(CadVertex to) {
    if (Same(to)) return;
    vertices_.push_back(to);
  }
  // An arc about `centre` to `to`, counter-clockwise or clockwise (y upwards).
  void ArcTo(CadVertex to, CadVertex centre, bool counterClockwise) {
    if (Same(to)) return;
    CadVertex& from = vertices_.back();
    const double a = std::atan2(from.y - centre.y, from.x - centre.x);
    const double b = std::atan2(to.y - centre.y, to.x - centre.x);
    const double sweep = counterClockwise ? Reduce(b - a) : -Reduce(a - b);
    from.bulge = std::tan(sweep / 4);
    vertices_.push_back(to);
  }
  // The closed outline: a last vertex on the first one is dropped.
  std::vector<CadVertex> Closed() {
    while (vertices_.size() > 1 && vertices_.back().x == vertices_.front().x &&
           vertices_.back().y == vertices_.front().y)
      vertices_.pop_back();
    return std::move(vertices_);
  }

 private:
  bool Same(const CadVertex& to) const {
    return to.x == vertices_.back().x && to.y == vertices_.back().y;
  }
  std::vector<CadVertex> vertices_;
};

PointD Plus(PointD a, PointD b) { return {a.x + b.x, a.y + b.y}; }

// The corners of a leg beyond Q1: Q2, Q3, Q4 where the drawing draws the leg; without the legs
// only the end line across the thickness, to the inner circle.
std::vector<PointD> LegCorners(const ProfileGeometry& g, const LegGeometry& leg) {
  if (!g.legsDrawn) return {Plus(leg.q1, leg.steps[1])};
  const PointD q2 = Plus(leg.q1, leg.steps[0]);
  const PointD q3 = Plus(q2, leg.steps[1]);
  return {q2, q3, Plus(q3, leg.steps[2])};
}

// The section as one closed outline: from the left leg's outer corner at the bend (Q1) along
// the outer face (the outer arcs, for the eccentric type with the flat bottom between them) to
// the right one (Q5), out along the right leg to its end and back along its inner face (Q6,
// Q7, Q8), along the inner face back to the left leg (Q4), and out and back along the left leg
// (Q3, Q2).
CadEntity SectionOf(const ProfileGeometry& g, const Millimetres& mm) {
  const LegGeometry &left = g.legs[0], &right = g.legs[1];
  const std::vector<PointD> leftCorners = LegCorners(g, left), rightCorners = LegCorners(g, right);
  const CadVertex firstCentre = mm.At(g.bends.front().centre);
  const CadVertex lastCentre = mm.At(g.bends.back().centre);
  PolylineBuilder outline(mm.At(left.q1));
  if (g.outerFlat) {
    outline.ArcTo(mm.At((*g.outerFlat)[0]), firstCentre, true);
    outline.LineTo(mm.At((*g.outerFlat)[1]));
  }
  outline.ArcTo(mm.At(right.q1), lastCentre, true);
  for (const PointD& p : rightCorners) outline.LineTo(mm.At(p));
  if (g.innerFlat) {
    outline.ArcTo(mm.At((*g.innerFlat)[1]), lastCentre, false);
    outline.LineTo(mm.At((*g.innerFlat)[0]));
  }
  outline.ArcTo(mm.At(leftCorners.back()), firstCentre, false);
  for (auto p = leftCorners.rbegin() + 1; p != leftCorners.rend(); ++p) outline.LineTo(mm.At(*p));
  return PolylineOn(Layer::Profile, outline.Closed(), true);
}

// Outwards to whole multiples of 10 mm; a hair inside one (a view's edge worked out again after
// zooms) counts as on it.
double DownToTen(double x) { return 10 * std::floor(x / 10 + 1e-9); }
double UpToTen(double x) { return 10 * std::ceil(x / 10 - 1e-9); }

// The window's captions of the type, for the note; the inputs' come from the fields table.
constexpr const char* kTrueCircleType = "真円_E";
constexpr const char* kEccentricType = "横偏芯_H";

// The note's lines: the drawing number, the type and the inputs as the fields hold them, the
// developed length as the window shows it (with the blank's width), and the neutral-line rule.
std::vector<std::string> NoteLines(bool trueCircle, const FieldTexts& texts,
                                   const std::string& developedLength, const CadOptions& options) {
  std::vector<std::string> lines;
  if (!options.drawingNumber.empty()) lines.push_back("図番 " + options.drawingNumber);
  std::string inputs = std::string("タイプ ") + (trueCircle ? kTrueCircleType : kEccentricType);
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    const InputField& f = kInputFields[i];
    inputs += (i == 3 ? std::string() : std::string("  ")) + std::string(FieldName(f)) + " " +
              WithoutLineBreaks(texts.*f.text) + " " + std::string(f.unit);
    if (i == 2) {
      lines.push_back(inputs);
      inputs.clear();
    }
  }
  lines.push_back(inputs);
  std::string length = "中立軸 " + developedLength + " mm（展開長）";
  if (options.blankWidth > 0) length += "  板幅 " + Str(options.blankWidth) + " mm";
  lines.push_back(length);
  lines.push_back(options.neutralLine);
  return lines;
}

}  // namespace

CadDrawing CadDrawingOf(bool trueCircle, const FieldTexts& texts, const CycleState& state,
                        const CadOptions& options) {
  const ViewState& view = state.view;
  const ProfileInputs in = ProfileInputsOf(texts, state.角度);
  if (options.cutOnly)
    return CutOnlyDrawing(FlatBlankOf(trueCircle, in, state.K), options.blankWidth,
                          options.bendLines);
  const ProfileGeometry g = trueCircle ? 真円形状(view, in) : 偏芯形状(view, in);
  const Millimetres mm{view};
  CadDrawing drawing;

  // The graph paper over the plot area, its lines as 方眼紙 steps them at the starting scale,
  // where every zoom gives the same millimetres (at a small scale the screen's one-twip margin
  // would admit more lines).
  if (options.grid) {
    const ViewState paper = CadViewOf(view);
    const Millimetres onPaper{paper};
    const double step = 10 * paper.xb;
    int lines = 0;
    for (double y = paper.gyb; y <= paper.gyt + 1 && lines < kMaxGridLinesPerDirection; y += step) {
      AddFinite(drawing, LineOn(Layer::Grid, onPaper.X(paper.gxl), onPaper.Y(y),
                                onPaper.X(paper.gxr), onPaper.Y(y)));
      ++lines;
    }
    lines = 0;
    for (double x = paper.gxl; x <= paper.gxr + 1 && lines < kMaxGridLinesPerDirection; x += step) {
      AddFinite(drawing, LineOn(Layer::Grid, onPaper.X(x), onPaper.Y(paper.gyb), onPaper.X(x),
                                onPaper.Y(paper.gyt)));
      ++lines;
    }
  }

  // The section and what it is constructed from: the whole inner circles and the radius lines.
  std::vector<CadEntity> section;
  for (const BendGeometry& bend : g.bends) {
    CadEntity circle;
    circle.kind = CadEntity::Kind::Circle;
    circle.layer = Layer::Construction;
    circle.cx = mm.X(bend.centre.x), circle.cy = mm.Y(bend.centre.y);
    circle.radius = mm.Length(g.ri);
    // The eccentric type's two bends share their centre at e = 0: their circle is drawn once.
    const bool drawn = std::find(section.begin(), section.end(), circle) != section.end();
    if ((circle.radius != 0 || !Finite(circle)) && !drawn) section.push_back(circle);
  }
  if (g.legsDrawn) {
    for (const LegGeometry& leg : g.legs)
      section.push_back(LineOn(Layer::Construction, mm.X(leg.from.x), mm.Y(leg.from.y),
                               mm.X(leg.q1.x), mm.Y(leg.q1.y)));
  }
  section.push_back(SectionOf(g, mm));
  if (g.originCircle) {
    CadEntity circle;
    circle.kind = CadEntity::Kind::Circle;
    circle.layer = Layer::Circle;
    circle.radius = mm.Length(*g.originCircle);
    if (circle.radius != 0 || !Finite(circle)) section.push_back(circle);
  }
  std::vector<CadEntity> finiteSection;
  std::copy_if(section.begin(), section.end(), std::back_inserter(finiteSection),
               [](const CadEntity& e) { return Finite(e); });
  for (CadEntity& e : section) AddFinite(drawing, std::move(e));

  // The reference lines reach over the plot area and the section with a margin around it.
  CadBounds frame{mm.X(view.gxl), mm.Y(view.gyt), mm.X(view.gxr), mm.Y(view.gyb)};
  if (!finiteSection.empty()) {
    const CadBounds extent = BoundsOf(finiteSection);
    frame.minX = std::min(frame.minX, extent.minX - kReferenceMargin);
    frame.minY = std::min(frame.minY, extent.minY - kReferenceMargin);
    frame.maxX = std::max(frame.maxX, extent.maxX + kReferenceMargin);
    frame.maxY = std::max(frame.maxY, extent.maxY + kReferenceMargin);
  }
  frame = {DownToTen(frame.minX), DownToTen(frame.minY), UpToTen(frame.maxX), UpToTen(frame.maxY)};

  // The arcs about the sprocket centre span pi/2 - alpha to pi/2 + alpha, as on screen: at
  // least the directions towards the frame's left edge and as far to the right (the screen's
  // span, about the plot area), and so far that the smallest of them reaches the frame's sides.
  const double cx = mm.X(g.sprocketCentre.x), cy = mm.Y(g.sprocketCentre.y);
  double alpha = 0;
  if (g.pitchRadius) {
    const double reach = -frame.minX;
    double smallest = mm.Length(*g.pitchRadius);
    if (g.radii) smallest = std::min({smallest, g.radii->rrr / view.xb, g.radii->rrrr / view.xb});
    alpha = std::max(std::atan(reach / *g.spanHalfPc),
                     smallest > reach ? std::asin(reach / smallest) : kPi / 2);
  }
  const auto sprocketArc = [&](Layer layer, double radius) {
    CadEntity arc;
    arc.kind = CadEntity::Kind::Arc;
    arc.layer = layer;
    arc.cx = cx, arc.cy = cy, arc.radius = radius;
    arc.start = Degrees(kPi / 2 - alpha), arc.end = Degrees(kPi / 2 + alpha);
    if (arc.radius == 0 || arc.start == arc.end) {
      if (!Finite(arc)) ++drawing.leftOut;
      return;
    }
    AddFinite(drawing, arc);
  };
  if (g.pitchRadius) sprocketArc(Layer::Pitch, mm.Length(*g.pitchRadius));
  if (g.radii) {
    // The radii the results come from, in millimetres: twice each is the diameter shown.
    sprocketArc(Layer::OuterDiameter, g.radii->rrr / view.xb);
    sprocketArc(Layer::OuterDiameter, g.radii->rrrr / view.xb);
  }
  AddFinite(drawing, LineOn(Layer::Axes, frame.minX, 0, frame.maxX, 0));
  AddFinite(drawing, LineOn(Layer::Axes, 0, frame.minY, 0, frame.maxY));

  AddFlatBlank(drawing, FlatBlankOf(trueCircle, in, state.K), options.blankWidth,
               options.bendLines);

  // The note, below everything, from the drawing's left edge.
  const CadBounds all = BoundsOf(drawing.entities);
  const Dimensions results =
      trueCircle ? 真円計算(CalcInputsOf(texts, state)) : 偏芯計算(CalcInputsOf(texts, state));
  double y = all.minY - kBlankGap / 2;
  for (const std::string& line : NoteLines(trueCircle, texts, results.中立軸, options)) {
    y -= kNoteHeight;
    CadEntity text;
    text.kind = CadEntity::Kind::Text;
    text.layer = Layer::Text;
    text.x1 = all.minX, text.y1 = y;
    text.height = kNoteHeight;
    text.text = OneLineOfText(line);
    drawing.entities.push_back(std::move(text));
    y -= kNoteLineGap;
  }
  return drawing;
}

}  // namespace liner
