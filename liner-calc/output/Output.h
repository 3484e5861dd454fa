// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// liner-calc's files: the DXF and the true-scale SVG of a design (from the CAD drawing), the
// PNG of the plot area, each written by AtomicFile's rules (a file whole or not at all, a
// device or FIFO in place), or to standard output for "-".
#include <cstdio>
#include <string>
#include <string_view>

#include "cad/CadDrawing.h"
#include "cad/dxf/Dxf.h"
#include "liner-calc/compute/Compute.h"
#include "platform/AtomicFile.h"

namespace liner::cli {

// The file name that stands for standard output.
inline constexpr std::string_view kStandardOutput = "-";

// Writes `bytes` to `path` by AtomicFile's rules, or to `out` for "-". False with the reason
// in `error` (and in `folderFailed`, when given, whether the folder itself failed: see
// AtomicFile::FolderFailed); what was there is left as it was, and no temporary file stays.
bool WriteOutput(const std::string& path, std::string_view bytes, std::FILE* out,
                 std::string& error, Overwrite overwrite = Overwrite::Allowed,
                 bool* folderFailed = nullptr);

enum class CadFormat { Dxf, Svg };

// The DXF (of `version`) or SVG text of `drawing`.
std::string CadDocumentOf(CadFormat format, const CadDrawing& drawing,
                          DxfVersion version = DxfVersion::R2000);

// Writes the CAD file of `design` to `path`, reporting on `errors`: a file that cannot be
// written ("cannot write NAME: REASON"), and geometry that is not finite, which has no entity
// in the file ("NAME: N parts ... not finite, left out"). `label`, when not empty, starts each
// message ("line 3: "). The name is shown by QuoteName. True when the file holds the whole
// design. Where the folder itself failed (a full disk: any other file there would fail too),
// the reason is also put in `folderFailure`, when given. With options.cutOnly a blank that gives
// no outline to cut (a developed length not above 0) is reported and no file is written.
bool WriteCadFile(CadFormat format, const std::string& path, const Design& design,
                  const CycleState& finalState, const CadOptions& options, std::FILE* out,
                  std::FILE* errors, Overwrite overwrite = Overwrite::Allowed,
                  std::string_view label = {}, std::string* folderFailure = nullptr,
                  DxfVersion version = DxfVersion::R2000);

}  // namespace liner::cli
