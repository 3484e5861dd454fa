#include "tools/liner-calc/Csv.h"

#include <csv.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Text.h"
#include "tools/liner-calc/Design.h"
#include "tools/liner-calc/Message.h"

// How a table is read. One reader (libcsv with the state of the record being read) reads a
// run of whole records and leaves what it produced, the rows' text and the messages in their
// places, to be written. With one job a single reader reads the whole table on this thread.
// With N jobs this thread reads the header, then only finds where the records end (RecordEnds,
// a scan that keeps nothing) and cuts the bytes into blocks of whole records, each read by a
// fresh reader on one of N threads; the blocks are written in input order. A record too long
// for a block, and the last bytes of the input, are read on this thread again, after the
// blocks before them have been written. So every row, message, line number and status is what
// one reader reading everything gives.

namespace liner::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kColumnList = "type, eccentricity, radius, angle, thickness, straight, pcd";

// The parser is fed at most this many bytes at once, and never past a line end, so a record
// knows the line it starts on and a cell is caught at most this far past kMaxCellBytes. The
// pieces follow from the bytes alone (a line's start, then every kPieceBytes), not from how
// the input was read or cut into blocks.
constexpr std::size_t kPieceBytes = 4096;
// libcsv grows a cell's buffer by its block size at each step, copying it; one block that holds
// the longest cell kept (and the piece that shows it too long) makes that a single allocation.
constexpr std::size_t kParserBlock = kMaxCellBytes + kPieceBytes + 1;
constexpr std::size_t kReadBytes = std::size_t{1} << 16;
// With N jobs at most this many blocks a job, and never more than kMostBlocksInFlight, are
// read or wait to be written, so memory stays bounded (well under a MiB a job, a few tens of
// MiB at most) whatever the length of the table and however many threads are asked for.
constexpr std::size_t kBlocksInFlightPerJob = 3;
constexpr std::size_t kMostBlocksInFlight = 96;
// A record longer than this is read on the run's thread rather than kept whole for a block.
constexpr std::size_t kLongRecordBytes = std::size_t{64} * 1024;

std::string Cells(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

std::size_t FindLineBreak(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsLineBreak(text[i])) return i;
  return std::string_view::npos;
}

// True when a CSV or TSV cell is written as `text` stands: a CSV cell with no comma, quote or
// line break (AppendCsvCell), a TSV cell with no tab, line break or backslash (AppendTsvCell).
bool WrittenAsItStands(std::string_view text, OutputFormat format) {
  if (format == OutputFormat::Tsv)
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return c == '\t' || c == '\r' || c == '\n' || c == '\\'; });
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

// RFC 4180: blanks belong to the cell, so the parser must not trim any.
int NoBlank(unsigned char) { return 0; }

struct Column {
  enum class Kind { Type, Input, Result } kind;
  std::size_t index = 0;  // into kInputFields or kResultColumns
  std::string given;      // the header's cell as it stands
};

// One file's table: how messages name it and, once its header is read, its columns.
struct Table {
  std::string name;
  std::string where;  // the file name and a blank for a named file, else nothing
  bool haveHeader = false;
  std::vector<Column> columns;

  std::string CannotRead(std::string_view reason) const {
    return "cannot read " + (where.empty() ? std::string("standard input") : Quote(name)) + ": " +
           std::string(reason);
  }
};

// What a reader has produced and not yet written: the rows' text and the messages, each to be
// written after the bytes of `out` before it.
struct Produced {
  struct Message {
    std::size_t at;
    std::string text;
  };
  std::string out;
  std::vector<Message> messages;
  long rows = 0;           // records read after the header, computed or not
  bool rowFailed = false;  // stays once set
  int fatal = 0;           // 1 or 2 once the file must stop
};

// What all the files of a run share: the output and what has been written to it.
struct Sink {
  const CsvOptions& options;
  std::FILE* out;
  std::FILE* err;
  std::string lastHeader;  // CSV and TSV: the header row written last
  bool anyJsonRow = false;
  bool outputFailed = false;
  long rows = 0;  // the rows of all the tables so far, the headers not counted

  bool Json() const {
    return options.format == OutputFormat::Json || options.format == OutputFormat::Jsonl;
  }
  // Writes the text and messages of `produced` in their order and takes them out of it. In
  // JSON each row begins with ",\n"; the first of the whole output begins with "[\n" instead.
  void Write(Produced& produced);
};

void Sink::Write(Produced& produced) {
  std::size_t done = 0;
  const auto writeTo = [&](std::size_t end) {
    std::string_view text = std::string_view(produced.out).substr(done, end - done);
    done = end;
    if (text.empty()) return;
    if (options.format == OutputFormat::Json && !anyJsonRow) {
      std::fputs("[\n", out);
      text.remove_prefix(2);
      anyJsonRow = true;
    }
    std::fwrite(text.data(), 1, text.size(), out);
  };
  for (const Produced::Message& message : produced.messages) {
    writeTo(message.at);
    Report(err, message.text);
  }
  writeTo(produced.out.size());
  rows += produced.rows;
  produced.out.clear();
  produced.messages.clear();
  produced.rows = 0;
}

// Where records end, found as libcsv finds them (strict, no blank trimmed, lines ending in CR
// or LF) without keeping any byte: after a line break outside quotes, after a blank line, and
// after the rest of a line with bad quoting, the parser stands where a fresh one starts. Lines
// are counted as the reader counts them.
class RecordEnds {
 public:
  // Goes through `bytes` up to just past the first line break after which a record starts, or
  // through all of them; returns how many bytes it went through.
  std::size_t Scan(std::string_view bytes);
  bool AtRecordStart() const { return state_ == State::RecordStart; }
  long line() const { return line_; }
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

// True for the bytes that matter to RecordEnds between cells: a quote and a line break.
bool QuoteOrLineBreak(unsigned char c) { return c == '"' || c == '\r' || c == '\n'; }

// The first byte at or after `i` that is a quote or a line break, or `n`: eight bytes at a
// time where none of them is one.
std::size_t SkipToQuoteOrLineBreak(const unsigned char* bytes, std::size_t i, std::size_t n) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  const auto hasByte = [](std::uint64_t word, unsigned char c) {
    const std::uint64_t v = word ^ (kOnes * c);
    return ((v - kOnes) & ~v & kHighs) != 0;  // a byte of v is zero
  };
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    if (hasByte(word, '"') || hasByte(word, '\r') || hasByte(word, '\n')) break;
  }
  while (i < n && !QuoteOrLineBreak(bytes[i])) ++i;
  return i;
}

void RecordEnds::CountLine(char c) {
  if (c == '\r' || !previousCr_) ++line_;  // the LF of a CR LF adds no line
  previousCr_ = c == '\r';
}

std::size_t RecordEnds::Scan(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    if (state_ == State::QuoteInQuoted) {
      const char c = static_cast<char>(bytes[i++]);
      if (IsLineBreak(c)) {
        CountLine(c);
        state_ = State::RecordStart;
        return i;
      }
      previousCr_ = false;
      state_ = c == ',' ? State::CellStart : c == '"' ? State::Quoted : State::RestOfLine;
      continue;
    }
    // Elsewhere only quotes and line breaks matter, and a comma just before a quote.
    const std::size_t start = i;
    i = SkipToQuoteOrLineBreak(bytes, i, n);
    if (i > start) {
      previousCr_ = false;
      if (state_ != State::Quoted && state_ != State::RestOfLine)
        state_ = bytes[i - 1] == ',' ? State::CellStart : State::Unquoted;
    }
    if (i == n) break;
    const char c = static_cast<char>(bytes[i++]);
    if (c == '"') {
      previousCr_ = false;
      if (state_ == State::Quoted)
        state_ = State::QuoteInQuoted;
      else if (state_ != State::RestOfLine)
        state_ = state_ == State::Unquoted ? State::RestOfLine : State::Quoted;
      continue;
    }
    CountLine(c);
    if (state_ == State::Quoted) continue;  // a line break inside a quoted cell
    state_ = State::RecordStart;
    return i;
  }
  return n;
}

// Reads records with libcsv from where a record starts, on line `line`: the header (on the
// run's own thread only), then rows, each checked, computed and formatted into what it has
// produced.
class Reader {
 public:
  // `into`: buffers to produce into, which keep their capacity from one block to the next.
  Reader(Sink& sink, Table& table, long line, bool previousCr, Produced into = {})
      : sink_(sink),
        table_(table),
        produced_(std::move(into)),
        line_(line),
        recordLine_(line),
        previousCr_(previousCr) {
    StartParser();
  }
  ~Reader() { csv_free(&parser_); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The table's next bytes. A piece that they end short of a line end and of kPieceBytes is
  // kept until the next bytes or Finish complete it.
  void Feed(std::string_view bytes);
  // The end of the table's bytes.
  void Finish();
  Produced& produced() { return produced_; }

 private:
  bool Stopped() const { return produced_.fatal != 0; }
  void StartParser() {
    // Strict: a quote inside an unquoted cell or text after a closing quote is an error, and
    // so is a quoted cell still open at the end of the input.
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&parser_, NoBlank);
    csv_set_blk_size(&parser_, kParserBlock);
  }

  static void OnCell(void* data, std::size_t length, void* self) {
    static_cast<Reader*>(self)->Cell(
        std::string_view(length ? static_cast<const char*>(data) : "", length));
  }
  static void OnRecord(int, void* self) { static_cast<Reader*>(self)->EndRecord(); }

  void Piece(std::string_view piece);
  void CountLine(std::string_view piece);
  void Cell(std::string_view cell);
  void TooLong(bool open);
  void EndRecord();
  void HeaderCell(std::string_view name);
  void EndHeader();
  void Row();
  void Reject(const std::string& reason);
  void Fatal(const std::string& reason, int status, bool atLine = true);
  void Say(std::string text) {
    produced_.messages.push_back({produced_.out.size(), std::move(text)});
  }
  std::string_view CellAt(std::size_t i) const {
    const std::size_t start = i > 0 ? cellEnds_[i - 1] + 1 : 0;
    return std::string_view(cellBytes_).substr(start, cellEnds_[i] - start);
  }
  void KeepCell(std::string_view cell) {
    const OutputFormat format = sink_.options.format;
    if (!cellEnds_.empty()) cellBytes_ += format == OutputFormat::Tsv ? '\t' : ',';
    cellsAsTheyStand_ = cellsAsTheyStand_ && WrittenAsItStands(cell, format);
    cellBytes_ += cell;
    cellEnds_.push_back(cellBytes_.size());
  }
  void ClearCells() {
    cellBytes_.clear();
    cellEnds_.clear();
    cellsAsTheyStand_ = true;
    cellCount_ = 0;
  }
  std::string Line() const { return table_.where + "line " + std::to_string(recordLine_) + ": "; }
  // The row of the record just read, with its results or, for a row that failed, `error`.
  void WriteRow(const Dimensions* results, const std::string& error);

  Sink& sink_;
  Table& table_;  // changed only while its header is read
  csv_parser parser_{};
  Produced produced_;
  std::string held_;  // the start of a piece that the bytes so far ended short of

  // The cells of the record being read, at most the header's count: their bytes one after the
  // other with the output's separator between them (so that, when no cell needs quoting or
  // escaping, the output repeats them at once), and where each ends.
  std::string cellBytes_;
  std::vector<std::size_t> cellEnds_;
  bool cellsAsTheyStand_ = true;
  std::uint64_t cellCount_ = 0;  // of the record being read, all of them
  // Of the row being read, a column left out keeping the window's design text: the inputs of
  // the cycle read from the texts, and (for afterRow) the texts and the type.
  ProfileInputs inputs_ = InputsOf(FieldTexts{});
  Design design_;

  long line_;        // the line being fed
  long recordLine_;  // the line the current record starts on
  bool previousCr_;  // the byte before the piece being fed was a CR
  bool atRecordStart_ = true;
  bool skipping_ = false;    // the rest of a line after bad quoting
  bool discarding_ = false;  // the rest of a record already rejected
};

void Reader::Feed(std::string_view bytes) {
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
  while (!bytes.empty() && !Stopped()) {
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

void Reader::Finish() {
  if (!held_.empty() && !Stopped()) {
    const std::string piece = std::move(held_);
    held_.clear();
    Piece(piece);
  }
  if (!Stopped() && csv_fini(&parser_, OnCell, OnRecord, this) != 0 && !discarding_)
    Reject("a quoted cell is not closed at the end of the input");
}

// A line ends in LF, CR LF or a bare CR; the CR of a CR LF ends it, the LF adds nothing.
void Reader::CountLine(std::string_view piece) {
  const char last = piece.back();
  if (last == '\r' || (last == '\n' && !(piece.size() == 1 && previousCr_))) ++line_;
  previousCr_ = last == '\r';
}

void Reader::Piece(std::string_view piece) {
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
  if (Stopped()) return;
  if (parsed != piece.size()) {
    if (csv_error(&parser_) != CSV_EPARSE) {
      Fatal(table_.CannotRead(csv_strerror(csv_error(&parser_))), 1, false);
      return;
    }
    // The record is reported with the cells read before the fault; the rest of its line is
    // dropped and reading starts afresh on the next line.
    if (table_.haveHeader) ++produced_.rows;
    if (!discarding_)
      Reject("bad quoting: a quote inside an unquoted cell, or text after a closing quote");
    ClearCells();
    discarding_ = false;
    csv_free(&parser_);
    StartParser();
    atRecordStart_ = true;
    skipping_ = !endsLine;
    CountLine(piece);
    return;
  }
  // The cell being read is in the parser's buffer: too long, or already rejected, its bytes go.
  if (discarding_)
    parser_.entry_pos = 0;
  else if (parser_.entry_pos > kMaxCellBytes)
    TooLong(parser_.quoted != 0);
  CountLine(piece);
}

void Reader::Cell(std::string_view cell) {
  if (Stopped() || discarding_) return;
  if (cell.size() > kMaxCellBytes) return TooLong(false);
  ++cellCount_;
  if (!table_.haveHeader) return HeaderCell(cell);
  if (cellEnds_.size() < table_.columns.size()) KeepCell(cell);  // only a count beyond
}

void Reader::TooLong(bool open) {
  // Still open inside quotes, a cell that long is most likely a closing quote left out.
  const std::string reason = "cell " + std::to_string(cellCount_ + 1) + " is longer than " +
                             std::to_string(kMaxCellBytes) + " bytes" +
                             (open ? " (a quoted cell: is a closing quote missing?)" : "");
  if (!table_.haveHeader) return Fatal(reason, 2);
  Reject(reason);
  discarding_ = true;
  parser_.entry_pos = 0;
}

void Reader::EndRecord() {
  if (Stopped()) return;
  if (table_.haveHeader) ++produced_.rows;
  if (discarding_) {
    discarding_ = false;
  } else if (!table_.haveHeader) {
    EndHeader();
  } else {
    Row();
  }
  ClearCells();
  atRecordStart_ = true;
}

// Each name is checked as it arrives, so a header never holds more than its seven columns.
void Reader::HeaderCell(std::string_view name) {
  Column column{Column::Kind::Type, 0, std::string(name)};
  if (EqualIgnoringCase(TrimBlanks(name), "type")) {
    column.kind = Column::Kind::Type;
  } else if (const InputField* field = InputFieldNamed(name)) {
    column.kind = Column::Kind::Input;
    column.index = static_cast<std::size_t>(field - kInputFields.data());
  } else if (const ResultColumn* result = ResultNamed(name)) {
    column.kind = Column::Kind::Result;
    column.index = static_cast<std::size_t>(result - kResultColumns.data());
  } else {
    return Fatal("unknown column " + Quote(name) + " (the columns are " + kColumnList + ")", 2);
  }
  if (std::any_of(table_.columns.begin(), table_.columns.end(), [&](const Column& c) {
        return c.kind == column.kind && c.index == column.index;
      }))
    return Fatal("column " + Quote(name) + " appears twice", 2);
  table_.columns.push_back(std::move(column));
}

void Reader::EndHeader() {
  table_.haveHeader = true;
  if (sink_.Json()) return;
  const CsvOptions& options = sink_.options;
  const bool tsv = options.format == OutputFormat::Tsv;
  const auto cell = [&](std::string& out, std::string_view text) {
    tsv ? AppendTsvCell(out, text) : AppendCsvCell(out, text);
  };
  const char separator = tsv ? '\t' : ',';
  std::string header;
  for (const Column& column : table_.columns) {
    std::string_view name = column.given;
    if (options.names == Names::English) {
      if (column.kind == Column::Kind::Type)
        name = "type";
      else if (column.kind == Column::Kind::Input)
        name = kInputFields[column.index].name;
      else
        name = kResultColumns[column.index].english;
    }
    cell(header, name);
    header += separator;
  }
  for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
    if (i > 0) header += separator;
    cell(header,
         options.names == Names::English ? kResultColumns[i].english : kResultColumns[i].caption);
  }
  header += tsv ? "\n" : "\r\n";
  // A file with the same columns as the one before continues its table. (The header is read
  // on the run's thread, after everything before it has been written.)
  if (header == sink_.lastHeader) return;
  produced_.out += header;
  sink_.lastHeader = std::move(header);
}

void Reader::Row() {
  const std::vector<Column>& columns = table_.columns;
  if (cellCount_ != columns.size())
    return Reject("the row has " + Cells(cellCount_) + ", the header " + Cells(columns.size()));
  const CsvOptions& options = sink_.options;
  std::vector<std::size_t> notWhole;  // the cells not wholly a number, with a check
  for (std::size_t i = 0; i < cellEnds_.size(); ++i) {
    const std::string_view text = CellAt(i);
    const Column& column = columns[i];
    if (column.kind == Column::Kind::Input) {
      const InputField& field = kInputFields[column.index];
      if (!ReadInput(field, text, inputs_) && options.check != TextCheck::Silent)
        notWhole.push_back(i);
      if (options.afterRow) design_.texts.*field.text = text;
    } else if (column.kind == Column::Kind::Type) {
      if (const auto trueCircle = TrueCircleOf(text))
        design_.trueCircle = *trueCircle;
      else
        return Reject("type must be E or H, not " + Quote(text));
    }
  }
  for (const std::size_t i : notWhole) {
    const std::string what =
        std::string(kInputFields[columns[i].index].name) + " " + Quote(CellAt(i));
    if (options.check == TextCheck::Strict) return Reject(what + std::string(kNotWhollyANumber));
    Say(Line() + what + " read as " + ReadAs(CellAt(i)));
  }
  const Outcome outcome = Compute(design_.trueCircle, inputs_, options.zoom);
  WriteRow(&outcome.results, {});
  if (options.afterRow) {
    // Only on the run's thread: the row is written before what the call writes.
    sink_.Write(produced_);
    if (!options.afterRow(CsvRow{sink_.rows, recordLine_, Line()}, design_, outcome))
      produced_.rowFailed = true;
  }
}

void Reader::Reject(const std::string& reason) {
  if (!table_.haveHeader) return Fatal(reason, 2);
  produced_.rowFailed = true;
  Say(Line() + reason);
  while (cellEnds_.size() < table_.columns.size()) KeepCell({});  // empty cells to the count
  WriteRow(nullptr, reason);
}

void Reader::Fatal(const std::string& reason, int status, bool atLine) {
  Say(atLine ? Line() + reason : reason);
  produced_.fatal = status;
}

void Reader::WriteRow(const Dimensions* results, const std::string& error) {
  const CsvOptions& options = sink_.options;
  std::string& row = produced_.out;
  if (!sink_.Json()) {
    const bool tsv = options.format == OutputFormat::Tsv;
    const char separator = tsv ? '\t' : ',';
    const auto cell = [&](std::string_view text) {
      tsv ? AppendTsvCell(row, text) : AppendCsvCell(row, text);
    };
    if (cellsAsTheyStand_) {
      row += cellBytes_;
    } else {
      for (std::size_t i = 0; i < cellEnds_.size(); ++i) {
        if (i > 0) row += separator;
        cell(CellAt(i));
      }
    }
    for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
      if (i > 0 || !cellEnds_.empty()) row += separator;
      if (results)
        row += (*results).*kResultColumns[i].text;  // digits, point, sign or kOverflowText
      else if (i == 0)
        cell(error);
    }
    row += tsv ? "\n" : "\r\n";
    return;
  }
  if (options.format == OutputFormat::Json) row += ",\n";  // Sink::Write makes the first "[\n"
  row += '{';
  if (!table_.where.empty()) row += "\"file\":" + JsonString(table_.name) + ",";
  row += "\"line\":" + std::to_string(recordLine_) + ",\"input\":{";
  for (std::size_t i = 0; i < cellEnds_.size(); ++i) {
    const Column& column = table_.columns[i];
    if (i > 0) row += ',';
    row += JsonString(column.kind == Column::Kind::Type    ? std::string_view("type")
                      : column.kind == Column::Kind::Input ? kInputFields[column.index].name
                                                           : kResultColumns[column.index].english);
    row += ':' + JsonString(CellAt(i));
  }
  row += '}';
  if (!results) {
    row += ",\"error\":" + JsonString(error);
  } else {
    row += ',' + JsonResultMembers(*results);
  }
  row += '}';
  if (options.format == OutputFormat::Jsonl) row += '\n';
}

// A run of whole records for a thread to read, and what its reader produced.
struct Block {
  Sink* sink = nullptr;
  Table* table = nullptr;
  std::string bytes;
  long line = 1;
  bool previousCr = false;
  Produced produced;
  bool done = false;  // under the workers' mutex
};

// The threads that read blocks, in the order they are started.
class Workers {
 public:
  explicit Workers(unsigned count) {
    for (unsigned i = 0; i < count; ++i)
      threads_.emplace_back([this](const std::stop_token& stop) { Work(stop); });
  }
  ~Workers() {
    for (std::jthread& thread : threads_) thread.request_stop();
    ready_.notify_all();
  }  // the threads are joined here
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  unsigned count() const { return static_cast<unsigned>(threads_.size()); }
  void Start(Block& block) {
    {
      const std::lock_guard lock(mutex_);
      queue_.push_back(&block);
    }
    ready_.notify_one();
  }
  void Wait(const Block& block) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return block.done; });
  }
  bool Done(const Block& block) {
    const std::lock_guard lock(mutex_);
    return block.done;
  }

 private:
  void Work(const std::stop_token& stop) {
    for (;;) {
      Block* block = nullptr;
      {
        std::unique_lock lock(mutex_);
        if (!ready_.wait(lock, stop, [&] { return !queue_.empty(); })) return;
        block = queue_.front();
        queue_.pop_front();
      }
      // A block starts and ends where a record starts: its reader needs no Finish.
      Reader reader(*block->sink, *block->table, block->line, block->previousCr,
                    std::move(block->produced));
      reader.Feed(block->bytes);
      block->produced = std::move(reader.produced());
      {
        const std::lock_guard lock(mutex_);
        block->done = true;
      }
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any ready_;
  std::condition_variable done_;
  std::deque<Block*> queue_;
  std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

// Where a record starts in the bytes of a file: the offset into what is kept, and its line.
struct Mark {
  std::size_t at = 0;
  long line = 1;
  bool previousCr = false;
};

// One file's table, read on the run's thread with, when given, the workers' help.
class FileRun {
 public:
  FileRun(Sink& sink, Workers* workers, std::string name, bool named)
      : sink_(sink), workers_(workers) {
    table_.name = std::move(name);
    if (named) table_.where = Quote(table_.name) + " ";
    reader_.emplace(sink_, table_, 1, false);
  }
  ~FileRun() {  // after a failed output: the blocks still read are not written
    for (const auto& block : blocks_) workers_->Wait(*block);
  }
  FileRun(const FileRun&) = delete;
  FileRun& operator=(const FileRun&) = delete;

  int Run(int input);

 private:
  void Chunk(std::string_view chunk);
  void Take(std::string_view bytes);
  void TakeInBlocks(std::string_view bytes);
  void Cut(const Mark& end);  // the kept bytes before `end` go to the workers
  void ReadHere();            // this thread reads on from the first byte not in a block
  void Write(Produced& produced);
  void WriteBlocks(bool wait, std::size_t keep = 0);
  void Drain() { WriteBlocks(true); }

  Sink& sink_;
  Workers* workers_;  // none: the one reader reads the whole table
  Table table_;
  std::optional<Reader> reader_;  // the reader on this thread, while there is one
  RecordEnds ends_;               // with workers
  std::string kept_;              // the bytes after the last block, from a record start
  Mark first_;                    // of kept_[0]
  Mark lastEnd_;                  // the last record start found in kept_
  std::deque<std::unique_ptr<Block>> blocks_;  // started, in input order
  std::vector<std::unique_ptr<Block>> spare_;  // written, to be used again

  bool bomPending_ = true;  // the first bytes may still be a byte order mark
  std::string bomHeld_;     // its bytes so far
  bool rowFailed_ = false;
  int status_ = 0;  // 2 or 1 once the file must stop
};

// True when a read of `input` would wait for its writer.
bool WouldWait(int input) {
  pollfd poll{input, POLLIN, 0};
  return ::poll(&poll, 1, 0) != 1;
}

int FileRun::Run(int input) {
  std::string buffer(kReadBytes, '\0');
  // A file's next bytes are there at once; rows wait for a pipe's only while it is read.
  struct stat info {};
  const bool regularFile = ::fstat(input, &info) == 0 && S_ISREG(info.st_mode);
  while (status_ == 0) {
    // What has been computed so far reaches the reader before the wait for more input, so a
    // row's result comes out as soon as its line has gone in.
    if (!regularFile && workers_ && !reader_ && WouldWait(input)) {
      Cut(lastEnd_);
      Drain();
    }
    if (std::fflush(sink_.out) != 0) {
      sink_.outputFailed = true;  // the caller reports the output that failed
      return 1;
    }
    const ssize_t got = ::read(input, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ReadHere();
      if (status_ == 0) {
        Report(sink_.err, table_.CannotRead(std::strerror(error)));
        status_ = 1;
      }
      break;
    }
    if (got == 0) break;
    Chunk(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
  if (status_ == 0 && !bomHeld_.empty()) {  // the input ended inside what could be a mark
    bomPending_ = false;
    const std::string held = std::move(bomHeld_);
    bomHeld_.clear();
    Take(held);
  }
  if (status_ == 0) {
    ReadHere();
    reader_->Finish();
    Write(reader_->produced());
  }
  Drain();
  if (status_ == 0 && !table_.haveHeader) {
    Report(sink_.err,
           table_.where + "no header row: the first row names the columns (" + kColumnList + ")");
    status_ = 2;
  }
  if (status_ != 0) return status_;
  return rowFailed_ ? 1 : 0;
}

// The byte order mark is taken off however its bytes arrive: the first bytes are held while
// they could still be one.
void FileRun::Chunk(std::string_view chunk) {
  if (bomPending_) {
    while (!chunk.empty() && bomHeld_.size() < kByteOrderMark.size() &&
           chunk.front() == kByteOrderMark[bomHeld_.size()]) {
      bomHeld_ += chunk.front();
      chunk.remove_prefix(1);
    }
    if (bomHeld_.size() == kByteOrderMark.size()) {
      bomPending_ = false;
      bomHeld_.clear();
    } else if (!chunk.empty()) {
      bomPending_ = false;
      const std::string held = std::move(bomHeld_);
      bomHeld_.clear();
      Take(held);
    }
  }
  if (!chunk.empty()) Take(chunk);
}

void FileRun::Take(std::string_view bytes) {
  while (!bytes.empty() && status_ == 0) {
    if (!reader_) return TakeInBlocks(bytes);
    if (!workers_) {
      reader_->Feed(bytes);
      Write(reader_->produced());
      return;
    }
    // The header, or a record too long for a block: read here, a record at a time, until a
    // record ends after the header.
    const std::size_t length = ends_.Scan(bytes);
    reader_->Feed(bytes.substr(0, length));
    bytes.remove_prefix(length);
    Write(reader_->produced());
    if (status_ == 0 && ends_.AtRecordStart() && table_.haveHeader) {
      reader_.reset();
      first_ = lastEnd_ = Mark{0, ends_.line(), ends_.previousCr()};
    }
  }
}

void FileRun::TakeInBlocks(std::string_view bytes) {
  std::size_t at = kept_.size();
  kept_ += bytes;
  while (at < kept_.size() && status_ == 0) {
    at += ends_.Scan(std::string_view(kept_).substr(at));
    if (!ends_.AtRecordStart()) break;
    lastEnd_ = Mark{at, ends_.line(), ends_.previousCr()};
    if (lastEnd_.at - first_.at >= sink_.options.blockBytes) Cut(lastEnd_);
  }
  // What the blocks took goes, at once.
  kept_.erase(0, first_.at);
  lastEnd_.at -= first_.at;
  first_.at = 0;
  // A record that long is read here, after the blocks before it.
  if (kept_.size() - lastEnd_.at > kLongRecordBytes) ReadHere();
}

void FileRun::Cut(const Mark& end) {
  if (end.at <= first_.at) return;
  // A block written before is used again, with its buffers.
  std::unique_ptr<Block> block =
      spare_.empty() ? std::make_unique<Block>() : std::move(spare_.back());
  if (!spare_.empty()) spare_.pop_back();
  block->sink = &sink_;
  block->table = &table_;
  block->bytes.assign(kept_, first_.at, end.at - first_.at);
  block->line = first_.line;
  block->previousCr = first_.previousCr;
  block->produced.out.clear();
  block->produced.messages.clear();
  block->produced.rows = 0;
  block->produced.rowFailed = false;
  block->produced.fatal = 0;
  block->done = false;
  blocks_.push_back(std::move(block));
  workers_->Start(*blocks_.back());
  first_ = end;
  // Written as they are done; at most a few blocks a job in flight.
  WriteBlocks(false, std::min(kBlocksInFlightPerJob * workers_->count(), kMostBlocksInFlight));
}

void FileRun::ReadHere() {
  if (reader_) return;
  Drain();
  reader_.emplace(sink_, table_, first_.line, first_.previousCr);
  reader_->Feed(std::string_view(kept_).substr(first_.at));
  kept_.clear();
  first_ = lastEnd_ = Mark{};
  Write(reader_->produced());
}

void FileRun::Write(Produced& produced) {
  if (status_ != 0) return;  // the file has stopped: what was read after it is not written
  sink_.Write(produced);
  rowFailed_ = rowFailed_ || produced.rowFailed;
  status_ = produced.fatal;
}

// Writes the blocks that are done from the front, waiting for each with `wait`, else for those
// beyond the `keep` last ones.
void FileRun::WriteBlocks(bool wait, std::size_t keep) {
  while (!blocks_.empty()) {
    Block& front = *blocks_.front();
    if (wait || blocks_.size() > keep)
      workers_->Wait(front);
    else if (!workers_->Done(front))
      return;
    Write(front.produced);
    spare_.push_back(std::move(blocks_.front()));
    blocks_.pop_front();
  }
}

}  // namespace

int RunCsv(const std::vector<std::string>& files, std::FILE* output, std::FILE* errors,
           const CsvOptions& options) {
  Sink sink{options, output, errors, {}, false, false};
  // Rows with afterRow are read one by one, on this thread.
  std::optional<Workers> workers;
  if (options.jobs > 1 && !options.afterRow) workers.emplace(options.jobs);
  const std::vector<std::string> names = files.empty() ? std::vector<std::string>{"-"} : files;
  // Standard input alone keeps the plain "line N:"; among other files it is named too.
  const bool nameAll = names.size() > 1;
  int status = 0;
  for (const std::string& name : names) {
    const bool standardInput = name == "-";
    int input = STDIN_FILENO;
    if (!standardInput) {
      input = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
      if (input < 0) {
        Report(errors, "cannot read " + Quote(name) + ": " + std::strerror(errno));
        status = std::max(status, 1);
        continue;
      }
    }
    {
      FileRun run(sink, workers ? &*workers : nullptr, standardInput ? "standard input" : name,
                  nameAll || !standardInput);
      status = std::max(status, run.Run(input));
    }
    if (!standardInput) ::close(input);
    if (sink.outputFailed) return std::max(status, 1);
  }
  if (options.format == OutputFormat::Json) {
    const char* end = sink.anyJsonRow ? "\n]\n" : "[]\n";
    std::fputs(end, output);
  }
  return status;
}

}  // namespace liner::cli
