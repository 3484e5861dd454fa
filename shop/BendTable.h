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
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/Problem.h"

namespace liner {

// The most rows a bend table may have, and the most bytes its file may have: a million rows of a
// shop's grid are read in about half a second and held in some 60 bytes a row, and a cycle's
// lookup in them takes some 0.2 us; rows whose thickness ranges all nest, the index's most,
// 160 bytes a row and 2.6 us (bench/bend_table_bench.cpp).
inline constexpr std::size_t kMaxBendRows = 1'000'000;
inline constexpr std::size_t kMaxBendTableBytes = std::size_t{64} << 20;

struct BendRow {
  double tMin = 0, tMax = 0, rtMin = 0, rtMax = 0, k = 0;
  double minRt = 0;       // the least R/t, where the row gives one (hasMinRt)
  std::int32_t line = 0;  // in the file, which has far fewer than 2^31 lines
  bool hasMinRt = false;
  friend bool operator==(const BendRow&, const BendRow&) = default;
};

// What a design finds in a table: the row that holds its t and R/t, and the first row whose
// thickness range holds t and which gives a least R/t above its R/t; each null where none does.
struct BendLookup {
  const BendRow* row = nullptr;
  const BendRow* minimum = nullptr;
};

// The rows of a table by thickness, made once when the table is read, so that a lookup takes
// logarithmic time, not the time of a walk of every row. The thickness ranges' ends, sorted,
// cut the thicknesses into slices; a segment tree over the slices holds each row at the few
// nodes whose slices its range covers whole (one node for a row of a shop's grid). The rows at
// one node all hold its slices, so their R/t ranges cannot overlap (the reading refuses rows
// whose ranges both overlap): sorted by r_over_t_min, a binary search finds the one that may
// hold an R/t. Beside them the node's rows that give a least R/t, by that least R/t from the
// highest down, with the first of them in the file up to each. A lookup walks from the slice of
// t to the root: at most one binary search of each kind a level. A row is held at no more than
// two nodes a level (four bytes each), at one node where its range is one slice, as in a shop's
// grid: the index holds some four bytes a row of a grid, and some sixty of a million rows whose
// thickness ranges all nest, the most its shape can ask.
class BendIndex {
 public:
  BendIndex() = default;
  explicit BendIndex(const std::vector<BendRow>& rows);
  // Whether this is the index of `rows`, as made from them.
  bool Of(const std::vector<BendRow>& rows) const { return indexed_ == rows.size(); }
  BendLookup Find(const std::vector<BendRow>& rows, double t, double rt) const;

 private:
  std::size_t indexed_ = 0;
  std::vector<double> ends_;  // every thickness_min and thickness_max, sorted, each once
  std::size_t leaves_ = 0;    // of the tree: a power of two, at least the slices
  // Each node's rows by r_over_t_min, and those that give a least R/t by it from the highest,
  // with the first in the file up to each: node i's lie from its start to node i + 1's.
  std::vector<std::uint32_t> rowStarts_, rows_;
  std::vector<std::uint32_t> minimumStarts_, minima_, firstMinima_;
};

struct BendTable {
  std::string name;  // the file's name, as the report names the table
  std::vector<BendRow> rows;
  BendIndex index;  // of `rows`, made as the table is read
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

// The row of `table` that holds t and R/t (a design's thickness and R over it; no two rows hold
// the same), and the first row whose thickness range holds t and which gives a least R/t above
// `rt`: through the table's index, or by a walk of its rows where it has none.
BendLookup LookUp(const BendTable& table, double t, double rt);
const BendRow* RowFor(const BendTable& table, double t, double rt);
const BendRow* MinimumAbove(const BendTable& table, double t, double rt);

}  // namespace liner
