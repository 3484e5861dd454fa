// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/output/Output.h"

#include "cad/Svg.h"
#include "cad/dxf/Dxf.h"
#include "liner-calc/messages/Message.h"

namespace liner::cli {

// Builds the whole drawing and its DXF or SVG text in memory before any byte goes out.
// WriteCadFile drives the other two functions and turns their outcome into messages, while
// WriteOutput chooses between stream and file. The stream path returns true without touching
// `error` or `folderFailed`, so callers must initialise the flag themselves.
bool WriteOutput(const std::string& path, std::string_view bytes, std::FILE* out,
                 std::string& error, Overwrite overwrite, bool* folderFailed) {
  if (path == kStandardOutput) {
    // Checked with the rest of standard output when the program ends.
    Print(out, bytes);
    return true;
  }
  return WriteFileAtomically(path, bytes, error, overwrite, folderFailed);
}

std::string CadDocumentOf(CadFormat format, const CadDrawing& drawing, DxfVersion version) {
  // `version` matters for DXF alone; an SVG ignores it.
  return format == CadFormat::Dxf ? DxfOf(drawing, version) : SvgOf(drawing);
}

bool WriteCadFile(CadFormat format, const std::string& path, const Design& design,
                  const CycleState& finalState, const CadOptions& options, std::FILE* out,
                  std::FILE* errors, Overwrite overwrite, std::string_view label,
                  std::string* folderFailure, DxfVersion version) {
  const CadDrawing drawing = CadDrawingOf(design.trueCircle, design.texts, finalState, options);
  // Empty with leftOut at 2, say, is a different case: it passes here, the file is written, and
  // the two parts are reported below.
  if (options.cutOnly && drawing.entities.empty() && drawing.leftOut == 0) {
    Report(errors, std::string(label) +
                       Localized("%1: the blank's developed length is not above 0: there is no "
                                 "outline to cut, and no file",
                                 {QuoteName(path)}));
    return false;
  }
  std::string error;
  bool folderFailed = false;
  if (!WriteOutput(path, CadDocumentOf(format, drawing, version), out, error, overwrite,
                   &folderFailed)) {
    Report(errors, std::string(label) + CannotWrite(path, error));
    // Left untouched otherwise, so a reason from an earlier call survives a later success.
    if (folderFailure && folderFailed) *folderFailure = error;
    return false;
  }
  // The output has already been written by now, so false here means incomplete, not absent.
  if (drawing.leftOut > 0) {
    Report(errors, std::string(label) +
                       Localized(drawing.leftOut == 1
                                     ? Marked("%1: %2 part of the drawing not finite, left out")
                                     : Marked("%1: %2 parts of the drawing not finite, left out"),
                                 {QuoteName(path), std::to_string(drawing.leftOut)}));
    return false;
  }
  return true;
}

}  // namespace liner::cli
