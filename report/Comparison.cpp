// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Comparison.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/Quote.h"
#include "platform/Text.h"

namespace liner {
namespace {

// A result as the labels show it, in thousandths: the results are floored to thousandths and
// written with at most 15 significant digits, so the nearest whole number of thousandths is
// the one the text shows.
std::optional<std::int64_t> Thousandths(std::string_view text) {
  const std::optional<double> value = StrictVal(text);
  if (!value || !std::isfinite(*value) || std::fabs(*value) > 9e12) return std::nullopt;
  return std::llround(*value * 1000);
}

// Two cells are the same where they show the same number (9 and 9.0), else the same text.
bool Same(const std::string& a, const std::string& b) {
  const std::optional<double> x = StrictVal(a), y = StrictVal(b);
  if (x && y) return *x == *y;
  return a == b;
}

std::string ChainText(const DesignRecord& design) {
  if (!design.chain) return {};
  return "p " + design.chain->pitch + " mm × " + std::to_string(design.chain->teeth) + " 歯";
}

// The rows of one design, in the table's order, with its results marked.
std::vector<ComparisonRow> RowsOf(const DesignRecord& design) {
  const std::vector<DesignRow> rows = DesignRows(design);
  std::vector<ComparisonRow> table;
  const std::size_t inputs = 1 + kInputFields.size();  // the type and the six fields
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i == inputs) {
      table.push_back({"K", "", {{KText(design.bend.k)}}});
      table.push_back({"K の出どころ", "", {{KSourceJapanese(design.bend)}}});
      table.push_back({"チェーン", "", {{ChainText(design)}}});
    }
    table.push_back({rows[i].caption, rows[i].unit, {{rows[i].value}}, i >= inputs});
  }
  return table;
}

// Each line of the table: its header, then its rows, the cells given to `cell` in order.
template <class Cell, class EndLine>
void ForEachLine(const Comparison& comparison, Cell cell, EndLine endLine) {
  for (const std::string& name : comparison.header) cell(name, nullptr);
  endLine();
  for (const ComparisonRow& row : comparison.rows) {
    cell(row.caption, nullptr);
    cell(row.unit, nullptr);
    for (const ComparisonCell& c : row.cells) cell(c.text, &c);
    endLine();
  }
}

}  // namespace

std::string DifferenceText(std::string_view baseline, std::string_view value) {
  const std::optional<std::int64_t> a = Thousandths(baseline), b = Thousandths(value);
  if (!a || !b) return {};
  const std::int64_t d = *b - *a;
  const std::int64_t magnitude = d < 0 ? -d : d;
  std::string fraction = std::to_string(magnitude % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::string(d > 0   ? "+"
                     : d < 0 ? "-"
                             : "") +
         std::to_string(magnitude / 1000) + "." + fraction;
}

Comparison CompareDesigns(const std::vector<ComparedDesign>& designs) {
  Comparison comparison;
  comparison.header = {"項目", "単位"};
  for (std::size_t k = 0; k < designs.size(); ++k) {
    comparison.header.push_back(designs[k].name);
    if (k > 0) comparison.header.push_back("差 " + designs[k].name);
  }
  if (designs.empty()) return comparison;
  comparison.rows = RowsOf(designs.front().design);
  for (std::size_t k = 1; k < designs.size(); ++k) {
    const std::vector<ComparisonRow> rows = RowsOf(designs[k].design);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      ComparisonRow& row = comparison.rows[r];
      const std::string baseline = row.cells.front().text;
      const std::string& text = rows[r].cells.front().text;
      row.cells.push_back({text, !Same(baseline, text)});
      ComparisonCell difference{{}, false, true};
      if (row.result) {
        difference.text = DifferenceText(baseline, text);
        difference.differs = row.cells.back().differs;
      }
      row.cells.push_back(std::move(difference));
    }
  }
  return comparison;
}

namespace {

// The table with `separator` between its cells and `lineEnd` after each line, each cell
// written by `append`.
std::string Delimited(const Comparison& comparison, char separator, std::string_view lineEnd,
                      void (*append)(std::string&, std::string_view)) {
  std::string out;
  bool first = true;
  ForEachLine(
      comparison,
      [&](const std::string& text, const ComparisonCell*) {
        if (!first) out += separator;
        append(out, text);
        first = false;
      },
      [&] {
        out += lineEnd;
        first = true;
      });
  return out;
}

void AppendText(std::string& out, std::string_view text) { out += text; }

}  // namespace

std::string ComparisonText(const Comparison& comparison) {
  return Delimited(comparison, '\t', "\n", AppendText);
}

std::string ComparisonCsv(const Comparison& comparison) {
  return Delimited(comparison, ',', "\r\n", AppendCsvCell);
}

std::string ComparisonHtml(const Comparison& comparison) {
  std::string rows = "<tr>";
  ForEachLine(
      comparison,
      [&](const std::string& text, const ComparisonCell* cell) {
        if (!cell) {
          rows += "<td>" + EscapeMarkup(text) + "</td>";
          return;
        }
        rows += ValueCell(text, cell->differs ? kDiffersColour : "");
      },
      [&] { rows += "</tr>\n<tr>"; });
  rows.erase(rows.size() - 4);  // the last row's opening
  return HtmlTable(rows);
}

}  // namespace liner
