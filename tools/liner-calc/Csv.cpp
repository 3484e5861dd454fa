#include "tools/liner-calc/Csv.h"

#include <csv.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tools/liner-calc/Design.h"

namespace liner::cli {
namespace {

constexpr std::string_view kTypeColumn = "type";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kColumnList = "type, eccentricity, radius, angle, thickness, straight, pcd";

std::string Cells(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// RFC 4180: blanks belong to the cell, so the parser must not trim any.
int NoBlank(unsigned char) { return 0; }

class CsvRun {
 public:
  CsvRun(std::string_view zoom, std::FILE* output, std::FILE* errors, const AfterRow& afterRow)
      : zoom_(zoom), out_(output), err_(errors), afterRow_(afterRow) {
    StartParser();
  }
  ~CsvRun() { csv_free(&parser_); }
  CsvRun(const CsvRun&) = delete;
  CsvRun& operator=(const CsvRun&) = delete;

  int Run(int input);

 private:
  // A column of the table: an index into kInputFields, or the type.
  static constexpr int kType = -1;

  void StartParser() {
    // Strict: a quote inside an unquoted cell or text after a closing quote is an error, and
    // so is a quoted cell still open at the end of the input.
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&parser_, NoBlank);
  }

  static void OnCell(void* data, std::size_t length, void* self) {
    auto& run = *static_cast<CsvRun*>(self);
    if (run.status_ != 0) return;
    run.cells_.emplace_back(length ? static_cast<const char*>(data) : "", length);
  }
  static void OnRecord(int, void* self) { static_cast<CsvRun*>(self)->EndRecord(); }

  void Feed(const char* data, std::size_t length, bool endsLine);
  void EndRecord();
  void Header();
  void Row();
  void Reject(const std::string& reason);
  // A record that never became a row (Row counts those it reads itself).
  void RejectUnread(const std::string& reason) {
    if (haveHeader_) ++rows_;
    Reject(reason);
  }
  // Stops the run with `status`; the reason names the record's line when `atLine`.
  void Fatal(const std::string& reason, int status, bool atLine = true);
  void WriteCell(std::string_view cell);
  void WriteInputCells();
  void EndLine() { std::fputs("\r\n", out_); }

  std::string zoom_;
  std::FILE* out_;
  std::FILE* err_;
  const AfterRow& afterRow_;
  csv_parser parser_{};
  long rows_ = 0;  // the table's rows so far, the header not counted

  bool haveHeader_ = false;
  std::vector<int> columns_;
  std::vector<std::string> cells_;  // of the record being read; one record's worth at most

  long line_ = 1;        // the line being fed; lines end in LF
  long recordLine_ = 1;  // the line the current record starts on
  bool atRecordStart_ = true;
  bool skipping_ = false;  // the rest of a line after bad quoting
  bool rowFailed_ = false;
  int status_ = 0;  // 2 or 1 once the run must stop
};

int CsvRun::Run(int input) {
  std::array<char, 1 << 16> buffer;
  bool first = true;
  while (status_ == 0) {
    // What has been computed so far reaches the reader before the wait for more input, so a
    // row's result comes out as soon as its line has gone in.
    if (std::fflush(out_) != 0) {
      status_ = 1;  // the caller reports the output that failed
      break;
    }
    const ssize_t got = ::read(input, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Fatal(std::string("cannot read standard input: ") + std::strerror(errno), 1, false);
      break;
    }
    if (got == 0) break;
    std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
    if (first && chunk.starts_with(kByteOrderMark)) chunk.remove_prefix(kByteOrderMark.size());
    first = false;
    // Fed a line at a time, so every record knows the line it starts on.
    while (!chunk.empty() && status_ == 0) {
      const std::size_t lineFeed = chunk.find('\n');
      const std::size_t length = lineFeed == std::string_view::npos ? chunk.size() : lineFeed + 1;
      Feed(chunk.data(), length, lineFeed != std::string_view::npos);
      if (lineFeed != std::string_view::npos) ++line_;
      chunk.remove_prefix(length);
    }
  }
  if (status_ == 0 && csv_fini(&parser_, OnCell, OnRecord, this) != 0)
    RejectUnread("a quoted cell is not closed at the end of the input");
  if (status_ == 0 && !haveHeader_)
    Fatal(std::string("no header row: the first row names the columns (") + kColumnList + ")", 2,
          false);
  if (status_ != 0) return status_;
  return rowFailed_ ? 1 : 0;
}

void CsvRun::Feed(const char* data, std::size_t length, bool endsLine) {
  if (skipping_) {
    skipping_ = !endsLine;
    return;
  }
  // libcsv skips blank lines, so a record starts on the first line with anything else.
  if (atRecordStart_ && std::any_of(data, data + length, [](char c) { return !IsLineBreak(c); })) {
    recordLine_ = line_;
    atRecordStart_ = false;
  }
  const std::size_t parsed = csv_parse(&parser_, data, length, OnCell, OnRecord, this);
  if (parsed == length || status_ != 0) return;
  if (csv_error(&parser_) != CSV_EPARSE) {
    Fatal(std::string("cannot read standard input: ") + csv_strerror(csv_error(&parser_)), 1,
          false);
    return;
  }
  // The record is reported with the cells read before the fault; the rest of its line is
  // dropped and reading starts afresh on the next line.
  RejectUnread("bad quoting: a quote inside an unquoted cell, or text after a closing quote");
  cells_.clear();
  csv_free(&parser_);
  StartParser();
  atRecordStart_ = true;
  skipping_ = !endsLine;
}

void CsvRun::EndRecord() {
  if (status_ != 0) return;
  if (!haveHeader_)
    Header();
  else
    Row();
  cells_.clear();
  atRecordStart_ = true;
  recordLine_ = line_;  // until the next line with content says otherwise
}

void CsvRun::Header() {
  for (const std::string& name : cells_) {
    int column;
    if (name == kTypeColumn) {
      column = kType;
    } else {
      const auto field = std::find_if(kInputFields.begin(), kInputFields.end(),
                                      [&](const InputField& f) { return f.name == name; });
      if (field == kInputFields.end())
        return Fatal("unknown column \"" + name + "\" (the columns are " + kColumnList + ")", 2);
      column = static_cast<int>(field - kInputFields.begin());
    }
    if (std::find(columns_.begin(), columns_.end(), column) != columns_.end())
      return Fatal("column \"" + name + "\" appears twice", 2);
    columns_.push_back(column);
  }
  haveHeader_ = true;
  WriteInputCells();
  for (const ResultColumn& result : kResultColumns) {
    std::fputc(',', out_);
    WriteCell(result.caption);
  }
  EndLine();
}

void CsvRun::Row() {
  ++rows_;
  if (cells_.size() != columns_.size())
    return Reject("the row has " + Cells(cells_.size()) + ", the header " + Cells(columns_.size()));
  Design design;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (columns_[i] != kType) {
      design.texts.*kInputFields[static_cast<std::size_t>(columns_[i])].text = cells_[i];
    } else if (const auto trueCircle = TrueCircleOf(cells_[i])) {
      design.trueCircle = *trueCircle;
    } else {
      return Reject("type must be E or H, not \"" + cells_[i] + "\"");
    }
  }
  const Outcome outcome = Compute(design, zoom_);
  WriteInputCells();
  for (const ResultColumn& result : kResultColumns) {
    std::fputc(',', out_);
    WriteCell(outcome.results.*result.text);
  }
  EndLine();
  if (afterRow_ && !afterRow_(CsvRow{rows_, recordLine_}, design, outcome)) rowFailed_ = true;
}

void CsvRun::Reject(const std::string& reason) {
  if (!haveHeader_) return Fatal(reason, 2);
  rowFailed_ = true;
  std::fprintf(err_, "liner-calc: line %ld: %s\n", recordLine_, reason.c_str());
  cells_.resize(columns_.size());
  WriteInputCells();
  std::fputc(',', out_);
  WriteCell(reason);
  for (std::size_t i = 1; i < kResultColumns.size(); ++i) std::fputc(',', out_);
  EndLine();
}

void CsvRun::Fatal(const std::string& reason, int status, bool atLine) {
  if (atLine)
    std::fprintf(err_, "liner-calc: line %ld: %s\n", recordLine_, reason.c_str());
  else
    std::fprintf(err_, "liner-calc: %s\n", reason.c_str());
  status_ = status;
}

void CsvRun::WriteCell(std::string_view cell) {
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos)
    std::fwrite(cell.data(), 1, cell.size(), out_);
  else
    csv_fwrite(out_, cell.data(), cell.size());  // quoted, inner quotes doubled
}

void CsvRun::WriteInputCells() {
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (i > 0) std::fputc(',', out_);
    WriteCell(cells_[i]);
  }
}

}  // namespace

int RunCsv(int input, std::FILE* output, std::FILE* errors, std::string_view zoom,
           const AfterRow& afterRow) {
  CsvRun run(zoom, output, errors, afterRow);
  return run.Run(input);
}

}  // namespace liner::cli
