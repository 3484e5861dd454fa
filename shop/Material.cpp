// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/Material.h"

#include <algorithm>
#include <array>

#include "platform/Quote.h"
#include "platform/Text.h"
#include "shop/Records.h"

namespace liner {

namespace {

// Reads a CSV of material grades into a table and finds a grade's row by name and thickness.
// TableBuilder takes the first record as the header, checks and appends each later one, and
// indexes the rows at the end. The index groups row positions by folded name and sorts each group
// by thickness, which the binary search in Find depends on. Because it holds positions, a change
// to the order or content of the rows calls for Index to be run again.
enum Column : std::size_t {
  kName,
  kTMin,
  kTMax,
  kYield,
  kTensileMin,
  kTensileMax,
  kModulus,
  kDensity,
  kRatio,
  kNote,
  kColumns
};

// Indexed by Column, so the entries must stay in the enum's order.
constexpr std::array<CsvColumn, kColumns> kMaterialColumns{{
    {"name", true},
    {"thickness_min", true},
    {"thickness_max", true},
    {"yield_mpa", true},
    {"tensile_min_mpa", true},
    {"tensile_max_mpa", true},
    {"modulus_mpa", true},
    {"density_kg_m3", true},
    {"springback_ratio", false},
    {"note", false},
}};

// A name as it is looked up: less blanks around it, ASCII letters in lower case.
std::string Folded(std::string_view name) {
  // "S355" and " s355 " fold to the same key. Only the bytes A to Z change, so other characters,
  // accented letters among them, must match exactly.
  std::string folded(TrimBlanks(name));
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return folded;
}

ShopProblem AtLine(ShopProblem::Kind kind, long line, std::string_view what = {},
                   std::string text = {}) {
  ShopProblem p;
  p.kind = kind;
  p.line = line;
  p.what = std::string(what);
  p.text = std::move(text);
  return p;
}

// Writes straight into the caller's table, which must outlive the builder. One builder serves one
// table, as haveHeader_ is never reset.
class TableBuilder {
 public:
  explicit TableBuilder(MaterialTable& table) : table_(table) {}

  // Checks run from single cells to relations between them and end at the first fault. The row is
  // appended only after the last check, so a refused row never enters the table.
  std::optional<ShopProblem> Take(const CsvRecord& record) {
    if (!haveHeader_) {
      if (auto problem = header_.Read(record, kMaterialColumns)) return problem;
      haveHeader_ = true;
      return std::nullopt;
    }
    if (auto problem = header_.CheckRow(record, table_.rows.size(), kMaxMaterialRows))
      return problem;
    MaterialRow row;
    row.line = record.line;
    row.name = std::string(TrimBlanks(Cell(record, kName)));
    if (row.name.empty()) return AtLine(ShopProblem::Kind::NoName, record.line);
    // Must follow the enum from kTMin without a gap, because the check for positive values below
    // finds its entry by `column - kTMin`: kYield is entry 2.
    const std::array<std::pair<Column, double*>, 7> numbers{{{kTMin, &row.tMin},
                                                             {kTMax, &row.tMax},
                                                             {kYield, &row.yield},
                                                             {kTensileMin, &row.tensileMin},
                                                             {kTensileMax, &row.tensileMax},
                                                             {kModulus, &row.modulus},
                                                             {kDensity, &row.density}}};
    for (const auto& [column, value] : numbers)
      if (auto problem = Number(record, column, *value)) return problem;
    // The column must be known to exist before Cell is called, since an absent one has no index.
    // An empty cell leaves the row's ratio unset.
    if (header_.Where(kRatio) != kNoCell && !TrimBlanks(Cell(record, kRatio)).empty()) {
      double ratio = 0;
      if (auto problem = Number(record, kRatio, ratio)) return problem;
      if (!(ratio > 0 && ratio <= 1))
        return AtLine(ShopProblem::Kind::RatioOutOfRange, record.line, "springback_ratio",
                      Quote(Cell(record, kRatio)));
      row.springbackRatio = ratio;
    }
    // Equal ends are refused too: Find takes a thickness above the minimum and up to the maximum,
    // so a range from 6 to 6 would hold nothing.
    if (!(row.tMax > row.tMin)) {
      ShopProblem p = AtLine(ShopProblem::Kind::EmptyRange, record.line, "thickness",
                             std::string(TrimBlanks(Cell(record, kTMin))));
      p.detail = std::string(TrimBlanks(Cell(record, kTMax)));
      return p;
    }
    // Number lets 0 through, which is right for a thickness minimum but not for these five.
    for (const Column column : {kYield, kTensileMin, kTensileMax, kModulus, kDensity}) {
      if (*numbers[column - kTMin].second > 0) continue;
      return AtLine(ShopProblem::Kind::NotPositive, record.line, kMaterialColumns[column].name,
                    Quote(Cell(record, column)));
    }
    // A yield equal to the least tensile strength is accepted.
    if (row.yield > row.tensileMin) {
      ShopProblem p = AtLine(ShopProblem::Kind::YieldAboveTensile, record.line, {},
                             std::string(TrimBlanks(Cell(record, kYield))));
      p.detail = std::string(TrimBlanks(Cell(record, kTensileMin)));
      return p;
    }
    if (row.tensileMin > row.tensileMax) {
      ShopProblem p = AtLine(ShopProblem::Kind::TensileMinAboveMax, record.line, {},
                             std::string(TrimBlanks(Cell(record, kTensileMin))));
      p.detail = std::string(TrimBlanks(Cell(record, kTensileMax)));
      return p;
    }
    table_.rows.push_back(std::move(row));
    return std::nullopt;
  }

  std::optional<ShopProblem> Finish(long lines) {
    if (!haveHeader_) return AtLine(ShopProblem::Kind::NoHeader, 0);
    if (table_.rows.empty()) return AtLine(ShopProblem::Kind::NoRows, std::max(lines, 1L));
    return table_.Index();
  }

 private:
  const std::string& Cell(const CsvRecord& record, Column column) const {
    return record.cells[header_.Where(column)];
  }

  // A number cell: wholly a number, not negative. The problem is made only for the cell at
  // fault: a million rows have ten million cells.
  std::optional<ShopProblem> Number(const CsvRecord& record, Column column, double& value) const {
    const std::string& cell = Cell(record, column);
    const std::optional<double> number = CellNumber(cell);
    if (number && *number >= 0) {
      value = *number;
      return std::nullopt;
    }
    return AtLine(number ? ShopProblem::Kind::Negative : ShopProblem::Kind::NotANumber, record.line,
                  kMaterialColumns[column].name, Quote(cell));
  }

  MaterialTable& table_;
  bool haveHeader_ = false;
  TableHeader header_;
};

}  // namespace

std::optional<ShopProblem> MaterialTable::Index() {
  // Cleared first, so that running it again does not list positions twice.
  names_.clear();
  byName_.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // try_emplace returns the existing group when the folded name is already there. names_ thus
    // holds each grade once, in file order and in the spelling of its first row.
    auto [grade, added] = byName_.try_emplace(Folded(rows[i].name));
    if (added) names_.push_back(rows[i].name);
    grade->second.push_back(i);
  }
  // A grade's rows by their range's minimum: apart, each ends where the next may begin.
  for (auto& [name, grade] : byName_) {
    std::stable_sort(grade.begin(), grade.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].tMin < rows[b].tMin; });
    // Comparing neighbours is enough: once each range ends no later than the next begins, no two
    // further apart can meet. 0 to 16 and 16 to 40 pass, as 16 is not below 16; 0 to 16 and 10 to
    // 40 are refused. It also leaves the maxima in rising order, which Find searches by.
    for (std::size_t j = 1; j < grade.size(); ++j) {
      const MaterialRow& before = rows[grade[j - 1]];
      const MaterialRow& row = rows[grade[j]];
      if (row.tMin < before.tMax) {
        ShopProblem p;
        p.kind = ShopProblem::Kind::Overlap;
        // The sort may have put the later line first, so the lines are ordered again: the problem
        // sits at the later row and names the earlier one.
        p.line = std::max(before.line, row.line);
        p.otherLine = std::min(before.line, row.line);
        return p;
      }
    }
  }
  return std::nullopt;
}

bool MaterialTable::Has(std::string_view material) const {
  return byName_.contains(Folded(material));
}

MaterialLookup MaterialTable::Find(std::string_view material, double t) const {
  const auto grade = byName_.find(Folded(material));
  if (grade == byName_.end()) return {};
  // The first row whose range reaches t, and it must begin below t.
  const std::vector<std::size_t>& order = grade->second;
  // With rows 0 to 16 and 16 to 40, a t of 16 finds the first, because its maximum is not below
  // 16.
  const auto at = std::lower_bound(order.begin(), order.end(), t,
                                   [&](std::size_t i, double x) { return rows[i].tMax < x; });
  // Catches a t in a gap or beneath the lowest minimum: with 3 to 16 and 20 to 40, a t of 18
  // reaches the second row, which begins too high. The true tells the caller that the grade exists
  // though no row fits.
  if (at == order.end() || !(rows[*at].tMin < t)) return {true, nullptr};
  // Points into `rows`, so it is good only while the table lives and its rows are left alone.
  return {true, &rows[*at]};
}

MaterialTableReading ParseMaterialTable(std::string_view bytes, std::string name) {
  auto table = std::make_shared<MaterialTable>();
  table->name = std::move(name);
  TableBuilder builder(*table);
  if (const std::optional<ShopProblem> problem = BuildTable(bytes, builder))
    return {nullptr, *problem};
  // May move the rows in memory, which the index survives because it holds positions and not
  // pointers.
  table->rows.shrink_to_fit();
  return {std::move(table), {}};
}

MaterialTableReading ReadMaterialTable(const std::string& path) {
  ShopFile file = ReadShopFile(path, kMaxMaterialTableBytes);
  if (!file.bytes) return {nullptr, file.problem};
  return ParseMaterialTable(*file.bytes, BaseName(path));
}

std::shared_ptr<const MaterialTable> ShippedMaterials() {
  // Parsed on the first call and shared by later ones; C++ makes this initialisation run once even
  // when threads call together.
  static const std::shared_ptr<const MaterialTable> table =
      ParseMaterialTable(ShippedMaterialsCsv(), std::string(kShippedMaterialsName)).table;
  return table;
}

std::optional<double> MaterialDensity(const MaterialTable& table, std::string_view material,
                                      double t) {
  const MaterialRow* row = table.RowFor(material, t);
  // An empty result leaves the choice of a fallback density to the caller.
  if (!row) return std::nullopt;
  return row->density;
}

std::string MaterialNameList(const MaterialTable& table) {
  const std::vector<std::string>& names = table.Names();
  std::string list;
  // Stops after kListedMaterials names, with no sign in the text that more follow.
  for (std::size_t i = 0; i < names.size() && i < kListedMaterials; ++i)
    list += (i > 0 ? ", " : "") + Escaped(names[i]);
  return list;
}

}  // namespace liner
