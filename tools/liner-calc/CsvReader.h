#pragma once
// Reads the records of an RFC 4180 table with libcsv, in bounded memory: the bytes are fed to
// the parser in pieces that never pass a line end, so each record knows the line it starts on;
// a cell longer than kMaxCellBytes fails its record as soon as the parser holds that many of
// its bytes, which are then dropped; bad quoting fails its record and drops the rest of its
// line, after which a fresh parser starts. What the records mean is left to its Records.
#include <csv.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/liner-calc/Csv.h"  // kMaxCellBytes

namespace liner::cli {

class CsvReader {
 public:
  // What the reader finds, record by record.
  class Records {
   public:
    // A cell of the record being read, at most kMaxCellBytes long.
    virtual void Cell(std::string_view cell) = 0;
    // The record being read has ended: whole, or `dropped` after Fault.
    virtual void EndRecord(bool dropped) = 0;
    // The record being read cannot be read, for `reason`: said once for a record, whose cells
    // from there on are not reported.
    virtual void Fault(const std::string& reason) = 0;
    // The input cannot be read on at all (the parser failed for want of memory).
    virtual void Failure(const std::string& reason) = 0;
    // True once no more is wanted: the reader stops.
    virtual bool Stopped() const = 0;

   protected:
    Records() = default;
    ~Records() = default;
    Records(const Records&) = default;
    Records& operator=(const Records&) = default;
  };

  // A reader from where a record starts, on line `line`; `previousCr` when the byte before
  // was a CR (so that an LF first adds no line).
  CsvReader(Records& records, long line, bool previousCr);
  ~CsvReader();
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
  void StartParser();
  static void OnCell(void* data, std::size_t length, void* self);
  static void OnRecord(int, void* self);
  void Piece(std::string_view piece);
  void CountLine(std::string_view piece);
  void Cell(std::string_view cell);
  void EndRecord();
  void TooLong(bool open);
  // The bytes the parser holds of the cell being read, and whether that cell is quoted.
  std::size_t HeldCellBytes() const { return parser_.entry_pos; }
  bool InQuotedCell() const { return parser_.quoted != 0; }
  void DropHeldCell();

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

}  // namespace liner::cli
