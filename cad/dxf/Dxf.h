// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CAD drawing as a DXF document (AutoCAD 2000, AC1015), written through Debian's libdxflib's
// group-code writer: $INSUNITS = 4 (millimetres), $EXTMIN and $EXTMAX the drawing's extent, the
// line types DASHED and CENTER defined in the file, one layer per entry of kCadLayers with its
// colour index and line type, every entity on its layer with colour and line type BYLAYER:
// lines as LINE, circles as CIRCLE, arcs as ARC (centre, radius, angles in degrees), polylines
// as LWPOLYLINE with bulges, the note as TEXT (other than ASCII as \U+XXXX) in a text style
// of its own, "unicode", the font LibreCAD draws Japanese in.
//
// The tables, blocks and objects are written here, record by record, rather than by libdxflib's
// own writeHeader, writeLayer, writeBlock and writeObjects: those give no table record, block
// or object the owner handle (group 330) that a DXF 2000 reader follows, so a checking reader
// (ezdxf's audit) would repair 13 owners in every file. Here every object names its owner, and
// the dictionaries their entries.
#include <string>

#include "cad/CadDrawing.h"

namespace liner {

// AutoCAD 2000 (AC1015), or Release 12 (AC1009) for older nesting and cutting programs: the
// same header variables but those R12 has not ($INSUNITS, $MEASUREMENT), the same tables less
// the owners, handles and subclasses R12 has none of, no BLOCKS, CLASSES or OBJECTS of note,
// and each polyline as POLYLINE, its VERTEX entities (with their bulges) and SEQEND, closed
// where it is (flag 1).
enum class DxfVersion { R2000, R12 };

std::string DxfOf(const CadDrawing& drawing, DxfVersion version);
std::string DxfOf(const CadDrawing& drawing);  // AutoCAD 2000

// The AutoCAD colour index (1 to 255) nearest to `colour`, the lowest index of equally near ones.
int AciOf(Rgb colour);

}  // namespace liner
