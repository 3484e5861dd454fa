// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the records of an RFC 4180 table with libcsv, in bounded memory: the bytes are fed to
// the parser in pieces that never pass a line end, so each record knows the line it starts on;
// a cell longer than kMaxCellBytes fails its record as soon as the parser holds that many of
// its bytes, which are then dropped; bad quoting fails its record and drops the rest of its
// line, after which a fresh parser starts. What the records mean is left to its Records, which
// the reader calls directly (a template, not virtual calls: a table's every cell goes through
// here, and the calls are inlined as if the reader and the rows were one class).
#include <csv.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "liner-calc/messages/Translation.h"
#include "liner-calc/table/Csv.h"  // kMaxCellBytes

namespace liner::cli {

// What a CsvReader tells its Records, record by record. (A class that names its reader as a
// member is not complete where it does so: it checks itself against this where it is.)
template <class R>
concept CsvRecords = requires(R records, std::string_view cell, const Said& fault,
                              const std::string& reason) {
  // A cell of the record being read, at most kMaxCellBytes long.
  records.Cell(cell);
  // The record being read has ended: whole, or (true) dropped after Fault.
  records.EndRecord(true);
  // The record being read cannot be read, for `reason`: said once for a record, whose cells
  // from there on are not reported.
  records.Fault(fault);
  // The input cannot be read on at all (the parser failed for want of memory).
  records.Failure(reason);
  // True once no more is wanted: the reader stops.
  { records.Stopped() } -> std::same_as<bool>;
};

namespace csv_reader {

// The parser is fed at most this many bytes at once, and never past a line end, so a record
// knows the line it starts on and a cell is caught at most this far past kMaxCellBytes. The
// pieces follow from the bytes alone (a line's start, then every kPieceBytes), not from how
// the input was read or cut into blocks.
inline constexpr std::size_t kPieceBytes = 4096;

inline bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

inline std::size_t FindLineBreak(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsLineBreak(text[i])) return i;
  return std::string_view::npos;
}

// libcsv set up as the reader reads: strict, no blank trimmed, one buffer for the longest cell.
void StartParser(csv_parser& parser);
// Forgets the bytes the parser holds of the cell it is reading (see CsvReader.cpp).
void DropHeldCell(csv_parser& parser);
// The reason of a cell longer than kMaxCellBytes, the `number`th of its record.
Said TooLongReason(std::uint64_t number, bool open);

}  // namespace csv_reader

template <class Records>
class CsvReader {
 public:
  // A reader from where a record starts, on line `line`; `previousCr` when the byte before
  // was a CR (so that an LF first adds no line).
  CsvReader(Records& records, long line, bool previousCr)
      : records_(records), line_(line), recordLine_(line), previousCr_(previousCr) {
    csv_reader::StartParser(parser_);
  }
  ~CsvReader() { csv_free(&parser_); }
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // The table's next bytes. A piece that they end short of a line end and of kPieceBytes is
  // kept until the next bytes or Finish complete it.
  void Feed(std::string_view bytes);
  // The end of the table's bytes.
  void Finish();

  // The line the record being read starts on.
  long recordLine() const { return recordLine_; }
  // The cells of the record being read so far, all of them.
  std::uint64_t cellCount() const { return cellCount_; }

 private:
  static void OnCell(void* data, std::size_t length, void* self) {
    static_cast<CsvReader*>(self)->Cell(
        std::string_view(length ? static_cast<const char*>(data) : "", length));
  }
  static void OnRecord(int, void* self) { static_cast<CsvReader*>(self)->EndRecord(); }
  void Piece(std::string_view piece);
  void CountLine(std::string_view piece);
  void Cell(std::string_view cell) {
    if (records_.Stopped() || discarding_) return;
    if (cell.size() > kMaxCellBytes) return TooLong(false);
    ++cellCount_;
    records_.Cell(cell);
  }
  void EndRecord() {
    if (records_.Stopped()) return;
    const bool dropped = discarding_;
    discarding_ = false;
    records_.EndRecord(dropped);
    cellCount_ = 0;
    atRecordStart_ = true;
  }
  void TooLong(bool open) {
    records_.Fault(csv_reader::TooLongReason(cellCount_ + 1, open));
    discarding_ = true;
    csv_reader::DropHeldCell(parser_);
  }

  Records& records_;
  csv_parser parser_{};
  std::string held_;  // the start of a piece that the bytes so far ended short of
  std::uint64_t cellCount_ = 0;
  long line_;        // the line being fed
  long recordLine_;  // the line the current record starts on
  bool previousCr_;  // the byte before the piece being fed was a CR
  bool atRecordStart_ = true;
  bool skipping_ = false;    // the rest of a line after bad quoting
  bool discarding_ = false;  // the rest of a record already failed
};

template <class Records>
void CsvReader<Records>::Feed(std::string_view bytes) {
  using csv_reader::FindLineBreak, csv_reader::kPieceBytes;
  if (!held_.empty()) {
    const std::string_view ahead = bytes.substr(0, kPieceBytes - held_.size());
    const std::size_t lineEnd = FindLineBreak(ahead);
    if (lineEnd == std::string_view::npos && held_.size() + ahead.size() < kPieceBytes) {
      held_ += ahead;  // all of `bytes`, and still short
      return;
    }
    const std::size_t length = lineEnd == std::string_view::npos ? ahead.size() : lineEnd + 1;
    held_ += bytes.substr(0, length);
    bytes.remove_prefix(length);
    const std::string piece = std::move(held_);
    held_.clear();
    Piece(piece);
  }
  while (!bytes.empty() && !records_.Stopped()) {
    const std::string_view ahead = bytes.substr(0, kPieceBytes);
    const std::size_t lineEnd = FindLineBreak(ahead);
    if (lineEnd == std::string_view::npos && ahead.size() < kPieceBytes) {
      held_ = ahead;
      return;
    }
    const std::size_t length = lineEnd == std::string_view::npos ? ahead.size() : lineEnd + 1;
    Piece(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
}

template <class Records>
void CsvReader<Records>::Finish() {
  if (!held_.empty() && !records_.Stopped()) {
    const std::string piece = std::move(held_);
    held_.clear();
    Piece(piece);
  }
  if (records_.Stopped() || csv_fini(&parser_, OnCell, OnRecord, this) == 0) return;
  // A quoted cell still open: the record ends here, failed.
  if (!discarding_) records_.Fault(Both("a quoted cell is not closed at the end of the input"));
  if (!records_.Stopped()) records_.EndRecord(true);
}

// A line ends in LF, CR LF or a bare CR; the CR of a CR LF ends it, the LF adds nothing.
template <class Records>
void CsvReader<Records>::CountLine(std::string_view piece) {
  const char last = piece.back();
  if (last == '\r' || (last == '\n' && !(piece.size() == 1 && previousCr_))) ++line_;
  previousCr_ = last == '\r';
}

template <class Records>
void CsvReader<Records>::Piece(std::string_view piece) {
  const bool endsLine = csv_reader::IsLineBreak(piece.back());
  if (skipping_) {
    skipping_ = !endsLine;
    CountLine(piece);
    return;
  }
  // libcsv skips blank lines, so a record starts on the first line with anything else. (A
  // piece's one line break, if any, is its last byte.)
  if (atRecordStart_ && (piece.size() > 1 || !endsLine)) {
    recordLine_ = line_;
    atRecordStart_ = false;
  }
  const std::size_t parsed =
      csv_parse(&parser_, piece.data(), piece.size(), OnCell, OnRecord, this);
  if (records_.Stopped()) return;
  if (parsed != piece.size()) {
    if (csv_error(&parser_) != CSV_EPARSE) {
      records_.Failure(csv_strerror(csv_error(&parser_)));
      return;
    }
    // The record is reported with the cells read before the fault; the rest of its line is
    // dropped and reading starts afresh on the next line.
    if (!discarding_)
      records_.Fault(
          Both("bad quoting: a quote inside an unquoted cell, or text after a closing quote"));
    if (!records_.Stopped()) records_.EndRecord(true);
    cellCount_ = 0;
    discarding_ = false;
    csv_free(&parser_);
    csv_reader::StartParser(parser_);
    atRecordStart_ = true;
    skipping_ = !endsLine;
    CountLine(piece);
    return;
  }
  // The cell being read is in the parser's buffer: too long, or already failed, its bytes go.
  // (entry_pos counts them and quoted tells whether the cell is quoted: libcsv has no call
  // for either, and its struct is declared whole in csv.h.)
  if (discarding_)
    csv_reader::DropHeldCell(parser_);
  else if (parser_.entry_pos > kMaxCellBytes)
    TooLong(parser_.quoted != 0);
  CountLine(piece);
}

}  // namespace liner::cli
