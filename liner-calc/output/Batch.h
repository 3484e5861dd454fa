// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table's files for a nesting program: the names --dxf-name gives them from a mask of the
// row's fields, checked over the whole table before any file is written, and the manifest,
// one CSV row per part that names its material, thickness, quantity, blank and DXF file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/Job.h"

namespace liner::cli {

// The fields a mask may name, each as {NAME}: the row's number, the part's name, its type, its
// material, its thickness and the plates to cut (the quantity and the spares).
enum class MaskField { Row, Name, Type, Material, Thickness, Quantity };

struct MaskPart {
  std::string literal;             // text as it stands ("{{" and "}}" are one brace each)
  std::optional<MaskField> field;  // or a field
};
struct FileMask {
  std::vector<MaskPart> parts;
};

// The mask of --dxf-name: its text with its fields. An unknown field, a "{" that is not closed
// or a "}" that closes none is refused, with the reason, a whole message.
struct MaskReading {
  std::optional<FileMask> mask;
  std::string reason;
};
MaskReading ReadMask(std::string_view text);

// The fields' names as the help and the messages list them: "{row}, {name}, ...".
std::string MaskFieldList();

// A row's values for the mask.
struct MaskValues {
  long row = 0;
  std::string name, type, material, thickness, quantity;
};

// A row's file name from the mask, with ".dxf" added where it does not end in it (in any case);
// or, where it cannot be used, why not (English and as the user reads it): empty, or a path
// that is not below the folder (absolute, or with a part "." or ".." or an empty one), or a
// field whose value holds a "/".
struct MaskName {
  std::string name;
  std::string english, shown;  // the reason, when there is no name
};
MaskName NameFromMask(const FileMask& mask, const MaskValues& values);

// A row of the manifest, and the manifest's text: a header, then a row per part, CR LF.
struct ManifestRow {
  std::string name, material, thickness;
  long long quantity = 0;  // the plates to cut: the set's quantity and its spares
  double blankLength = 0, blankWidth = 0;
  std::optional<double> mass;  // kg per plate
  std::string file;            // the DXF file's name in the folder
};
std::string ManifestText(const std::vector<ManifestRow>& rows);

}  // namespace liner::cli
