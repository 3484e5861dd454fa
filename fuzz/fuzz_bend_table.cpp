// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the bend table's reader with its invariants:
// - Reading never fails other than by a problem, told in one line in English and in Japanese,
//   whose line (when it has one) is a line of the input.
// - A table that reads has rows with non-empty ranges and 0 < K <= 1, no two of them overlap,
//   and each row's own minimum corner (thickness_min, r_over_t_min) finds that row; at each
//   corner and at its least R/t the table's index finds what a walk of its rows finds.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Invariant.h"
#include "shop/BendTable.h"
#include "shop/Problem.h"

namespace {

using liner::fuzz::Check;
using liner::fuzz::Lines;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const liner::BendTableReading read = liner::ParseBendTable(bytes, "fuzz.csv");
  if (!read.table) {
    liner::fuzz::CheckRefusal(read.problem, bytes);
    return 0;
  }
  const liner::BendTable& table = *read.table;
  Check(!table.rows.empty(), "a table has rows");
  Check(table.index.Of(table.rows), "a table is read with its index");
  const liner::BendTable walked{table.name, table.rows, {}};  // no index: a walk of the rows
  const auto same = [&](double t, double rt) {
    const liner::BendLookup a = liner::LookUp(table, t, rt), b = liner::LookUp(walked, t, rt);
    const auto at = [](const liner::BendRow* row, const liner::BendTable& of) {
      return row ? row - of.rows.data() : -1;
    };
    return at(a.row, table) == at(b.row, walked) && at(a.minimum, table) == at(b.minimum, walked);
  };
  for (const liner::BendRow& row : table.rows) {
    Check(row.tMin >= 0 && row.tMin < row.tMax, "the thickness range is not empty");
    Check(row.rtMin >= 0 && row.rtMin < row.rtMax, "the R/t range is not empty");
    Check(row.k > 0 && row.k <= 1, "0 < K <= 1");
    Check(row.line >= 2 && row.line <= Lines(bytes), "a row's line is after the header");
    Check(liner::RowFor(table, row.tMin, row.rtMin) == &row, "a row's minimum finds that row");
    for (const double t : {row.tMin, row.tMax})
      for (const double rt : {row.rtMin, row.rtMax, row.minRt})
        Check(same(t, rt), "the index finds what a walk of the rows finds");
  }
  return 0;
}
