// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is wrong with a shop setting: a K-factor, a chain's pitch or teeth, a count or a price of
// the set, a tolerance class, a bend table, a tolerance table, the list of chains, a material
// table, or a design's material and press brake. The first thing wrong is one ShopProblem, told
// in English (liner-calc) or in Japanese (the window), with the file's line where a table's row
// is at fault.
#include <cstddef>
#include <optional>
#include <string>

namespace liner {

struct ShopProblem {
  enum class Kind {
    // A value given (`what` names it: an option, a field of a dialog, a column).
    NotANumber,        // text: the value
    TooManyDigits,     // text: a number beyond the range of a double ("1" and 400 zeros)
    KOutOfRange,       // text
    PitchNotPositive,  // text
    TeethNotWhole,     // text
    TeethOutOfRange,   // text, limit: the most teeth
    PcdTooLong,        // text: the PCD, count, limit: the field's length
    CountNotWhole,     // text: a count of the set (quantity, sprockets, spares)
    CountOutOfRange,   // text, count: the least, limit: the most
    UnknownClass,      // text: the class, detail: the classes there are
    // A file.
    NameNotUtf8,
    Directory,
    NotRegularFile,
    CannotRead,  // detail: the system's reason
    TooLarge,    // limit: the most bytes
    // A table, at `line`.
    NoHeader,
    UnknownColumn,   // text: the name, detail: the known names
    RepeatedColumn,  // text
    MissingColumn,   // text
    CellCount,       // count: the row's cells, limit: the header's
    BadQuoting,
    QuoteOpen,
    Negative,       // what: the column, text
    EmptyRange,     // what: "thickness" or "r_over_t", text: the minimum, detail: the maximum
    Overlap,        // otherLine
    Gap,            // what: the class, text: where the gap starts, detail: where it ends; otherLine
    UnknownKind,    // text: the kind
    NoClassName,    //
    SourceDiffers,  // what: the class, text: this row's source, detail: the other's; otherLine
    NoRows,
    TooManyRows,  // limit
    // A material table's row, at `line`.
    NoName,
    NotPositive,         // what: the column or option, text
    YieldAboveTensile,   // text: the yield, detail: the tensile minimum
    TensileMinAboveMax,  // text: the tensile minimum, detail: its maximum
    RatioOutOfRange,     // what, text: a springback ratio outside 0 < K_s <= 1
    // A design's material and press brake.
    UnknownMaterial,     // text: the name, quoted; detail: the first `limit` of the table's
                         // `count` names
    NoThicknessRow,      // text: the material, what: the table, detail: t
    DieOpeningTooSmall,  // text: V, detail: 2 t
    NoToolRadius,        // text: the ratio, detail: the tool radius it gives, otherLine: its row
    NoBend,              // text: R, detail: the bend's angle in degrees
  };

  Kind kind = Kind::NotANumber;
  std::string what;  // as "--k-factor", "K", "k"
  std::string text;  // the value concerned, quoted where it was given as text
  std::string detail;
  long line = 0;       // the table's line, from 1; 0 for none
  long otherLine = 0;  // Overlap: the row it overlaps
  std::size_t count = 0, limit = 0;
  friend bool operator==(const ShopProblem&, const ShopProblem&) = default;
};

// A problem of a table's line: of `kind`, at `line`, the rest to be filled in.
inline ShopProblem ProblemAtLine(ShopProblem::Kind kind, long line) {
  ShopProblem p;
  p.kind = kind;
  p.line = line;
  return p;
}

// One line: "line 4: column \"k\" \"1.5\": K must be greater than 0 and at most 1", or
// 「4 行目: 列 "k" の "1.5": K は 0 より大きく 1 以下でなければなりません」. The file's name is
// the caller's to put before it.
std::string EnglishText(const ShopProblem& problem);
std::string JapaneseText(const ShopProblem& problem);

// What is wrong with a value that must be wholly a finite number, given as StrictVal reads it
// (a value, or none): not a number, or one with more digits than a double holds (StrictVal gives
// it as infinite); nothing for a finite number.
std::optional<ShopProblem::Kind> NumberProblem(const std::optional<double>& number);

}  // namespace liner
