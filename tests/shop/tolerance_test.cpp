// SPDX-License-Identifier: GPL-3.0-or-later
// General tolerances: the table built in is data/tolerances.csv and reads; ISO 2768-1 m and c
// for the worked example's width, angle and blank; the ends of the ranges ("over ... up to and
// including ..."); a length a class does not cover, with its warning in both languages; the
// texts of deviations; every way a table can be wrong, with its line.
#include "shop/Tolerance.h"

#include <gtest/gtest.h>

#include "platform/Text.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace liner {
namespace {

// Gives a reference and no ownership, so the tests rely on the built-in table outliving the call.
// It is dereferenced unchecked; a missing table is only asserted in the first test below.
const ToleranceTable& Iso() { return *BuiltInToleranceTable(); }

// A dimension's tolerance as "CLASS +PLUS -MINUS", or "none".
std::string Shown(const std::optional<DimensionTolerance>& t) {
  // An absent tolerance becomes a word of its own, so one string comparison tells "no tolerance"
  // from a wrong class or a wrong deviation, and a failure prints both sides readably.
  if (!t) return "none";
  return t->cls + " +" + Str(t->deviation.plus) + " -" + Str(t->deviation.minus);
}

// The worked example: 幅 101.961, the straight part 50 (the angle's shorter leg), 中立軸
// 172.256, the blank 40 mm wide.
constexpr TolerancedLengths kWorked{101.961, 50, 172.256, 40};

// The shipped file goes through the same parser as a shop's table and is then compared with the
// built-in one class by class, so editing one without the other fails here.
TEST(BuiltInTolerances, IsTheShippedFileAndNamesItsClasses) {
  // Binary mode keeps the bytes as they are on disk, without the line end translation a text
  // stream may do.
  std::ifstream file(LINER_TOLERANCES_PATH, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  const ToleranceTableReading shipped = ParseToleranceTable(bytes.str(), "tolerances.csv");
  ASSERT_TRUE(shipped.table) << EnglishText(shipped.problem);
  ASSERT_TRUE(BuiltInToleranceTable());
  EXPECT_EQ(ClassList(Iso()), "f, m, c, v, B, C");
  // An ASSERT, because the loop below indexes both class lists with the same i.
  ASSERT_EQ(shipped.table->classes.size(), Iso().classes.size());
  for (std::size_t i = 0; i < Iso().classes.size(); ++i) {
    EXPECT_EQ(shipped.table->classes[i].linear, Iso().classes[i].linear);
    EXPECT_EQ(shipped.table->classes[i].angular, Iso().classes[i].angular);
    EXPECT_EQ(shipped.table->classes[i].source, Iso().classes[i].source);
  }
  // The source belongs to the class and not to the table: one table holds classes of two
  // standards.
  EXPECT_EQ(ClassNamed(Iso(), "m")->source, "ISO 2768-1");
  EXPECT_EQ(ClassNamed(Iso(), "B")->source, "JIS B 0408");
  // An unknown name gives a null pointer, so the tests that dereference ClassNamed directly must
  // use a name the table holds.
  EXPECT_EQ(ClassNamed(Iso(), "M"), nullptr);  // names are exact: c and C are two classes
}

// The first class applies to the bent part (width and angle), the second to the blank (developed
// length and blank width). An angle is looked up by the length of its shorter leg, not by its
// degrees; the leg of 50 sits exactly on the included end of its range.
TEST(WorkedExampleTolerances, Iso2768MediumPartCoarseBlank) {
  const Tolerances t = TolerancesOf(Iso(), {"m", "c", ""}, kWorked);
  EXPECT_EQ(Shown(t.width), "m +0.3 -0.3");            // over 30 up to 120
  EXPECT_EQ(Shown(t.angle), "m +0.5 -0.5");            // its leg over 10 up to 50
  EXPECT_EQ(Shown(t.developedLength), "c +1.2 -1.2");  // over 120 up to 400
  EXPECT_EQ(Shown(t.blankWidth), "c +0.8 -0.8");       // over 30 up to 120
  EXPECT_EQ(t.partNote, "普通公差 m (ISO 2768-1)");
  EXPECT_EQ(t.blankNote, "ブランク 普通公差 c (ISO 2768-1)");
  EXPECT_TRUE(t.warnings.empty());
  // Angular deviations are held in decimal degrees and turned into minutes only for display: 0.5
  // shows as 0°30′.
  EXPECT_EQ(DeviationText(t.angle->deviation, ToleranceKind::Angular), "±0°30′");
  EXPECT_EQ(DeviationText(t.developedLength->deviation, ToleranceKind::Linear), "±1.2");
}

// The same lengths with the two classes swapped, so a mix-up of part and blank cannot pass both
// tests: the width goes from 0.3 to 0.8 and the developed length from 1.2 to 0.5.
TEST(WorkedExampleTolerances, Iso2768CoarsePartMediumBlank) {
  const Tolerances t = TolerancesOf(Iso(), {"c", "m", ""}, kWorked);
  EXPECT_EQ(t.width->deviation.plus, 0.8);
  EXPECT_EQ(t.angle->deviation.plus, 1);
  EXPECT_EQ(t.developedLength->deviation.plus, 0.5);
  EXPECT_EQ(t.blankWidth->deviation.minus, 0.3);
}

// An empty class name switches off its pair of dimensions, and the note that goes with them,
// without a warning.
TEST(WorkedExampleTolerances, OnlyTheClassGivenTolerancesItsDimensions) {
  const Tolerances part = TolerancesOf(Iso(), {"m", "", ""}, kWorked);
  EXPECT_TRUE(part.width && part.angle);
  EXPECT_FALSE(part.developedLength || part.blankWidth);
  EXPECT_EQ(part.blankNote, "");
  // No blank width: nothing to hold it to, and nothing to warn of.
  const Tolerances blank = TolerancesOf(Iso(), {"", "c", ""}, {101.961, 50, 172.256, 0});
  EXPECT_TRUE(blank.developedLength);
  EXPECT_FALSE(blank.width || blank.angle || blank.blankWidth);
  EXPECT_TRUE(blank.warnings.empty());
}

// One lookup in the built-in table. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits and underscores.
struct RangeEnd {
  std::string name;
  std::string cls;
  ToleranceKind kind;
  double length;
  double plus;  // < 0: none
};

class RangeEnds : public ::testing::TestWithParam<RangeEnd> {};

TEST_P(RangeEnds, EachRangeHoldsItsMaximumNotItsMinimum) {
  const RangeEnd& c = GetParam();
  const std::optional<Deviation> d = DeviationOf(*ClassNamed(Iso(), c.cls), c.kind, c.length);
  // The sign is only a marker, as real deviations are not negative. The streamed d->plus is
  // evaluated only when the expectation fails, which is when d holds a value.
  if (c.plus < 0) {
    EXPECT_FALSE(d) << d->plus;
  } else {
    ASSERT_TRUE(d);
    EXPECT_EQ(d->plus, c.plus);
  }
}

constexpr auto kLinear = ToleranceKind::Linear;
constexpr auto kAngular = ToleranceKind::Angular;

// The cases come mostly in pairs around a limit: m gives 0.2 at 30 and 0.3 at 30.001, and nothing
// at 0.5, where its first range starts but does not include its start. The comparison is exact, so
// ten minutes is written as the quotient 10.0 / 60 and not as a rounded decimal.
INSTANTIATE_TEST_SUITE_P(
    Iso2768, RangeEnds,
    ::testing::Values(RangeEnd{"m_at_30", "m", kLinear, 30, 0.2},
                      RangeEnd{"m_just_over_30", "m", kLinear, 30.001, 0.3},
                      RangeEnd{"m_at_120", "m", kLinear, 120, 0.3},
                      RangeEnd{"m_at_4000", "m", kLinear, 4000, 2},
                      RangeEnd{"m_over_4000", "m", kLinear, 4000.001, -1},
                      RangeEnd{"m_at_its_first_minimum", "m", kLinear, 0.5, -1},
                      RangeEnd{"f_at_2000", "f", kLinear, 2000, 0.5},
                      RangeEnd{"f_over_2000", "f", kLinear, 2001, -1},
                      RangeEnd{"v_at_3", "v", kLinear, 3, -1},
                      RangeEnd{"v_over_3", "v", kLinear, 3.5, 0.5},
                      RangeEnd{"angle_leg_10", "m", kAngular, 10, 1},
                      RangeEnd{"angle_leg_400", "c", kAngular, 400, 0.25},
                      RangeEnd{"angle_leg_without_end", "c", kAngular, 1e9, 10.0 / 60},
                      RangeEnd{"jis_b_bent_6", "B", kLinear, 6, 0.3},
                      RangeEnd{"jis_c_bent_2000", "C", kLinear, 2000, 6},
                      RangeEnd{"jis_has_no_angles", "B", kAngular, 50, -1}),
    [](const auto& info) { return info.param.name; });

// Each dimension is looked up by itself: the width of 4500 and the developed length of 2500 both
// lie past the 2000 where f and B end, yet the angle and the blank width keep their tolerances.
// The warnings come in the order width, developed length, and quote the whole span the class
// covers.
TEST(UncoveredLength, HasNoToleranceAndAWarningInBothLanguages) {
  const Tolerances t = TolerancesOf(Iso(), {"f", "B", ""}, {4500, 50, 2500, 40});
  EXPECT_FALSE(t.width);
  EXPECT_TRUE(t.angle);
  EXPECT_FALSE(t.developedLength);
  EXPECT_TRUE(t.blankWidth);
  ASSERT_EQ(t.warnings.size(), 2u);
  EXPECT_EQ(EnglishText(t.warnings[0]),
            "width 4500 mm: tolerance class \"f\" covers lengths over 0.5 up to 2000 mm: no "
            "tolerance");
  EXPECT_EQ(JapaneseText(t.warnings[0]),
            "幅 4500 mm は普通公差 f の範囲（0.5 を超え 2000 以下）の外です（公差なし）");
  EXPECT_EQ(EnglishText(t.warnings[1]),
            "developed length 2500 mm: tolerance class \"B\" covers lengths over 0 up to 2000 "
            "mm: no tolerance");

  // A class without any angular rows gets a different warning from one whose ranges are exceeded.
  // The blank has no class here, so the angle's warning is the only one.
  const Tolerances jis = TolerancesOf(Iso(), {"C", "", ""}, kWorked);
  EXPECT_EQ(jis.width->deviation.plus, 1.5);
  ASSERT_EQ(jis.warnings.size(), 1u);
  EXPECT_EQ(EnglishText(jis.warnings[0]),
            "angle (its shorter leg 50 mm): tolerance class \"C\" has no angles: no tolerance");
  EXPECT_EQ(JapaneseText(jis.warnings[0]),
            "角度（短い辺 50 mm）: 普通公差 C に角度の公差はありません");
}

TEST(DeviationTexts, PlusMinusOrBothAndAnglesInMinutes) {
  EXPECT_EQ(DeviationText({0.3, 0.3, 0}, kLinear), "±0.3");
  EXPECT_EQ(DeviationText({0.3, 0.2, 0}, kLinear), "+0.3/-0.2");
  EXPECT_EQ(DeviationText({1.5, 1.5, 0}, kAngular), "±1°30′");
  EXPECT_EQ(DeviationText({1, 1, 0}, kAngular), "±1°");
  EXPECT_EQ(DeviationText({5.0 / 60, 5.0 / 60, 0}, kAngular), "±0°5′");
  EXPECT_EQ(DeviationText({0.01, 0.01, 0}, kAngular), "±0.01°");
}

ToleranceTableReading Parse(const std::string& rows) {
  return ParseToleranceTable("class,kind,length_min,length_max,plus,minus\n" + rows, "shop.csv");
}

TEST(ShopTable, AnglesInDegreesAndMinutesAndTheTablesNameAsSource) {
  const ToleranceTableReading read =
      Parse("k,angular,0,10,1°30',1.5\nk,angular,10,,30′,0°30'\nk,,0,100,0.2,0.1\n");
  ASSERT_TRUE(read.table) << EnglishText(read.problem);
  const ToleranceClass& k = *ClassNamed(*read.table, "k");
  EXPECT_EQ(k.source, "shop.csv");
  EXPECT_EQ(DeviationOf(k, kAngular, 5), (Deviation{1.5, 1.5, 2}));
  EXPECT_EQ(DeviationOf(k, kAngular, 5000), (Deviation{0.5, 0.5, 3}));
  EXPECT_EQ(DeviationOf(k, kLinear, 100), (Deviation{0.2, 0.1, 4}));
  EXPECT_EQ(ToleranceNote(k), "普通公差 k (shop.csv)");
}

TEST(ShopTable, ALargeTableIsLookedUpByItsRanges) {
  std::string rows;
  // Row i covers over i up to i + 1 and stands on line i + 2. The deviation i % 7 differs between
  // neighbours, so a lookup that lands one row off is caught: 54321.5 must give 1, where the rows
  // beside it hold 0 and 2.
  for (int i = 0; i < 100000; ++i)
    rows += "big,linear," + std::to_string(i) + "," + std::to_string(i + 1) + "," +
            std::to_string(i % 7) + ",0\n";
  const ToleranceTableReading read = Parse(rows);
  ASSERT_TRUE(read.table) << EnglishText(read.problem);
  const ToleranceClass& big = *ClassNamed(*read.table, "big");
  EXPECT_EQ(DeviationOf(big, kLinear, 54321.5)->plus, 54321 % 7);
  EXPECT_EQ(DeviationOf(big, kLinear, 100000)->line, 100001);
  EXPECT_FALSE(DeviationOf(big, kLinear, 0));
}

// An empty japanese text means that only the English one is checked.
struct BadTable {
  std::string name;
  std::string bytes;
  std::string english, japanese;
};

class BadTables : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadTables, AreRefusedWithTheirLine) {
  const BadTable& c = GetParam();
  const ToleranceTableReading read = ParseToleranceTable(c.bytes, "shop.csv");
  EXPECT_FALSE(read.table);
  EXPECT_EQ(EnglishText(read.problem), c.english);
  if (!c.japanese.empty()) {
    EXPECT_EQ(JapaneseText(read.problem), c.japanese);
  }
}

// There is no kind column, so the rows below it are read as linear.
const std::string kHeader = "class,length_min,length_max,plus,minus,source\n";

// Gaps and overlaps are found between ranges ordered by length, but reported on the later line of
// the two, so swapping the rows of the gap case leaves its message unchanged. A range from 6 to 6
// is empty because its minimum is excluded. The minus column holds a magnitude, so -0.1 is
// refused, and degree signs are read only for angular rows.
INSTANTIATE_TEST_SUITE_P(
    Problems, BadTables,
    ::testing::Values(
        BadTable{"Gap", kHeader + "m,0,6,0.1,0.1,A\nm,10,30,0.2,0.2,A\n",
                 "line 3: class \"m\" has a gap over 6 up to 10 between this row and line 2",
                 "3 行目: 等級 \"m\" の範囲が 6 から 10 まで途切れています（この行と 2 行目の間）"},
        BadTable{"GapFoundWhateverTheRowsOrder", kHeader + "m,10,30,0.2,0.2,A\nm,0,6,0.1,0.1,A\n",
                 "line 3: class \"m\" has a gap over 6 up to 10 between this row and line 2", ""},
        BadTable{"Overlap", kHeader + "m,0,6,0.1,0.1,A\nm,5,30,0.2,0.2,A\n",
                 "line 3: its ranges overlap those of line 2", ""},
        BadTable{"RowWithoutEndBeforeAnother", kHeader + "m,0,,0.1,0.1,A\nm,6,30,0.2,0.2,A\n",
                 "line 3: its ranges overlap those of line 2", ""},
        BadTable{"EmptyRange", kHeader + "m,6,6,0.1,0.1,A\n",
                 "line 2: the length range 6 to 6 is empty (length_max must be greater than "
                 "length_min)",
                 ""},
        BadTable{"Negative", kHeader + "m,0,6,0.1,-0.1,A\n",
                 "line 2: minus \"-0.1\" must not be negative", ""},
        BadTable{"NotANumber", kHeader + "m,0,six,0.1,0.1,A\n",
                 "line 2: length_max \"six\" is not a number", ""},
        BadTable{"MinutesOnALength", kHeader + "m,0,6,0°30',0.1,A\n",
                 "line 2: plus \"0°30'\" is not a number", ""},
        BadTable{"UnknownKind", "class,kind,length_min,length_max,plus,minus\nm,radial,0,6,1,1\n",
                 "line 2: kind \"radial\" must be linear or angular",
                 "2 行目: 種類 \"radial\" は linear か angular でなければなりません"},
        BadTable{"NoClassName", kHeader + " ,0,6,0.1,0.1,A\n", "line 2: the row names no class",
                 ""},
        BadTable{"SourcesDiffer", kHeader + "m,0,6,0.1,0.1,A\nm,6,30,0.2,0.2,B\n",
                 "line 3: class \"m\" has the source \"B\" here and \"A\" on line 2", ""},
        BadTable{"MissingColumn", "class,length_min,plus,minus\n",
                 "line 1: no column \"length_max\"", ""},
        BadTable{"UnknownColumn", "class,lo,length_max,plus,minus\n",
                 "line 1: unknown column \"lo\" (the columns are class, kind, length_min, "
                 "length_max, plus, minus, source, note)",
                 ""},
        BadTable{"NoRows", kHeader, "line 1: no rows after the header", ""}),
    [](const auto& info) { return info.param.name; });

// The third argument is put into the message as the name of the setting that held the bad class.
// Case matters, so M is refused although m exists.
TEST(ClassCheck, AnUnknownClassListsTheClasses) {
  const std::optional<ShopProblem> p = CheckClass(Iso(), "M", "--tolerance");
  ASSERT_TRUE(p);
  EXPECT_EQ(EnglishText(*p),
            "--tolerance \"M\" is no tolerance class of the table (the classes are f, m, c, v, "
            "B, C)");
  EXPECT_EQ(JapaneseText(*p),
            "--tolerance の \"M\" は公差表にない普通公差の等級です（等級は f, m, c, v, B, C）");
  EXPECT_FALSE(CheckClass(Iso(), "m", "--tolerance"));
  // Empty means that no class was chosen, which is allowed.
  EXPECT_FALSE(CheckClass(Iso(), "", "--tolerance"));
}

}  // namespace
}  // namespace liner
