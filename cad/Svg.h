// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CAD drawing as an SVG document at true scale: width, height and view box in millimetres,
// so that printed at 100 % one millimetre of the plate is one millimetre on paper. SVG's y
// grows downwards, so every y is negated. Each layer that has entities is an Inkscape layer, a
// group <g id="NAME" inkscape:groupmode="layer" inkscape:label="NAME"> in its colour (dashed as
// its line type says), in the order of kCadLayers; lines, arcs and polylines are paths, circles
// circles, the note's lines texts. The view box is the drawing's extent with kSvgMargin around
// it.
//
// A picture (platform/Picture.h: the sweep's chart) is written by the same writer, in pixels: its
// width, height and view box in px, a group <g id="ID"> per group of its items, a mark's data as
// data-NAME attributes.
#include <string>

#include "cad/CadDrawing.h"
#include "platform/Picture.h"

namespace liner {

inline constexpr double kSvgMargin = 5;  // mm

std::string SvgOf(const CadDrawing& drawing);
std::string SvgOf(const Picture& picture);

}  // namespace liner
