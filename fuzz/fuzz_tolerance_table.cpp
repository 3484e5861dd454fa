// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the tolerance table's reader with its invariants:
// - Reading never fails other than by a problem, told in one line in English and in Japanese,
//   whose line (when it has one) is a line of the input.
// - A table that reads has classes with names and rows, each class's rows of a kind in order
//   with no gap and no overlap, every value not negative; each row's maximum finds that row,
//   its minimum does not, and a length past the last row finds none.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Invariant.h"
#include "shop/Problem.h"
#include "shop/Tolerance.h"

namespace {

using liner::fuzz::Check;
using liner::fuzz::Lines;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const liner::ToleranceTableReading read = liner::ParseToleranceTable(bytes, "fuzz.csv");
  if (!read.table) {
    liner::fuzz::CheckRefusal(read.problem, bytes);
    return 0;
  }
  Check(!read.table->classes.empty(), "a table has classes");
  for (const liner::ToleranceClass& cls : read.table->classes) {
    Check(!cls.name.empty(), "a class has a name");
    Check(!cls.linear.empty() || !cls.angular.empty(), "a class has rows");
    for (const liner::ToleranceKind kind :
         {liner::ToleranceKind::Linear, liner::ToleranceKind::Angular}) {
      const auto& rows = cls.Rows(kind);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const liner::ToleranceRow& row = rows[i];
        Check(row.min >= 0 && row.min < row.max, "a range is not empty");
        Check(row.plus >= 0 && row.minus >= 0, "a deviation is a magnitude");
        Check(row.line >= 2 && row.line <= Lines(bytes), "a row's line is after the header");
        Check(i == 0 || rows[i - 1].max == row.min, "the rows meet");
        if (std::isfinite(row.max))
          Check(liner::DeviationOf(cls, kind, row.max)->line == row.line, "its maximum is its");
        const auto below = liner::DeviationOf(cls, kind, row.min);
        Check(!below || below->line != row.line, "its minimum is not its");
      }
      if (!rows.empty() && std::isfinite(rows.back().max))
        Check(!liner::DeviationOf(cls, kind, std::nextafter(rows.back().max, INFINITY)),
              "past the last row there is none");
    }
  }
  return 0;
}
