// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the material table's reader, and the process of a design on what it reads, with their
// invariants:
// - Reading never fails other than by a problem, told in one line in English and in Japanese,
//   whose line (when it has one) is a line of the input.
// - A table that reads has rows with a name, a non-empty thickness range, values above 0 in
//   their order (yield <= tensile minimum <= tensile maximum) and a ratio in 0 < K_s <= 1; each
//   row's own maximum thickness finds that row, and its minimum none of its grade's rows below;
//   at each row's ends the table's index finds what a walk of its rows finds.
// - The process of the worked example on each grade is a sheet or one problem, its numbers
//   finite and its tool radius within [0, R].
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Invariant.h"
#include "platform/Text.h"
#include "shop/Material.h"
#include "shop/Problem.h"
#include "shop/Process.h"

namespace {

using liner::fuzz::Check;
using liner::fuzz::Lines;
using liner::fuzz::OneLine;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const liner::MaterialTableReading read = liner::ParseMaterialTable(bytes, "fuzz.csv");
  if (!read.table) {
    liner::fuzz::CheckRefusal(read.problem, bytes);
    return 0;
  }
  const liner::MaterialTable& table = *read.table;
  Check(!table.rows.empty() && !table.Names().empty(), "a table has rows and names");
  for (const liner::MaterialRow& row : table.rows) {
    Check(!row.name.empty(), "a row has a name");
    Check(row.tMin >= 0 && row.tMin < row.tMax, "the thickness range is not empty");
    Check(row.yield > 0 && row.yield <= row.tensileMin && row.tensileMin <= row.tensileMax,
          "yield <= tensile minimum <= tensile maximum");
    Check(row.modulus > 0 && row.density > 0, "the modulus and the density are above 0");
    Check(!row.springbackRatio || (*row.springbackRatio > 0 && *row.springbackRatio <= 1),
          "0 < K_s <= 1");
    Check(row.line >= 2 && row.line <= Lines(bytes), "a row's line is after the header");
    Check(table.RowFor(row.name, row.tMax) == &row, "a row's maximum finds that row");
    const liner::MaterialRow* below = table.RowFor(row.name, row.tMin);
    Check(!below || below->tMax <= row.tMin, "a row's minimum is not its own");
    for (const double t : {row.tMin, row.tMax}) {
      const liner::MaterialRow* walked = nullptr;
      for (const liner::MaterialRow& other : table.rows)
        if (!walked && liner::EqualIgnoringCase(other.name, row.name) && other.tMin < t &&
            t <= other.tMax)
          walked = &other;
      const liner::MaterialLookup found = table.Find(row.name, t);
      Check(found.known && found.row == walked, "the index finds what a walk of the rows finds");
    }
  }
  for (const std::string& name : table.Names()) {
    liner::ProcessSetting setting;
    setting.material = name;
    setting.table = read.table;
    const liner::ProcessOutcome outcome =
        liner::ProcessFor(setting, {true, 5, 30, 60, 9, 50, 0.5, 40});
    if (!outcome.sheet) {
      Check(OneLine(liner::EnglishText(outcome.problem)), "the process's problem is one line");
      continue;
    }
    const liner::ProcessSheet& s = *outcome.sheet;
    for (const double v : {s.toolRadius, s.bentAngleDeg, s.overbendDeg, s.springbackRatio,
                           s.dieOpening, s.flange, s.forceKnPerM})
      Check(std::isfinite(v), "the process's values are finite");
    Check(s.toolRadius >= 0 && s.toolRadius <= 30, "the tool radius lies in [0, R]");
    for (const liner::ProcessWarning& w : s.warnings)
      Check(OneLine(liner::EnglishText(w)) && OneLine(liner::JapaneseText(w)),
            "a warning is one line");
  }
  return 0;
}
