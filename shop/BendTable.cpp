// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/BendTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <queue>

#include "platform/Quote.h"
#include "platform/Text.h"
#include "shop/Records.h"

namespace liner {

namespace {

// Turns the bytes of a bend table's CSV into checked rows and looks designs up in them.
// ParseBendTable feeds each record to a TableBuilder: the first fixes which cell holds which
// column, the later ones become rows, and Finish then compares the rows with each other. The first
// problem ends the reading and no table is returned, so a table that is returned has passed every
// check. The enumerators index both kTableColumns and where_, so their order must match that
// array's; the five required number columns come first, which lets kMinRt serve as their count.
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

class TableBuilder {
 public:
  explicit TableBuilder(BendTable& table) : table_(table) {}

  std::optional<ShopProblem> Take(const CsvRecord& record) {
    if (!haveHeader_) return Header(record);
    if (record.cells.size() != cells_) {
      ShopProblem p = ProblemAtLine(ShopProblem::Kind::CellCount, record.line);
      p.count = record.cells.size();
      p.limit = cells_;
      return p;
    }
    if (table_.rows.size() >= kMaxBendRows) {
      ShopProblem p = ProblemAtLine(ShopProblem::Kind::TooManyRows, record.line);
      p.limit = kMaxBendRows;
      return p;
    }
    BendRow row;
    row.line = static_cast<std::int32_t>(record.line);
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
        row.hasMinRt = true;
      }
    }
    if (!(row.k > 0 && row.k <= 1)) {
      ShopProblem p = ProblemAtLine(ShopProblem::Kind::KOutOfRange, record.line);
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
    if (!haveHeader_) return ProblemAtLine(ShopProblem::Kind::NoHeader, 0);
    if (table_.rows.empty()) return ProblemAtLine(ShopProblem::Kind::NoRows, std::max(lines, 1L));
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
    ShopProblem p = ProblemAtLine(notANumber.value_or(ShopProblem::Kind::Negative), line);
    p.what = std::string(kTableColumns[column].name);
    p.text = Quote(cell);
    return p;
  }

  std::optional<ShopProblem> Empty(const char* what, const CsvRecord& record, std::size_t min,
                                   std::size_t max) const {
    ShopProblem p = ProblemAtLine(ShopProblem::Kind::EmptyRange, record.line);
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
        ShopProblem p = ProblemAtLine(ShopProblem::Kind::Overlap, std::max(a, b));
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
  // Room for as many rows as the bytes have lines (each line end counted, a CR LF twice), so
  // that the rows are never moved as they grow, which would leave the room they grew out of in
  // the process; what is not filled is never touched, and given back below.
  const auto lineEnds = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                                 std::count(bytes.begin(), bytes.end(), '\r'));
  table->rows.reserve(std::min(lineEnds + 1, kMaxBendRows));
  TableBuilder builder(*table);
  if (const std::optional<ShopProblem> problem = BuildTable(bytes, builder))
    return {nullptr, *problem};
  table->rows.shrink_to_fit();
  table->index = BendIndex(table->rows);
  return {std::move(table), {}};
}

BendTableReading ReadBendTable(const std::string& path) {
  ShopFile file = ReadShopFile(path, kMaxBendTableBytes);
  if (!file.bytes) return {nullptr, file.problem};
  return ParseBendTable(*file.bytes, BaseName(path));
}

BendIndex::BendIndex(const std::vector<BendRow>& rows) : indexed_(rows.size()) {
  if (rows.empty()) return;
  ends_.reserve(2 * rows.size());
  for (const BendRow& row : rows) {
    ends_.push_back(row.tMin);
    ends_.push_back(row.tMax);
  }
  std::sort(ends_.begin(), ends_.end());
  ends_.erase(std::unique(ends_.begin(), ends_.end()), ends_.end());
  ends_.shrink_to_fit();
  const std::size_t slices = ends_.size() - 1;  // no range is empty: two ends at least
  leaves_ = std::bit_ceil(slices);
  const auto slice = [&](double end) {
    return static_cast<std::size_t>(std::lower_bound(ends_.begin(), ends_.end(), end) -
                                    ends_.begin());
  };
  // Each row at the nodes that cover its slices [from, to) between them, bottom up.
  const auto forNodes = [&](const BendRow& row, const auto& take) {
    std::size_t from = slice(row.tMin) + leaves_, to = slice(row.tMax) + leaves_;
    for (; from < to; from /= 2, to /= 2) {
      if (from % 2 == 1) take(from++);
      if (to % 2 == 1) take(--to);
    }
  };
  // Counted first, then placed, each list exactly as long as it is: a node's start counts its
  // places up as they are filled, ending at the next one's, and is then set back.
  const std::size_t nodes = 2 * leaves_;
  rowStarts_.assign(nodes + 1, 0);
  minimumStarts_.assign(nodes + 1, 0);
  for (const BendRow& row : rows) {
    forNodes(row, [&](std::size_t node) {
      ++rowStarts_[node];
      if (row.hasMinRt) ++minimumStarts_[node];
    });
  }
  std::exclusive_scan(rowStarts_.begin(), rowStarts_.end(), rowStarts_.begin(), 0U);
  std::exclusive_scan(minimumStarts_.begin(), minimumStarts_.end(), minimumStarts_.begin(), 0U);
  rows_.resize(rowStarts_.back());
  minima_.resize(minimumStarts_.back());
  for (std::uint32_t i = 0; i < rows.size(); ++i) {
    forNodes(rows[i], [&](std::size_t node) {
      rows_[rowStarts_[node]++] = i;
      if (rows[i].hasMinRt) minima_[minimumStarts_[node]++] = i;
    });
  }
  for (std::vector<std::uint32_t>* starts : {&rowStarts_, &minimumStarts_}) {
    std::copy_backward(starts->begin(), starts->end() - 2, starts->end() - 1);
    starts->front() = 0;
  }
  firstMinima_.resize(minima_.size());
  for (std::size_t node = 1; node < nodes; ++node) {
    const auto begin = rows_.begin() + rowStarts_[node], end = rows_.begin() + rowStarts_[node + 1];
    std::sort(begin, end,
              [&](std::uint32_t a, std::uint32_t b) { return rows[a].rtMin < rows[b].rtMin; });
    const std::size_t first = minimumStarts_[node], last = minimumStarts_[node + 1];
    std::sort(minima_.begin() + first, minima_.begin() + last,
              [&](std::uint32_t a, std::uint32_t b) { return rows[a].minRt > rows[b].minRt; });
    for (std::size_t k = first; k < last; ++k)
      firstMinima_[k] = k == first ? minima_[k] : std::min(firstMinima_[k - 1], minima_[k]);
  }
}

BendLookup BendIndex::Find(const std::vector<BendRow>& rows, double t, double rt) const {
  BendLookup found;
  // Outside every range (NaN too): no row, no least R/t.
  if (ends_.empty() || !(t >= ends_.front() && t < ends_.back())) return found;
  const auto slice =
      static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), t) - ends_.begin()) - 1;
  std::uint32_t minimum = UINT32_MAX;
  for (std::size_t node = slice + leaves_; node >= 1; node /= 2) {
    if (!found.row) {
      const auto begin = rows_.begin() + rowStarts_[node];
      const auto end = rows_.begin() + rowStarts_[node + 1];
      // The last row starting at or below R/t: the one that may hold it.
      const auto after = std::upper_bound(
          begin, end, rt, [&](double value, std::uint32_t i) { return value < rows[i].rtMin; });
      if (after != begin) {
        const BendRow& row = rows[*(after - 1)];
        if (row.rtMin <= rt && rt < row.rtMax) found.row = &row;
      }
    }
    const auto begin = minima_.begin() + minimumStarts_[node];
    const auto end = minima_.begin() + minimumStarts_[node + 1];
    // Those above R/t come first.
    const auto above =
        std::partition_point(begin, end, [&](std::uint32_t i) { return rt < rows[i].minRt; });
    if (above != begin)
      minimum =
          std::min(minimum, firstMinima_[static_cast<std::size_t>(above - minima_.begin()) - 1]);
  }
  if (minimum != UINT32_MAX) found.minimum = &rows[minimum];
  return found;
}

BendLookup LookUp(const BendTable& table, double t, double rt) {
  if (table.index.Of(table.rows)) return table.index.Find(table.rows, t, rt);
  BendLookup found;
  for (const BendRow& row : table.rows) {
    if (!found.row && row.tMin <= t && t < row.tMax && row.rtMin <= rt && rt < row.rtMax)
      found.row = &row;
    if (!found.minimum && row.hasMinRt && row.tMin <= t && t < row.tMax && rt < row.minRt)
      found.minimum = &row;
  }
  return found;
}

const BendRow* RowFor(const BendTable& table, double t, double rt) {
  return LookUp(table, t, rt).row;
}

const BendRow* MinimumAbove(const BendTable& table, double t, double rt) {
  return LookUp(table, t, rt).minimum;
}

}  // namespace liner
