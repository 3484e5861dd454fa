// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/Bend.h"

#include <cmath>

#include "platform/Quote.h"
#include "platform/Text.h"
#include "shop/Records.h"

namespace liner {

// Fills in `what` and the quoted text before the checks, so a refusal only has to set its kind.
// They stay filled in on success too, so `k` holding a value is the sign that the reading worked.
KReading ReadKFactor(std::string_view text, std::string_view what) {
  KReading reading;
  reading.problem.what = std::string(what);
  reading.problem.text = Quote(text);
  const std::optional<double> k = StrictVal(TrimBlanks(text));
  if (const auto problem = NumberProblem(k)) {
    reading.problem.kind = *problem;
    return reading;
  }
  // 0 is refused and 1 is taken: K = 1 puts the neutral line on the outer face.
  if (!(*k > 0 && *k <= 1)) {
    reading.problem.kind = ShopProblem::Kind::KOutOfRange;
    return reading;
  }
  reading.k = *k;
  return reading;
}

std::string KText(double k) { return Str(k); }

std::string KSourceJapanese(const BendData& bend) {
  switch (bend.source) {
    case KSource::Default: return "t/2";
    case KSource::Typed: return "指定値";
    case KSource::Table: return "曲げ表 " + bend.table + " " + std::to_string(bend.line) + " 行";
  }
  return {};
}

std::string KSourceEnglish(const BendData& bend) {
  switch (bend.source) {
    case KSource::Default: return "default";
    case KSource::Typed: return "typed";
    case KSource::Table: return "table " + Quote(bend.table) + " line " + std::to_string(bend.line);
  }
  return {};
}

std::string NeutralLineRule(const BendData& bend) {
  return "中立軸 K = " + KText(bend.k) + " (" + KSourceJapanese(bend) + ")";
}

std::string_view SourceName(KSource source) {
  switch (source) {
    case KSource::Default: return "default";
    case KSource::Typed: return "typed";
    case KSource::Table: return "table";
  }
  return {};
}

// Compares with SourceName's own words, exactly and with case, so the two directions agree. A new
// KSource has to join this list as well as the switch, or its name reads back as none.
std::optional<KSource> SourceNamed(std::string_view name) {
  for (const KSource source : {KSource::Default, KSource::Typed, KSource::Table})
    if (SourceName(source) == name) return source;
  return std::nullopt;
}

namespace {

// A thickness or an R/t as a warning shows it: to the thousandth, "—" where there is none
// (R/t of a plate without a thickness).
std::string Shown(double x) {
  // R / t with t = 0 is infinite, or NaN when R is 0 too.
  if (!std::isfinite(x)) return "—";
  // 30 / 9 = 3.3333… becomes 3333 after scaling and rounding, and is shown as 3.333.
  return Str(std::round(x * 1000) / 1000);
}

}  // namespace

// The NoRow text prints kDefaultKFactor, not a K from the warning, which holds because BendFor
// leaves the default in place when no row is found.
std::string EnglishText(const BendWarning& w) {
  if (w.kind == BendWarning::Kind::NoRow)
    return "no row of the bend table " + Quote(w.table) + " holds t = " + Shown(w.t) +
           " and R/t = " + Shown(w.rt) + ": K stays " + KText(kDefaultKFactor);
  return "R/t = " + Shown(w.rt) + " is below the least R/t " + Str(w.minimum) + " the bend table " +
         Quote(w.table) + " bends at for t = " + Shown(w.t) + " (line " + std::to_string(w.line) +
         ")";
}

std::string JapaneseText(const BendWarning& w) {
  if (w.kind == BendWarning::Kind::NoRow)
    return "曲げ表 " + w.table + " に t = " + Shown(w.t) + "、R/t = " + Shown(w.rt) +
           " の行がありません（K = " + KText(kDefaultKFactor) + " のままです）";
  return "R/t = " + Shown(w.rt) + " は曲げ表 " + w.table + " の t = " + Shown(w.t) +
         " の最小 R/t " + Str(w.minimum) + "（" + std::to_string(w.line) +
         " 行）より小さい曲げです";
}

// A table takes precedence over `setting.fixed`, which is then not used even when no row matches:
// the outcome keeps BendData's defaults, K = 0.5 with source Default.
BendOutcome BendFor(const BendSetting& setting, double t, double R) {
  BendOutcome outcome;
  if (!setting.table) {
    outcome.bend = setting.fixed;
    return outcome;
  }
  const BendTable& table = *setting.table;
  const double rt = R / t;
  const BendLookup found = LookUp(table, t, rt);
  if (found.row) {
    // Copies the row's values, so the outcome doesn't depend on the table staying alive.
    outcome.bend = {found.row->k, KSource::Table, table.name, found.row->line};
  } else {
    outcome.warnings.push_back({BendWarning::Kind::NoRow, table.name, t, rt, 0, 0});
  }
  // Checked whether or not a row was found: a design can keep its row's K and still be warned, or
  // get both warnings. The row giving the minimum may differ from the one giving K.
  if (found.minimum)
    outcome.warnings.push_back({BendWarning::Kind::BelowMinimum, table.name, t, rt,
                                found.minimum->minRt, found.minimum->line});
  return outcome;
}

}  // namespace liner
