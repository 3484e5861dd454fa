// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/BendTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <queue>

#include "platform/Quote.h"
#include "platform/Text.h"
#include "shop/Records.h"

namespace liner {

namespace {

enum Column : std::size_t { kTMin, kTMax, kRtMin, kRtMax, kK, kMinRt, kNote, kColumns };

constexpr std::array<CsvColumn, kColumns> kTableColumns{{
    {"thickness_min", true},
    {"thickness_max", true},
    {"r_over_t_min", true},
    {"r_over_t_max", true},
    {"k", true},
    {"min_r_over_t", false},
    {"note", false},
}};

ShopProblem Problem(ShopProblem::Kind kind, long line) {
  ShopProblem p;
  p.kind = kind;
  p.line = line;
  return p;
}

class TableBuilder {
 public:
  explicit TableBuilder(BendTable& table) : table_(table) {}

  std::optional<ShopProblem> Take(const CsvRecord& record) {
    if (!haveHeader_) return Header(record);
    if (record.cells.size() != cells_) {
      ShopProblem p = Problem(ShopProblem::Kind::CellCount, record.line);
      p.count = record.cells.size();
      p.limit = cells_;
      return p;
    }
    if (table_.rows.size() >= kMaxBendRows) {
      ShopProblem p = Problem(ShopProblem::Kind::TooManyRows, record.line);
      p.limit = kMaxBendRows;
      return p;
    }
    BendRow row;
    row.line = record.line;
    std::array<double*, kMinRt> values{&row.tMin, &row.tMax, &row.rtMin, &row.rtMax, &row.k};
    for (std::size_t c = 0; c < kMinRt; ++c) {
      const std::string& cell = record.cells[where_[c]];
      if (auto problem = Number(c, cell, record.line, *values[c])) return problem;
    }
    if (where_[kMinRt] != kNoCell) {
      const std::string& cell = record.cells[where_[kMinRt]];
      if (!TrimBlanks(cell).empty()) {
        double minimum = 0;
        if (auto problem = Number(kMinRt, cell, record.line, minimum)) return problem;
        row.minRt = minimum;
      }
    }
    if (!(row.k > 0 && row.k <= 1)) {
      ShopProblem p = Problem(ShopProblem::Kind::KOutOfRange, record.line);
      p.what = "k";
      p.text = Quote(record.cells[where_[kK]]);
      return p;
    }
    if (!(row.tMax > row.tMin)) return Empty("thickness", record, kTMin, kTMax);
    if (!(row.rtMax > row.rtMin)) return Empty("r_over_t", record, kRtMin, kRtMax);
    table_.rows.push_back(row);
    return std::nullopt;
  }

  std::optional<ShopProblem> Finish(long lines) {
    if (!haveHeader_) return Problem(ShopProblem::Kind::NoHeader, 0);
    if (table_.rows.empty()) return Problem(ShopProblem::Kind::NoRows, std::max(lines, 1L));
    return Overlap();
  }

 private:
  std::optional<ShopProblem> Header(const CsvRecord& record) {
    if (auto problem = ReadHeader(record, kTableColumns, where_)) return problem;
    cells_ = record.cells.size();
    haveHeader_ = true;
    return std::nullopt;
  }

  // A cell of a number column: wholly a number (digits and one point, blanks around it), not
  // negative.
  static std::optional<ShopProblem> Number(std::size_t column, const std::string& cell, long line,
                                           double& value) {
    const std::optional<double> number = StrictVal(TrimBlanks(cell));
    const std::optional<ShopProblem::Kind> notANumber = NumberProblem(number);
    if (!notANumber && (*number >= 0 || column == kK)) {  // K has a range of its own
      value = *number;
      return std::nullopt;
    }
    // The problem is made only for the cell at fault: a million rows have five million cells.
    ShopProblem p = Problem(notANumber.value_or(ShopProblem::Kind::Negative), line);
    p.what = std::string(kTableColumns[column].name);
    p.text = Quote(cell);
    return p;
  }

  std::optional<ShopProblem> Empty(const char* what, const CsvRecord& record, std::size_t min,
                                   std::size_t max) const {
    ShopProblem p = Problem(ShopProblem::Kind::EmptyRange, record.line);
    p.what = what;
    p.text = std::string(TrimBlanks(record.cells[where_[min]]));
    p.detail = std::string(TrimBlanks(record.cells[where_[max]]));
    return p;
  }

  // Rows whose thickness ranges and R/t ranges both overlap: swept in order of thickness_min,
  // keeping the rows whose thickness range holds the sweep's place. Those all overlap in t, so
  // (until an overlap is found) their R/t ranges are apart and kept in order of r_over_t_min,
  // and each new row needs only its neighbours there: n log n for the whole table.
  std::optional<ShopProblem> Overlap() const {
    const std::vector<BendRow>& rows = table_.rows;
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].tMin < rows[b].tMin; });
    using Ending = std::pair<double, std::size_t>;  // thickness_max, row
    std::priority_queue<Ending, std::vector<Ending>, std::greater<>> ending;
    std::map<double, std::size_t> open;  // r_over_t_min to row
    for (const std::size_t i : order) {
      const BendRow& row = rows[i];
      while (!ending.empty() && ending.top().first <= row.tMin) {
        open.erase(rows[ending.top().second].rtMin);
        ending.pop();
      }
      auto next = open.lower_bound(row.rtMin);
      std::optional<std::size_t> other;
      if (next != open.end() && next->first < row.rtMax) other = next->second;
      if (!other && next != open.begin() && rows[std::prev(next)->second].rtMax > row.rtMin)
        other = std::prev(next)->second;
      if (other) {
        const long a = rows[*other].line, b = row.line;
        ShopProblem p = Problem(ShopProblem::Kind::Overlap, std::max(a, b));
        p.otherLine = std::min(a, b);
        return p;
      }
      open.emplace(row.rtMin, i);
      ending.emplace(row.tMax, i);
    }
    return std::nullopt;
  }

  BendTable& table_;
  bool haveHeader_ = false;
  std::vector<std::size_t> where_;  // each column's cell, or kNoCell
  std::size_t cells_ = 0;           // the header's
};

}  // namespace

BendTableReading ParseBendTable(std::string_view bytes, std::string name) {
  auto table = std::make_shared<BendTable>();
  table->name = std::move(name);
  TableBuilder builder(*table);
  if (const std::optional<ShopProblem> problem = BuildTable(bytes, builder))
    return {nullptr, *problem};
  table->rows.shrink_to_fit();
  return {std::move(table), {}};
}

BendTableReading ReadBendTable(const std::string& path) {
  ShopFile file = ReadShopFile(path, kMaxBendTableBytes);
  if (!file.bytes) return {nullptr, file.problem};
  return ParseBendTable(*file.bytes, BaseName(path));
}

const BendRow* RowFor(const BendTable& table, double t, double rt) {
  for (const BendRow& row : table.rows)
    if (row.tMin <= t && t < row.tMax && row.rtMin <= rt && rt < row.rtMax) return &row;
  return nullptr;
}

const BendRow* MinimumAbove(const BendTable& table, double t, double rt) {
  for (const BendRow& row : table.rows)
    if (row.minRt && row.tMin <= t && t < row.tMax && rt < *row.minRt) return &row;
  return nullptr;
}

}  // namespace liner
