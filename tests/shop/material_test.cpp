// SPDX-License-Identifier: GPL-3.0-or-later
// The material table: the shipped one reads and names a source above every row; a grade's row
// is found by its thickness with each range holding its maximum and not its minimum, at the
// boundaries; every way a table can be wrong, with its line; the lookup at scale, and the index
// against a walk of the rows.
#include "shop/Material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "shop/Process.h"
#include "shop/Records.h"

namespace liner {
namespace {

const std::string kHeader =
    "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,modulus_mpa,"
    "density_kg_m3\n";

TEST(ShippedMaterials, HoldTheCommonPlateSteelsEachRowUnderItsSource) {
  const std::shared_ptr<const MaterialTable> table = ShippedMaterials();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->name, "materials.csv");
  // Each grade is named once however many rows it has. The comparison covers the order too, and
  // the order is not alphabetical.
  EXPECT_EQ(table->Names(),
            (std::vector<std::string>{"SS400", "SM490A", "S275JR", "S355JR", "400HBW"}));
  // The bytes built in are the file's, and every row has a comment line right above it that
  // names a standard, or says that none specifies the grade.
  std::ifstream file(LINER_MATERIALS_PATH, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  // The built-in bytes are compared with the file on disk one for one, so a change to the file
  // that has not been built in fails here, even if it is only a line end.
  EXPECT_EQ(ShippedMaterialsCsv(), bytes.str());
  std::istringstream lines(bytes.str());
  std::string line, comment;
  // number counts every line, comments included, so that a failure names the line as an editor
  // shows it; rows counts only the lines after the header that are not comments.
  long number = 0, rows = 0;
  bool header = true;
  while (std::getline(lines, line)) {
    ++number;
    if (line.starts_with('#')) {
      // Comment lines that follow each other are joined, so the source may stand in any line of
      // the block above a row.
      comment += line;
      continue;
    }
    // The first line that is not a comment is the header. It needs no source, and the comments
    // above it are dropped below so that they cannot serve the first row.
    if (!header) {
      ++rows;
      EXPECT_TRUE(comment.find("JIS G ") != std::string::npos ||
                  comment.find("EN 10025-2") != std::string::npos ||
                  comment.find("No standard specifies") != std::string::npos)
          << "line " << number << " has no source above it";
    }
    header = false;
    // Without this a row could pass on the source given for the row before it. Two rows under one
    // comment therefore fail at the second, even when they are of the same grade.
    comment.clear();
  }
  // Ties this plain walk of the lines to what the parser read. A blank line would be counted here
  // but skipped by the parser, so the shipped file must have none.
  EXPECT_EQ(rows, static_cast<long>(table->rows.size()));
  for (const MaterialRow& row : table->rows) {
    EXPECT_EQ(row.density, 7850) << row.line;
    // S275JR and S355JR must have 210000 and the other grades 205000. SS400 and SM490A do not
    // match, since their second character is a letter. A new grade starting with S2 or S3 would be
    // held to 210000 as well.
    EXPECT_EQ(row.modulus,
              row.name.starts_with("S2") || row.name.starts_with("S3") ? 210000 : 205000)
        << row.line;
  }
}

// A yield of 0 says that no row is expected, which cannot clash with a real one because tables
// with a yield of 0 are refused. tensileMax is then not looked at and may be left out.
struct Lookup {
  std::string name;
  std::string material;
  double t;
  double yield;  // 0: no row
  double tensileMax = 0;
};

class ShippedLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(ShippedLookup, TheRowWhoseRangeHoldsTheThicknessAtItsMaximum) {
  const Lookup& c = GetParam();
  // The row points into the table, while the shared_ptr returned here is gone after this line, so
  // the test counts on the table being kept alive elsewhere.
  const MaterialRow* row = ShippedMaterials()->RowFor(c.material, c.t);
  if (c.yield == 0) {
    EXPECT_EQ(row, nullptr);
    return;
  }
  // Stops the test before the row is dereferenced below if the lookup wrongly finds nothing.
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->yield, c.yield);
  EXPECT_EQ(row->tensileMax, c.tensileMax);
  // Checks the rule itself besides the figures: the minimum lies outside the range and the maximum
  // inside. So 16 belongs to the row from 0 to 16, and 16.000001 to the row from 16 to 40. It also
  // means that a thickness of 0 is in no range, even one that starts at 0.
  EXPECT_LT(row->tMin, c.t);
  EXPECT_LE(c.t, row->tMax);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shop, ShippedLookup, ::testing::Values(
    Lookup{"ZeroIsNoThickness", "SS400", 0, 0},
    Lookup{"JustAboveZero", "SS400", 0.001, 245, 510},
    Lookup{"SixteenIsTheFirstRows", "SS400", 16, 245, 510},
    Lookup{"JustAboveSixteen", "SS400", 16.000001, 235, 510},
    Lookup{"FortyIsTheSecondRows", "SS400", 40, 235, 510},
    Lookup{"AHundredIsTheThirdRows", "SS400", 100, 215, 510},
    Lookup{"TheLastRowsMaximum", "SS400", 200, 205, 510},
    Lookup{"BeyondTheLastRow", "SS400", 200.5, 0},
    Lookup{"NamesIgnoreCaseAndBlanks", " ss400\t", 9, 245, 510},
    Lookup{"SM490AAt75", "SM490A", 75, 295, 610},
    Lookup{"S275JRThreeTakesTheThinRange", "S275JR", 3, 275, 580},
    Lookup{"S275JRAboveThree", "S275JR", 3.5, 275, 560},
    Lookup{"S355JRAt63", "S355JR", 63, 335, 630},
    Lookup{"S355JRAt150", "S355JR", 150, 295, 600},
    Lookup{"WearPlateAt9", "400HBW", 9, 1000, 1500},
    Lookup{"WearPlateAtTwoIsNone", "400HBW", 2, 0},
    Lookup{"NoSuchGrade", "SS41", 9, 0},
    Lookup{"NotANumber", "SS400", std::numeric_limits<double>::quiet_NaN(), 0}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(MaterialTable, DensityOfAGradeAtAThickness) {
  EXPECT_EQ(MaterialDensity(*ShippedMaterials(), "S355JR", 12), 7850);
  // 251 is beyond the grade's last range, and the answer is no density, not that of the nearest
  // row.
  EXPECT_EQ(MaterialDensity(*ShippedMaterials(), "S355JR", 251), std::nullopt);
  // The density 7900 differs from the 7850 of every shipped row, so the lookup below can only have
  // it from this table's row. It also asks in lower case and right at the maximum of 10.
  const MaterialTableReading read =
      ParseMaterialTable(kHeader + "HARDOX,0,10,1000,1200,1500,205000,7900\n", "shop.csv");
  ASSERT_TRUE(read.table);
  EXPECT_EQ(MaterialDensity(*read.table, "hardox", 10), 7900);
}

TEST(MaterialTable, ColumnsInAnyOrderWithAMeasuredRatioAndANote) {
  // Puts much of what a spreadsheet may write into one table: a byte order mark before the first
  // comment, CRLF line ends, a column name with blanks and a capital, columns in another order,
  // and an empty line between the rows.
  const MaterialTableReading read = ParseMaterialTable(
      "\xEF\xBB\xBF# the shop's own\r\n"
      " Density_kg_m3 ,name,thickness_max,thickness_min,yield_mpa,tensile_min_mpa,"
      "tensile_max_mpa,modulus_mpa,springback_ratio,note\r\n"
      "7850,SS400,16,0,245,400,510,205000,0.98,bent in 2024\r\n"
      "\r\n"
      "7850,SS400,40,16,235,400,510,205000,,\r\n",
      "shop.csv");
  ASSERT_TRUE(read.table) << EnglishText(read.problem);
  ASSERT_EQ(read.table->rows.size(), 2U);
  EXPECT_EQ(read.table->rows[0],
            (MaterialRow{"SS400", 0, 16, 245, 400, 510, 205000, 7850, 0.98, 3}));
  EXPECT_EQ(read.table->rows[1],
            (MaterialRow{"SS400", 16, 40, 235, 400, 510, 205000, 7850, std::nullopt, 5}));
}

TEST(MaterialTable, GradesMayShareRangesAndMeetWithoutOverlapping) {
  // The rows of A are out of order with one of B between them, and B's range covers both of A's.
  // Only ranges of the same grade may not overlap, so the table is accepted.
  const MaterialTableReading read =
      ParseMaterialTable(kHeader +
                             "A,16,40,235,400,510,205000,7850\nB,0,40,300,400,510,205000,7850\n"
                             "A,0,16,245,400,510,205000,7850\n",
                         "shop.csv");
  ASSERT_TRUE(read.table) << EnglishText(read.problem);
  EXPECT_EQ(read.table->RowFor("A", 16)->line, 4);
  EXPECT_EQ(read.table->RowFor("A", 17)->line, 2);
  EXPECT_EQ(read.table->RowFor("B", 40)->line, 3);
  EXPECT_EQ(read.table->Names(), (std::vector<std::string>{"A", "B"}));
}

// bytes is a whole table, header included, so a row can also spoil the header or leave out the
// rows.
struct BadTable {
  std::string name, bytes, english, japanese;
};

class BadMaterialTable : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadMaterialTable, IsRefusedWithItsLine) {
  // The table's name is passed in but is in none of the expected messages; these give the line,
  // and a caller that wants the file named has to add it.
  const MaterialTableReading read = ParseMaterialTable(GetParam().bytes, "shop.csv");
  // One bad row refuses the whole table. In the overlap case the first two rows are good by
  // themselves, and still no table comes back.
  ASSERT_FALSE(read.table);
  EXPECT_EQ(EnglishText(read.problem), GetParam().english);
  EXPECT_EQ(JapaneseText(read.problem), GetParam().japanese);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shop, BadMaterialTable, ::testing::Values(
    BadTable{"Empty", "# none yet\n", "no header row", "見出しの行がありません"},
    BadTable{"HeaderOnly", kHeader, "line 1: no rows after the header",
             "1 行目: 見出しのあとに行がありません"},
    BadTable{"MissingColumn",
             "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,"
             "modulus_mpa\nSS400,0,16,245,400,510,205000\n",
             "line 1: no column \"density_kg_m3\"", "1 行目: 列 \"density_kg_m3\" がありません"},
    BadTable{"UnknownColumn", "name,grade\n",
             "line 1: unknown column \"grade\" (the columns are name, thickness_min, "
             "thickness_max, yield_mpa, tensile_min_mpa, tensile_max_mpa, modulus_mpa, "
             "density_kg_m3, springback_ratio, note)",
             "1 行目: 知らない列 \"grade\" があります（列は name, thickness_min, thickness_max, "
             "yield_mpa, tensile_min_mpa, tensile_max_mpa, modulus_mpa, density_kg_m3, "
             "springback_ratio, note）"},
    BadTable{"CellCount", kHeader + "SS400,0,16,245,400,510,205000\n",
             "line 2: the row has 7 cells, the header 8",
             "2 行目: この行のセルは 7 個、見出しは 8 個です"},
    BadTable{"NoName", kHeader + " ,0,16,245,400,510,205000,7850\n", "line 2: the row has no name",
             "2 行目: 材料名がありません"},
    BadTable{"NotANumber", kHeader + "SS400,0,16,245,400,510,2.05e5,7850\n",
             "line 2: modulus_mpa \"2.05e5\" is not a number",
             "2 行目: modulus_mpa の \"2.05e5\" は数値ではありません"},
    BadTable{"Negative", kHeader + "SS400,-1,16,245,400,510,205000,7850\n",
             "line 2: thickness_min \"-1\" must not be negative",
             "2 行目: thickness_min の \"-1\" は負であってはなりません"},
    BadTable{"EmptyRange", kHeader + "SS400,16,16,245,400,510,205000,7850\n",
             "line 2: the thickness range 16 to 16 is empty (thickness_max must be greater than "
             "thickness_min)",
             "2 行目: thickness の範囲 16〜16 が空です（thickness_max は thickness_min より大きく"
             "なければなりません）"},
    BadTable{"ModulusZero", kHeader + "SS400,0,16,245,400,510,0,7850\n",
             "line 2: modulus_mpa \"0\" must be greater than 0",
             "2 行目: modulus_mpa の \"0\" は 0 より大きくなければなりません"},
    BadTable{"YieldZero", kHeader + "SS400,0,16,0,400,510,205000,7850\n",
             "line 2: yield_mpa \"0\" must be greater than 0",
             "2 行目: yield_mpa の \"0\" は 0 より大きくなければなりません"},
    BadTable{"DensityZero", kHeader + "SS400,0,16,245,400,510,205000,0\n",
             "line 2: density_kg_m3 \"0\" must be greater than 0",
             "2 行目: density_kg_m3 の \"0\" は 0 より大きくなければなりません"},
    BadTable{"YieldAboveTensile", kHeader + "SS400,0,16,450,400,510,205000,7850\n",
             "line 2: the yield 450 is above the tensile minimum 400",
             "2 行目: 降伏点 450 が引張強さの下限 400 より大きくなっています"},
    BadTable{"TensileReversed", kHeader + "SS400,0,16,245,510,400,205000,7850\n",
             "line 2: the tensile minimum 510 is above its maximum 400",
             "2 行目: 引張強さの下限 510 が上限 400 より大きくなっています"},
    BadTable{"RatioZero", "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,"
             "tensile_max_mpa,modulus_mpa,density_kg_m3,springback_ratio\n"
             "SS400,0,16,245,400,510,205000,7850,0\n",
             "line 2: springback_ratio \"0\": the springback ratio must be greater than 0 and at "
             "most 1",
             "2 行目: springback_ratio の \"0\": スプリングバック比は 0 より大きく 1 以下で"
             "なければなりません"},
    BadTable{"RatioAboveOne", "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,"
             "tensile_max_mpa,modulus_mpa,density_kg_m3,springback_ratio\n"
             "SS400,0,16,245,400,510,205000,7850,1.02\n",
             "line 2: springback_ratio \"1.02\": the springback ratio must be greater than 0 and "
             "at most 1",
             "2 行目: springback_ratio の \"1.02\": スプリングバック比は 0 より大きく 1 以下で"
             "なければなりません"},
    BadTable{"OverlappingRowsOfOneGrade",
             kHeader + "SS400,0,16,245,400,510,205000,7850\nSM490A,0,16,325,490,610,205000,7850\n"
                       "ss400 ,10,40,235,400,510,205000,7850\n",
             "line 4: its ranges overlap those of line 2", "4 行目: 2 行目と範囲が重なっています"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(MaterialTable, AHundredThousandGradesAreFoundByNameAndThickness) {
  std::string bytes = kHeader;
  // Two rows for each grade make the hundred thousand rows.
  constexpr int kGrades = 50000;
  for (int g = 0; g < kGrades; ++g) {
    const std::string name = "G" + std::to_string(g);
    bytes += name + ",0,16,245,400,510,205000,7850\n" + name + ",16,40,235,400,510,205000,7850\n";
  }
  const MaterialTableReading read = ParseMaterialTable(bytes, "big.csv");
  ASSERT_TRUE(read.table) << EnglishText(read.problem);
  for (const int g : {0, 1, 4999, kGrades - 1}) {
    // The lower-case g differs from the table's G, so the search by name has to ignore case at
    // this size too.
    const std::string name = "g" + std::to_string(g);
    // The row's line shows which row was found: both rows of a grade are alike from one grade to
    // the next apart from the name. 16 is the first row's maximum, and 16.5 falls in the second.
    EXPECT_EQ(read.table->RowFor(name, 16)->line, 2 + 2 * g);
    EXPECT_EQ(read.table->RowFor(name, 16.5)->line, 3 + 2 * g);
  }
  // One past the last grade, G49999, though it begins like G5000, which the table has.
  EXPECT_EQ(read.table->RowFor("G50000", 9), nullptr);
  // The list stops after 20 names however many the table has, and nothing in the text says that
  // more were left out.
  EXPECT_EQ(MaterialNameList(*read.table),
            "G0, G1, G2, G3, G4, G5, G6, G7, G8, G9, G10, G11, G12, G13, G14, G15, G16, G17, "
            "G18, G19");
}

// ---- The index against a walk of the rows ----------------------------------------------------

// What a walk of the rows in file order finds: whether a row has the grade's name (less blanks
// around it, ignoring the case of ASCII letters), and the first of them whose range holds t.
MaterialLookup Walk(const MaterialTable& table, std::string_view material, double t) {
  // Relies on a fresh MaterialLookup being unknown and without a row. The two are told apart
  // because a grade can be in the table and still have no row for the thickness.
  MaterialLookup found;
  for (const MaterialRow& row : table.rows) {
    // Only the name asked for is trimmed. The table's names are compared as they stand, so the
    // parser must already have taken off the blanks that the random tables put around them.
    if (!EqualIgnoringCase(row.name, TrimBlanks(material))) continue;
    found.known = true;
    // Both comparisons are false for NaN, so it finds no row without a check of its own. Once a
    // row is found, later ones are ignored, which keeps the first in file order.
    if (!found.row && row.tMin < t && t <= row.tMax) found.row = &row;
  }
  return found;
}

// A value in quarters, as a table's cell writes it and its reading gives it back exactly.
std::string Quarters(int quarters) {
  // For example 7 gives "1.75" and 5 gives "1.25", while 4 gives "1.0". Quarters are exact in
  // binary, so the ends of the ranges carry no rounding error. The argument must not be negative,
  // since the remainder would then bring its own minus sign.
  return std::to_string(quarters / 4) + "." + std::to_string(quarters % 4 * 25);
}

struct Grades {
  const char* name;
  int grades;    // how many
  int mostRows;  // the most rows of one grade
  // GoogleTest finds this function through the type of its argument and prints the name in a
  // failure, not the raw bytes of the struct.
  friend void PrintTo(const Grades& g, std::ostream* out) { *out << g.name; }
};

class IndexedMaterialLookup : public ::testing::TestWithParam<Grades> {};

// Random tables, each grade's thickness ranges meeting or apart at random, the rows of all
// grades in random order and their names spelt in other cases and with blanks around them: at
// every end of a range, beside it and between, outside every range and for names the table has
// not, the index finds what a walk of the rows finds, and so does a process's lookup.
TEST_P(IndexedMaterialLookup, FindsWhatAWalkOfTheRowsFinds) {
  // A fixed seed makes a failure repeatable. The engine's numbers are the same everywhere, but
  // those of the distributions and of shuffle depend on the standard library, so the tables may
  // differ between platforms.
  std::mt19937 random(41);
  const Grades shape = GetParam();
  for (int trial = 0; trial < 4; ++trial) {
    std::uniform_int_distribution<int> rows(1, shape.mostRows), width(1, 12), gap(0, 2);
    std::uniform_int_distribution<int> spelling(0, 3);
    // Lower case and added blanks each come up one time in four, and the name stays as it is in
    // the other half. Each call draws from the shared engine, so an added or dropped call changes
    // everything random after it.
    const auto spelt = [&](std::string name) {
      switch (spelling(random)) {
        case 0:
          // Taking the character as unsigned char keeps the value given to tolower from being
          // negative, which it must not be. This matters for the full-width name below, whose
          // bytes lie above 127.
          std::transform(name.begin(), name.end(), name.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
          break;
        case 1: name = " " + name + "\t"; break;
        default: break;
      }
      return name;
    };
    std::vector<std::string> lines;
    std::vector<std::string> names;
    for (int g = 0; g < shape.grades; ++g) {
      names.push_back("Gr" + std::to_string(g) + "X");
      // Counted in quarters: the grade's first range starts at 0, 0.75 or 1.5, so some grades have
      // thicknesses below their first row.
      int at = gap(random) * 3;
      for (int r = rows(random); r > 0; --r) {
        // A width of at least 1 keeps the range from being empty, and at only moves upwards, so
        // ranges of one grade never overlap. The parser would refuse the table for either.
        const int end = at + width(random);
        lines.push_back(spelt(names.back()) + "," + Quarters(at) + "," + Quarters(end) +
                        ",245,400,510,205000,7850\n");
        // One time in three a gap of 1 to 12 quarters is left before the next range; otherwise it
        // starts where this one ends, so both kinds of neighbour occur.
        at = end + (gap(random) == 0 ? width(random) : 0);
      }
    }
    // Mixes the grades as well as the ranges within each, so an index that relied on the rows
    // being sorted or grouped in the file would be caught.
    std::shuffle(lines.begin(), lines.end(), random);
    std::string bytes = kHeader;
    for (const std::string& line : lines) bytes += line;
    const MaterialTableReading read = ParseMaterialTable(bytes, "random.csv");
    ASSERT_TRUE(read.table) << EnglishText(read.problem);
    // The rows found are pointers into this table, which read keeps alive for the rest of the
    // trial.
    const MaterialTable& table = *read.table;

    std::vector<double> ts;
    for (const MaterialRow& row : table.rows) {
      // Each end and middle is taken with the nearest double on either side, where a < put for a
      // <= would show. For a range from 4 to 8, the double just above 4 is inside and 4 itself is
      // not. Below 0 this gives a tiny negative number.
      for (const double t : {row.tMin, row.tMax, (row.tMin + row.tMax) / 2})
        ts.insert(ts.end(), {t, std::nextafter(t, -1.0), std::nextafter(t, 1e9)});
    }
    // None of these is in a range: the ranges start at 0 or above and end far below 1e9. A grade
    // that the table has must still be reported as known for them.
    ts.insert(ts.end(),
              {-1, 0, 1e9, std::numeric_limits<double>::infinity(),
               -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()});
    // Names no row has: beginnings, an ending and an extension of real ones, blank ones, and
    // full-width letters, which must not match because only the case of ASCII letters is ignored.
    names.insert(names.end(), {"Gr", "Gr1", "X", "", " ", "Gr0X0", "ＧＲ0X"});
    std::uniform_int_distribution<std::size_t> pickT(0, ts.size() - 1);
    std::uniform_int_distribution<std::size_t> pickName(0, names.size() - 1);
    for (int q = 0; q < 20000; ++q) {
      // The name is spelt anew for each query, so it often differs in case or blanks from the
      // spelling its row had in the file.
      const std::string name = spelt(names[pickName(random)]);
      const double t = ts[pickT(random)];
      const MaterialLookup want = Walk(table, name, t);
      const MaterialLookup found = table.Find(name, t);
      ASSERT_EQ(found.known, want.known) << "\"" << name << "\" at " << t << ", trial " << trial;
      // Compares addresses, not contents: it must be the same row of the table. The rows here
      // differ only in name, range and line, so this is the strictest check.
      ASSERT_EQ(found.row, want.row) << "\"" << name << "\" at " << t << ", trial " << trial;
      // RowFor and Has are held to the same walk as Find, so the three cannot disagree about a
      // name or a thickness.
      ASSERT_EQ(table.RowFor(name, t), want.row);
      ASSERT_EQ(table.Has(name), want.known);
      // The process names the grade unknown, or the thickness without a row, as the walk has
      // it, and otherwise takes the walk's row.
      const ProcessSetting setting{name, read.table, {}, {}};
      // Only t changes from query to query. It also takes the odd values above, NaN and the
      // infinities among them, so ProcessFor must cope with these as well.
      const ProcessOutcome outcome = ProcessFor(setting, {true, 5, 30, 60, t, 50, 0.5, 40});
      if (!want.known) {
        ASSERT_EQ(outcome.problem.kind, ShopProblem::Kind::UnknownMaterial);
      } else if (!want.row) {
        // Reached only when the grade is known, so the problem must speak of the thickness and not
        // of the name.
        ASSERT_EQ(outcome.problem.kind, ShopProblem::Kind::NoThicknessRow);
      } else if (outcome.sheet) {
        // The outcome may have no sheet even though the row exists, and then nothing is checked.
        // Where there is one, its material is compared by value with the walk's row.
        ASSERT_EQ(outcome.sheet->material, *want.row);
      }
    }
  }
}

// The two shapes load different parts of the lookup: up to 300 rows in each of 3 grades test the
// search by thickness within a grade, and 400 grades of at most 3 rows test the search by name.
INSTANTIATE_TEST_SUITE_P(Shapes, IndexedMaterialLookup,
                         ::testing::Values(Grades{"FewGradesOfManyRows", 3, 300},
                                           Grades{"ManyGradesOfFewRows", 400, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace liner
