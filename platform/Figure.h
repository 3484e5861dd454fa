// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A figure: a small vector picture (a chart) in pixels of 1/96 inch, origin at its top-left
// corner, x to the right, y downward, made of named groups of lines, polylines, rectangles,
// marks and texts in RGB colours. It is pure data: the SVG writer (cad/Svg.h) writes it as a
// document, the painter (platform/qt/FigurePainter.h) draws it for the window and the PNG, so
// that both show one picture. An item may carry data (name and value texts) that the SVG keeps
// as data-NAME attributes, for a program that reads the values a mark stands for.
#include <string>
#include <utility>
#include <vector>

#include "platform/Surface.h"

namespace liner {

struct FigurePoint {
  double x = 0, y = 0;
  friend bool operator==(const FigurePoint&, const FigurePoint&) = default;
};

enum class FigureAnchor { Start, Middle, End };

struct FigureItem {
  enum class Kind {
    Line,      // points[0] to points[1]
    Polyline,  // through `points`, open
    Rect,      // points[0] the top-left corner, points[1] the bottom-right; filled with `fill`
    Dot,       // a filled circle of radius `size` about points[0]
    Cross,     // an × of half-width `size` about points[0]
    Text,      // `text` with its baseline at points[0], by `anchor`; `vertical`: turned a
               // quarter anticlockwise, reading upwards
  };
  Kind kind = Kind::Line;
  std::vector<FigurePoint> points;
  Rgb colour;
  double width = 1;     // the pen, pixels
  bool dashed = false;  // lines: 4 pixels drawn, 3 left
  Rgb fill;             // Rect
  double size = 3;      // Dot, Cross; Text: the font's size in pixels
  std::string text;     // Text
  FigureAnchor anchor = FigureAnchor::Start;
  bool vertical = false;  // Text
  bool bold = false;      // Text
  std::vector<std::pair<std::string, std::string>> data;
  friend bool operator==(const FigureItem&, const FigureItem&) = default;
};

// Items drawn in order; `id` names the group in the SVG (letters, digits, "-" and "_").
struct FigureGroup {
  std::string id;
  std::vector<FigureItem> items;
};

struct Figure {
  double width = 0, height = 0;
  Rgb background{255, 255, 255};
  std::vector<FigureGroup> groups;
};

}  // namespace liner
