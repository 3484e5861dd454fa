#pragma once
// liner-calc --csv: one design per row of an RFC 4180 table, streamed row by row.
#include <cstdio>
#include <functional>
#include <string_view>

#include "tools/liner-calc/Design.h"

namespace liner::cli {

// Reads the table from the file descriptor `input` and writes the results to `output`, row by
// row as the rows arrive; reasons go to `errors`. Returns the exit status: 0 when every row
// was computed, 1 when a row could not be read or the input failed, 2 when the header cannot
// be used (an unknown or repeated column, no header at all). It stops when `output` fails and
// leaves the report of that to the caller, which checks `output` at the end.
//
// The header's cells are column names, in any order, each at most once: "type" and the input
// fields' names. A missing column keeps the window's design text; a cell is taken exactly as
// it stands (blanks included), an empty cell being an empty text. The output repeats the input
// columns as given, then the six results, in CSV (cells quoted only where needed, lines ending
// in CR LF). A row that cannot be read (a type other than "E" or "H", a cell count other than
// the header's, bad quoting, which drops the rest of its line, a quote still open at the end
// of the input) is reported on `errors` with the line its record starts on; its output row
// carries the cells as read, padded with empty cells or cut to the header's count, the reason
// in place of the first result and the other results empty. Blank lines are skipped; a UTF-8
// byte order mark before the header is ignored.
//
// `afterRow`, when given, is called for each row that was computed, with its number among the
// table's rows (1 for the first row after the header; rows that cannot be read are counted
// too) and the line its record starts on; false from it makes the exit status 1.
struct CsvRow {
  long number = 0;
  long line = 0;
};
using AfterRow = std::function<bool(const CsvRow&, const Design&, const Outcome&)>;
int RunCsv(int input, std::FILE* output, std::FILE* errors, std::string_view zoom,
           const AfterRow& afterRow = {});

}  // namespace liner::cli
