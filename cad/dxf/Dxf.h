#pragma once
// The CAD drawing as a DXF document (AutoCAD 2000), written with Debian's libdxflib:
// $INSUNITS = 4 (millimetres), one layer per entry of kCadLayers with the nearest AutoCAD
// colour index to its colour (from libdxflib's own colour table), every entity on its layer
// with its colour BYLAYER; lines as LINE, circles as CIRCLE, arcs as ARC with their centre,
// radius and angles in degrees.
#include <string>

#include "cad/CadDrawing.h"

namespace liner {

std::string DxfOf(const CadDrawing& drawing);

// The AutoCAD colour index (1 to 255) nearest to `colour`, the lowest index of equally near ones.
int AciOf(Rgb colour);

}  // namespace liner
