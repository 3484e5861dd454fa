// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// General tolerances: the deviations a drawing's dimensions without a tolerance of their own
// are held to, by the class named on the drawing ("普通公差 m (ISO 2768-1)"). A tolerance table is
// a CSV file the shop may replace, read with libcsv; the one built in is data/tolerances.csv
// (ISO 2768-1 f, m, c, v and JIS B 0408's bending grades B and C, its sources in its comments).
//
//   class,kind,length_min,length_max,plus,minus,source
//   m,linear,30,120,0.3,0.3,ISO 2768-1
//   m,angular,10,50,0°30',0°30',ISO 2768-1
//
// Each row is a range of lengths (mm) of one class: for a linear dimension its length, for an
// angle the length of its shorter leg. As the standards' "over ... up to and including ...",
// each range holds its maximum and not its minimum (length_min < L <= length_max), and an
// empty length_max has no upper end. plus and minus are magnitudes (mm; for an angle degrees,
// a number or degrees and minutes as 1°30' or 0°5'). kind is linear (the default, also when the
// column is left out) or angular; source names the standard the class comes from (left out or
// empty: the table's file name). The columns in any order, named ignoring case and blanks
// around them; a column "note" is taken and not read.
//
// A class may cover only part of the lengths (ISO 2768-1 v has nothing up to 3 mm), but a gap
// between its rows is refused, and so are overlapping rows, an empty range, a negative value,
// a cell that is not a number, an unknown kind, a class without a name and rows of one class
// that name different sources, each with its line.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/Problem.h"

namespace liner {

// As many rows and bytes as a bend table may have.
inline constexpr std::size_t kMaxToleranceRows = 1'000'000;
inline constexpr std::size_t kMaxToleranceTableBytes = std::size_t{64} << 20;

enum class ToleranceKind { Linear, Angular };

struct ToleranceRow {
  double min = 0, max = 0;  // max: infinity for no upper end
  double plus = 0, minus = 0;
  long line = 0;
  friend bool operator==(const ToleranceRow&, const ToleranceRow&) = default;
};

// A class's rows of one kind in order of their ranges, which meet without a gap.
struct ToleranceClass {
  std::string name, source;
  std::vector<ToleranceRow> linear, angular;
  const std::vector<ToleranceRow>& Rows(ToleranceKind kind) const {
    return kind == ToleranceKind::Linear ? linear : angular;
  }
};

struct ToleranceTable {
  std::string name;                     // the file's name; empty for the one built in
  std::vector<ToleranceClass> classes;  // in the order the table first names them
  std::map<std::string, std::size_t, std::less<>> index;  // a class's name to its place
};

struct ToleranceTableReading {
  std::shared_ptr<const ToleranceTable> table;
  ShopProblem problem;  // when there is no table
};

// The table in `bytes` (a whole file's), named `name`.
ToleranceTableReading ParseToleranceTable(std::string_view bytes, std::string name);
// The table in the file `path`, named by its last part (BaseName); a folder, a FIFO and a file
// of more than kMaxToleranceTableBytes are refused unread.
ToleranceTableReading ReadToleranceTable(const std::string& path);
// The table built into the programs, data/tolerances.csv.
std::shared_ptr<const ToleranceTable> BuiltInToleranceTable();

// The class named `name` (its exact name: ISO 2768-1's c is not JIS B 0408's C), or null.
const ToleranceClass* ClassNamed(const ToleranceTable& table, std::string_view name);
// The class names as messages list them: "f, m, c, v, B, C" (after 20 of them, how many more).
std::string ClassList(const ToleranceTable& table);
// A class that is not in the table: UnknownClass, with `what` naming where it was given.
std::optional<ShopProblem> CheckClass(const ToleranceTable& table, std::string_view name,
                                      std::string_view what);

// The deviations of a dimension: plus and minus as magnitudes, and the row that gives them.
struct Deviation {
  double plus = 0, minus = 0;
  long line = 0;
  friend bool operator==(const Deviation&, const Deviation&) = default;
};
// The row of `cls` of `kind` whose range holds `length`, found by its ranges' order (a table of
// a million rows costs a lookup no more than twenty comparisons), or none.
std::optional<Deviation> DeviationOf(const ToleranceClass& cls, ToleranceKind kind, double length);

// "±0.3" where plus and minus are one value, "+0.3/-0.2" otherwise; an angle's in degrees and
// minutes where they are whole minutes ("±0°30′", "±1°"), else in degrees ("±0.25°").
std::string DeviationText(const Deviation& deviation, ToleranceKind kind);
// A magnitude of an angle in the same way: "0°30′", "1°30′", "0.25°".
std::string AngleText(double degrees);

// The classes of a design: one for the bent part (its width, and its angle by the shorter leg,
// the straight part), one for the flat blank (its length and width), each "" for none; and the
// name of the table they come from ("" for the one built in). The design file's "tolerance".
struct ToleranceClasses {
  std::string part, blank;
  std::string table;
  bool Any() const { return !part.empty() || !blank.empty(); }
  friend bool operator==(const ToleranceClasses&, const ToleranceClasses&) = default;
};

// The dimensions of a design that take a general tolerance, in the order the outputs list them.
enum class TolerancedDimension { Width, Angle, DevelopedLength, BlankWidth };
inline constexpr TolerancedDimension kTolerancedDimensions[] = {
    TolerancedDimension::Width, TolerancedDimension::Angle, TolerancedDimension::DevelopedLength,
    TolerancedDimension::BlankWidth};
// Its JSON name ("width", "angle", "developed_length", "blank_width"), its caption (幅, 角度,
// 中立軸, 板幅), its kind, and whether its class is the blank's.
std::string_view DimensionName(TolerancedDimension dimension);
std::string_view DimensionCaption(TolerancedDimension dimension);
ToleranceKind KindOf(TolerancedDimension dimension);
bool OfTheBlank(TolerancedDimension dimension);

// A dimension that its class gives no deviation: its length lies outside what the class's rows
// cover (or the class has no rows of that kind). It is shown without one.
struct ToleranceWarning {
  TolerancedDimension dimension = TolerancedDimension::Width;
  std::string cls;
  double length = 0;  // the dimension's length, or for the angle its shorter leg
  bool noRows = false;
  double from = 0, to = 0;  // what the class covers: over `from` up to `to` (infinity: no end)
  friend bool operator==(const ToleranceWarning&, const ToleranceWarning&) = default;
};
// "幅 4500 mm: class "f" covers lengths over 0.5 up to 2000 mm: no tolerance", and
// 「幅 4500 mm は普通公差 f の範囲（0.5 を超え 2000 以下）の外です（公差なし）」.
std::string EnglishText(const ToleranceWarning& warning);
std::string JapaneseText(const ToleranceWarning& warning);

// A dimension's tolerance: its deviations and the class they are of.
struct DimensionTolerance {
  Deviation deviation;
  std::string cls;
  friend bool operator==(const DimensionTolerance&, const DimensionTolerance&) = default;
};

// The tolerances of a design's dimensions, none where its class is "" or gives none.
struct Tolerances {
  std::optional<DimensionTolerance> width, angle, developedLength, blankWidth;
  std::string partNote, blankNote;  // "普通公差 m (ISO 2768-1)", "" for no class
  std::vector<ToleranceWarning> warnings;
  const std::optional<DimensionTolerance>& Of(TolerancedDimension dimension) const;
  friend bool operator==(const Tolerances&, const Tolerances&) = default;
};

// The lengths a design's tolerances are looked up by, mm: its width and developed length (the
// values of their result texts), the straight part (the angle's shorter leg) and the blank's
// width (0 for none). A length that is not finite or not above 0 has no tolerance and no
// warning: there is no such dimension to hold.
struct TolerancedLengths {
  double width = 0, straight = 0, developedLength = 0, blankWidth = 0;
};

// The tolerances of `lengths` in `table` by `classes`; the classes must be the table's
// (CheckClass).
Tolerances TolerancesOf(const ToleranceTable& table, const ToleranceClasses& classes,
                        const TolerancedLengths& lengths);

// The title block's note of a class: "普通公差 m (ISO 2768-1)".
std::string ToleranceNote(const ToleranceClass& cls);

}  // namespace liner
