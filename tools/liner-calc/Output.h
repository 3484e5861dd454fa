#pragma once
// liner-calc's files: the DXF and the true-scale SVG of a design (from the CAD drawing), the
// PNG of the plot area, each written whole or not at all, or to standard output for "-".
#include <cstdio>
#include <string>
#include <string_view>

#include "cad/CadDrawing.h"
#include "platform/AtomicFile.h"
#include "tools/liner-calc/Design.h"

namespace liner::cli {

// The file name that stands for standard output.
inline constexpr std::string_view kStandardOutput = "-";

// Writes `bytes` to `path` atomically (AtomicFile), or to `out` for "-". False with the reason
// in `error`; a file that is not written is left as it was, and no temporary file stays.
bool WriteOutput(const std::string& path, std::string_view bytes, std::FILE* out,
                 std::string& error, Overwrite overwrite = Overwrite::Allowed);

enum class CadFormat { Dxf, Svg };

// The DXF or SVG text of `drawing`.
std::string CadDocumentOf(CadFormat format, const CadDrawing& drawing);

// Writes the CAD file of `design` to `path`, reporting on `errors`: a file that cannot be
// written ("cannot write NAME: REASON"), and geometry that is not finite, which has no entity
// in the file ("NAME: N parts ... not finite, left out"). `label`, when not empty, starts each
// message ("line 3: "). True when the file holds the whole design.
bool WriteCadFile(CadFormat format, const std::string& path, const Design& design,
                  const CycleState& finalState, const CadOptions& options, std::FILE* out,
                  std::FILE* errors, Overwrite overwrite = Overwrite::Allowed,
                  std::string_view label = {});

}  // namespace liner::cli
