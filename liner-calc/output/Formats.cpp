// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/output/Formats.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "design-file/DesignFile.h"
#include "liner-calc/compute/Compute.h"
#include "liner-calc/messages/Message.h"
#include "platform/Text.h"

namespace liner::cli {
namespace {

// The forms by the name --format takes, in the order messages list them.
struct FormatName {
  std::string_view name;
  OutputFormat format;
};
// OutputFormatOf and OutputFormatList share this table, so a name added here is both accepted and
// listed; RowWriterFor needs a case for its writer as well.
constexpr FormatName kFormats[] = {
    {"tsv", OutputFormat::Tsv},
    {"csv", OutputFormat::Csv},
    {"json", OutputFormat::Json},
    {"jsonl", OutputFormat::Jsonl},
};

}  // namespace

// The match is exact, case included: "CSV" gives nullopt.
std::optional<OutputFormat> OutputFormatOf(std::string_view name) {
  for (const FormatName& format : kFormats)
    if (format.name == name) return format.format;
  return std::nullopt;
}

std::string OutputFormatList() {
  std::string list;
  const std::size_t n = std::size(kFormats);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) list += i + 1 == n ? " or " : ", ";
    list += kFormats[i].name;
  }
  return list;
}

// The backslash is escaped too, so that a tab and a typed backslash followed by "t" stay distinct.
// The cases must cover the bytes of kTsvSpecials, since a row holding none of those is copied
// without coming through here.
void AppendTsvCell(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
}

std::string JsonString(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "\"";
  while (!text.empty()) {
    const std::size_t length = Utf8Length(text);
    const auto byte = static_cast<unsigned char>(text[0]);
    // A length of 0 marks a byte that starts no valid character. Only that byte is replaced and
    // skipped, so reading resumes at the very next one and two bad bytes in a row can give two
    // U+FFFD.
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      text.remove_prefix(1);
      continue;
    }
    // The bytes of a multi-byte UTF-8 character are all 0x80 or above, so these tests on the first
    // byte only catch single-byte characters.
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\u00";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out + '"';
}

std::optional<std::string> JsonNumber(std::string_view text) {
  const std::optional<double> value = StrictVal(text);
  // JSON has no form for infinity or NaN, so such a value counts as no number.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return Str(*value);
}

// Each result goes into "results" as text, and into "numbers" only when JsonNumber accepts it. An
// overflow text therefore has no key in "numbers", which may end up as an empty object.
std::string JsonResultMembers(const Dimensions& results) {
  std::string texts, numbers;
  for (const ResultColumn& result : kResultColumns) {
    const std::string& text = results.*result.text;
    const std::string key = JsonString(result.english) + ':';
    texts += (texts.empty() ? "" : ",") + key + JsonString(text);
    if (const auto number = JsonNumber(text))
      numbers += (numbers.empty() ? "" : ",") + key + *number;
  }
  return "\"results\":{" + texts + "},\"numbers\":{" + numbers + "}";
}

namespace {

std::string FigureText(const std::optional<double>& value, int decimals) {
  return value ? Rounded(*value, decimals) : std::string();
}

// The tolerances' column names, two a dimension: "width_plus", "幅 公差+", ...
struct ToleranceColumn {
  std::string english, caption;
};
// Built on the first call and unchanged after that. FigureCell holds only views of these strings,
// so they have to live as long as the program. The plus comes right before the minus for each
// dimension, in the order of kTolerancedDimensions, and FigureCells counts on it.
const std::vector<ToleranceColumn>& ToleranceColumns() {
  static const std::vector<ToleranceColumn> columns = [] {
    std::vector<ToleranceColumn> all;
    for (const TolerancedDimension dimension : kTolerancedDimensions) {
      const std::string name(DimensionName(dimension)), caption(DimensionCaption(dimension));
      all.push_back({name + "_plus", caption + " 公差+"});
      all.push_back({name + "_minus", caption + " 公差-"});
    }
    return all;
  }();
  return columns;
}

}  // namespace

// `groups` alone decides which cells there are and `figures` only fills their texts. A header
// (null figures), a failed row and a solved row thus get the same cells in the same order, which
// keeps the columns aligned.
std::vector<FigureCell> FigureCells(const DesignFigures* figures, FigureGroups groups) {
  std::vector<FigureCell> cells;
  if (groups.job) {
    const JobFigures* job = figures && figures->job ? &*figures->job : nullptr;
    // Takes a pointer to the member rather than its value, so that nothing is read through `job`
    // when it is null.
    const auto count = [&](long long JobFigures::*member) {
      return job ? std::to_string(job->*member) : std::string();
    };
    const auto figure = [&](std::optional<double> JobFigures::*member, int decimals) {
      return job ? FigureText(job->*member, decimals) : std::string();
    };
    cells.push_back({"quantity", "数量", count(&JobFigures::quantity)});
    cells.push_back({"spares", "予備", count(&JobFigures::spares)});
    cells.push_back({"blank_area_mm2", "展開面積", figure(&JobFigures::blankArea, 3)});
    cells.push_back({"mass_kg", "質量", figure(&JobFigures::mass, 3)});
    cells.push_back({"set_mass_kg", "総質量", figure(&JobFigures::setMass, 3)});
    cells.push_back({"cut_length_mm", "切断長", figure(&JobFigures::cutLength, 3)});
    cells.push_back({"set_cut_length_mm", "総切断長", figure(&JobFigures::setCutLength, 3)});
    cells.push_back({"bends", "曲げ数", job ? std::to_string(job->bends) : std::string()});
    cells.push_back({"cost", "単価", figure(&JobFigures::cost, 2)});
    cells.push_back({"set_cost", "総額", figure(&JobFigures::setCost, 2)});
  }
  if (groups.tolerances) {
    const Tolerances* tolerances = figures && figures->tolerances ? &*figures->tolerances : nullptr;
    std::size_t i = 0;
    for (const TolerancedDimension dimension : kTolerancedDimensions) {
      // Two levels of absence: a null pointer when there are no tolerances at all, an empty
      // optional when this dimension has none. Both give two empty texts.
      const std::optional<DimensionTolerance>* t =
          tolerances ? &tolerances->Of(dimension) : nullptr;
      const bool given = t && *t;
      // The two declarators are evaluated left to right, so the first dimension takes indexes 0
      // and 1, the next 2 and 3.
      const ToleranceColumn &plus = ToleranceColumns()[i++], &minus = ToleranceColumns()[i++];
      cells.push_back(
          {plus.english, plus.caption, given ? Rounded((*t)->deviation.plus, 3) : std::string()});
      cells.push_back({minus.english, minus.caption,
                       given ? Rounded((*t)->deviation.minus, 3) : std::string()});
    }
  }
  return cells;
}

// A writer without special bytes turns `joins_` off; the first Add then clears `asTheyStand_`, and
// the row has to be written cell by cell.
RowCells::RowCells(const RowWriter& writer)
    : separator_(writer.separator_), joins_(!writer.specials_.empty()) {
  // The cast keeps bytes from 0x80 up, as in Japanese text, from becoming negative indexes where
  // char is signed.
  for (const char c : writer.specials_) special_[static_cast<unsigned char>(c)] = true;
}

namespace {

// TSV and CSV: one design a line per result (its name, the separator, its text), tables a line
// per row. The result texts of a table's rows are written as they are: digits, a point, a
// sign or the overflow text never need quoting or escaping.
class DelimitedWriter final : public RowWriter {
 public:
  using AppendCell = void (*)(std::string&, std::string_view);
  // The separator goes to the base for RowCells and is kept here as well, because the base's copy
  // is private. `specials` must name every byte that `cell` would quote or escape, or the one-copy
  // path in Row would write such a cell raw.
  DelimitedWriter(Names names, char separator, std::string_view lineEnd, AppendCell cell,
                  std::string_view specials)
      : RowWriter(separator, specials),
        english_(names == Names::English),
        separator_(separator),
        lineEnd_(lineEnd),
        cell_(cell) {}

  void Design(std::string& out, const DesignRow& design) const override {
    const auto line = [&](std::string_view name, std::string_view text) {
      cell_(out, name);
      out += separator_;
      cell_(out, text);
      out += lineEnd_;
    };
    if (design.solved)
      line(english_ ? design.solved->name : design.solved->caption,
           design.texts.*design.solved->text);
    for (const ResultColumn& result : kResultColumns)
      line(english_ ? result.english : result.caption, design.results.*result.text);
    // The groups follow from the design itself: set figures when it has a set, tolerances only
    // when at least one class is chosen.
    const FigureGroups groups{design.set.has_value(),
                              design.tolerance.has_value() && design.tolerance->Any()};
    for (const FigureCell& cell : FigureCells(design.figures, groups))
      line(english_ ? cell.english : cell.caption, cell.text);
    if (!design.process) return;
    // A value that is none gets no line here, whereas Row leaves an empty cell for it to hold its
    // column.
    for (const ProcessValue& value : kProcessValues)
      if (const std::optional<double> v = value.of(*design.process))
        line(english_ ? value.english : value.caption, ShownFixed(*v, value.decimals));
  }

  void Header(std::string& out, std::span<const ColumnName> columns, FigureGroups groups,
              bool process) const override {
    // Each separator follows its cell because the results come next in any case. The order
    // (columns, results, figures, process) must match Row's. Row writes a sweep's step itself, so
    // the columns passed here must include one for it.
    for (const ColumnName& column : columns) {
      cell_(out, english_ ? column.english : column.given);
      out += separator_;
    }
    for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
      if (i > 0) out += separator_;
      cell_(out, english_ ? kResultColumns[i].english : kResultColumns[i].caption);
    }
    for (const FigureCell& cell : FigureCells(nullptr, groups)) {
      out += separator_;
      cell_(out, english_ ? cell.english : cell.caption);
    }
    if (process)
      for (const ProcessValue& value : kProcessValues) {
        out += separator_;
        cell_(out, english_ ? value.english : value.caption);
      }
    out += lineEnd_;
  }

  void Row(std::string& out, const TableRow& row) const override {
    const RowCells& cells = row.cells;
    if (row.step) {
      out += std::to_string(*row.step);
      if (!cells.empty()) out += separator_;
    }
    // Without this, a row with neither step nor cells would begin with a separator and shift its
    // results one column to the right.
    const bool cellsBefore = !cells.empty() || row.step.has_value();
    // The usual row is copied whole, separators included. One cell that needs quoting or escaping
    // sends the row's cells through `cell_` one by one.
    if (cells.AsTheyStand()) {
      out += cells.Joined();
    } else {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += separator_;
        cell_(out, cells[i]);
      }
    }
    // A failed row puts its error in the first result column and leaves the others empty, so its
    // width stays that of the header. With six results, the CSV cells a and b and the error "bad"
    // give "a,b,bad,,,,,".
    for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
      if (i > 0 || cellsBefore) out += separator_;
      if (row.results)
        out += (*row.results).*kResultColumns[i].text;
      else if (i == 0)
        cell_(out, row.error);
    }
    if (row.groups.Any()) {
      // The groups are the table's, not the row's, so a failed row with null figures still gets
      // its empty cells.
      for (const FigureCell& cell : FigureCells(row.figures, row.groups)) {
        out += separator_;
        out += cell.text;  // digits, a point: nothing to quote or escape
      }
    }
    // A row without a process (without a material, or failed) has its cells empty.
    if (row.processColumns)
      for (const ProcessValue& value : kProcessValues) {
        out += separator_;
        // Skips only the value: the separator is already written, so the column is kept.
        if (!row.process) continue;
        if (const std::optional<double> v = value.of(*row.process))
          out += ShownFixed(*v, value.decimals);
      }
    out += lineEnd_;
  }

 private:
  bool english_;
  char separator_;
  // A view that owns nothing: the text passed in must outlive the writer, as the string literals
  // in RowWriterFor do.
  std::string_view lineEnd_;
  AppendCell cell_;
};

// JSON and JSON Lines, by English names: one design its design file's object (one member a line,
// or on one line); a table one array of rows, or one row a line.
class JsonWriter final : public RowWriter {
 public:
  // The empty specials keep RowCells from offering a joined row, since each JSON cell needs its
  // own key and quotes. The comma is still stored between the cells but never reaches the output
  // from there.
  explicit JsonWriter(bool lines) : RowWriter(',', {}), lines_(lines) {}

  // The design file's object (solved or not: the input found is in its texts).
  void Design(std::string& out, const DesignRow& design) const override {
    DesignFile file;
    file.trueCircle = design.trueCircle;
    file.texts = design.texts;
    file.zoom = design.zoom;
    file.blank = design.blank;
    file.results = design.results;
    file.bend = design.bend;
    file.chain = design.chain;
    file.set = design.set;
    file.tolerance = design.tolerance;
    // Without figures, the file's job and tolerances stay as DesignFile sets them by default.
    if (design.figures) {
      file.job = design.figures->job;
      file.tolerances = design.figures->tolerances;
    }
    file.material = design.material;
    file.press = design.press;
    if (design.process) file.process = *design.process;
    out += DesignJson(file, lines_ ? JsonLayout::OneLine : JsonLayout::Pretty);
  }

  // Writes nothing, since each row carries its column names as keys.
  void Header(std::string& /*out*/, std::span<const ColumnName> /*columns*/,
              FigureGroups /*groups*/, bool /*process*/) const override {}

  void Row(std::string& out, const TableRow& row) const override {
    // Every row starts with the separator, the first included, so rows can be made independently.
    // Whoever joins them replaces the first one's ",\n" with Opening(), which gives "[\n{".
    out += RowSeparator();
    out += '{';
    if (row.step) {
      out += "\"step\":" + std::to_string(*row.step) + ",\"input\":{";
    } else {
      if (!row.file.empty()) out += "\"file\":" + JsonString(row.file) + ",";
      out += "\"line\":" + std::to_string(row.line) + ",\"input\":{";
    }
    // `columns[i]` has to name `cells[i]`, so the span needs at least as many entries as the
    // cells, and for a sweep must not begin with the step's column.
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      if (i > 0) out += ',';
      out += JsonString(row.columns[i].english);
      out += ':' + JsonString(row.cells[i]);
    }
    out += '}';
    if (row.bend) {
      out += ",\"bend\":{\"k_factor\":" + Str(row.bend->k) +
             ",\"source\":" + JsonString(SourceName(row.bend->source));
      // The table's name and line are written only when K came from a table.
      if (row.bend->source == KSource::Table)
        out += ",\"table\":" + JsonString(row.bend->table) +
               ",\"line\":" + std::to_string(row.bend->line);
      out += '}';
    }
    // A failed row has "error" in place of results, job, tolerances and process, so a reader can
    // tell it by that key.
    if (!row.results) {
      out += ",\"error\":" + JsonString(row.error);
    } else {
      out += ',' + JsonResultMembers(*row.results);
      if (row.figures && row.figures->job) out += ",\"job\":" + JobJson(*row.figures->job);
      if (row.figures && row.figures->tolerances)
        out += ",\"tolerances\":" + TolerancesJson(*row.figures->tolerances);
      if (row.process) out += ",\"process\":" + ProcessJson(*row.process);
    }
    out += '}';
    // JSON Lines ends each row itself; in JSON the line break comes from the next row's separator
    // or from Closing.
    if (lines_) out += '\n';
  }

  // JSON: the rows of an array, one a line, each but the first after a comma.
  std::string_view RowSeparator() const override { return lines_ ? "" : ",\n"; }
  std::string_view Opening() const override { return lines_ ? "" : "[\n"; }
  // With no rows there was no first row to put Opening() before, so "[]\n" holds both brackets.
  std::string_view Closing(bool anyRow) const override {
    if (lines_) return {};
    return anyRow ? "\n]\n" : "[]\n";
  }

 private:
  bool lines_;
};

}  // namespace

// The writers are built once, on the first call, and shared: the reference stays good until the
// program ends, and having no state to change they can serve several threads. The names matter
// only to TSV and CSV, as JSON keys are English either way.
const RowWriter& RowWriterFor(OutputFormat format, Names names) {
  static const DelimitedWriter tsv(Names::Japanese, '\t', "\n", AppendTsvCell, kTsvSpecials);
  static const DelimitedWriter tsvEnglish(Names::English, '\t', "\n", AppendTsvCell, kTsvSpecials);
  static const DelimitedWriter csv(Names::Japanese, ',', "\r\n", AppendCsvCell, kCsvSpecials);
  static const DelimitedWriter csvEnglish(Names::English, ',', "\r\n", AppendCsvCell, kCsvSpecials);
  static const JsonWriter json(false), jsonLines(true);
  const bool english = names == Names::English;
  switch (format) {
    case OutputFormat::Tsv: return english ? tsvEnglish : tsv;
    case OutputFormat::Csv: return english ? csvEnglish : csv;
    case OutputFormat::Json: return json;
    case OutputFormat::Jsonl: return jsonLines;
  }
  // Reached only by a value outside the enumerators; the function must still return a writer.
  return csv;
}

}  // namespace liner::cli
