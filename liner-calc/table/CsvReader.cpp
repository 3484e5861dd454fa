// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/table/CsvReader.h"

namespace liner::cli::csv_reader {
namespace {

// libcsv grows a cell's buffer by its block size at each step, copying it; one block that holds
// the longest cell kept (and the piece that shows it too long) makes that a single allocation.
constexpr std::size_t kParserBlock = kMaxCellBytes + kPieceBytes + 1;

// RFC 4180: blanks belong to the cell, so the parser must not trim any.
int NoBlank(unsigned char) { return 0; }

}  // namespace

void StartParser(csv_parser& parser) {
  // Strict: a quote inside an unquoted cell or text after a closing quote is an error, and so
  // is a quoted cell still open at the end of the input.
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
  csv_set_space_func(&parser, NoBlank);
  csv_set_blk_size(&parser, kParserBlock);
}

// libcsv has no call that forgets the cell it is reading. Its struct is declared whole in
// csv.h (libcsv 3.0.3), and entry_pos counts the bytes of that cell in entry_buf: set to 0, the
// bytes are forgotten and the rest of the parser's state (in quotes or not, pstate) stays, so
// the record is still parsed to its end, as the line numbers and the next record need. With no
// blank trimmed (NoBlank) no count of trailing blanks (spaces) refers to those bytes. The
// cell's record has failed already, so what the cell ends up holding is never used. This is
// the only place that writes a field of the parser.
void DropHeldCell(csv_parser& parser) { parser.entry_pos = 0; }

Said TooLongReason(std::uint64_t number, bool open) {
  // Still open inside quotes, a cell that long is most likely a closing quote left out.
  return Both(open ? Marked("cell %1 is longer than %2 bytes (a quoted cell: is a closing quote "
                            "missing?)")
                   : Marked("cell %1 is longer than %2 bytes"),
              {std::to_string(number), std::to_string(kMaxCellBytes)});
}

}  // namespace liner::cli::csv_reader
