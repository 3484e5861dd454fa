// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shop's material table: a CSV file of plate steels, each row one grade over a range of the
// plate's thickness with what the press brake's rules need of it (the nominal minimum yield, the
// tensile strength's range, the modulus) and its density, and optionally the springback ratio
// the shop measured on it. The window and liner-calc ship one (data/materials.csv, built in);
// a shop may replace it with its own.
//
//   name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,modulus_mpa,density_kg_m3
//   SS400,0,16,245,400,510,205000,7850
//   SS400,16,40,235,400,510,205000,7850
//
// The columns in any order, named ignoring case and blanks around them; springback_ratio may be
// left out or empty, and a column "note" is taken and not read. As in the steel standards
// ("t <= 16", "16 < t <= 40"), each thickness range holds its maximum and not its minimum
// (thickness_min < t <= thickness_max), so the rows of a grade meet without overlapping. The
// names are matched ignoring the case of ASCII letters and blanks around them. Refused, each
// with its line: a row without a name, a cell that is not a number (digits and one point), a
// negative value, an empty thickness range, a modulus, yield, tensile strength or density not
// above 0, a yield above the tensile minimum, a tensile minimum above its maximum, a springback
// ratio outside 0 < K_s <= 1, and rows of one grade whose thickness ranges overlap.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shop/Problem.h"

namespace liner {

// The most rows a material table may have, and the most bytes its file may have: as the bend
// table's. A lookup goes through an index made as the table is read (a grade's rows by name,
// each grade's in order of thickness), so it costs the same at ten rows and at a million.
inline constexpr std::size_t kMaxMaterialRows = 1'000'000;
inline constexpr std::size_t kMaxMaterialTableBytes = std::size_t{64} << 20;

// The name the shipped table goes by on the page and in design files.
inline constexpr std::string_view kShippedMaterialsName = "materials.csv";

struct MaterialRow {
  std::string name;                       // as the table spells it
  double tMin = 0, tMax = 0;              // mm: tMin < t <= tMax
  double yield = 0;                       // MPa: the nominal minimum yield (ReH or Rp0.2)
  double tensileMin = 0;                  // MPa: the tensile strength's range
  double tensileMax = 0;                  // MPa
  double modulus = 0;                     // MPa: Young's modulus E
  double density = 0;                     // kg/m^3
  std::optional<double> springbackRatio;  // K_s measured by the shop, 0 < K_s <= 1
  long line = 0;                          // in the file
  friend bool operator==(const MaterialRow&, const MaterialRow&) = default;
};

// What one lookup of a design's material finds: whether the table has the grade at all, and the
// grade's row whose thickness range holds the thickness (null where none does).
struct MaterialLookup {
  bool known = false;
  const MaterialRow* row = nullptr;
};

class MaterialTable {
 public:
  std::string name;  // the file's name, as the page names the table
  std::vector<MaterialRow> rows;

  // The grades' names as the table spells them, in the order they first appear.
  const std::vector<std::string>& Names() const { return names_; }
  bool Has(std::string_view material) const;
  // The row of `material` whose thickness range holds t, or null.
  const MaterialRow* RowFor(std::string_view material, double t) const {
    return Find(material, t).row;
  }
  // The grade and its row at t in one lookup: the name's in the index, then a binary search of
  // the grade's rows.
  MaterialLookup Find(std::string_view material, double t) const;

  // Makes the index of the rows; the first two rows of one grade whose ranges overlap are the
  // problem (at the later line). The readers call it; a table made by hand calls it once.
  std::optional<ShopProblem> Index();

 private:
  std::vector<std::string> names_;
  // The rows of each grade by its folded name, in order of thickness.
  std::unordered_map<std::string, std::vector<std::size_t>> byName_;
};

struct MaterialTableReading {
  std::shared_ptr<const MaterialTable> table;
  ShopProblem problem;  // when there is no table
};

// The table in `bytes` (a whole file's), named `name`.
MaterialTableReading ParseMaterialTable(std::string_view bytes, std::string name);
// The table in the file `path`, named by its last part (BaseName); a folder, a FIFO, a file of
// more than kMaxMaterialTableBytes are refused unread.
MaterialTableReading ReadMaterialTable(const std::string& path);

// The table the programs ship (data/materials.csv, built in), read once.
std::shared_ptr<const MaterialTable> ShippedMaterials();
// Its bytes, as the file has them.
std::string_view ShippedMaterialsCsv();

// The density (kg/m^3) of `material` at the thickness t (mm) in `table`; none where no row holds
// them. The sprocket's set takes the liner's mass from it.
std::optional<double> MaterialDensity(const MaterialTable& table, std::string_view material,
                                      double t);

// The names of a table as a message lists them, "SS400, SM490A, S275JR": the first
// kListedMaterials (the message says how many there are in all where there are more).
inline constexpr std::size_t kListedMaterials = 20;
std::string MaterialNameList(const MaterialTable& table);

}  // namespace liner
