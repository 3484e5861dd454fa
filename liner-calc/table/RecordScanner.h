// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the records of a CSV table end, found without keeping a byte.
//
// Why a second scanner beside libcsv: with --jobs N the run's thread must cut the table into
// blocks of whole records for the threads to read, each with a parser of its own, and it must
// do so at the speed of reading, keeping no cell. libcsv cannot say where a record ends without
// copying every cell into its buffer and calling back for each, so it would do on one thread
// the work the threads are meant to share. This scanner follows only what decides a record's
// end, the quotes and the line breaks, eight bytes at a time between them, and stops at the
// first byte after which a fresh parser stands where libcsv, reading everything, would stand.
// It must agree with the reader (CsvReader) byte for byte: tests read random tables both ways,
// in blocks of every size, and compare.
#include <cstddef>
#include <string_view>

namespace liner::cli {

// The ends of records as libcsv finds them (strict, no blank trimmed, lines ending in CR or LF):
// after a line break outside quotes, after a blank line, and after the rest of a line with bad
// quoting, the parser stands where a fresh one starts. Lines are counted as CsvReader counts
// them (LF, CR LF and a bare CR each end one).
class RecordScanner {
 public:
  // Goes through `bytes` up to just past the first line break after which a record starts, or
  // through all of them; returns how many bytes it went through.
  std::size_t Scan(std::string_view bytes);
  // True when the bytes so far end where a record starts.
  bool AtRecordStart() const { return state_ == State::RecordStart; }
  // The line of the next byte, counted from 1.
  long line() const { return line_; }
  // The last byte so far was a CR (so an LF next adds no line).
  bool previousCr() const { return previousCr_; }

 private:
  void CountLine(char c);
  enum class State : unsigned char {
    RecordStart,
    CellStart,      // after a comma
    Unquoted,       // in an unquoted cell
    Quoted,         // in a quoted cell
    QuoteInQuoted,  // a quote in a quoted cell: its end, or the first of two
    RestOfLine,     // bad quoting: the rest of the line is dropped
  };
  State state_ = State::RecordStart;
  long line_ = 1;
  bool previousCr_ = false;
};

}  // namespace liner::cli
