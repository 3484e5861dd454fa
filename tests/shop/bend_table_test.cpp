// SPDX-License-Identifier: GPL-3.0-or-later
// The shop's bend tables: the first row that holds a design's t and R/t gives its K, with the
// ends of each range as the README says; the least R/t a row bends at; every way a table can be
// wrong, with its line; the bounds (10^6 rows, the file's size, files that are no files).
#include "shop/BendTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "shop/Bend.h"

namespace liner {
namespace {

// Thin plates (t below 6) by three R/t ranges that meet; thicker ones (6 up to 20) from R/t 1,
// the least they are bent at, in two.
const std::string kShopTable =
    "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,min_r_over_t\n"  // line 1
    "0,6,0,1,0.33,0.5\n"                                                      // line 2
    "0,6,1,3,0.4,\n"                                                          // line 3
    "0,6,3,1000,0.5,\n"                                                       // line 4
    "6,20,1,2.5,0.38,1\n"                                                     // line 5
    "6,20,2.5,1000,0.45,1\n";                                                 // line 6

// Parses the text anew on each call, so each caller holds a table of its own. The check is an
// EXPECT because gtest's ASSERT macros can only be used in functions that return void; if parsing
// fails, the test is marked failed and the null table is still returned.
std::shared_ptr<const BendTable> ShopTable() {
  const BendTableReading read = ParseBendTable(kShopTable, "shop.csv");
  EXPECT_TRUE(read.table) << EnglishText(read.problem);
  return read.table;
}

// One design and what its lookup must give. The two last fields have defaults, so a case that
// expects no warning about the least R/t stops after the line.
struct Lookup {
  std::string name;
  double t, R;
  double k;
  long line;           // 0: no row, K stays 0.5
  double minimum = 0;  // the least R/t warned of, 0 for none
  long minimumLine = 0;
};

// Holds nothing but the parameter. The instantiation below names its suite Shop/TableLookup, so
// the plain TEST further down can use the suite name TableLookup without a clash of fixture
// classes.
class TableLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(TableLookup, TheFirstRowThatHoldsTheDesignGivesK) {
  const Lookup& c = GetParam();
  // The first member of the setting stays empty, so the K can only come from the table or from the
  // default.
  const BendOutcome outcome = BendFor(BendSetting{{}, ShopTable()}, c.t, c.R);
  std::vector<BendWarning> warnings;
  if (c.line > 0) {
    EXPECT_EQ(outcome.bend, (BendData{c.k, KSource::Table, "shop.csv", c.line}));
  } else {
    // Without a row the bend must equal a default BendData; the case's own k is not read here,
    // which is why those cases write 0 for it.
    EXPECT_EQ(outcome.bend, BendData{});
    warnings.push_back({BendWarning::Kind::NoRow, "shop.csv", c.t, c.R / c.t, 0, 0});
  }
  if (c.minimum > 0)
    warnings.push_back(
        {BendWarning::Kind::BelowMinimum, "shop.csv", c.t, c.R / c.t, c.minimum, c.minimumLine});
  // Compared as they are told: R/t is NaN where t and R are both 0.
  const auto told = [](const std::vector<BendWarning>& list) {
    // Both languages go into one string per warning, so a wrong number in either text fails the
    // comparison. NaN is unequal even to itself, while its text compares equal.
    std::vector<std::string> texts;
    for (const BendWarning& w : list) texts.push_back(EnglishText(w) + " | " + JapaneseText(w));
    return texts;
  };
  // Whole lists are compared, so a warning too many, one missing or two in the wrong order all
  // fail.
  EXPECT_EQ(told(outcome.warnings), told(warnings));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shop, TableLookup, ::testing::Values(
    Lookup{"InsideTheFirstRow", 3, 1.5, 0.33, 2},
    Lookup{"AtTheLeastRtNoWarning", 3, 1.5, 0.33, 2},                // R/t 0.5 = the least
    Lookup{"BelowTheLeastRt", 3, 1.2, 0.33, 2, 0.5, 2},               // R/t 0.4
    Lookup{"AtRtZeroTheMinimumHolds", 3, 0, 0.33, 2, 0.5, 2},
    Lookup{"RtOneIsTheSecondRowsNotTheFirsts", 3, 3, 0.4, 3},
    Lookup{"RtThreeIsTheThirdRows", 3, 9, 0.5, 4},
    Lookup{"ThicknessSixIsTheThickRows", 6, 6, 0.38, 5},
    Lookup{"RtTwoAndAHalfIsTheLastRows", 6, 15, 0.45, 6},
    Lookup{"TheWorkedExample", 9, 30, 0.45, 6},                       // R/t 3.333
    Lookup{"NoRowAndBelowTheLeast", 9, 4.5, 0, 0, 1, 5},              // R/t 0.5 at t 9
    Lookup{"ThicknessTwentyIsBeyondTheTable", 20, 40, 0, 0},
    Lookup{"RtAThousandIsBeyondTheTable", 3, 3000, 0, 0},
    Lookup{"NoThickness", 0, 30, 0, 0},                               // R/t infinite
    Lookup{"NoThicknessNoRadius", 0, 0, 0, 0}),                       // R/t NaN
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(TableLookup, WarningsSayWhatIsWrongInBothLanguages) {
  const BendOutcome none = BendFor(BendSetting{{}, ShopTable()}, 20, 40);
  ASSERT_EQ(none.warnings.size(), 1u);
  EXPECT_EQ(EnglishText(none.warnings[0]),
            "no row of the bend table \"shop.csv\" holds t = 20 and R/t = 2: K stays 0.5");
  EXPECT_EQ(JapaneseText(none.warnings[0]),
            "曲げ表 shop.csv に t = 20、R/t = 2 の行がありません（K = 0.5 のままです）");
  const BendOutcome tight = BendFor(BendSetting{{}, ShopTable()}, 3, 1.2);
  ASSERT_EQ(tight.warnings.size(), 1u);
  EXPECT_EQ(EnglishText(tight.warnings[0]),
            "R/t = 0.4 is below the least R/t 0.5 the bend table \"shop.csv\" bends at for t = 3 "
            "(line 2)");
  EXPECT_EQ(JapaneseText(tight.warnings[0]),
            "R/t = 0.4 は曲げ表 shop.csv の t = 3 の最小 R/t 0.5（2 行）より小さい曲げです");
  // 30 / 0 is infinite in floating point, and the text must show a dash for it rather than a
  // number. Using at(0) throws if there is no warning, where [0] would read past the end.
  const BendOutcome noThickness = BendFor(BendSetting{{}, ShopTable()}, 0, 30);
  EXPECT_EQ(EnglishText(noThickness.warnings.at(0)),
            "no row of the bend table \"shop.csv\" holds t = 0 and R/t = —: K stays 0.5");
}

// The same five rows as the shop's table, written untidily: a byte order mark before a comment,
// column names in mixed case with blanks around them, an added note column, a quoted cell with a
// comma inside, lines ended by CR LF, by CR alone and by LF alone, and a last row with no line
// end.
TEST(BendTable, ByteOrderMarkCrLfCrBlankLinesCommentsAndBlanksReadAsTheTable) {
  const std::string messy =
      "\xEF\xBB\xBF# the shop's table, 2026\r\n"
      " Thickness_Min , THICKNESS_MAX,r_over_t_min,r_over_t_max,K,min_r_over_t,note\r\n"
      "0,6,0,1,0.33,0.5,tight\r\n"
      "\r\n"
      "0 , 6 ,1,3, 0.4 ,,\"air bend, 88°\"\r"
      "0,6,3,1000,0.5,,\r\n"
      "6,20,1,2.5,0.38,1,\n"
      "6,20,2.5,1000,0.45,1,";
  const BendTableReading read = ParseBendTable(messy, "shop.csv");
  ASSERT_TRUE(read.table) << EnglishText(read.problem);
  // The pointer is kept in a variable because the reference below points into the table; taken
  // straight from the call's result, the reference would dangle once that temporary was gone.
  const std::shared_ptr<const BendTable> table = ShopTable();
  const BendTable& plain = *table;
  // Asserted, not expected, since the loop uses the plain table's indices on the rows just read.
  ASSERT_EQ(read.table->rows.size(), plain.rows.size());
  const std::vector<long> lines{3, 5, 6, 7, 8};  // the comment and the blank line counted
  for (std::size_t i = 0; i < plain.rows.size(); ++i) {
    // A copy of the plain row with only its line replaced, so the other values must come out as
    // they do from the tidy text.
    BendRow want = plain.rows[i];
    want.line = lines[i];
    EXPECT_EQ(read.table->rows[i], want) << i;
  }
}

// The bytes given to the parser and the exact problem text expected in each language.
struct BadTable {
  std::string name, bytes, english, japanese;
};

class BadBendTable : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadBendTable, IsRefusedWithItsLine) {
  const BendTableReading read = ParseBendTable(GetParam().bytes, "shop.csv");
  ASSERT_FALSE(read.table);
  EXPECT_EQ(EnglishText(read.problem), GetParam().english);
  EXPECT_EQ(JapaneseText(read.problem), GetParam().japanese);
}

const std::string kHeader = "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shop, BadBendTable, ::testing::Values(
    BadTable{"Empty", "", "no header row", "見出しの行がありません"},
    BadTable{"CommentsOnly", "\xEF\xBB\xBF# nothing yet\r\n\r\n", "no header row",
             "見出しの行がありません"},
    BadTable{"HeaderOnly", kHeader, "line 1: no rows after the header",
             "1 行目: 見出しのあとに行がありません"},
    BadTable{"MissingColumn", "thickness_min,thickness_max,r_over_t_min,r_over_t_max\n0,6,0,1\n",
             "line 1: no column \"k\"", "1 行目: 列 \"k\" がありません"},
    BadTable{"UnknownColumn", "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,kk\n",
             "line 1: unknown column \"kk\" (the columns are thickness_min, thickness_max, "
             "r_over_t_min, r_over_t_max, k, min_r_over_t, note)",
             "1 行目: 知らない列 \"kk\" があります（列は thickness_min, thickness_max, "
             "r_over_t_min, r_over_t_max, k, min_r_over_t, note）"},
    BadTable{"RepeatedColumn", "k,thickness_min,thickness_max,r_over_t_min,r_over_t_max, K \n",
             "line 1: column \" K \" appears twice", "1 行目: 列 \" K \" が二度あります"},
    BadTable{"TooFewCells", kHeader + "0,6,0,1\n", "line 2: the row has 4 cells, the header 5",
             "2 行目: この行のセルは 4 個、見出しは 5 個です"},
    BadTable{"NotANumber", kHeader + "0,6,0,1,abc\n", "line 2: k \"abc\" is not a number",
             "2 行目: k の \"abc\" は数値ではありません"},
    BadTable{"TooManyDigits", kHeader + "0,1" + std::string(400, '0') + ",0,1,0.4\n",
             "line 2: thickness_max \"1" + std::string(79, '0') +
                 "…\" has more digits than a number can hold",
             "2 行目: thickness_max の \"1" + std::string(79, '0') +
                 "…\" は桁が多すぎて数値として扱えません"},
    // The file's byte order mark is left out; a second one is the first column's, shown.
    BadTable{"DoubledByteOrderMark", "\xEF\xBB\xBF\xEF\xBB\xBF" + kHeader + "0,6,0,1,0.4\n",
             "line 1: unknown column \"\\uFEFFthickness_min\" (the columns are thickness_min, "
             "thickness_max, r_over_t_min, r_over_t_max, k, min_r_over_t, note)",
             "1 行目: 知らない列 \"\\uFEFFthickness_min\" があります（列は thickness_min, "
             "thickness_max, r_over_t_min, r_over_t_max, k, min_r_over_t, note）"},
    BadTable{"NaN", kHeader + "0,6,nan,1,0.4\n", "line 2: r_over_t_min \"nan\" is not a number",
             "2 行目: r_over_t_min の \"nan\" は数値ではありません"},
    BadTable{"EmptyCell", kHeader + "0,,0,1,0.4\n", "line 2: thickness_max \"\" is not a number",
             "2 行目: thickness_max の \"\" は数値ではありません"},
    BadTable{"DecimalComma", kHeader + "0,6,0,1,\"0,4\"\n", "line 2: k \"0,4\" is not a number",
             "2 行目: k の \"0,4\" は数値ではありません"},
    BadTable{"NegativeThickness", kHeader + "-1,6,0,1,0.4\n",
             "line 2: thickness_min \"-1\" must not be negative",
             "2 行目: thickness_min の \"-1\" は負であってはなりません"},
    BadTable{"KZero", kHeader + "0,6,0,1,0\n",
             "line 2: k \"0\": K must be greater than 0 and at most 1",
             "2 行目: k の \"0\": K は 0 より大きく 1 以下でなければなりません"},
    BadTable{"KNegative", kHeader + "0,6,0,1,-0.4\n",
             "line 2: k \"-0.4\": K must be greater than 0 and at most 1",
             "2 行目: k の \"-0.4\": K は 0 より大きく 1 以下でなければなりません"},
    BadTable{"KAboveOne", kHeader + "0,6,0,1,0.4\n0,6,1,3,1.5\n",
             "line 3: k \"1.5\": K must be greater than 0 and at most 1",
             "3 行目: k の \"1.5\": K は 0 より大きく 1 以下でなければなりません"},
    BadTable{"EmptyThicknessRange", kHeader + "6,6,0,1,0.4\n",
             "line 2: the thickness range 6 to 6 is empty (thickness_max must be greater than "
             "thickness_min)",
             "2 行目: thickness の範囲 6〜6 が空です（thickness_max は thickness_min より大きく"
             "なければなりません）"},
    BadTable{"ReversedRtRange", kHeader + "0,6,3,1,0.4\n",
             "line 2: the r_over_t range 3 to 1 is empty (r_over_t_max must be greater than "
             "r_over_t_min)",
             "2 行目: r_over_t の範囲 3〜1 が空です（r_over_t_max は r_over_t_min より大きく"
             "なければなりません）"},
    BadTable{"LeastRtNotANumber", "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,"
             "min_r_over_t\n0,6,0,1,0.4,x\n", "line 2: min_r_over_t \"x\" is not a number",
             "2 行目: min_r_over_t の \"x\" は数値ではありません"},
    BadTable{"Overlapping", kHeader + "0,6,0,1,0.33\n0,6,1,3,0.4\n4,10,2,5,0.45\n",
             "line 4: its ranges overlap those of line 3", "4 行目: 3 行目と範囲が重なっています"},
    // Far apart in the file and in the sweep's order: the thickness ranges 0..100 and 50..60
    // with rows between them that the later one overlaps in t only.
    BadTable{"OverlappingFarApart", kHeader + "0,100,10,20,0.5\n1,2,0,1,0.3\n3,4,0,1,0.3\n"
             "50,60,0,1,0.3\n50,60,19.5,30,0.4\n",
             "line 6: its ranges overlap those of line 2", "6 行目: 2 行目と範囲が重なっています"},
    BadTable{"TheSameRowTwice", kHeader + "0,6,0,1,0.33\n0,6,0,1,0.33\n",
             "line 3: its ranges overlap those of line 2", "3 行目: 2 行目と範囲が重なっています"},
    BadTable{"BadQuoting", kHeader + "0,6,0,1,\"0.4\"x\n",
             "line 2: bad quoting", "2 行目: 引用符の使い方が正しくありません"},
    BadTable{"QuoteOpenAtTheEnd", kHeader + "0,6,0,1,0.4\r\n0,6,1,3,\"0.5\r\n\r\n",
             "line 3: a quoted cell is still open at the end",
             "3 行目: 引用符が閉じられないまま終わっています"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(BendTable, RowsThatMeetDoNotOverlap) {
  // Two rows overlap only if they share both some t and some R/t. These touch at t 6 and at R/t 1
  // and 3, and the last spans both thickness ranges from R/t 3 up, where the others end. A check
  // that counted shared ends would refuse the table.
  const BendTableReading read = ParseBendTable(
      kHeader + "0,6,0,1,0.33\n0,6,1,3,0.4\n6,8,0,3,0.45\n0,8,3,9,0.5\n", "meeting.csv");
  ASSERT_TRUE(read.table) << EnglishText(read.problem);
  EXPECT_EQ(read.table->rows.size(), 4u);
}

// A million rows, each a thickness range of its own: read, swept for overlaps and looked up
// within the bounds; one row more is refused at its line.
std::string Rows(long count) {
  // Row i holds t from i to i + 1, stands on line i + 2 and has a K from 0.40 to 0.49 by the last
  // digit of i, so a lookup shows which row answered.
  std::string table = kHeader;
  // 32 bytes a row is enough to avoid growing the string again: the longest row of a million,
  // 999999,1000000,0,1000,0.49 with its line end, takes 27.
  table.reserve(static_cast<std::size_t>(count) * 32);
  for (long i = 0; i < count; ++i)
    table += std::to_string(i) + "," + std::to_string(i + 1) + ",0,1000,0.4" +
             std::to_string(i % 10) + "\n";
  return table;
}

TEST(BendTable, AMillionRowsAreReadAndOneMoreIsRefused) {
  const BendTableReading read = ParseBendTable(Rows(1'000'000), "big.csv");
  ASSERT_TRUE(read.table) << EnglishText(read.problem);
  EXPECT_EQ(read.table->rows.size(), kMaxBendRows);
  // t 999999.5 falls in the last row, i = 999999: its last digit 9 gives K 0.49 and its line is
  // 999999 + 2 = 1000001. R/t is about 0.000003, inside 0 to 1000.
  const BendOutcome last = BendFor(BendSetting{{}, read.table}, 999999.5, 3);
  EXPECT_EQ(last.bend, (BendData{0.49, KSource::Table, "big.csv", 1'000'001}));

  const BendTableReading over = ParseBendTable(Rows(1'000'001), "big.csv");
  ASSERT_FALSE(over.table);
  EXPECT_EQ(EnglishText(over.problem), "line 1000002: more than 1000000 rows");
}

// ---- The index against a walk of the rows ----------------------------------------------------

// What a walk of the rows in file order finds: the row that holds t and R/t, and the first that
// gives a least R/t above R/t for a thickness range that holds t.
BendLookup Walk(const BendTable& table, double t, double rt) {
  BendLookup found;
  for (const BendRow& row : table.rows) {
    const bool holdsT = row.tMin <= t && t < row.tMax;
    if (!found.row && holdsT && row.rtMin <= rt && rt < row.rtMax) found.row = &row;
    if (!found.minimum && holdsT && row.hasMinRt && rt < row.minRt) found.minimum = &row;
  }
  return found;
}

// A value in quarters, as a table's cell writes it and its reading gives it back exactly.
std::string Cell(int quarters) {
  return std::to_string(quarters / 4) + "." + std::to_string(quarters % 4 * 25);
}

struct Shape {
  std::string name;
  // Rows as quarters: thickness_min, thickness_max, r_over_t_min, r_over_t_max.
  std::vector<std::array<int, 4>> (*rows)(std::mt19937& random);
  friend void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }
};

bool Overlap(const std::array<int, 4>& a, const std::array<int, 4>& b) {
  return a[0] < b[1] && b[0] < a[1] && a[2] < b[3] && b[2] < a[3];
}

// Rectangles of random sizes at random places, each kept where it overlaps none kept before.
std::vector<std::array<int, 4>> Scattered(std::mt19937& random) {
  std::uniform_int_distribution<int> at(0, 200), side(1, 16);
  std::vector<std::array<int, 4>> rows;
  for (int i = 0; i < 2000; ++i) {
    const int t = at(random), rt = at(random);
    const std::array<int, 4> row{t, t + side(random), rt, rt + side(random)};
    if (std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return Overlap(r, row); }))
      rows.push_back(row);
  }
  return rows;
}

// A shop's grid, thickness ranges cut into R/t ranges, its cells of uneven sizes and some left
// out.
std::vector<std::array<int, 4>> Grid(std::mt19937& random) {
  std::uniform_int_distribution<int> side(1, 9), keep(0, 9);
  std::vector<std::array<int, 4>> rows;
  for (int t = 0; t < 200;) {
    const int t2 = t + side(random);
    for (int rt = 0; rt < 200;) {
      const int rt2 = rt + side(random);
      if (keep(random) > 0) rows.push_back({t, t2, rt, rt2});
      rt = rt2;
    }
    t = t2;
  }
  return rows;
}

// Thickness ranges that hold one another, each with an R/t range of its own: every row at many
// nodes of the index.
std::vector<std::array<int, 4>> Nested(std::mt19937& random) {
  std::uniform_int_distribution<int> from(0, 30);
  std::vector<std::array<int, 4>> rows;
  for (int i = 0; i < 300; ++i) {
    const int t = from(random);
    rows.push_back({t, t + 1 + 2 * i, 3 * i, 3 * i + 1 + from(random) % 3});
  }
  return rows;
}

class IndexedLookup : public ::testing::TestWithParam<Shape> {};

// Random tables of each shape, their rows in random order, half of them with a least R/t: at
// every end of a range, beside it and between, and outside every range, the index finds what a
// walk of the rows finds, and so does a table whose index is not made.
TEST_P(IndexedLookup, FindsWhatAWalkOfTheRowsFinds) {
  std::mt19937 random(97);
  for (int trial = 0; trial < 6; ++trial) {
    std::vector<std::array<int, 4>> cells = GetParam().rows(random);
    std::shuffle(cells.begin(), cells.end(), random);
    std::string bytes = "thickness_min,r_over_t_max,thickness_max,k,r_over_t_min,min_r_over_t\n";
    std::uniform_int_distribution<int> least(-20, 300), coin(0, 1);
    for (const auto& c : cells) {
      bytes += Cell(c[0]) + "," + Cell(c[3]) + "," + Cell(c[1]) + ",0.4," + Cell(c[2]) + ",";
      bytes += (coin(random) ? Cell(std::max(0, least(random))) : std::string()) + "\n";
    }
    const BendTableReading read = ParseBendTable(bytes, "random.csv");
    ASSERT_TRUE(read.table) << EnglishText(read.problem);
    const BendTable& table = *read.table;
    ASSERT_TRUE(table.index.Of(table.rows));
    BendTable unindexed{table.name, table.rows, {}};
    ASSERT_FALSE(unindexed.index.Of(unindexed.rows));

    std::vector<double> ts, rts;
    for (const BendRow& row : table.rows) {
      for (const double t : {row.tMin, row.tMax})
        ts.insert(ts.end(), {t, std::nextafter(t, -1.0), std::nextafter(t, 1e9)});
      for (const double rt : {row.rtMin, row.rtMax, row.minRt})
        rts.insert(rts.end(), {rt, std::nextafter(rt, -1.0), std::nextafter(rt, 1e9)});
    }
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    ts.insert(ts.end(), {-1, 0, 1e9, kInfinity, -kInfinity, kNaN});
    rts.insert(rts.end(), {-1, 0, 1e9, kInfinity, -kInfinity, kNaN});
    std::uniform_int_distribution<std::size_t> pickT(0, ts.size() - 1), pickRt(0, rts.size() - 1);
    std::uniform_real_distribution<double> anywhere(-2, 90);
    for (int q = 0; q < 20000; ++q) {
      const double t = q % 4 == 0 ? anywhere(random) : ts[pickT(random)];
      const double rt = q % 4 == 1 ? anywhere(random) : rts[pickRt(random)];
      const BendLookup want = Walk(table, t, rt);
      const BendLookup indexed = LookUp(table, t, rt);
      ASSERT_EQ(indexed.row, want.row) << "t " << t << ", R/t " << rt << ", trial " << trial;
      ASSERT_EQ(indexed.minimum, want.minimum)
          << "t " << t << ", R/t " << rt << ", trial " << trial;
      const BendLookup walked = LookUp(unindexed, t, rt);
      const auto at = [&](const BendRow* row) { return row ? row - unindexed.rows.data() : -1; };
      ASSERT_EQ(at(walked.row), want.row ? want.row - table.rows.data() : -1);
      ASSERT_EQ(at(walked.minimum), want.minimum ? want.minimum - table.rows.data() : -1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, IndexedLookup,
                         ::testing::Values(Shape{"Scattered", &Scattered}, Shape{"Grid", &Grid},
                                           Shape{"Nested", &Nested}),
                         [](const auto& info) { return info.param.name; });

// ---- Files -----------------------------------------------------------------------------------

class TableFile : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so each has a folder of its own. mkdtemp writes the
  // made name over the six X in place, which is why the template is a local array and not a
  // pointer to a literal.
  void SetUp() override {
    char folder[] = "/tmp/bend-table-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    dir_ = folder;
  }
  void TearDown() override {
    // With an error code remove_all reports a failed removal there instead of throwing, so
    // leftovers in the folder do not fail a test.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // Only joins the name to the folder and creates nothing, so it can also name a file that must be
  // missing.
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before the caller gets the path. Binary mode keeps the line ends as
    // given.
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  std::string dir_;
};

TEST_F(TableFile, IsNamedByItsLastPart) {
  const BendTableReading read = ReadBendTable(Write("shop.csv", kShopTable));
  ASSERT_TRUE(read.table) << EnglishText(read.problem);
  // The folder's path must not be part of the name, since the name is what the warnings and the
  // bend data show.
  EXPECT_EQ(read.table->name, "shop.csv");
  EXPECT_EQ(read.table->rows, ShopTable()->rows);
}

TEST_F(TableFile, ThatIsNoFileIsRefusedUnread) {
  EXPECT_EQ(EnglishText(ReadBendTable(Path("missing.csv")).problem),
            "cannot read: No such file or directory");
  EXPECT_EQ(EnglishText(ReadBendTable(dir_).problem), "is a directory");
  // A FIFO without a writer: refused without waiting for one (a wait would never end).
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(EnglishText(ReadBendTable(Path("fifo")).problem), "is not a regular file");
  // Larger than the bound, without writing it: a file with a hole.
  const int fd = ::open(Path("huge.csv").c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxBendTableBytes) + 1), 0);
  ::close(fd);
  EXPECT_EQ(EnglishText(ReadBendTable(Path("huge.csv")).problem),
            "larger than the 67108864 bytes a table may have");
  EXPECT_EQ(JapaneseText(ReadBendTable(Path("huge.csv")).problem),
            "表の上限 67108864 バイトを超えています");
  EXPECT_EQ(EnglishText(ReadBendTable("shop\xFF.csv").problem), "the name is not UTF-8");
}

}  // namespace
}  // namespace liner
