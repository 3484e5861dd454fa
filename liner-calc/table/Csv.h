// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// liner-calc --csv: one design per row of RFC 4180 tables, streamed row by row in bounded
// memory. Pure C++ (libcsv and POSIX reads): no Qt.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "liner-calc/compute/Compute.h"
#include "liner-calc/output/Formats.h"

namespace liner::cli {

// No cell is longer than this many bytes (far beyond any design text); a longer one makes its
// row fail as soon as the limit is passed, and its bytes are not kept.
inline constexpr std::size_t kMaxCellBytes = std::size_t{64} * 1024;

// What is done with an input text that is not wholly a number (IsNumeric): it is always read
// as the window reads it (Val); Warn also says so on the errors stream, Strict fails the design.
enum class TextCheck { Silent, Warn, Strict };

// A computed row as `afterRow` sees it: its number among the rows of all the tables (1 for the
// first row after the first header; rows that cannot be read are counted too) and the line its
// record starts on, with the file's name.
struct CsvRow {
  long number = 0;
  long line = 0;
  std::string label;  // how messages about the row begin: "\"b.csv\" line 3: "
};
using AfterRow = std::function<bool(const CsvRow&, const Design&, const Outcome&)>;

struct CsvOptions {
  std::string zoom;
  OutputFormat format = OutputFormat::Csv;
  Names names = Names::Japanese;
  TextCheck check = TextCheck::Silent;
  // A row with a design warning (warnings/) fails as a row that cannot be read does, its
  // warnings said even where the check is silent; otherwise they are said unless it is.
  bool fatalWarnings = false;
  // The K of every row without a k_factor cell of its own: a K given, or a bend table.
  BendSetting bend;
  // The set and the tolerance classes of every row, where the run gives them (a row's own
  // quantity, tolerance and blank_tolerance cells come before them), the table the classes are
  // looked up in, and the blank's width (mm; 0: none) the set's figures are worked out with.
  std::optional<SetInputs> set;
  std::optional<ToleranceClasses> tolerance;
  std::shared_ptr<const ToleranceTable> toleranceTable;
  // The material and press of every row without cells of its own, and the blank's width the
  // force is over (mm; 0 for none).
  ProcessSetting process;
  double blankWidth = 0;
  // The threads that read and compute the rows (at least 1); the rows are written in input
  // order, the same bytes and messages as with 1. Rows with afterRow are read one by one.
  unsigned jobs = 1;
  // With more than one job: a thread takes the table's records in blocks of whole records of
  // about this many bytes (tests make it small, so that blocks end at every record).
  std::size_t blockBytes = std::size_t{32} * 1024;
  // When given, called for each row that was computed; false from it makes the exit status 1.
  AfterRow afterRow;
};

// Reads the tables from the files `files` in order ("-" is standard input; no file at all
// reads standard input) and writes the results to `output`, row by row as the rows arrive;
// reasons go to `errors`. Returns the exit status: 0 when every row was computed, 1 when a row
// could not be read or a file not be opened or read, 2 when a header cannot be used (an
// unknown or repeated column, no header at all); a file with a bad header is left out, the
// other files are still read. It stops when `output` fails and leaves the report of that to
// the caller, which checks `output` at the end.
//
// Each file starts with its own header. Its cells are column names, in any order, each at most
// once, matched ignoring the case of ASCII letters and surrounding blanks: "type", the input
// fields' names, and the six results by English name or caption, which are passed through
// (repeated in the output, not read), and the columns of the shop: k_factor, pitch and teeth,
// quantity, tolerance and blank_tolerance (an empty cell: the run's) and name (the part's, for
// the files of a nesting program). A missing column keeps the window's design text; a cell is
// taken exactly as it stands (blanks included), an empty cell being an empty text. Where the run
// or the table gives a set or a tolerance class, each row's figures follow its results
// (FigureCells; JSON's "job" and "tolerances"). In CSV and
// TSV the output repeats the input columns as given (their English names with Names::English),
// then the six results, with a header row for each file unless it is the header just written;
// CSV cells are quoted only where needed and lines end in CR LF, TSV lines in LF. Where the
// run or the table gives a material (a "material" column, with "die_opening" and
// "press_capacity" beside it), the process's values follow the results, shown to their places,
// empty in a row without a material; JSON gives each such row its "process". In JSON (one
// array) and JSON Lines each row is an object {"file", "line", "input": {column: text},
// "results": {name: text}, "numbers": {name: number}} or, for a row that failed, "error" in
// place of results and numbers; "file" only for a named file.
//
// A row that cannot be read (a type other than "E" or "H", a cell count other than the
// header's, a cell longer than kMaxCellBytes, bad quoting, which drops the rest of its line, a
// quote still open at the end of the input, and with TextCheck::Strict a text that is not
// wholly a number) is reported on `errors` with the line its record starts on (lines end in
// LF, CR LF or a bare CR); its output row carries the cells as read, padded with empty cells or
// cut to the header's count, the reason in place of the first result and the other results
// empty. Blank lines are skipped; a UTF-8 byte order mark before the header is ignored, however
// its bytes arrive.
int RunCsv(const std::vector<std::string>& files, std::FILE* output, std::FILE* errors,
           const CsvOptions& options);

}  // namespace liner::cli
