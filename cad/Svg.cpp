// SPDX-License-Identifier: GPL-3.0-or-later
#include "cad/Svg.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/Quote.h"

namespace liner {
namespace {

// Millimetres to a ten-thousandth, without trailing zeros, free of the locale. The buffer holds
// every finite double in full: a sign, 309 digits before the point, the point and 4 after it.
std::string Num(double value) {
  // max_exponent10 is 308 for a double, so the buffer has 309 + 8 = 317 places for the 315
  // characters needed at most. No terminator is needed, as the string is built from the range.
  char buffer[std::numeric_limits<double>::max_exponent10 + 1 + 8];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
  if (error != std::errc{}) return "0";
  std::string text(buffer, end);
  // Zeros are stripped only behind a point, and the loop stops at the point at the latest, so the
  // zeros of a whole number stay: "12.5000" becomes "12.5", and "100.0000" first "100." and then
  // "100".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // This has to come after the stripping: -0.00004 is formatted as "-0.0000" and only now reads
  // "-0". Negating a y of 0 leads here too.
  return text == "-0" ? "0" : text;
}

// Two lower case digits a channel, the high half first: {0, 128, 128} gives "#008080".
std::string Hex(Rgb c) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t v : {c.r, c.g, c.b}) {
    text += kDigits[v >> 4];
    text += kDigits[v & 15];
  }
  return text;
}

// For points of the plate only, whose y grows upwards; a picture's points go through
// FigurePointText, which keeps the sign.
std::string Point(double x, double y) { return Num(x) + " " + Num(-y); }

// A polyline's segment from `a` to `b` as SVG's arc command: the radius from the chord and the
// bulge, the large-arc flag beyond a half turn, and the sweep flag 0 for counter-clockwise with
// y upwards (SVG's y points down).
std::string SegmentTo(const CadVertex& a, const CadVertex& b) {
  // A straight segment has to leave here, because the radius below divides by the bulge.
  if (a.bulge == 0) return " L " + Point(b.x, b.y);
  const double chord = std::hypot(b.x - a.x, b.y - a.y);
  // With bulge = tan(sweep / 4), chord / (2 sin(sweep / 2)) comes to this. A half turn over a
  // chord of 10 has bulge 1 and radius 10 * 2 / 4 = 5.
  const double radius = chord * (1 + a.bulge * a.bulge) / (4 * std::fabs(a.bulge));
  // A half turn has the bulge tan(45°) = 1, so a magnitude above 1 is the longer way round.
  return " A " + Num(radius) + " " + Num(radius) + " 0 " + (std::fabs(a.bulge) > 1 ? "1" : "0") +
         (a.bulge > 0 ? " 0 " : " 1 ") + Point(b.x, b.y);
}

// The element carries no colour, line width or dashes: it inherits them from the layer's group
// that SvgOf puts around it.
std::string Element(const CadEntity& e) {
  switch (e.kind) {
    case CadEntity::Kind::Line:
      return "<path d=\"M " + Point(e.x1, e.y1) + " L " + Point(e.x2, e.y2) + "\"/>";
    case CadEntity::Kind::Circle:
      return "<circle cx=\"" + Num(e.cx) + "\" cy=\"" + Num(-e.cy) + "\" r=\"" + Num(e.radius) +
             "\"/>";
    case CadEntity::Kind::Arc: {
      const double toRadians = std::numbers::pi / 180;
      // An arc through 0 has its start above its end: from 350 to 10 the span is 10 + 360 - 350 =
      // 20 and the small arc is meant, from 10 to 350 it is 340 and the large one.
      const double span = e.start < e.end ? e.end - e.start : e.end + 360 - e.start;
      const double a = e.start * toRadians, b = e.end * toRadians;
      // Counter-clockwise with y upwards is, with SVG's y downwards, the negative sweep (0).
      return "<path d=\"M " + Point(e.cx + e.radius * std::cos(a), e.cy + e.radius * std::sin(a)) +
             " A " + Num(e.radius) + " " + Num(e.radius) + " 0 " + (span > 180 ? "1" : "0") +
             " 0 " + Point(e.cx + e.radius * std::cos(b), e.cy + e.radius * std::sin(b)) + "\"/>";
    }
    case CadEntity::Kind::Polyline: {
      if (e.vertices.empty()) return {};
      std::string d = "M " + Point(e.vertices[0].x, e.vertices[0].y);
      for (std::size_t i = 1; i < e.vertices.size(); ++i)
        d += SegmentTo(e.vertices[i - 1], e.vertices[i]);
      if (e.closed) {
        // The closing segment is drawn when it bends; a straight one is Z's own line.
        if (e.vertices.back().bulge != 0) d += SegmentTo(e.vertices.back(), e.vertices.front());
        // Z is needed after a bent closing segment as well: it makes the path closed, so that its
        // first corner is joined like the others instead of ending in two caps.
        d += " Z";
      }
      return "<path d=\"" + d + "\"/>";
    }
    case CadEntity::Kind::Text:
      // SVG places a text by the left end of its baseline unless told otherwise, which is just
      // what x1 and y1 hold.
      return "<text x=\"" + Num(e.x1) + "\" y=\"" + Num(-e.y1) + "\" font-size=\"" + Num(e.height) +
             "\">" + EscapeMarkup(e.text) + "</text>";
  }
  return {};
}

// The dash array of a line type, millimetres; empty for solid lines.
std::string DashArray(CadLineType type) {
  // The parameter is generic because the two patterns are arrays of different lengths, and so of
  // different types. SVG reads the list as dash and gap in turn: "12.7 6.35".
  const auto join = [](const auto& pattern) {
    std::string text;
    for (const double v : pattern) text += (text.empty() ? "" : " ") + Num(v);
    return text;
  };
  switch (type) {
    case CadLineType::Continuous: return {};
    case CadLineType::Dashed: return join(kDashedPattern);
    case CadLineType::Centre: return join(kCentrePattern);
  }
  return {};
}

// A picture's point: its y grows downwards, as SVG's does.
std::string FigurePointText(const PicturePoint& p) { return Num(p.x) + " " + Num(p.y); }

std::string DataAttributes(const PictureItem& item) {
  std::string text;
  // Each attribute brings its own leading space, so the result can follow any other attribute
  // directly and is empty for an item without data.
  for (const auto& [name, value] : item.data)
    text += " data-" + EscapeMarkup(name) + "=\"" + EscapeMarkup(value) + "\"";
  return text;
}

std::string Stroke(const PictureItem& item) {
  // Unlike the layers of a drawing, each item of a picture states its own paint, as items of one
  // group may differ.
  return " fill=\"none\" stroke=\"" + Hex(item.colour) + "\" stroke-width=\"" + Num(item.width) +
         "\"" + (item.dashed ? std::string(" stroke-dasharray=\"4 3\"") : std::string());
}

std::string FigureElement(const PictureItem& item) {
  // Has to precede front(), which must not be called on an empty vector. SvgOf drops an empty
  // element.
  if (item.points.empty()) return {};
  const PicturePoint& p = item.points.front();
  const std::string data = DataAttributes(item);
  switch (item.kind) {
    case PictureItem::Kind::Line:
      if (item.points.size() < 2) return {};
      return "<path d=\"M " + FigurePointText(p) + " L " + FigurePointText(item.points[1]) + "\"" +
             Stroke(item) + data + "/>";
    case PictureItem::Kind::Polyline: {
      std::string d = "M " + FigurePointText(p);
      for (std::size_t i = 1; i < item.points.size(); ++i)
        d += " L " + FigurePointText(item.points[i]);
      return "<path d=\"" + d + "\"" + Stroke(item) + data + "/>";
    }
    case PictureItem::Kind::Rect: {
      if (item.points.size() < 2) return {};
      // The two points are opposite corners, and the second must lie to the right of and below the
      // first, since SVG allows no negative width or height.
      const PicturePoint& q = item.points[1];
      return "<rect x=\"" + Num(p.x) + "\" y=\"" + Num(p.y) + "\" width=\"" + Num(q.x - p.x) +
             "\" height=\"" + Num(q.y - p.y) + "\" fill=\"" + Hex(item.fill) + "\"" + data + "/>";
    }
    case PictureItem::Kind::Dot:
      return "<circle cx=\"" + Num(p.x) + "\" cy=\"" + Num(p.y) + "\" r=\"" + Num(item.size) +
             "\" fill=\"" + Hex(item.colour) + "\"" + data + "/>";
    case PictureItem::Kind::Cross: {
      // Half the side of the square whose diagonals form the cross: at (10, 10) with size 3 they
      // run from (7, 7) to (13, 13) and from (7, 13) to (13, 7).
      const double s = item.size;
      return "<path d=\"M " + Num(p.x - s) + " " + Num(p.y - s) + " L " + Num(p.x + s) + " " +
             Num(p.y + s) + " M " + Num(p.x - s) + " " + Num(p.y + s) + " L " + Num(p.x + s) + " " +
             Num(p.y - s) + "\"" + Stroke(item) + data + "/>";
    }
    case PictureItem::Kind::Text: {
      // Indexed by the anchor's numeric value, so the names must stay in the order of that
      // enumeration.
      static constexpr const char* kAnchors[] = {"start", "middle", "end"};
      // A vertical text is turned about its own anchor point and reads from bottom to top.
      return "<text x=\"" + Num(p.x) + "\" y=\"" + Num(p.y) + "\" font-size=\"" + Num(item.size) +
             "\" text-anchor=\"" + kAnchors[static_cast<int>(item.anchor)] + "\" fill=\"" +
             Hex(item.colour) + "\"" + (item.bold ? " font-weight=\"bold\"" : "") +
             (item.vertical ? " transform=\"rotate(-90 " + Num(p.x) + " " + Num(p.y) + ")\"" : "") +
             data + ">" + EscapeMarkup(item.text) + "</text>";
    }
  }
  return {};
}

}  // namespace

std::string SvgOf(const Picture& picture) {
  // The background comes first because SVG paints in document order, later elements over earlier
  // ones.
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      Num(picture.width) + "px\" height=\"" + Num(picture.height) + "px\" viewBox=\"0 0 " +
      Num(picture.width) + " " + Num(picture.height) +
      "\" font-family=\"IPAPGothic, sans-serif\">\n"
      "<rect x=\"0\" y=\"0\" width=\"" +
      Num(picture.width) + "\" height=\"" + Num(picture.height) + "\" fill=\"" +
      Hex(picture.background) + "\"/>\n";
  for (const PictureGroup& group : picture.groups) {
    // A group is written even when none of its items gives an element, so its id is there in any
    // case.
    svg += "<g id=\"" + EscapeMarkup(group.id) + "\">\n";
    for (const PictureItem& item : group.items) {
      const std::string element = FigureElement(item);
      if (!element.empty()) svg += "  " + element + "\n";
    }
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

std::string SvgOf(const CadDrawing& drawing) {
  const CadBounds b = BoundsOf(drawing.entities);
  // Negating y makes the highest point the smallest y, so the view box starts from maxY. Bounds of
  // -50 to 50 by -30 to 100 give x = -55, y = -105, width 110 and height 140; a drawing without
  // entities gives a page of 10 by 10.
  const double x = b.minX - kSvgMargin, y = -b.maxY - kSvgMargin;
  const double width = (b.maxX - b.minX) + 2 * kSvgMargin;
  const double height = (b.maxY - b.minY) + 2 * kSvgMargin;
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"" +
      Num(width) + "mm\" height=\"" + Num(height) + "mm\" viewBox=\"" + Num(x) + " " + Num(y) +
      " " + Num(width) + " " + Num(height) + "\">\n";
  for (const CadLayer& layer : kCadLayers) {
    std::string group;
    // Going through all entities once per layer stacks the groups in the table's order while
    // keeping the drawing order within each.
    for (const CadEntity& e : drawing.entities) {
      if (e.layer == layer.layer) group += "  " + Element(e) + "\n";
    }
    if (group.empty()) continue;
    // Lines are stroked in the layer's colour, texts filled with it.
    const std::string paint =
        layer.layer == Layer::Text
            ? "fill=\"" + Hex(layer.colour) +
                  "\" stroke=\"none\" font-family=\"IPAPGothic, sans-serif\""
            : "fill=\"none\" stroke=\"" + Hex(layer.colour) + "\" stroke-width=\"0.25\"";
    const std::string dashes = DashArray(layer.lineType);
    // The layer names go in unescaped: they are the constants of kCadLayers, capital letters only.
    // Solid layers get no dash attribute.
    svg += "<g id=\"" + std::string(layer.name) + "\" " + paint +
           (dashes.empty() ? std::string() : " stroke-dasharray=\"" + dashes + "\"") +
           " inkscape:groupmode=\"layer\" inkscape:label=\"" + std::string(layer.name) + "\">\n" +
           group + "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace liner
