// SPDX-License-Identifier: GPL-3.0-or-later
// Designs side by side: the differences in whole thousandths of the texts as shown, the cells
// that differ, and the table as text, HTML and CSV.
#include <gtest/gtest.h>

#include <string>

#include "report/Comparison.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

// Checks the difference of two number texts by itself, then whole comparison tables built from
// designs that vary in a few known values. The table test follows one set of designs from the
// header and rows into CSV, tab-separated text and HTML, so the same width row is looked for in
// each form. A last test covers a single design and an empty list.
struct DifferenceCase {
  const char* baseline;
  const char* value;
  const char* difference;
};

class Difference : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(Difference, IsTheValueLessTheBaselineInThousandths) {
  EXPECT_EQ(DifferenceText(GetParam().baseline, GetParam().value), GetParam().difference);
}

// A missing leading zero is accepted: 0.499 less .500 is -0.001. A gain carries a plus sign, and
// no change is a plain 0.000. Where a text is not a number the difference is empty, even if both
// texts are the same.
INSTANTIATE_TEST_SUITE_P(Cases, Difference,
                         ::testing::Values(DifferenceCase{"101.961", "105.425", "+3.464"},
                                           DifferenceCase{"1152.000", "1148.000", "-4.000"},
                                           DifferenceCase{"65.499", "65.499", "0.000"},
                                           DifferenceCase{".500", "0.499", "-0.001"},
                                           DifferenceCase{"-18.931", "-14.933", "+3.998"},
                                           // 15 significant digits: the thousandths the text shows.
                                           DifferenceCase{"7999999999804.41", "7999999999403",
                                                          "-401.410"},
                                           DifferenceCase{"101.961", "オーバーフロー", ""},
                                           DifferenceCase{"オーバーフロー", "オーバーフロー", ""}));

// Only the radius, an input, and the width, a result, vary. The other five results are fixed, so
// any difference in them between two of these designs is zero.
DesignRecord Worked(const char* radius, const char* width) {
  DesignRecord design;
  design.texts = WorkedExampleTexts();
  design.texts.半径R = radius;
  design.results = Dimensions{width, "172.256", "1152.000", "1290.636", "1282.998", "65.499"};
  return design;
}

TEST(Comparison, RowsForEveryValueAndAColumnOfDifferencesAfterEachButTheBaseline) {
  // The radius is written 30.0 against the baseline's 30 to show that inputs are compared by
  // value, not by spelling. Only this design has a chain and bend data.
  DesignRecord chained = Worked("30.0", "101.961");
  chained.chain = Chain{"12.7", 16};
  chained.bend = BendData{0.42, KSource::Table, "shop.csv", 3};
  // The comma in the second name is there for the CSV quoting checked below.
  const Comparison table = CompareDesigns(
      {{"案 1", Worked("30", "101.961")}, {"a,b", chained}, {"案 3", Worked("32", "105.425")}});
  // Two fixed columns, one for the baseline and two for each further design: 2 + 1 + 2 × 2 = 7.
  EXPECT_EQ(table.header,
            (std::vector<std::string>{"項目", "単位", "案 1", "a,b", "差 a,b", "案 3", "差 案 3"}));
  ASSERT_EQ(table.rows.size(), 1u + 6 + 3 + 6);
  // Finds a row by its caption, so the checks below do not depend on the order of the rows.
  const auto row = [&](const char* caption) {
    for (const ComparisonRow& r : table.rows)
      if (r.caption == caption) return r;
    ADD_FAILURE() << caption;
    return ComparisonRow{};
  };
  // Cells start after the caption and unit columns: 0 is the baseline, 1 and 2 the second design
  // and its difference, 3 and 4 the third and its difference.
  EXPECT_EQ(row("ライナー厚").cells[0].text, "9.0");  // its line break left out
  const ComparisonRow radius = row("半径R");
  EXPECT_FALSE(radius.cells[1].differs) << "30.0 is 30";
  EXPECT_TRUE(radius.cells[3].differs);
  EXPECT_EQ(radius.cells[2].text, "") << "no difference of an input";
  EXPECT_EQ(row("K").cells[1].text, "0.42");
  // The baseline has no bend data, and a value against none counts as differing.
  EXPECT_TRUE(row("K").cells[1].differs);
  EXPECT_EQ(row("K の出どころ").cells[1].text, "曲げ表 shop.csv 3 行");
  EXPECT_EQ(row("チェーン").cells[1].text, "p 12.7 mm × 16 歯");
  const ComparisonRow width = row("幅");
  EXPECT_TRUE(width.result);
  // 105.425 - 101.961 = 3.464.
  EXPECT_EQ(width.cells[4].text, "+3.464");
  EXPECT_TRUE(width.cells[4].difference);
  EXPECT_TRUE(width.cells[4].differs);
  EXPECT_EQ(width.cells[2].text, "0.000");
  EXPECT_FALSE(width.cells[2].differs);

  const std::string csv = ComparisonCsv(table);
  // Takes the first line with its CRLF, so the whole header is compared. Both the name and its
  // difference caption hold the comma and are quoted.
  EXPECT_EQ(csv.substr(0, csv.find("\r\n") + 2),
            "項目,単位,案 1,\"a,b\",\"差 a,b\",案 3,差 案 3\r\n");
  // The line ends on both sides make this match the entire row, not a part of a longer one.
  EXPECT_NE(csv.find("\r\n幅,mm,101.961,101.961,0.000,105.425,+3.464\r\n"), std::string::npos);
  const std::string text = ComparisonText(table);
  EXPECT_NE(text.find("\n幅\tmm\t101.961\t101.961\t0.000\t105.425\t+3.464\n"), std::string::npos);
  const std::string html = ComparisonHtml(table);
  EXPECT_TRUE(html.ends_with("</td></tr>\n</table></body></html>\n")) << html;
  // The sdval attribute carries the bare number: 3.464 for the cell whose text is +3.464.
  EXPECT_NE(html.find("<tr><td>幅</td><td>mm</td><td sdval=\"101.961\""), std::string::npos);
  // A differing cell's background for LibreOffice (bgcolor) and the others (style).
  EXPECT_NE(html.find("<td bgcolor=\"#ffe0a0\" style=\"background:#ffe0a0\" sdval=\"3.464\""),
            std::string::npos);
}

// The baseline gets no difference column, so one design gives one cell in each row.
TEST(Comparison, OfOneDesignIsItsColumnAlone) {
  const Comparison table = CompareDesigns({{"案 1", Worked("30", "101.961")}});
  EXPECT_EQ(table.header, (std::vector<std::string>{"項目", "単位", "案 1"}));
  for (const ComparisonRow& row : table.rows) EXPECT_EQ(row.cells.size(), 1u) << row.caption;
  EXPECT_TRUE(CompareDesigns({}).rows.empty());
}

}  // namespace
}  // namespace liner::testing
