// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/Records.h"

#include <csv.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/BoundedRead.h"
#include "platform/Quote.h"
#include "platform/Text.h"

namespace liner {

namespace {

// RFC 4180: blanks belong to the cell; the readers trim the cells they read as numbers.
int NoBlank(unsigned char) { return 0; }

// The state libcsv's callbacks share with ForEachRecord through their void pointer, for one call
// of it. The loop there sets record.line and inRecord before it feeds a line; Cell adds the cells,
// End hands the record on and keeps the first problem until the loop sees it.
struct Reader {
  const TakeRecord& take;
  CsvRecord record;
  bool inRecord = false;
  std::optional<ShopProblem> problem;

  // The cell comes as a pointer and a length, so its size is passed on rather than found by a
  // terminator, and it is copied because the parser reuses its buffer for the next cell.
  static void Cell(void* bytes, std::size_t size, void* data) {
    auto* self = static_cast<Reader*>(data);
    self->record.cells.emplace_back(static_cast<const char*>(bytes), size);
  }
  // inRecord is cleared first, on every path, so that the loop takes the next line as the start of
  // a record. Once there is a problem no further record is taken.
  static void End(int, void* data) {
    auto* self = static_cast<Reader*>(data);
    self->inRecord = false;
    if (self->problem) return;
    // A blank line arrives as a record without cells and leaves this true; a row of nothing but
    // blank cells, such as " , ,", is skipped the same way.
    bool blank = true;
    for (const std::string& cell : self->record.cells)
      if (!TrimBlanks(cell).empty()) blank = false;
    if (!blank) self->problem = self->take(self->record);
    // Only the cells are reset: the line is set again when the next record starts.
    self->record.cells.clear();
  }
};

ShopProblem AtLine(ShopProblem::Kind kind, long line) {
  ShopProblem p;
  p.kind = kind;
  p.line = line;
  return p;
}

}  // namespace

std::optional<double> CellNumber(std::string_view cell) {
  const std::optional<double> number = StrictVal(TrimBlanks(cell));
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

// A path without a slash is its own base name; one that ends in a slash gives an empty name.
std::string BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. Bytes
// other than A to Z must match exactly, so UTF-8 sequences are left as they are.
bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

// Two passes: the header's cells are placed first, then the required columns are looked for, so an
// unknown or repeated name is reported before a missing one. For columns (class, plus) and the
// header "plus,class", `where` becomes {1, 0}.
std::optional<ShopProblem> ReadHeader(const CsvRecord& header, std::span<const CsvColumn> columns,
                                      std::vector<std::size_t>& where) {
  where.assign(columns.size(), kNoCell);
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string_view name = TrimBlanks(header.cells[i]);
    std::size_t column = kNoCell;
    for (std::size_t c = 0; c < columns.size(); ++c)
      if (SameName(name, columns[c].name)) column = c;
    if (column == kNoCell) {
      ShopProblem p = AtLine(ShopProblem::Kind::UnknownColumn, header.line);
      p.text = Quote(header.cells[i]);
      for (const CsvColumn& known : columns)
        p.detail += (p.detail.empty() ? "" : ", ") + std::string(known.name);
      return p;
    }
    // Every entry starts as kNoCell, so any other value means that an earlier cell has this column
    // already.
    if (where[column] != kNoCell) {
      ShopProblem p = AtLine(ShopProblem::Kind::RepeatedColumn, header.line);
      p.text = Quote(header.cells[i]);
      return p;
    }
    where[column] = i;
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].required && where[c] == kNoCell) {
      ShopProblem p = AtLine(ShopProblem::Kind::MissingColumn, header.line);
      p.text = Quote(columns[c].name);
      return p;
    }
  }
  return std::nullopt;
}

// The cell count comes first: a row that passes can be indexed by any position the header gave.
// `rows` counts the rows already taken, so row number maxRows still passes and the next one does
// not.
std::optional<ShopProblem> TableHeader::CheckRow(const CsvRecord& record, std::size_t rows,
                                                 std::size_t maxRows) const {
  if (record.cells.size() != cells_) {
    ShopProblem p = AtLine(ShopProblem::Kind::CellCount, record.line);
    p.count = record.cells.size();
    p.limit = cells_;
    return p;
  }
  if (rows >= maxRows) {
    ShopProblem p = AtLine(ShopProblem::Kind::TooManyRows, record.line);
    p.limit = maxRows;
    return p;
  }
  return std::nullopt;
}

std::optional<ShopProblem> ForEachRecord(std::string_view bytes, const TakeRecord& take) {
  // Left in, the mark would become part of the first cell, and the first column's name would not
  // match.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  csv_parser parser;
  // Strict: a quote inside an unquoted cell, text after a closing quote and a quoted cell open
  // at the end are errors. Every line end outside a record is reported, so that a blank line
  // ends the record it was fed as and the next record knows its own line.
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
  csv_set_space_func(&parser, NoBlank);
  Reader reader{take, {}, false, std::nullopt};
  long line = 0;
  std::optional<ShopProblem> problem;
  // Each line is fed whole and then one LF, whatever its own line end, so that a record that
  // starts on a line knows it: the line of the first bytes fed while no record was open.
  while (!bytes.empty() && !problem) {
    ++line;
    std::size_t end = bytes.find_first_of("\r\n");
    std::size_t next = end;
    // A last line without a line end takes all that remains, which empties `bytes` and ends the
    // loop.
    if (end == std::string_view::npos) {
      end = next = bytes.size();
    } else {
      // CR LF counts as one line end: in "a\r\nb" end is 1 and next is 3, where a lone CR would
      // give 2.
      next = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }
    const std::string_view text = bytes.substr(0, end);
    bytes.remove_prefix(next);
    // Only between records: inside an open quoted cell a line starting with "#" is data, and the
    // record keeps the line it began on.
    if (!reader.inRecord) {
      if (text.starts_with('#')) continue;  // a comment line
      reader.record.line = line;
    }
    // Set before the feeding, since End clears it when the LF closes the record. An LF inside a
    // quoted cell does not call End, so this stays true and the next line continues the record.
    reader.inRecord = true;
    // csv_parse returns fewer bytes than it was given when it stops at an error. The LF is fed
    // only if the text went through.
    if (csv_parse(&parser, text.data(), text.size(), Reader::Cell, Reader::End, &reader) !=
            text.size() ||
        csv_parse(&parser, "\n", 1, Reader::Cell, Reader::End, &reader) != 1) {
      problem = AtLine(ShopProblem::Kind::BadQuoting, reader.record.line);
      break;
    }
    if (reader.problem) problem = reader.problem;
  }
  // Under CSV_STRICT_FINI this fails when a quoted cell is still open; the line reported is the
  // one its record started on.
  if (!problem && csv_fini(&parser, Reader::Cell, Reader::End, &reader) != 0)
    problem = AtLine(ShopProblem::Kind::QuoteOpen, reader.record.line);
  if (!problem && reader.problem) problem = reader.problem;
  // The loop is left by break, not by return, so that the parser's memory is freed on every path.
  csv_free(&parser);
  return problem;
}

// `bytes` is set only when nothing was refused, so callers tell success by it; an empty file still
// has a value there.
ShopFile ReadShopFile(const std::string& path, std::size_t maxBytes) {
  InputBytes input = ReadBoundedFile(path, maxBytes);
  ShopFile read;
  switch (input.refusal) {
    case InputRefusal::None: read.bytes = std::move(input.bytes); return read;
    case InputRefusal::NameNotUtf8: read.problem.kind = ShopProblem::Kind::NameNotUtf8; break;
    case InputRefusal::Directory: read.problem.kind = ShopProblem::Kind::Directory; break;
    case InputRefusal::NotRegularFile: read.problem.kind = ShopProblem::Kind::NotRegularFile; break;
    case InputRefusal::CannotRead:
      read.problem.kind = ShopProblem::Kind::CannotRead;
      read.problem.detail = std::strerror(input.error);
      break;
    case InputRefusal::TooLarge:
      read.problem.kind = ShopProblem::Kind::TooLarge;
      read.problem.limit = maxBytes;
      break;
  }
  return read;
}

}  // namespace liner
