// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shop's bend table: a CSV file of rows, each a range of the plate's thickness t and of the
// bend's R/t with the K-factor the shop bends that range at, and optionally the least R/t the
// shop bends at that thickness. The first row that holds a design's t and R/t gives its K.
//
//   thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,min_r_over_t
//   0,6,0,1,0.33,0.5
//   0,6,1,3,0.4,
//   0,6,3,1000,0.5,
//
// The columns in any order, named ignoring case and blanks around them; min_r_over_t may be left
// out or empty, and a column "note" is taken and not read. Each range holds its minimum and not
// its maximum (thickness_min <= t < thickness_max, r_over_t_min <= R/t < r_over_t_max), so rows
// may meet without overlapping. Rows whose ranges overlap, an empty range (maximum not above the
// minimum), a negative value, K outside 0 < K <= 1 or a cell that is not a number (digits and
// one point) are refused, each with its line.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/Problem.h"

namespace liner {

// The most rows a bend table may have, and the most bytes its file may have: a million rows
// read in about 1.6 s (bench/bend_table_bench.cpp) and held in about 64 MB, and a cycle's lookup
// walks them in about 8 ms; a shop's own table has tens (9 us to read, 80 ns to look up).
inline constexpr std::size_t kMaxBendRows = 1'000'000;
inline constexpr std::size_t kMaxBendTableBytes = std::size_t{64} << 20;

struct BendRow {
  double tMin = 0, tMax = 0, rtMin = 0, rtMax = 0, k = 0;
  std::optional<double> minRt;
  long line = 0;  // in the file
  friend bool operator==(const BendRow&, const BendRow&) = default;
};

struct BendTable {
  std::string name;  // the file's name, as the report names the table
  std::vector<BendRow> rows;
};

struct BendTableReading {
  std::shared_ptr<const BendTable> table;
  ShopProblem problem;  // when there is no table
};

// The table in `bytes` (a whole file's), named `name`.
BendTableReading ParseBendTable(std::string_view bytes, std::string name);
// The table in the file `path`, named by its last part (BaseName); a folder, a FIFO, a file of
// more than kMaxBendTableBytes are refused unread.
BendTableReading ReadBendTable(const std::string& path);

// The first row of `table` that holds t and R/t (a design's thickness and R over it), or null.
const BendRow* RowFor(const BendTable& table, double t, double rt);
// The first row whose thickness range holds t and which gives a least R/t above `rt`, or null.
const BendRow* MinimumAbove(const BendTable& table, double t, double rt);

}  // namespace liner
