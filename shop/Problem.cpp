// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/Problem.h"

#include <cmath>

namespace liner {

namespace {

using Kind = ShopProblem::Kind;

// Turns one ShopProblem into a line of text in English or Japanese, and sorts a number's reading
// into missing, not finite or good. EnglishText and JapaneseText each choose a sentence by the
// problem's kind in one switch, then put the table's line before it where there is one. The
// switches print the fields as they find them, so whoever fills a problem must give each field the
// meaning its kind has in shop/Problem.h, quotes included. The two switches run side by side: a
// new kind needs a case in both.
std::string N(std::size_t n) { return std::to_string(n); }

// "what "text"" in English, "what の "text"" in Japanese; the text alone without a name.
std::string Named(const ShopProblem& p) { return p.what.empty() ? p.text : p.what + " " + p.text; }
// The particle の ties the name to the value: what = K and text = "1.5" give K の "1.5", where Named
// puts a space alone.
std::string NamedJa(const ShopProblem& p) {
  return p.what.empty() ? p.text : p.what + " の " + p.text;
}

// The switch has no default label, so a compiler that warns of enumerators not handled can point
// to a kind added without its sentence.
std::string English(const ShopProblem& p) {
  switch (p.kind) {
    case Kind::NotANumber: return Named(p) + " is not a number";
    case Kind::TooManyDigits: return Named(p) + " has more digits than a number can hold";
    case Kind::KOutOfRange: return Named(p) + ": K must be greater than 0 and at most 1";
    case Kind::PitchNotPositive: return Named(p) + ": the pitch must be greater than 0";
    case Kind::TeethNotWhole: return Named(p) + ": the number of teeth must be a whole number";
    case Kind::TeethOutOfRange:
      return Named(p) + ": the number of teeth must be from 3 to " + N(p.limit);
    // Here count is the length the PCD has and limit the length allowed; in CountOutOfRange below,
    // the same two fields are the ends of a range.
    case Kind::PcdTooLong:
      return "the PCD " + p.text + " has " + N(p.count) + " characters; the field takes " +
             N(p.limit);
    case Kind::CountNotWhole: return Named(p) + " must be a whole number";
    case Kind::CountOutOfRange:
      return Named(p) + " must be from " + N(p.count) + " to " + N(p.limit);
    case Kind::UnknownClass:
      return Named(p) + " is no tolerance class of the table (the classes are " + p.detail + ")";
    case Kind::NameNotUtf8: return "the name is not UTF-8";
    case Kind::Directory: return "is a directory";
    case Kind::NotRegularFile: return "is not a regular file";
    case Kind::CannotRead: return "cannot read: " + p.detail;
    case Kind::TooLarge: return "larger than the " + N(p.limit) + " bytes a table may have";
    case Kind::NoHeader: return "no header row";
    case Kind::UnknownColumn:
      return "unknown column " + p.text + " (the columns are " + p.detail + ")";
    case Kind::RepeatedColumn: return "column " + p.text + " appears twice";
    case Kind::MissingColumn: return "no column " + p.text;
    // The count takes the singular for 1 cell alone: count = 1 and limit = 8 read "the row has 1
    // cell, the header 8".
    case Kind::CellCount:
      return "the row has " + N(p.count) + (p.count == 1 ? " cell" : " cells") + ", the header " +
             N(p.limit);
    case Kind::BadQuoting: return "bad quoting";
    case Kind::QuoteOpen: return "a quoted cell is still open at the end";
    case Kind::Negative: return Named(p) + " must not be negative";
    // what is the stem of two column names, not a whole one: "thickness" gives thickness_max and
    // thickness_min in the hint, so a full column name here would print columns that do not exist.
    case Kind::EmptyRange:
      return "the " + p.what + " range " + p.text + " to " + p.detail + " is empty (" + p.what +
             "_max must be greater than " + p.what + "_min)";
    // otherLine is a long and goes through std::to_string directly, since N takes a std::size_t.
    case Kind::Overlap: return "its ranges overlap those of line " + std::to_string(p.otherLine);
    case Kind::Gap:
      return "class " + p.what + " has a gap over " + p.text + " up to " + p.detail +
             " between this row and line " + std::to_string(p.otherLine);
    case Kind::UnknownKind: return "kind " + p.text + " must be linear or angular";
    case Kind::NoClassName: return "the row names no class";
    case Kind::SourceDiffers:
      return "class " + p.what + " has the source " + p.text + " here and " + p.detail +
             " on line " + std::to_string(p.otherLine);
    case Kind::NoRows: return "no rows after the header";
    case Kind::TooManyRows: return "more than " + N(p.limit) + " rows";
    case Kind::NoName: return "the row has no name";
    case Kind::NotPositive: return Named(p) + " must be greater than 0";
    case Kind::YieldAboveTensile:
      return "the yield " + p.text + " is above the tensile minimum " + p.detail;
    case Kind::TensileMinAboveMax:
      return "the tensile minimum " + p.text + " is above its maximum " + p.detail;
    case Kind::RatioOutOfRange:
      return Named(p) + ": the springback ratio must be greater than 0 and at most 1";
    // detail holds at most limit names, so the total is added only when some were left out: 25
    // names with a limit of 20 end in "… 25 in all", while 20 names end with the list itself.
    case Kind::UnknownMaterial:
      return "no material " + p.text + " in the table (the names are " + p.detail +
             (p.count > p.limit ? ", … " + N(p.count) + " in all" : "") + ")";
    case Kind::NoThicknessRow:
      return "no row of " + p.text + " in the material table " + p.what + " holds t = " + p.detail;
    case Kind::DieOpeningTooSmall:
      return "the die opening V = " + p.text + " must be greater than 2 * t = " + p.detail;
    // The table's row is named through otherLine, inside the sentence. Setting line as well would
    // put a second line number before the text.
    case Kind::NoToolRadius:
      return "the springback ratio " + p.text + " of line " + std::to_string(p.otherLine) +
             " leaves no tool radius above 0 (" + p.detail + ")";
    case Kind::NoBend:
      return "the design has no bend for the press brake (R = " + p.text + ", the bend " +
             p.detail + " degrees)";
  }
  // Reached only by a kind without a case above; the text is then empty, and EnglishText would
  // give at most the line's prefix.
  return {};
}

// The same kinds and fields as in English, but the word order differs, so a sentence may use the
// fields in another order. Check which field goes where when changing one of the pair.
std::string Japanese(const ShopProblem& p) {
  switch (p.kind) {
    case Kind::NotANumber: return NamedJa(p) + " は数値ではありません";
    case Kind::TooManyDigits: return NamedJa(p) + " は桁が多すぎて数値として扱えません";
    case Kind::KOutOfRange: return NamedJa(p) + ": K は 0 より大きく 1 以下でなければなりません";
    case Kind::PitchNotPositive: return NamedJa(p) + ": ピッチは 0 より大きくなければなりません";
    case Kind::TeethNotWhole: return NamedJa(p) + ": 歯数は整数でなければなりません";
    case Kind::TeethOutOfRange:
      return NamedJa(p) + ": 歯数は 3 から " + N(p.limit) + " まででなければなりません";
    case Kind::PcdTooLong:
      return "PCD " + p.text + " は " + N(p.count) + " 文字で、入力欄の " + N(p.limit) +
             " 文字に収まりません";
    case Kind::CountNotWhole: return NamedJa(p) + " は整数でなければなりません";
    case Kind::CountOutOfRange:
      return NamedJa(p) + " は " + N(p.count) + " から " + N(p.limit) + " まででなければなりません";
    case Kind::UnknownClass:
      return NamedJa(p) + " は公差表にない普通公差の等級です（等級は " + p.detail + "）";
    case Kind::NameNotUtf8: return "名前が UTF-8 ではありません";
    case Kind::Directory: return "フォルダーです";
    case Kind::NotRegularFile: return "通常のファイルではありません";
    case Kind::CannotRead: return "読み込めません: " + p.detail;
    case Kind::TooLarge: return "表の上限 " + N(p.limit) + " バイトを超えています";
    case Kind::NoHeader: return "見出しの行がありません";
    case Kind::UnknownColumn:
      return "知らない列 " + p.text + " があります（列は " + p.detail + "）";
    case Kind::RepeatedColumn: return "列 " + p.text + " が二度あります";
    case Kind::MissingColumn: return "列 " + p.text + " がありません";
    // No singular form is needed here, as the counter 個 is the same for 1 and for many.
    case Kind::CellCount:
      return "この行のセルは " + N(p.count) + " 個、見出しは " + N(p.limit) + " 個です";
    case Kind::BadQuoting: return "引用符の使い方が正しくありません";
    case Kind::QuoteOpen: return "引用符が閉じられないまま終わっています";
    case Kind::Negative: return NamedJa(p) + " は負であってはなりません";
    case Kind::EmptyRange:
      return p.what + " の範囲 " + p.text + "〜" + p.detail + " が空です（" + p.what + "_max は " +
             p.what + "_min より大きくなければなりません）";
    case Kind::Overlap: return std::to_string(p.otherLine) + " 行目と範囲が重なっています";
    case Kind::Gap:
      return "等級 " + p.what + " の範囲が " + p.text + " から " + p.detail +
             " まで途切れています（この行と " + std::to_string(p.otherLine) + " 行目の間）";
    case Kind::UnknownKind: return "種類 " + p.text + " は linear か angular でなければなりません";
    case Kind::NoClassName: return "等級の名前がありません";
    // The other row's line comes before its source here, so otherLine is printed ahead of detail,
    // the reverse of the English.
    case Kind::SourceDiffers:
      return "等級 " + p.what + " の出典がこの行では " + p.text + "、" +
             std::to_string(p.otherLine) + " 行目では " + p.detail + " です";
    case Kind::NoRows: return "見出しのあとに行がありません";
    case Kind::TooManyRows: return "行が " + N(p.limit) + " を超えています";
    case Kind::NoName: return "材料名がありません";
    case Kind::NotPositive: return NamedJa(p) + " は 0 より大きくなければなりません";
    case Kind::YieldAboveTensile:
      return "降伏点 " + p.text + " が引張強さの下限 " + p.detail + " より大きくなっています";
    case Kind::TensileMinAboveMax:
      return "引張強さの下限 " + p.text + " が上限 " + p.detail + " より大きくなっています";
    case Kind::RatioOutOfRange:
      return NamedJa(p) + ": スプリングバック比は 0 より大きく 1 以下でなければなりません";
    // The tail with the total follows the same test as in English, count above limit, so both
    // languages tell of a shortened list in the same cases.
    case Kind::UnknownMaterial:
      return "材料表に材料 " + p.text + " がありません（材料は " + p.detail +
             (p.count > p.limit ? "、… 全 " + N(p.count) + " 種" : "") + "）";
    // The table and the thickness come first and the material last: what, detail, text.
    case Kind::NoThicknessRow:
      return "材料表 " + p.what + " に t = " + p.detail + " の " + p.text + " の行がありません";
    case Kind::DieOpeningTooSmall:
      return "ダイの V 幅 " + p.text + " は 2 × t = " + p.detail + " より大きくなければなりません";
    case Kind::NoToolRadius:
      return std::to_string(p.otherLine) + " 行目のスプリングバック比 " + p.text +
             " では工具半径が 0 より大きくなりません（" + p.detail + "）";
    case Kind::NoBend:
      return "この設計にはプレスブレーキで曲げる曲げがありません（R = " + p.text + "、曲げ " +
             p.detail + "°）";
  }
  // As in English, a kind without a case gives an empty text.
  return {};
}

}  // namespace

// Lines count from 1 and 0 means none, so a problem of a whole file or of a design's setting gets
// no prefix: TooLarge with line = 0 starts straight at "larger than the".
std::string EnglishText(const ShopProblem& problem) {
  const std::string text = English(problem);
  return problem.line > 0 ? "line " + std::to_string(problem.line) + ": " + text : text;
}

// The rule for the prefix is the one in EnglishText; only its wording differs, so line = 4 gives
// "4 行目: ".
std::string JapaneseText(const ShopProblem& problem) {
  const std::string text = Japanese(problem);
  return problem.line > 0 ? std::to_string(problem.line) + " 行目: " + text : text;
}

// Tells what is wrong with the number as such and leaves its range to the caller: -5 gives nothing
// here, though a pitch or a price may still refuse it.
std::optional<ShopProblem::Kind> NumberProblem(const std::optional<double>& number) {
  // The empty case must be tested first, since the next line reads the value.
  if (!number) return Kind::NotANumber;
  // isfinite is false for a NaN as well as for an infinity, so either would be told as
  // TooManyDigits.
  if (!std::isfinite(*number)) return Kind::TooManyDigits;
  return std::nullopt;
}

}  // namespace liner
