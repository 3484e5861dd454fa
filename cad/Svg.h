#pragma once
// The CAD drawing as an SVG document at true scale: width, height and view box in millimetres,
// so that printed at 100 % one millimetre of the plate is one millimetre on paper. SVG's y
// grows downwards, so every y is negated. Each layer that has entities is a group
// <g id="NAME"> in its colour, in the order of kCadLayers; lines and arcs are paths, circles
// circles. The view box is the drawing's extent with kSvgMargin around it.
#include <string>

#include "cad/CadDrawing.h"

namespace liner {

inline constexpr double kSvgMargin = 5;  // mm

std::string SvgOf(const CadDrawing& drawing);

}  // namespace liner
