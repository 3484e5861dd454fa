// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bend data of a design: the K-factor of its bend, the place of the neutral line across the
// plate's thickness (K * t from the inner face; K = 0.5 is the middle, t/2), and where that K
// came from: the default, a value given, or a row of a bend table. The developed length and
// the flat blank are measured on the neutral line.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/BendTable.h"
#include "shop/Problem.h"

namespace liner {

inline constexpr double kDefaultKFactor = 0.5;

enum class KSource { Default, Typed, Table };

struct BendData {
  double k = kDefaultKFactor;
  KSource source = KSource::Default;
  std::string table;  // Table: the bend table's file name
  long line = 0;      // Table: the line of its row in the file
  friend bool operator==(const BendData&, const BendData&) = default;
};

// K from a text: wholly a number (digits and one point; blanks around it), 0 < K <= 1. `what`
// names the text in the problem ("--k-factor", "K").
struct KReading {
  std::optional<double> k;
  ShopProblem problem;
};
KReading ReadKFactor(std::string_view text, std::string_view what);

// K as the window and the page write it: the plain conversion (0.5, 0.42).
std::string KText(double k);
// Where K came from: "t/2", "指定値", "曲げ表 shop.csv 3 行"; in English "default", "typed",
// "table \"shop.csv\" line 3".
std::string KSourceJapanese(const BendData& bend);
std::string KSourceEnglish(const BendData& bend);
// The neutral-line rule of the report's title block and the CAD note:
// "中立軸 K = 0.5 (t/2)", "中立軸 K = 0.42 (曲げ表 shop.csv 3 行)".
std::string NeutralLineRule(const BendData& bend);
// The design file's name of a source ("default", "typed", "table"), and back.
std::string_view SourceName(KSource source);
std::optional<KSource> SourceNamed(std::string_view name);

// A warning about a design's bend: no row of the bend table holds it (K stays 0.5), or its R/t
// lies below the least the table's row for its thickness bends at. It is still computed.
struct BendWarning {
  enum class Kind { NoRow, BelowMinimum } kind = Kind::NoRow;
  std::string table;
  double t = 0, rt = 0;
  double minimum = 0;  // BelowMinimum
  long line = 0;       // BelowMinimum: the row that gives it
  friend bool operator==(const BendWarning&, const BendWarning&) = default;
};
// "no row of the bend table \"shop.csv\" holds t = 9 and R/t = 3.333: K stays 0.5", and
// 「曲げ表 shop.csv に t = 9、R/t = 3.333 の行がありません（K = 0.5 のままです）」.
std::string EnglishText(const BendWarning& warning);
std::string JapaneseText(const BendWarning& warning);

// What the window and liner-calc hold: a K of their own (the default or one given), or a bend
// table that gives each design its K from its thickness and radius.
struct BendSetting {
  BendData fixed;
  std::shared_ptr<const BendTable> table;
};

struct BendOutcome {
  BendData bend;
  std::vector<BendWarning> warnings;
  friend bool operator==(const BendOutcome&, const BendOutcome&) = default;
};

// The bend data of a design of thickness t and inner radius R (mm) under `setting`.
BendOutcome BendFor(const BendSetting& setting, double t, double R);

}  // namespace liner
