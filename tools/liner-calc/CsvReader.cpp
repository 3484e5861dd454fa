#include "tools/liner-calc/CsvReader.h"

namespace liner::cli {
namespace {

// The parser is fed at most this many bytes at once, and never past a line end, so a record
// knows the line it starts on and a cell is caught at most this far past kMaxCellBytes. The
// pieces follow from the bytes alone (a line's start, then every kPieceBytes), not from how
// the input was read or cut into blocks.
constexpr std::size_t kPieceBytes = 4096;
// libcsv grows a cell's buffer by its block size at each step, copying it; one block that holds
// the longest cell kept (and the piece that shows it too long) makes that a single allocation.
constexpr std::size_t kParserBlock = kMaxCellBytes + kPieceBytes + 1;

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

std::size_t FindLineBreak(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsLineBreak(text[i])) return i;
  return std::string_view::npos;
}

// RFC 4180: blanks belong to the cell, so the parser must not trim any.
int NoBlank(unsigned char) { return 0; }

}  // namespace

CsvReader::CsvReader(Records& records, long line, bool previousCr)
    : records_(records), line_(line), recordLine_(line), previousCr_(previousCr) {
  StartParser();
}

CsvReader::~CsvReader() { csv_free(&parser_); }

void CsvReader::StartParser() {
  // Strict: a quote inside an unquoted cell or text after a closing quote is an error, and so
  // is a quoted cell still open at the end of the input.
  csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
  csv_set_space_func(&parser_, NoBlank);
  csv_set_blk_size(&parser_, kParserBlock);
}

// libcsv has no call that forgets the cell it is reading. Its struct is declared whole in
// csv.h (libcsv 3.0.3), and entry_pos counts the bytes of that cell in entry_buf: set to 0, the
// bytes are forgotten and the parser's state (in quotes or not, pstate) stays, so the record
// is still parsed to its end, as the line numbers and the next record need. With no blank
// trimmed (NoBlank) no count of trailing blanks (spaces) refers to those bytes. The cell's
// record has failed already, so what the cell ends up holding is never used. This is the only
// place that writes a field of the parser; HeldCellBytes and InQuotedCell read two.
void CsvReader::DropHeldCell() { parser_.entry_pos = 0; }

void CsvReader::OnCell(void* data, std::size_t length, void* self) {
  static_cast<CsvReader*>(self)->Cell(
      std::string_view(length ? static_cast<const char*>(data) : "", length));
}

void CsvReader::OnRecord(int, void* self) { static_cast<CsvReader*>(self)->EndRecord(); }

void CsvReader::Feed(std::string_view bytes) {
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

void CsvReader::Finish() {
  if (!held_.empty() && !records_.Stopped()) {
    const std::string piece = std::move(held_);
    held_.clear();
    Piece(piece);
  }
  if (records_.Stopped() || csv_fini(&parser_, OnCell, OnRecord, this) == 0) return;
  // A quoted cell still open: the record ends here, failed.
  if (!discarding_) records_.Fault("a quoted cell is not closed at the end of the input");
  if (!records_.Stopped()) records_.EndRecord(true);
}

// A line ends in LF, CR LF or a bare CR; the CR of a CR LF ends it, the LF adds nothing.
void CsvReader::CountLine(std::string_view piece) {
  const char last = piece.back();
  if (last == '\r' || (last == '\n' && !(piece.size() == 1 && previousCr_))) ++line_;
  previousCr_ = last == '\r';
}

void CsvReader::Piece(std::string_view piece) {
  const bool endsLine = IsLineBreak(piece.back());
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
      records_.Fault("bad quoting: a quote inside an unquoted cell, or text after a closing quote");
    if (!records_.Stopped()) records_.EndRecord(true);
    cellCount_ = 0;
    discarding_ = false;
    csv_free(&parser_);
    StartParser();
    atRecordStart_ = true;
    skipping_ = !endsLine;
    CountLine(piece);
    return;
  }
  // The cell being read is in the parser's buffer: too long, or already failed, its bytes go.
  if (discarding_)
    DropHeldCell();
  else if (HeldCellBytes() > kMaxCellBytes)
    TooLong(InQuotedCell());
  CountLine(piece);
}

void CsvReader::Cell(std::string_view cell) {
  if (records_.Stopped() || discarding_) return;
  if (cell.size() > kMaxCellBytes) return TooLong(false);
  ++cellCount_;
  records_.Cell(cell);
}

void CsvReader::TooLong(bool open) {
  // Still open inside quotes, a cell that long is most likely a closing quote left out.
  records_.Fault("cell " + std::to_string(cellCount_ + 1) + " is longer than " +
                 std::to_string(kMaxCellBytes) + " bytes" +
                 (open ? " (a quoted cell: is a closing quote missing?)" : ""));
  discarding_ = true;
  DropHeldCell();
}

void CsvReader::EndRecord() {
  if (records_.Stopped()) return;
  const bool dropped = discarding_;
  discarding_ = false;
  records_.EndRecord(dropped);
  cellCount_ = 0;
  atRecordStart_ = true;
}

}  // namespace liner::cli
