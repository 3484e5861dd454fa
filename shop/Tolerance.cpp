// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/Tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/Quote.h"
#include "platform/Text.h"
#include "shop/Records.h"

namespace liner {

// data/tolerances.csv, as the build embeds it (ToleranceData.cpp in the build folder).
extern const char* const kBuiltInTolerances;

namespace {

// The upper end of a row whose length_max is blank. As infinity it needs no special case: it is
// above any finite start, and DeviationOf finds the row for any greater length.
constexpr double kNoEnd = std::numeric_limits<double>::infinity();

// Positions in kTableColumns and in where_, so both lists must keep the same order; kColumns is
// their count.
enum Column : std::size_t { kClass, kKind, kMin, kMax, kPlus, kMinus, kSource, kNote, kColumns };

constexpr std::array<CsvColumn, kColumns> kTableColumns{{
    {"class", true},
    {"kind", false},
    {"length_min", true},
    {"length_max", true},
    {"plus", true},
    {"minus", true},
    {"source", false},
    {"note", false},
}};

// An angle's magnitude as a cell gives it: degrees as a number ("0.5"), or degrees and minutes
// ("1°30'", "0°5'", "30'"; the minute's mark ' or ′).
std::optional<double> AngleCell(std::string_view text) {
  // A plain number is degrees. A minus sign passes here if StrictVal reads it; Number refuses the
  // negative value afterwards.
  if (auto degrees = StrictVal(text)) return degrees;
  constexpr std::string_view kDegree = "°";
  double degrees = 0, minutes = 0;
  bool any = false;
  if (const std::size_t at = text.find(kDegree); at != std::string_view::npos) {
    const std::optional<double> d = StrictVal(text.substr(0, at));
    // The sign is looked for in the text and not in the value: a "-0" before the degree sign
    // compares equal to 0, and "-0°30'" would otherwise pass as 0.5.
    if (!d || text.substr(0, at).find('-') != std::string_view::npos) return std::nullopt;
    degrees = *d;
    any = true;
    // The degree sign is more than one byte in UTF-8, hence its size and not 1.
    text.remove_prefix(at + kDegree.size());
  }
  // What follows the degree sign must end in a minute's mark, so "1°" and "1°30'" are read but
  // "1°30" is not.
  if (!text.empty()) {
    std::string_view number;
    if (text.ends_with('\''))
      number = text.substr(0, text.size() - 1);
    else if (text.ends_with("′"))
      number = text.substr(0, text.size() - std::string_view("′").size());
    else
      return std::nullopt;
    const std::optional<double> m = StrictVal(number);
    if (!m || number.find('-') != std::string_view::npos) return std::nullopt;
    minutes = *m;
    any = true;
  }
  // Reached with nothing read when the cell is empty.
  if (!any) return std::nullopt;
  // "1°30'" gives 1 + 30 / 60 = 1.5. Minutes are not held below 60: "90'" is 1.5 too.
  return degrees + minutes / 60;
}

// Fills a ToleranceTable as BuildTable drives it: Take reads the header from the first record and
// a row from each later one, then Finish sorts the rows and checks that their ranges meet. Until
// Finish returns no problem the table may be partly filled or unsorted, and DeviationOf must not
// be used on it.
class TableBuilder {
 public:
  explicit TableBuilder(ToleranceTable& table) : table_(table) {}

  std::optional<ShopProblem> Take(const CsvRecord& record) {
    if (!haveHeader_) {
      if (auto problem = ReadHeader(record, kTableColumns, where_)) return problem;
      cells_ = record.cells.size();
      haveHeader_ = true;
      return std::nullopt;
    }
    // Checked before any cell is read, since where_ holds positions in the header and a shorter
    // row would be indexed past its end.
    if (record.cells.size() != cells_) {
      ShopProblem p = ProblemAtLine(ShopProblem::Kind::CellCount, record.line);
      p.count = record.cells.size();
      p.limit = cells_;
      return p;
    }
    if (rows_ >= kMaxToleranceRows) {
      ShopProblem p = ProblemAtLine(ShopProblem::Kind::TooManyRows, record.line);
      p.limit = kMaxToleranceRows;
      return p;
    }
    // A column the header leaves out reads like an empty cell. The views point into `record` and
    // hold only during this call, so what is kept is copied.
    const auto cell = [&](Column c) {
      return where_[c] == kNoCell ? std::string_view() : TrimBlanks(record.cells[where_[c]]);
    };
    const std::string_view name = cell(kClass);
    if (name.empty()) return ProblemAtLine(ShopProblem::Kind::NoClassName, record.line);
    // An empty or absent kind means linear. The match is exact, so "Angular" is an unknown kind
    // although the column names ignore case.
    ToleranceKind kind = ToleranceKind::Linear;
    if (const std::string_view k = cell(kKind); k == "angular") {
      kind = ToleranceKind::Angular;
    } else if (!k.empty() && k != "linear") {
      ShopProblem p = ProblemAtLine(ShopProblem::Kind::UnknownKind, record.line);
      p.text = Quote(k);
      return p;
    }
    ToleranceRow row;
    row.line = record.line;
    // The range is read as a plain number for angular rows too: an angle's row is chosen by a
    // length in mm, and only its deviations are angles.
    if (auto problem = Number(kMin, record, row.min, false)) return problem;
    if (cell(kMax).empty())
      row.max = kNoEnd;
    else if (auto problem = Number(kMax, record, row.max, false))
      return problem;
    if (auto problem = Number(kPlus, record, row.plus, kind == ToleranceKind::Angular))
      return problem;
    if (auto problem = Number(kMinus, record, row.minus, kind == ToleranceKind::Angular))
      return problem;
    // A row holds the lengths over min and up to max, so equal ends would hold none. The test also
    // keeps each row's max above its min, which the checks in Finish build on.
    if (!(row.max > row.min)) {
      ShopProblem p = ProblemAtLine(ShopProblem::Kind::EmptyRange, record.line);
      p.what = "length";
      p.text = std::string(cell(kMin));
      p.detail = std::string(cell(kMax));
      return p;
    }

    // The class, and its source: every row of a class names the same one.
    std::string source(cell(kSource));
    // A row without a source takes the table's name, before the comparison below: in a class whose
    // first row names another source, a later row with a blank one is a problem.
    if (source.empty()) source = table_.name;
    // The index maps a class name to its place in `classes`. For a new name that is the current
    // size, where the push_back puts it; for a known one try_emplace changes nothing and `at` is
    // the earlier entry. firstLines_ grows in step, so the same place serves for both.
    auto [at, added] = table_.index.try_emplace(std::string(name), table_.classes.size());
    if (added) {
      table_.classes.push_back({std::string(name), source, {}, {}});
      firstLines_.push_back(record.line);
    }
    ToleranceClass& cls = table_.classes[at->second];
    if (cls.source != source) {
      ShopProblem p = ProblemAtLine(ShopProblem::Kind::SourceDiffers, record.line);
      p.what = Quote(cls.name);
      p.text = Quote(source);
      p.detail = Quote(cls.source);
      p.otherLine = firstLines_[at->second];
      return p;
    }
    (kind == ToleranceKind::Linear ? cls.linear : cls.angular).push_back(row);
    ++rows_;
    return std::nullopt;
  }

  // Ranges can be checked only here, because the rows of a class may stand in any order in the
  // file and between rows of other classes.
  std::optional<ShopProblem> Finish(long lines) {
    if (!haveHeader_) return ProblemAtLine(ShopProblem::Kind::NoHeader, 0);
    if (rows_ == 0) return ProblemAtLine(ShopProblem::Kind::NoRows, std::max(lines, 1L));
    // Each class's rows of a kind in order of their ranges, which must meet: a row that starts
    // before the one before it ends overlaps it, one that starts after it leaves a gap.
    std::optional<ShopProblem> first;
    // Keeps the problem with the smallest line, so the one reported is the earliest in the file
    // and not the first by class. On equal lines the one found first stays.
    const auto note = [&](ShopProblem p) {
      if (!first || p.line < first->line) first = std::move(p);
    };
    for (ToleranceClass& cls : table_.classes) {
      for (std::vector<ToleranceRow>* rows : {&cls.linear, &cls.angular}) {
        // Rows with the same start keep the file's order; they are reported below as an overlap,
        // since each row ends above its start.
        std::stable_sort(
            rows->begin(), rows->end(),
            [](const ToleranceRow& a, const ToleranceRow& b) { return a.min < b.min; });
        for (std::size_t i = 1; i < rows->size(); ++i) {
          const ToleranceRow &before = (*rows)[i - 1], &row = (*rows)[i];
          // After a row up to 6, a start of 6 meets it, 5 overlaps it and 7 leaves a gap. Touching
          // ranges do not clash because a length of exactly 6 belongs to the lower row.
          if (row.min == before.max) continue;
          // Sorted neighbours may stand in either order in the file, so the problem is put at the
          // later line and names the earlier one as the other.
          ShopProblem p = ProblemAtLine(
              row.min < before.max ? ShopProblem::Kind::Overlap : ShopProblem::Kind::Gap,
              std::max(row.line, before.line));
          p.otherLine = std::min(row.line, before.line);
          p.what = Quote(cls.name);
          p.text = Str(before.max);
          p.detail = Str(row.min);
          note(std::move(p));
          // One problem per list is enough: `note` keeps only one in the end.
          break;
        }
      }
    }
    return first;
  }

 private:
  // A cell of a number column: wholly a number (digits and one point, blanks around it), or for
  // an angle's deviation degrees and minutes; not negative.
  std::optional<ShopProblem> Number(Column column, const CsvRecord& record, double& value,
                                    bool angle) const {
    // No test for kNoCell: this is called only for the four columns that kTableColumns requires,
    // which ReadHeader has found by then.
    const std::string& cell = record.cells[where_[column]];
    const std::string_view text = TrimBlanks(cell);
    const std::optional<double> number = angle ? AngleCell(text) : StrictVal(text);
    // `number` is dereferenced only when NumberProblem reports nothing; otherwise its kind takes
    // the place of Negative in the problem.
    const std::optional<ShopProblem::Kind> notANumber = NumberProblem(number);
    if (!notANumber && *number >= 0) {
      value = *number + 0.0;  // no -0
      return std::nullopt;
    }
    ShopProblem p = ProblemAtLine(notANumber.value_or(ShopProblem::Kind::Negative), record.line);
    p.what = std::string(kTableColumns[column].name);
    // The cell is quoted as it stands in the file, with its blanks.
    p.text = Quote(cell);
    return p;
  }

  ToleranceTable& table_;
  bool haveHeader_ = false;
  std::vector<std::size_t> where_;  // each column's cell, or kNoCell
  std::size_t cells_ = 0;           // the header's
  // The rows taken over all classes, without the header; kMaxToleranceRows limits this total.
  std::size_t rows_ = 0;
  std::vector<long> firstLines_;  // each class's first row
};

// Lengths in messages go to three decimals, so 4500.0004 shows as 4500. A value that is not finite
// becomes a dash.
std::string Shown(double x) {
  if (!std::isfinite(x)) return "—";
  return Str(std::round(x * 1000) / 1000);
}

}  // namespace

// The builder writes straight into the new table. On a problem the half-built table is dropped and
// the reading holds a null table, so a caller that gets one has a table that passed Finish.
ToleranceTableReading ParseToleranceTable(std::string_view bytes, std::string name) {
  auto table = std::make_shared<ToleranceTable>();
  table->name = std::move(name);
  TableBuilder builder(*table);
  if (const std::optional<ShopProblem> problem = BuildTable(bytes, builder))
    return {nullptr, *problem};
  return {std::move(table), {}};
}

// The file's base name becomes the table's name, and with it the source of every class that names
// none.
ToleranceTableReading ReadToleranceTable(const std::string& path) {
  ShopFile file = ReadShopFile(path, kMaxToleranceTableBytes);
  if (!file.bytes) return {nullptr, file.problem};
  return ParseToleranceTable(*file.bytes, BaseName(path));
}

std::shared_ptr<const ToleranceTable> BuiltInToleranceTable() {
  // Read once; the build's tests hold that it reads.
  static const std::shared_ptr<const ToleranceTable> table =
      ParseToleranceTable(kBuiltInTolerances, {}).table;
  return table;
}

// The pointer leads into the table's own vector: it holds as long as the table lives and its
// classes are not changed.
const ToleranceClass* ClassNamed(const ToleranceTable& table, std::string_view name) {
  const auto at = table.index.find(name);
  return at == table.index.end() ? nullptr : &table.classes[at->second];
}

// With 23 classes the list ends in " … 3 more". The names come from a file, so each is escaped
// before it goes into a message.
std::string ClassList(const ToleranceTable& table) {
  // A message stays one readable line: the first classes, and how many more.
  constexpr std::size_t kListed = 20;
  std::string list;
  for (std::size_t i = 0; i < table.classes.size() && i < kListed; ++i)
    list += (list.empty() ? "" : ", ") + Escaped(table.classes[i].name);
  if (table.classes.size() > kListed)
    list += " … " + std::to_string(table.classes.size() - kListed) + " more";
  return list;
}

// An empty name means that no class is chosen and is no problem. TolerancesOf passes over an
// unknown name silently, so this is where the user learns of it.
std::optional<ShopProblem> CheckClass(const ToleranceTable& table, std::string_view name,
                                      std::string_view what) {
  if (name.empty() || ClassNamed(table, name)) return std::nullopt;
  ShopProblem p;
  p.kind = ShopProblem::Kind::UnknownClass;
  p.what = std::string(what);
  p.text = Quote(name);
  p.detail = ClassList(table);
  return p;
}

// The binary search needs the ends in ascending order, which Finish ensures: the rows are sorted
// by start and each begins where the one before it ends. With rows 0.5 to 6 and 6 to 30, a length
// of 6 takes the first row and 6.1 the second.
std::optional<Deviation> DeviationOf(const ToleranceClass& cls, ToleranceKind kind, double length) {
  const std::vector<ToleranceRow>& rows = cls.Rows(kind);
  // The first row that ends at or after the length; it holds the length if it starts below it.
  const auto row =
      std::lower_bound(rows.begin(), rows.end(), length,
                       [](const ToleranceRow& r, double value) { return r.max < value; });
  // As the rows meet, the second test fails only for a length at or below the first row's start; a
  // length beyond the last row, or a kind without rows, gives end().
  if (row == rows.end() || !(row->min < length)) return std::nullopt;
  return Deviation{row->plus, row->minus, row->line};
}

// Whole minutes are written as degrees and minutes, anything finer as decimal degrees: 1.5 gives
// "1°30′", 2 gives "2°", 0.0125 (0.75 minutes) gives "0.0125°". The split by floor counts on
// values that are not negative, as Number lets them through.
std::string AngleText(double degrees) {
  const double minutes = degrees * 60;
  const double whole = std::round(minutes);
  // Minutes read from a table were divided by 60, so multiplying back may miss the whole number by
  // a rounding error; the margin absorbs that and grows with the value.
  if (std::fabs(minutes - whole) > 1e-9 * std::max(1.0, std::fabs(minutes)))
    return Str(degrees) + "°";
  const double d = std::floor(whole / 60), m = whole - d * 60;
  return Str(d) + "°" + (m != 0 ? Str(m) + "′" : std::string());
}

std::string DeviationText(const Deviation& deviation, ToleranceKind kind) {
  const auto text = [&](double x) {
    return kind == ToleranceKind::Angular ? AngleText(x) : Str(x);
  };
  if (deviation.plus == deviation.minus) return "±" + text(deviation.plus);
  return "+" + text(deviation.plus) + "/-" + text(deviation.minus);
}

std::string_view DimensionName(TolerancedDimension dimension) {
  switch (dimension) {
    case TolerancedDimension::Width: return "width";
    case TolerancedDimension::Angle: return "angle";
    case TolerancedDimension::DevelopedLength: return "developed_length";
    case TolerancedDimension::BlankWidth: return "blank_width";
  }
  return {};
}

std::string_view DimensionCaption(TolerancedDimension dimension) {
  switch (dimension) {
    case TolerancedDimension::Width: return "幅";
    case TolerancedDimension::Angle: return "角度";
    case TolerancedDimension::DevelopedLength: return "中立軸";
    case TolerancedDimension::BlankWidth: return "板幅";
  }
  return {};
}

ToleranceKind KindOf(TolerancedDimension dimension) {
  return dimension == TolerancedDimension::Angle ? ToleranceKind::Angular : ToleranceKind::Linear;
}

// Decides which class applies: the blank's for these two, the part's for the others.
bool OfTheBlank(TolerancedDimension dimension) {
  return dimension == TolerancedDimension::DevelopedLength ||
         dimension == TolerancedDimension::BlankWidth;
}

namespace {

std::string_view EnglishName(TolerancedDimension dimension) {
  switch (dimension) {
    case TolerancedDimension::Width: return "width";
    case TolerancedDimension::Angle: return "angle";
    case TolerancedDimension::DevelopedLength: return "developed length";
    case TolerancedDimension::BlankWidth: return "blank width";
  }
  return {};
}

// What the warning's dimension is measured by: "width 4500 mm", "angle by its leg 2.5 mm".
std::string Measured(const ToleranceWarning& w, bool japanese) {
  const std::string length = Shown(w.length) + " mm";
  // An angle's tolerance is looked up by a length, so the message gives that leg and not the
  // angle.
  if (w.dimension == TolerancedDimension::Angle)
    return japanese ? "角度（短い辺 " + length + "）" : "angle (its shorter leg " + length + ")";
  return std::string(japanese ? DimensionCaption(w.dimension) : EnglishName(w.dimension)) + " " +
         length;
}

}  // namespace

std::string EnglishText(const ToleranceWarning& w) {
  const std::string kind = w.dimension == TolerancedDimension::Angle ? "angles" : "lengths";
  // Comes first because such a warning has from and to left at 0, which would read as a range.
  if (w.noRows)
    return Measured(w, false) + ": tolerance class " + Quote(w.cls) + " has no " + kind +
           ": no tolerance";
  // An open last row has no upper end to state: the length can then only lie at or below `from`.
  const std::string covers = std::isinf(w.to)
                                 ? "over " + Shown(w.from) + " mm"
                                 : "over " + Shown(w.from) + " up to " + Shown(w.to) + " mm";
  return Measured(w, false) + ": tolerance class " + Quote(w.cls) + " covers " +
         (w.dimension == TolerancedDimension::Angle ? "legs " : "lengths ") + covers +
         ": no tolerance";
}

std::string JapaneseText(const ToleranceWarning& w) {
  if (w.noRows)
    return Measured(w, true) + ": 普通公差 " + w.cls + " に" +
           (w.dimension == TolerancedDimension::Angle ? "角度" : "長さ") + "の公差はありません";
  // The wording keeps DeviationOf's bounds: above the lower end, up to and including the upper
  // one.
  const std::string covers = std::isinf(w.to) ? Shown(w.from) + " を超える"
                                              : Shown(w.from) + " を超え " + Shown(w.to) + " 以下";
  return Measured(w, true) + " は普通公差 " + w.cls + " の範囲（" + covers +
         "）の外です（公差なし）";
}

namespace {

// The member of `tolerances` for `dimension`, of a const one or not.
template <class T>
auto& SlotOf(T& tolerances, TolerancedDimension dimension) {
  switch (dimension) {
    case TolerancedDimension::Width: return tolerances.width;
    case TolerancedDimension::Angle: return tolerances.angle;
    case TolerancedDimension::DevelopedLength: return tolerances.developedLength;
    case TolerancedDimension::BlankWidth: return tolerances.blankWidth;
  }
  // For a value outside the enumerators: the function returns a reference, so it must name some
  // member.
  return tolerances.width;
}

}  // namespace

const std::optional<DimensionTolerance>& Tolerances::Of(TolerancedDimension dimension) const {
  return SlotOf(*this, dimension);
}

std::string ToleranceNote(const ToleranceClass& cls) {
  std::string note = "普通公差 " + cls.name;
  if (!cls.source.empty()) note += " (" + cls.source + ")";
  return note;
}

// Each dimension ends in one of three ways: a tolerance in its slot, a warning when its class has
// no row for the length, or neither when it has no class or no usable length.
Tolerances TolerancesOf(const ToleranceTable& table, const ToleranceClasses& classes,
                        const TolerancedLengths& lengths) {
  Tolerances tolerances;
  // Null both for an empty name and for one that is not in the table; either way the dimensions of
  // that class get no tolerance.
  const ToleranceClass* part = classes.part.empty() ? nullptr : ClassNamed(table, classes.part);
  const ToleranceClass* blank = classes.blank.empty() ? nullptr : ClassNamed(table, classes.blank);
  // The note depends on the class alone and is there even if every dimension ends in a warning.
  if (part) tolerances.partNote = ToleranceNote(*part);
  if (blank) tolerances.blankNote = "ブランク " + ToleranceNote(*blank);
  for (const TolerancedDimension dimension : kTolerancedDimensions) {
    const ToleranceClass* cls = OfTheBlank(dimension) ? blank : part;
    if (!cls) continue;
    double length = 0;
    switch (dimension) {
      case TolerancedDimension::Width: length = lengths.width; break;
      // The angle goes by the length of its straight leg.
      case TolerancedDimension::Angle: length = lengths.straight; break;
      case TolerancedDimension::DevelopedLength: length = lengths.developedLength; break;
      case TolerancedDimension::BlankWidth: length = lengths.blankWidth; break;
    }
    // A length that is zero, negative or not finite stands for no dimension and draws no warning.
    // The test is written as !(length > 0), and infinity is stopped before it could match an open
    // last row.
    if (!std::isfinite(length) || !(length > 0)) continue;
    const ToleranceKind kind = KindOf(dimension);
    std::optional<DimensionTolerance>& slot = SlotOf(tolerances, dimension);
    if (const std::optional<Deviation> deviation = DeviationOf(*cls, kind, length)) {
      slot = DimensionTolerance{*deviation, cls->name};
      continue;
    }
    const std::vector<ToleranceRow>& rows = cls->Rows(kind);
    ToleranceWarning warning{dimension, cls->name, length, rows.empty(), 0, 0};
    // The rows are sorted and without gaps, so the first start and the last end describe all that
    // is covered: for 0.5 to 6 and 6 to 30, a length of 40 is reported against 0.5 to 30.
    if (!rows.empty()) warning.from = rows.front().min, warning.to = rows.back().max;
    tolerances.warnings.push_back(warning);
  }
  return tolerances;
}

}  // namespace liner
