// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/output/Batch.h"

#include <array>

#include "liner-calc/messages/Message.h"
#include "liner-calc/output/Formats.h"
#include "platform/Text.h"

namespace liner::cli {
namespace {

// Parses a file name mask into literals and fields, fills them from one row's values, and builds
// the CSV manifest text. ReadMask has to succeed first, since NameFromMask works on its parsed
// mask and returns either a name or a reason. ManifestText uses neither: it takes the finished
// file names in its rows. No state is kept between calls and no file is opened, so NameFromMask
// judges each row alone.
struct NamedField {
  std::string_view name;
  MaskField field;
};
// Parsing, messages and the field list all read this table, and its order is the order listed. The
// size is explicit: with fewer entries than six, the rest would have an empty name, which "{}"
// would match.
constexpr std::array<NamedField, 6> kMaskFields{{
    {"row", MaskField::Row},
    {"name", MaskField::Name},
    {"type", MaskField::Type},
    {"material", MaskField::Material},
    {"t", MaskField::Thickness},
    {"qty", MaskField::Quantity},
}};

std::string_view NameOf(MaskField field) {
  for (const NamedField& named : kMaskFields)
    if (named.field == field) return named.name;
  return {};
}

// Returns a reference to avoid a copy. The row number has no string in `values`, so its text is
// put in the caller's `row`, which must outlive the use of the result.
const std::string& ValueOf(const MaskValues& values, MaskField field, std::string& row) {
  switch (field) {
    case MaskField::Row: return row = std::to_string(values.row);
    case MaskField::Name: return values.name;
    case MaskField::Type: return values.type;
    case MaskField::Material: return values.material;
    case MaskField::Thickness: return values.thickness;
    case MaskField::Quantity: return values.quantity;
  }
  return values.name;
}

// Lowers only A to Z, whatever the locale: "A1.DXF" and "a1.Dxf" both pass.
bool EndsInDxf(std::string_view name) {
  if (name.size() < 4) return false;
  std::string end(name.substr(name.size() - 4));
  for (char& c : end)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return end == ".dxf";
}

}  // namespace

std::string MaskFieldList() {
  std::string list;
  for (const NamedField& named : kMaskFields)
    list += (list.empty() ? "{" : ", {") + std::string(named.name) + "}";
  return list;
}

// One pass: text gathers in `literal` until a field flushes it. "{name}-{{A}}" gives the field
// name, then the literal "-{A}". An empty text is read as a mask with no parts, which NameFromMask
// refuses.
MaskReading ReadMask(std::string_view text) {
  MaskReading reading;
  FileMask mask;
  std::string literal;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Pairs are tested before single braces, so "{{" opens no field and "}}" is not refused.
    // "{{{row}}}" gives "{", the field row and "}".
    if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
      literal += c;
      ++i;
      continue;
    }
    if (c == '}') {
      reading.reason = Localized(
          "--dxf-name %1: a \"}\" closes no field (a brace of the name "
          "itself is written twice, \"}}\")",
          {Quote(text)});
      return reading;
    }
    if (c != '{') {
      literal += c;
      continue;
    }
    const std::size_t close = text.find('}', i + 1);
    if (close == std::string_view::npos) {
      reading.reason = Localized("--dxf-name %1: a \"{\" is not closed", {Quote(text)});
      return reading;
    }
    const std::string_view name = text.substr(i + 1, close - i - 1);
    const NamedField* found = nullptr;
    for (const NamedField& named : kMaskFields)
      if (named.name == name) found = &named;
    if (!found) {
      reading.reason =
          Localized("--dxf-name %1: there is no field %2 (the fields are %3)",
                    {Quote(text), Quote("{" + std::string(name) + "}"), MaskFieldList()});
      return reading;
    }
    if (!literal.empty()) mask.parts.push_back({std::move(literal), std::nullopt});
    // A moved-from string has an unspecified value, so it is cleared before it gathers text again.
    literal.clear();
    mask.parts.push_back({{}, found->field});
    // Stops on the closing brace; the loop's ++i steps past it.
    i = close;
  }
  if (!literal.empty()) mask.parts.push_back({std::move(literal), std::nullopt});
  reading.mask = std::move(mask);
  return reading;
}

MaskName NameFromMask(const FileMask& mask, const MaskValues& values) {
  MaskName made;
  // Drops the part of the name built so far, so that an empty name marks a refusal.
  const auto refuse = [&](const char* format, std::initializer_list<std::string_view> args) {
    const Said said = Both(format, args);
    made.name.clear();
    made.english = said.english;
    made.shown = said.shown;
    return made;
  };
  std::string row;
  for (const MaskPart& part : mask.parts) {
    if (!part.field) {
      made.name += part.literal;
      continue;
    }
    const std::string& value = ValueOf(values, *part.field, row);
    // Only field values are checked, so the mask's own text may name a subfolder:
    // "{material}/{name}" with SS400 and A1 gives "SS400/A1.dxf".
    if (value.find('/') != std::string::npos)
      return refuse(Marked("the field %1 holds a \"/\" (%2): a field names no folder"),
                    {"{" + std::string(NameOf(*part.field)) + "}", Quote(value)});
    made.name += value;
  }
  // Tested before the ending is added, or an empty name would pass as ".dxf".
  if (made.name.empty()) return refuse(Marked("the mask gives the row no file name"), {});
  if (!EndsInDxf(made.name)) made.name += ".dxf";
  // Below the folder: no absolute path, and no part that is empty, "." or "..".
  if (made.name.front() == '/')
    return refuse(Marked("its file %1 would lie outside the folder"), {Quote(made.name)});
  std::string_view rest = made.name;
  // Checks the name part by part: "a/../b.dxf" passes "a" and is refused at "..". The last part
  // has no slash after it and ends the loop.
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..")
      return refuse(Marked("its file %1 would lie outside the folder"), {Quote(made.name)});
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return made;
}

std::string ManifestText(const std::vector<ManifestRow>& rows) {
  std::string out =
      "name,material,thickness,quantity,blank_length_mm,blank_width_mm,mass_kg,dxf\r\n";
  for (const ManifestRow& row : rows) {
    const auto cell = [&](std::string_view text, char after) {
      AppendCsvCell(out, text);
      out += after;
    };
    cell(row.name, ',');
    cell(row.material, ',');
    cell(row.thickness, ',');
    cell(std::to_string(row.quantity), ',');
    cell(Rounded(row.blankLength, 3), ',');
    cell(Rounded(row.blankWidth, 3), ',');
    // An unknown mass leaves its cell empty, so it can't be read as 0 and the columns stay in
    // line.
    cell(row.mass ? Rounded(*row.mass, 3) : std::string(), ',');
    AppendCsvCell(out, row.file);
    out += "\r\n";
  }
  return out;
}

}  // namespace liner::cli
