#include "tools/liner-calc/Csv.h"

#include <csv.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/Text.h"
#include "tools/liner-calc/Design.h"
#include "tools/liner-calc/Message.h"

namespace liner::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kColumnList = "type, eccentricity, radius, angle, thickness, straight, pcd";

// The parser is fed at most this many bytes at once, and never past a line end, so a record
// knows the line it starts on and a cell is caught at most this far past kMaxCellBytes.
constexpr std::size_t kPieceBytes = 4096;
// libcsv grows a cell's buffer by its block size at each step, copying it; one block that holds
// the longest cell kept (and the piece that shows it too long) makes that a single allocation.
constexpr std::size_t kParserBlock = kMaxCellBytes + kPieceBytes + 1;

// With --jobs N, at most this many rows a thread wait to be computed: memory stays bounded
// (a few MiB) whatever the length of the table.
constexpr std::size_t kRowsInFlightPerJob = 512;

std::string Cells(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// RFC 4180: blanks belong to the cell, so the parser must not trim any.
int NoBlank(unsigned char) { return 0; }

struct Column {
  enum class Kind { Type, Input, Result } kind;
  std::size_t index = 0;  // into kInputFields or kResultColumns
  std::string given;      // the header's cell as it stands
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

  char Separator() const { return options.format == OutputFormat::Tsv ? '\t' : ','; }
  std::string Cell(std::string_view text) const {
    return options.format == OutputFormat::Tsv ? TsvCell(text) : CsvCell(text);
  }
  std::string_view LineEnd() const { return options.format == OutputFormat::Csv ? "\r\n" : "\n"; }
  bool Json() const {
    return options.format == OutputFormat::Json || options.format == OutputFormat::Jsonl;
  }
  void Write(std::string_view text) const { std::fwrite(text.data(), 1, text.size(), out); }
};

// One file's table.
class TableRun {
 public:
  TableRun(Sink& sink, std::string name, bool named) : sink_(sink), name_(std::move(name)) {
    if (named) where_ = Quote(name_) + " ";
    StartParser();
  }
  ~TableRun() { csv_free(&parser_); }
  TableRun(const TableRun&) = delete;
  TableRun& operator=(const TableRun&) = delete;

  int Run(int input);

 private:
  void StartParser() {
    // Strict: a quote inside an unquoted cell or text after a closing quote is an error, and
    // so is a quoted cell still open at the end of the input.
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&parser_, NoBlank);
    csv_set_blk_size(&parser_, kParserBlock);
  }

  static void OnCell(void* data, std::size_t length, void* self) {
    static_cast<TableRun*>(self)->Cell(
        std::string_view(length ? static_cast<const char*>(data) : "", length));
  }
  static void OnRecord(int, void* self) { static_cast<TableRun*>(self)->EndRecord(); }

  void Chunk(std::string_view chunk);
  void Feed(std::string_view piece);
  void CountLine(std::string_view piece);
  void Cell(std::string_view cell);
  void TooLong(bool open);
  void EndRecord();
  void HeaderCell(std::string_view name);
  void EndHeader();
  void Row();
  void Reject(const std::string& reason);
  void Fatal(const std::string& reason, int status, bool atLine = true);
  std::string Line() const { return where_ + "line " + std::to_string(recordLine_) + ": "; }
  void WriteRow(const std::vector<std::string>& cells, long recordLine, const Dimensions* results,
                const std::string& error);
  // The row's text; JSON's separator before it is WriteFormatted's, which knows the rows before.
  std::string FormatRow(const std::vector<std::string>& cells, long recordLine,
                        const Dimensions* results, const std::string& error) const;
  void WriteFormatted(const std::string& row);
  // Computes the rows waiting in batch_ on the threads and writes them in input order; called
  // before anything else is written, so the output and the messages come in the order of
  // --jobs 1.
  void Drain();

  // A row read and checked, waiting to be computed.
  struct Pending {
    std::vector<std::string> cells;
    long recordLine = 0;
    Design design;
    std::string text;  // the row as written
  };
  std::vector<Pending> batch_;

  Sink& sink_;
  std::string name_;
  std::string where_;  // the file name and a blank for a named file, else nothing
  csv_parser parser_{};

  bool haveHeader_ = false;
  std::vector<Column> columns_;
  std::vector<std::string> cells_;  // of the record being read, at most the header's count
  std::uint64_t cellCount_ = 0;     // of the record being read, all of them

  long line_ = 1;            // the line being fed
  long recordLine_ = 1;      // the line the current record starts on
  bool previousCr_ = false;  // the byte before the piece being fed was a CR
  bool atRecordStart_ = true;
  bool skipping_ = false;    // the rest of a line after bad quoting
  bool discarding_ = false;  // the rest of a record already rejected
  bool bomPending_ = true;   // the first bytes may still be a byte order mark
  std::string bomHeld_;      // its bytes so far
  bool rowFailed_ = false;
  int status_ = 0;  // 2 or 1 once the file must stop
};

int TableRun::Run(int input) {
  std::array<char, 1 << 16> buffer;
  // A file's next bytes are there at once; rows wait for a pipe's only while it is read.
  struct stat info {};
  const bool regularFile = ::fstat(input, &info) == 0 && S_ISREG(info.st_mode);
  while (status_ == 0) {
    // What has been computed so far reaches the reader before the wait for more input, so a
    // row's result comes out as soon as its line has gone in.
    if (!regularFile) Drain();
    if (std::fflush(sink_.out) != 0) {
      sink_.outputFailed = true;  // the caller reports the output that failed
      return 1;
    }
    const ssize_t got = ::read(input, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Fatal("cannot read " + (where_.empty() ? "standard input" : Quote(name_)) + ": " +
                std::strerror(errno),
            1, false);
      break;
    }
    if (got == 0) break;
    Chunk(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
  if (status_ == 0 && !bomHeld_.empty()) {  // the input ended inside what could be a mark
    bomPending_ = false;
    const std::string held = std::move(bomHeld_);
    bomHeld_.clear();
    Chunk(held);
  }
  if (status_ == 0 && csv_fini(&parser_, OnCell, OnRecord, this) != 0 && !discarding_)
    Reject("a quoted cell is not closed at the end of the input");
  Drain();
  if (status_ == 0 && !haveHeader_)
    Fatal(where_ + "no header row: the first row names the columns (" + kColumnList + ")", 2,
          false);
  if (status_ != 0) return status_;
  return rowFailed_ ? 1 : 0;
}

// The byte order mark is taken off however its bytes arrive: the first bytes are held while
// they could still be one.
void TableRun::Chunk(std::string_view chunk) {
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
      Chunk(held);
    }
  }
  while (!chunk.empty() && status_ == 0) {
    const std::string_view ahead = chunk.substr(0, kPieceBytes);
    const std::size_t lineEnd = ahead.find_first_of("\r\n");
    const std::size_t length = lineEnd == std::string_view::npos ? ahead.size() : lineEnd + 1;
    Feed(chunk.substr(0, length));
    chunk.remove_prefix(length);
  }
}

// A line ends in LF, CR LF or a bare CR; the CR of a CR LF ends it, the LF adds nothing.
void TableRun::CountLine(std::string_view piece) {
  const char last = piece.back();
  if (last == '\r' || (last == '\n' && !(piece.size() == 1 && previousCr_))) ++line_;
  previousCr_ = last == '\r';
}

void TableRun::Feed(std::string_view piece) {
  const bool endsLine = IsLineBreak(piece.back());
  if (skipping_) {
    skipping_ = !endsLine;
    CountLine(piece);
    return;
  }
  // libcsv skips blank lines, so a record starts on the first line with anything else.
  if (atRecordStart_ &&
      std::any_of(piece.begin(), piece.end(), [](char c) { return !IsLineBreak(c); })) {
    recordLine_ = line_;
    atRecordStart_ = false;
  }
  const std::size_t parsed =
      csv_parse(&parser_, piece.data(), piece.size(), OnCell, OnRecord, this);
  if (status_ != 0) return;
  if (parsed != piece.size()) {
    if (csv_error(&parser_) != CSV_EPARSE) {
      Fatal("cannot read " + (where_.empty() ? "standard input" : Quote(name_)) + ": " +
                csv_strerror(csv_error(&parser_)),
            1, false);
      return;
    }
    // The record is reported with the cells read before the fault; the rest of its line is
    // dropped and reading starts afresh on the next line.
    if (haveHeader_) ++sink_.rows;
    if (!discarding_)
      Reject("bad quoting: a quote inside an unquoted cell, or text after a closing quote");
    cells_.clear();
    cellCount_ = 0;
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

void TableRun::Cell(std::string_view cell) {
  if (status_ != 0 || discarding_) return;
  if (cell.size() > kMaxCellBytes) return TooLong(false);
  ++cellCount_;
  if (!haveHeader_) return HeaderCell(cell);
  if (cells_.size() < columns_.size()) cells_.emplace_back(cell);  // only a count beyond
}

void TableRun::TooLong(bool open) {
  // Still open inside quotes, a cell that long is most likely a closing quote left out.
  const std::string reason = "cell " + std::to_string(cellCount_ + 1) + " is longer than " +
                             std::to_string(kMaxCellBytes) + " bytes" +
                             (open ? " (a quoted cell: is a closing quote missing?)" : "");
  if (!haveHeader_) return Fatal(reason, 2);
  Reject(reason);
  discarding_ = true;
  parser_.entry_pos = 0;
}

void TableRun::EndRecord() {
  if (status_ != 0) return;
  if (haveHeader_) ++sink_.rows;
  if (discarding_) {
    discarding_ = false;
  } else if (!haveHeader_) {
    EndHeader();
  } else {
    Row();
  }
  cells_.clear();
  cellCount_ = 0;
  atRecordStart_ = true;
}

// Each name is checked as it arrives, so a header never holds more than its seven columns.
void TableRun::HeaderCell(std::string_view name) {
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
  if (std::any_of(columns_.begin(), columns_.end(), [&](const Column& c) {
        return c.kind == column.kind && c.index == column.index;
      }))
    return Fatal("column " + Quote(name) + " appears twice", 2);
  columns_.push_back(std::move(column));
}

void TableRun::EndHeader() {
  haveHeader_ = true;
  if (sink_.Json()) return;
  std::string header;
  for (const Column& column : columns_) {
    std::string_view name = column.given;
    if (sink_.options.names == Names::English) {
      if (column.kind == Column::Kind::Type)
        name = "type";
      else if (column.kind == Column::Kind::Input)
        name = kInputFields[column.index].name;
      else
        name = kResultColumns[column.index].english;
    }
    header += sink_.Cell(name);
    header += sink_.Separator();
  }
  for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
    if (i > 0) header += sink_.Separator();
    header += sink_.Cell(sink_.options.names == Names::English ? kResultColumns[i].english
                                                               : kResultColumns[i].caption);
  }
  header += sink_.LineEnd();
  // A file with the same columns as the one before continues its table.
  if (header == sink_.lastHeader) return;
  sink_.Write(header);
  sink_.lastHeader = std::move(header);
}

void TableRun::Row() {
  if (cellCount_ != columns_.size())
    return Reject("the row has " + Cells(cellCount_) + ", the header " + Cells(columns_.size()));
  Design design;
  std::vector<std::string> notWhole;  // "radius \"30,5\"" for each text not wholly a number
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const Column& column = columns_[i];
    if (column.kind == Column::Kind::Input) {
      const InputField& field = kInputFields[column.index];
      design.texts.*field.text = cells_[i];
      if (sink_.options.check != TextCheck::Silent && !ReadAsWritten(cells_[i]))
        notWhole.push_back(std::string(field.name) + " " + Quote(cells_[i]));
    } else if (column.kind == Column::Kind::Type) {
      if (const auto trueCircle = TrueCircleOf(cells_[i]))
        design.trueCircle = *trueCircle;
      else
        return Reject("type must be E or H, not " + Quote(cells_[i]));
    }
  }
  if (!notWhole.empty() && sink_.options.check == TextCheck::Strict)
    return Reject(notWhole.front() + std::string(kNotWhollyANumber));
  if (!notWhole.empty()) Drain();
  for (std::size_t i = 0, w = 0; i < cells_.size(); ++i)
    if (columns_[i].kind == Column::Kind::Input && w < notWhole.size() && !ReadAsWritten(cells_[i]))
      Report(sink_.err, Line() + notWhole[w++] + " read as " + ReadAs(cells_[i]));
  if (sink_.options.jobs > 1 && !sink_.options.afterRow) {
    batch_.push_back(Pending{cells_, recordLine_, std::move(design), {}});
    if (batch_.size() >= kRowsInFlightPerJob * sink_.options.jobs) Drain();
    return;
  }
  const Outcome outcome = Compute(design, sink_.options.zoom);
  WriteRow(cells_, recordLine_, &outcome.results, {});
  if (sink_.options.afterRow &&
      !sink_.options.afterRow(CsvRow{sink_.rows, recordLine_, Line()}, design, outcome))
    rowFailed_ = true;
}

void TableRun::Reject(const std::string& reason) {
  if (!haveHeader_) return Fatal(reason, 2);
  Drain();
  rowFailed_ = true;
  Report(sink_.err, Line() + reason);
  cells_.resize(columns_.size());
  WriteRow(cells_, recordLine_, nullptr, reason);
}

void TableRun::Fatal(const std::string& reason, int status, bool atLine) {
  Drain();
  Report(sink_.err, atLine ? Line() + reason : reason);
  status_ = status;
}

void TableRun::Drain() {
  if (batch_.empty()) return;
  // Contiguous shares, one a thread, the first on this one.
  const std::size_t threads = std::min<std::size_t>(sink_.options.jobs, batch_.size());
  const std::size_t share = (batch_.size() + threads - 1) / threads;
  const auto compute = [this, share](std::size_t part) {
    const std::size_t end = std::min(batch_.size(), (part + 1) * share);
    for (std::size_t i = part * share; i < end; ++i) {
      Pending& row = batch_[i];
      const Outcome outcome = Compute(row.design, sink_.options.zoom);
      row.text = FormatRow(row.cells, row.recordLine, &outcome.results, {});
    }
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t part = 1; part < threads; ++part) helpers.emplace_back(compute, part);
    compute(0);
  }  // the helpers are joined here
  for (const Pending& row : batch_) WriteFormatted(row.text);
  batch_.clear();
}

std::string TableRun::FormatRow(const std::vector<std::string>& cells, long recordLine,
                                const Dimensions* results, const std::string& error) const {
  std::string row;
  if (!sink_.Json()) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) row += sink_.Separator();
      row += sink_.Cell(cells[i]);
    }
    for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
      if (i > 0 || !cells.empty()) row += sink_.Separator();
      if (results)
        row += sink_.Cell((*results).*kResultColumns[i].text);
      else if (i == 0)
        row += sink_.Cell(error);
    }
    row += sink_.LineEnd();
    return row;
  }
  row += '{';
  if (!where_.empty()) row += "\"file\":" + JsonString(name_) + ",";
  row += "\"line\":" + std::to_string(recordLine) + ",\"input\":{";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Column& column = columns_[i];
    if (i > 0) row += ',';
    row += JsonString(column.kind == Column::Kind::Type    ? std::string_view("type")
                      : column.kind == Column::Kind::Input ? kInputFields[column.index].name
                                                           : kResultColumns[column.index].english);
    row += ':' + JsonString(cells[i]);
  }
  row += '}';
  if (!results) {
    row += ",\"error\":" + JsonString(error);
  } else {
    row += ',' + JsonResultMembers(*results);
  }
  row += '}';
  if (sink_.options.format == OutputFormat::Jsonl) row += '\n';
  return row;
}

void TableRun::WriteFormatted(const std::string& row) {
  if (sink_.options.format == OutputFormat::Json) {
    sink_.Write(sink_.anyJsonRow ? ",\n" : "[\n");
    sink_.anyJsonRow = true;
  }
  sink_.Write(row);
}

void TableRun::WriteRow(const std::vector<std::string>& cells, long recordLine,
                        const Dimensions* results, const std::string& error) {
  WriteFormatted(FormatRow(cells, recordLine, results, error));
}

}  // namespace

int RunCsv(const std::vector<std::string>& files, std::FILE* output, std::FILE* errors,
           const CsvOptions& options) {
  Sink sink{options, output, errors, {}, false, false};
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
      TableRun run(sink, standardInput ? "standard input" : name, nameAll || !standardInput);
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
