// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output forms of liner-calc, for people and for programs: TSV and CSV with the window's
// captions or English names, JSON and JSON Lines with English keys. Every value is the exact
// text the window shows (a string, so "オーバーフロー" and ".000" come through as they are);
// JSON adds the number where the text is one.
//
// Every form is written by one RowWriter, for one design (main.cpp) and for the rows of tables
// (TableRows.cpp) alike: a new form is one writer in Formats.cpp and its name in the table there
// (kFormats).
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/Dimensions.h"
#include "design-file/DesignFile.h"
#include "liner-calc/compute/Compute.h"
#include "platform/Quote.h"

namespace liner::cli {

enum class OutputFormat { Tsv, Csv, Json, Jsonl };
enum class Names { Japanese, English };

// "tsv", "csv", "json" or "jsonl"; nothing else.
std::optional<OutputFormat> OutputFormatOf(std::string_view name);
// Those names as a message lists them: "tsv, csv, json or jsonl".
std::string OutputFormatList();

// A CSV cell (RFC 4180): platform/Quote.h's, quoted only where it must be.
using liner::AppendCsvCell;
// A TSV cell, written at the end of `out`: a tab, a line break and a backslash are written \t,
// \n, \r and \\.
void AppendTsvCell(std::string& out, std::string_view text);
// A JSON string: quoted and escaped; bytes that are not UTF-8 become U+FFFD, since JSON text
// is UTF-8 throughout.
std::string JsonString(std::string_view text);
// The JSON number of a numeric text (IsNumeric): the value Val reads, in Str's digits
// (".000" gives 0, "-601" -601). None for any other text (or one beyond the double range).
std::optional<std::string> JsonNumber(std::string_view text);
// The two JSON members of a design's results, "results": {name: text} and "numbers":
// {name: number} (the texts that are numbers), by English name in the window's order.
std::string JsonResultMembers(const Dimensions& results);

// One design as it is printed: its type and texts, the results of its last cycle, for --solve
// the input that was found (its text is the one in `texts`; TSV and CSV name it first), and the
// zoom steps the view accepted, the bend data of its developed length and the chain its PCD
// came from, if it did, and the blank's settings where they were given. JSON writes it as its
// design file's object (design/).
//
// Where the design has a set or tolerance classes, TSV and CSV print what they give after the
// six results, a line each (FigureColumns), and JSON the design file's "set" and "tolerance"
// with "job" and "tolerances".
// With a material, its choice and the press as the design file keeps them, and the process
// computed: TSV and CSV print its values after the six results (shown to their places), JSON
// as the design file's "process" (unrounded).
struct DesignRow {
  bool trueCircle = true;
  const FieldTexts& texts;
  const Dimensions& results;
  const InputField* solved = nullptr;
  std::string_view zoom;
  BendData bend;
  std::optional<Chain> chain;
  std::optional<BlankSettings> blank;
  std::optional<SetInputs> set;
  std::optional<ToleranceClasses> tolerance;
  const DesignFigures* figures = nullptr;
  std::optional<MaterialChoice> material;
  PressSettings press;
  const ProcessSheet* process = nullptr;
};

// Which figures a table's rows have columns for after the six results: the set's, the
// tolerances', each only where the run or the table asks for them.
struct FigureGroups {
  bool job = false, tolerances = false;
  bool Any() const { return job || tolerances; }
  friend bool operator==(const FigureGroups&, const FigureGroups&) = default;
};

// The figures' names (English, and the captions TSV and CSV use by default) and their texts
// for TSV and CSV, rounded half up: kg and mm (and mm²) to 0.001, the angle's degrees to 0.001,
// a cost to 0.01; "" for a figure that is none. The set's: quantity 数量, spares 予備,
// blank_area_mm2 展開面積, mass_kg 質量, set_mass_kg 総質量, cut_length_mm 切断長,
// set_cut_length_mm 総切断長, bends 曲げ数, cost 単価, set_cost 総額; the tolerances': width_plus
// 幅 公差+, width_minus 幅 公差-, and so on for angle 角度, developed_length 中立軸 and
// blank_width 板幅 (the minus a magnitude, as in JSON).
struct FigureCell {
  std::string_view english, caption;
  std::string text;
};
std::vector<FigureCell> FigureCells(const DesignFigures* figures, FigureGroups groups);

// A table's column as the output names it: by its header cell as it stands, or in English.
struct ColumnName {
  std::string_view given;
  std::string_view english;
};

// The bytes that make a CSV cell quoted (AppendCsvCell), and a TSV cell escaped (AppendTsvCell).
inline constexpr std::string_view kCsvSpecials = ",\"\r\n";
inline constexpr std::string_view kTsvSpecials = "\t\r\n\\";

class RowWriter;

// The cells of a table's row as they are read, kept for a writer: their bytes one after the
// other with the writer's separator between them, so that a row none of whose cells needs
// quoting or escaping is written in one copy (RowWriter::Row), and where each cell ends.
// Every cell of a table passes through Add, which is inline for that.
class RowCells {
 public:
  explicit RowCells(const RowWriter& writer);
  void Add(std::string_view cell) {
    if (!ends_.empty()) bytes_ += separator_;
    asTheyStand_ = asTheyStand_ && joins_ && AsItStands(cell);
    bytes_ += cell;
    ends_.push_back(bytes_.size());
  }
  void Clear() {
    bytes_.clear();
    ends_.clear();
    asTheyStand_ = true;
  }
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t start = i > 0 ? ends_[i - 1] + 1 : 0;
    return std::string_view(bytes_).substr(start, ends_[i] - start);
  }
  // True when every cell is written as it stands, so that Joined() is the row's cells as the
  // writer writes them.
  bool AsTheyStand() const { return asTheyStand_; }
  std::string_view Joined() const { return bytes_; }

 private:
  bool AsItStands(std::string_view cell) const {
    for (const char c : cell)
      if (special_[static_cast<unsigned char>(c)]) return false;
    return true;
  }

  char separator_;
  bool joins_;                       // the writer can copy the joined cells
  std::array<bool, 256> special_{};  // the bytes a cell must not hold to be copied
  std::string bytes_;
  std::vector<std::size_t> ends_;
  bool asTheyStand_ = true;
};

// A table's row as a writer gets it.
struct TableRow {
  std::string_view file;  // the file's name, when the messages name it (else empty)
  long line = 0;          // the line its record starts on
  std::span<const ColumnName> columns;
  const RowCells& cells;      // as read, as many as the columns (a failed row padded or cut)
  const Dimensions* results;  // null for a row that failed
  std::string_view error;     // why it failed
  // The row's K and its source, where they are not the default (JSON writes them as the
  // design file's "bend"); null for the default.
  const BendData* bend = nullptr;
  // The figures the table has columns for, and the row's (null for a row that failed).
  FigureGroups groups;
  const DesignFigures* figures = nullptr;
  // Whether the table has the process's columns (a material for its rows), and the row's
  // process where it has one.
  bool processColumns = false;
  const ProcessSheet* process = nullptr;
  // A sweep's row: its step, in place of the file and the line (TSV and CSV write it as the
  // first cell, under the header's "step").
  std::optional<long> step = std::nullopt;
};

// Writes one output form. Tables: a header row (not in every form), then the rows; a whole
// output of rows begins with Opening() where its first row would begin with RowSeparator(),
// and ends with Closing(). Writers hold no state: one writer serves every thread.
class RowWriter {
 public:
  virtual ~RowWriter() = default;
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  // One design: its lines or its object, at the end of `out`.
  virtual void Design(std::string& out, const DesignRow& design) const = 0;
  // The header row of a table with these columns and figures, and the process's after them where
  // `process` (nothing where the form has none).
  virtual void Header(std::string& out, std::span<const ColumnName> columns,
                      FigureGroups groups = {}, bool process = false) const = 0;
  // A table's row: its cells, then its results or its error.
  virtual void Row(std::string& out, const TableRow& row) const = 0;
  virtual std::string_view RowSeparator() const { return {}; }
  virtual std::string_view Opening() const { return {}; }
  virtual std::string_view Closing(bool /*anyRow*/) const { return {}; }

 protected:
  // How RowCells keeps cells for this form: `separator` between them and, when the form can
  // write a row's cells in one copy, the bytes a cell written as it stands has none of
  // (kCsvSpecials, kTsvSpecials); empty for a form that writes each cell on its own.
  RowWriter(char separator, std::string_view specials)
      : separator_(separator), specials_(specials) {}

 private:
  friend class RowCells;
  char separator_;
  std::string_view specials_;
};

// The writer of `format` with `names` (for the forms that name results by caption).
const RowWriter& RowWriterFor(OutputFormat format, Names names);

}  // namespace liner::cli
