// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The header row of a table: which columns it names, in which order. The columns a table may
// have are one table (KnownColumns): a new column is one row of it, and its reading one
// case where a row's cells are read (TableRows).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/Dimensions.h"
#include "liner-calc/compute/Compute.h"
#include "liner-calc/output/Formats.h"

namespace liner::cli {

enum class ColumnKind {
  Type,            // the profile type, E or H
  Input,           // an input field's text (kInputFields[index])
  Result,          // a result (kResultColumns[index]), passed through unread
  KFactor,         // the row's K-factor; empty: the run's (--k-factor, --bend-table or 0.5)
  Pitch,           // the chain's pitch, mm, with Teeth in place of the PCD
  Teeth,           // the sprocket's number of teeth
  Quantity,        // the plates of the row's set; empty: the run's
  Tolerance,       // the class of the bent part; empty: the run's (--tolerance)
  BlankTolerance,  // the class of the blank; empty: the run's (--blank-tolerance)
  Name,            // the part's name, for the nesting program's files
  Material,        // the row's material; empty: the run's (--material), or none
  DieOpening,      // the die opening V, mm; empty: the run's, or the default by thickness
  PressCapacity,   // the press's capacity, kN; empty: the run's, or none
};

// A column a header may name: by its English name in any case, or by its caption when it has
// one, each less surrounding blanks.
struct KnownColumn {
  std::string_view name;     // English: also its JSON key and its name with --names en
  std::string_view caption;  // the window's caption, or empty
  ColumnKind kind;
  std::size_t index = 0;  // into kInputFields or kResultColumns
};

// Every column a table may have, tried in this order: the type, the input fields in the
// window's order, then the six results. A column that is neither an input field nor a result
// (as the type) is a row of its own in Header.cpp.
const std::vector<KnownColumn>& KnownColumns();

// The column called `name`, or null.
const KnownColumn* KnownColumnNamed(std::string_view name);

// The columns that are read, as messages list them: "type, eccentricity, ..., pcd".
std::string ReadColumnList();

// A header's column: what it is and its cell as it stands.
struct Column {
  const KnownColumn* known;
  std::string given;
};

// The columns of one table's header, named one cell at a time.
class Header {
 public:
  // Takes the header's next cell. Returns why it cannot be used (an unknown name, or one
  // already given), or an empty text.
  std::string Add(std::string_view name);
  // Done when the header's record has ended: the names the output gives the columns. Returns
  // why the columns cannot go together (a pitch without teeth, a PCD beside them), or "".
  std::string Finish();
  // The header's cell of a kind of column, if it has one.
  const Column* Of(ColumnKind kind) const;

  const std::vector<Column>& columns() const { return columns_; }
  std::size_t size() const { return columns_.size(); }
  // Valid after Finish, as long as the header is.
  const std::vector<ColumnName>& names() const { return names_; }

 private:
  std::vector<Column> columns_;
  std::vector<ColumnName> names_;
};

}  // namespace liner::cli
