// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture: a small vector picture (a chart) in pixels of 1/96 inch, origin at its top-left
// corner, x to the right, y downward, made of named groups of lines, polylines, rectangles,
// marks and texts in RGB colours. It is pure data: the SVG writer (cad/Svg.h) writes it as a
// document, the painter (platform/qt/PicturePainter.h) draws it for the window and the PNG, so
// that both show one picture. An item may carry data (name and value texts) that the SVG keeps
// as data-NAME attributes, for a program that reads the values a mark stands for.
#include <string>
#include <utility>
#include <vector>

#include "platform/Surface.h"

namespace liner {

struct PicturePoint {
  double x = 0, y = 0;
  friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

enum class PictureAnchor { Start, Middle, End };

struct PictureItem {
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
  std::vector<PicturePoint> points;
  Rgb colour;
  double width = 1;     // the pen, pixels
  bool dashed = false;  // lines: 4 pixels drawn, 3 left
  Rgb fill;             // Rect
  double size = 3;      // Dot, Cross; Text: the font's size in pixels
  std::string text;     // Text
  PictureAnchor anchor = PictureAnchor::Start;
  bool vertical = false;  // Text
  bool bold = false;      // Text
  std::vector<std::pair<std::string, std::string>> data;
  friend bool operator==(const PictureItem&, const PictureItem&) = default;
};

// Items drawn in order; `id` names the group in the SVG (letters, digits, "-" and "_").
struct PictureGroup {
  std::string id;
  std::vector<PictureItem> items;
};

struct Picture {
  double width = 0, height = 0;
  Rgb background{255, 255, 255};
  std::vector<PictureGroup> groups;
};

}  // namespace liner
