// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of the shop's small CSV files (bend tables, the list of chains), read with
// Debian's libcsv: a UTF-8 byte order mark at the start is left out, lines end in LF, CR LF or
// a bare CR, blank lines and lines starting with "#" are skipped, and each record knows the
// line it starts on. Also such a file's bytes from its name, through the bounded reader.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shop/Problem.h"

namespace liner {

struct CsvRecord {
  long line = 0;  // where the record starts, from 1
  std::vector<std::string> cells;
};

// Calls `take` for each record of `bytes` in order (its cells as they stand, blanks included);
// stops at the first problem, of `take` or of the quoting, and returns it.
using TakeRecord = std::function<std::optional<ShopProblem>(const CsvRecord& record)>;
std::optional<ShopProblem> ForEachRecord(std::string_view bytes, const TakeRecord& take);

// A column a shop's table may have, and whether it must.
struct CsvColumn {
  std::string_view name;
  bool required;
};
inline constexpr std::size_t kNoCell = static_cast<std::size_t>(-1);
// The header row `header` against the columns a table may have: `where` gets the header's cell
// of each of `columns` (kNoCell for one left out). Names are matched ignoring the case of ASCII
// letters and blanks around them. An unknown column (with the known ones in its detail), one
// given twice or a required one missing is the problem, at the header's line.
std::optional<ShopProblem> ReadHeader(const CsvRecord& header, std::span<const CsvColumn> columns,
                                      std::vector<std::size_t>& where);

// A table built from the records of `bytes`: each handed to builder.Take in order, then
// builder.Finish told the line of the last one (0 for none); the first problem of either.
template <class Builder>
std::optional<ShopProblem> BuildTable(std::string_view bytes, Builder& builder) {
  long lastLine = 0;
  std::optional<ShopProblem> problem = ForEachRecord(bytes, [&](const CsvRecord& record) {
    lastLine = record.line;
    return builder.Take(record);
  });
  if (!problem) problem = builder.Finish(lastLine);
  return problem;
}

// The bytes of the file `path` by ReadBoundedFile's rules (platform/BoundedRead.h), or what it
// refused as a shop problem: a name that is not UTF-8, a folder, anything but a regular file (a
// FIFO without waiting for a writer) and a file of more than `maxBytes`, before a byte is read;
// a file that grows past `maxBytes` meanwhile once it has.
struct ShopFile {
  std::optional<std::string> bytes;
  ShopProblem problem;
};
ShopFile ReadShopFile(const std::string& path, std::size_t maxBytes);

// The last part of a path, after its last "/": how the shop's files are named on the page.
std::string BaseName(std::string_view path);

// Where a table's columns stand in its records (ReadHeader), with the number of cells its rows
// have: the header's.
class TableHeader {
 public:
  // Reads the header `record` against `columns` (kept: a table's own constant list); the problem
  // as ReadHeader says it.
  std::optional<ShopProblem> Read(const CsvRecord& record, std::span<const CsvColumn> columns) {
    cells_ = record.cells.size();
    return ReadHeader(record, columns, where_);
  }
  // The cell of column `c` (an index into `columns`) in a record, kNoCell where the header has
  // none.
  std::size_t Where(std::size_t c) const { return where_[c]; }
  // The number of cells a row has: the header's.
  std::size_t size() const { return cells_; }
  // A row's record against the header: the problem of another number of cells, or of a row
  // beyond the `maxRows` a table may have when it has `rows` already.
  std::optional<ShopProblem> CheckRow(const CsvRecord& record, std::size_t rows,
                                      std::size_t maxRows) const;

 private:
  std::vector<std::size_t> where_;
  std::size_t cells_ = 0;
};

// A cell read as a number of a table: wholly a number (digits and one point, blanks around it)
// and finite; none for any other.
std::optional<double> CellNumber(std::string_view cell);

}  // namespace liner
