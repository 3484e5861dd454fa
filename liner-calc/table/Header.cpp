// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/table/Header.h"

#include <algorithm>

#include "liner-calc/messages/Message.h"
#include "platform/Text.h"

namespace liner::cli {

// Turns the cells of a header row into known columns and refuses a header that cannot be used. The
// list of known columns is built once, on first use, and never changes, so each Column keeps a
// pointer into it and two cells name the same column exactly when their pointers are equal. Add
// takes the cells one by one; Finish runs after the last, since its checks need the whole header.
const std::vector<KnownColumn>& KnownColumns() {
  static const std::vector<KnownColumn> columns = [] {
    // The columns that are neither an input field nor a result, one row each; a new one
    // also needs its kind and its reading in TableRows::Row.
    std::vector<KnownColumn> all{
        {"type", {}, ColumnKind::Type},
    };
    for (std::size_t i = 0; i < kInputFields.size(); ++i)
      all.push_back({kInputFields[i].name, kInputFields[i].caption, ColumnKind::Input, i});
    // These rows leave index at 0, which has a meaning only for Input and Result.
    all.push_back({"k_factor", {}, ColumnKind::KFactor});
    all.push_back({"pitch", {}, ColumnKind::Pitch});
    all.push_back({"teeth", {}, ColumnKind::Teeth});
    all.push_back({"quantity", {}, ColumnKind::Quantity});
    all.push_back({"tolerance", {}, ColumnKind::Tolerance});
    all.push_back({"blank_tolerance", {}, ColumnKind::BlankTolerance});
    all.push_back({"name", {}, ColumnKind::Name});
    all.push_back({"material", {}, ColumnKind::Material});
    all.push_back({"die_opening", {}, ColumnKind::DieOpening});
    all.push_back({"press_capacity", {}, ColumnKind::PressCapacity});
    for (std::size_t i = 0; i < kResultColumns.size(); ++i)
      all.push_back({kResultColumns[i].english, kResultColumns[i].caption, ColumnKind::Result, i});
    return all;
  }();
  return columns;
}

const KnownColumn* KnownColumnNamed(std::string_view name) {
  name = TrimBlanks(name);
  // Without the test for an empty caption, a blank header cell would equal the empty caption of
  // "type" and be taken for it.
  for (const KnownColumn& column : KnownColumns())
    if (EqualIgnoringCase(name, column.name) || (!column.caption.empty() && name == column.caption))
      return &column;
  return nullptr;
}

std::string ReadColumnList() {
  std::string list;
  for (const KnownColumn& column : KnownColumns()) {
    // A header may name a result, but its cells are not read, so the list leaves it out.
    if (column.kind == ColumnKind::Result) continue;
    if (!list.empty()) list += ", ";
    list += column.name;
  }
  return list;
}

// Each name is checked as it arrives, so a header never holds more than one of each column.
std::string Header::Add(std::string_view name) {
  const KnownColumn* known = KnownColumnNamed(name);
  if (!known)
    return Localized("unknown column %1 (the columns are %2)", {Quote(name), ReadColumnList()});
  // Comparing the entries, not the texts, also catches a field given once by its English name and
  // once by its caption.
  if (std::any_of(columns_.begin(), columns_.end(),
                  [&](const Column& column) { return column.known == known; }))
    return Localized("column %1 appears twice", {Quote(name)});
  columns_.push_back({known, std::string(name)});
  return {};
}

std::string Header::Finish() {
  names_.clear();
  for (const Column& column : columns_) names_.push_back({column.given, column.known->name});
  const bool pitch = Of(ColumnKind::Pitch) != nullptr, teeth = Of(ColumnKind::Teeth) != nullptr;
  if (pitch != teeth) return "the columns pitch and teeth go together";
  if (pitch) {
    // Of(ColumnKind::Input) would give just the first input column, so the PCD is looked for by
    // the field it fills.
    for (const Column& column : columns_)
      if (column.known->kind == ColumnKind::Input &&
          kInputFields[column.known->index].text == &FieldTexts::PCD)
        return "the columns pitch and teeth give the PCD: leave out the column " +
               Quote(column.given);
  }
  return {};
}

// Add refuses repeats, so a kind with one known column has one match at most; for Input and Result
// this is the first in header order.
const Column* Header::Of(ColumnKind kind) const {
  for (const Column& column : columns_)
    if (column.known->kind == kind) return &column;
  return nullptr;
}

}  // namespace liner::cli
