// SPDX-License-Identifier: GPL-3.0-or-later
// The report's second page, 加工指示書: there only with a material, every value of the process
// as shown to its places beside its caption, the warnings, the rules each named, and why there
// is no process where there is none; the first page as before without a material.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/RecordingPageCanvas.h"
#include "report/ProcessPage.h"
#include "report/Report.h"

namespace liner {
namespace {

// Checks the process page from the design record to the canvas. The helpers build a worked design,
// attach the process computed for a material, and the tests compare ProcessRows and
// ProcessWarningTexts with expected values. DrawReport then draws onto a recording canvas, where
// the first page's texts are in the canvas itself and later pages in laterPages. The cases cover a
// design with no material, one bend, two bends on a chosen die width, and a material the table
// lacks.
DesignRecord Example(bool trueCircle) {
  DesignRecord d;
  d.trueCircle = trueCircle;
  // Two of the fields end in a line break, so the page is also drawn from texts that are not bare
  // numbers.
  d.texts = {.偏芯量 = "5",
             .半径R = "30",
             .角度 = "60",
             .ライナー厚 = "9.0\r\n",
             .直線部 = "50",
             .PCD = "1220.0\r\n"};
  d.results = {.幅 = "101.961",
               .中立軸 = "172.256",
               .底径 = "1152.000",
               .最大外径 = "1290.636",
               .本体外径 = "1282.998",
               .底丈寸法 = "65.499"};
  return d;
}

// The inputs are passed as numbers here and not read from the texts, so 5, 30, 60, 9 and 50 must
// stay equal to those in Example. A width left at 0 means none is given, and the page then says
// 板幅なし.
DesignRecord WithMaterial(bool trueCircle, const std::string& material, PressSettings press = {},
                          double width = 0) {
  DesignRecord d = Example(trueCircle);
  d.material = material;
  d.process = ProcessFor({material, nullptr, {}, press},
                         {trueCircle, 5, 30, 60, 9, 50, kDefaultKFactor, width});
  return d;
}

// Ends each text with a line break, so a search can demand that one text directly follows another,
// as with 警告 and ・なし.
std::string All(const std::vector<PageText>& texts) {
  std::string all;
  for (const PageText& t : texts) all += t.text + "\n";
  return all;
}

// Draws the same design with and without a material, so that any difference on the first page
// comes from the material alone.
TEST(ProcessPage, IsTheSecondPageOnlyWithAMaterial) {
  RecordingPageCanvas without;
  DrawReport(without, Example(true), "2026-12-20 07:30", {});
  EXPECT_TRUE(without.laterPages.empty());
  EXPECT_EQ(All(without.texts).find("材料"), std::string::npos);

  RecordingPageCanvas with;
  DrawReport(with, WithMaterial(true, "SS400"), "2026-12-20 07:30", {});
  // Fatal, since the lines below index the first later page.
  ASSERT_EQ(with.laterPages.size(), 1U);
  // The first page says where the process is, and is otherwise the page without a material.
  EXPECT_NE(All(with.texts).find("材料 SS400（加工指示書は 2 ページ目）"), std::string::npos);
  EXPECT_EQ(with.drawn.size(), without.drawn.size());
  EXPECT_EQ(with.lines, without.lines);
  // The second page draws no profile: only its frame, rules and texts.
  EXPECT_TRUE(with.laterPages[0].drawn.empty());
  const std::string page = All(with.laterPages[0].texts);
  EXPECT_NE(page.find("加工指示書\n"), std::string::npos);
  EXPECT_NE(page.find("警告\n・なし\n"), std::string::npos) << page;
  EXPECT_NE(page.find("図番 —　　日付 2026-12-20 07:30"), std::string::npos);
}

// One bend of 180 − 60 = 120°. The die is 8 × 9 = 72 mm wide, and the force 1.42 × 510 × 9² / 72
// gives 814.7 kN per metre. At a width of 40 mm that is 32.6 kN, over the press's 30 kN, hence the
// one warning. The flange, 86.13 mm, clears the 50.40 mm minimum and adds none.
TEST(ProcessPage, RowsOfTheWorkedExampleInSS400) {
  const DesignRecord design = WithMaterial(true, "SS400", {std::nullopt, 30}, 40);
  const std::vector<ProcessRow> expected{
      {"材料", "", true},
      {"材料", "SS400（材料表 materials.csv 20 行）"},
      {"降伏点 σy（規格の下限）", "245 MPa"},
      {"引張強さ σB", "400〜510 MPa"},
      {"縦弾性係数 E", "205000 MPa"},
      {"設計", "", true},
      {"板厚 t", "9 mm"},
      {"曲げ上がりの半径 Rf = R", "30 mm"},
      {"中立軸", "K = 0.5 (t/2)"},
      {"曲げ", "1 か所、曲げ上がり αf 120.00°"},
      {"工具と角度", "", true},
      {"工具（パンチ）の半径 Ri", "29.65 mm"},
      {"工具での曲げ角度 αi", "121.25°"},
      {"オーバーベンド αi − αf", "1.25°"},
      {"スプリングバック比 Ks", "0.9897（弾塑性の式）"},
      {"ダイ", "", true},
      {"ダイの V 幅", "72.00 mm（8 × t）"},
      {"自然曲げ半径 V/6", "12.00 mm"},
      {"フランジ長（曲げの中央から）", "86.13 mm"},
      {"最小フランジ長 0.7 × V", "50.40 mm"},
      {"曲げ力（エアベンド）", "", true},
      {"1 m あたり", "814.7 kN/m（83.1 tf/m）"},
      {"板幅 W", "32.6 kN（3.3 tf）、W 40 mm"},
      {"プレスの能力", "30.0 kN"},
  };
  // Compares the whole list, so a row added, dropped or moved fails here as well as a changed
  // value.
  EXPECT_EQ(ProcessRows(design), expected);
  EXPECT_EQ(ProcessWarningTexts(design),
            (std::vector<std::string>{
                "板幅 40.00 mm の曲げ力 32.6 kN がプレスの能力 30.0 kN を超えています"}));
  // Every row and every warning is on the page (a long one over its lines).
  RecordingPageCanvas canvas;
  DrawReport(canvas, design, "2026-12-20 07:30", {});
  ASSERT_EQ(canvas.laterPages.size(), 1U);
  std::string joined;
  // Joined without separators, unlike All, so that a text broken over several lines can be found
  // whole.
  for (const PageText& t : canvas.laterPages[0].texts) joined += t.text;
  for (const ProcessRow& row : expected) {
    EXPECT_NE(joined.find(row.caption), std::string::npos) << row.caption;
    EXPECT_NE(joined.find(row.value), std::string::npos) << row.value;
  }
  EXPECT_NE(joined.find("・板幅 40.00 mm の曲げ力 32.6 kN"), std::string::npos) << joined;
  EXPECT_NE(joined.find("Ri / Rf = 4X³ − 3X + 1"), std::string::npos);
  EXPECT_NE(joined.find("F = 1.42 × σB,max × t² × W / V"), std::string::npos);
}

TEST(ProcessPage, TwoBendsOfTypeHOfAWearPlateOnAWiderDie) {
  // The first press setting fixes the die width at 100 mm in place of 8 × t; the second, the
  // capacity, is left open.
  const DesignRecord design = WithMaterial(false, "400HBW", {100, std::nullopt});
  const std::vector<ProcessRow> rows = ProcessRows(design);
  // Looks a row up by its caption and takes the first match. A missing caption yields "(none)", so
  // it shows up as a failed comparison and the end iterator is never dereferenced.
  const auto value = [&](const std::string& caption) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const ProcessRow& r) { return r.caption == caption; });
    return row == rows.end() ? std::string("(none)") : row->value;
  };
  EXPECT_EQ(value("曲げ"), "2 か所（同じ）、各 曲げ上がり αf 60.00°");
  EXPECT_EQ(value("工具での曲げ角度 αi"), "62.53°（各曲げ）");
  EXPECT_EQ(value("ダイの V 幅"), "100.00 mm（指定）");
  EXPECT_EQ(value("板幅 W"), "板幅なし");
  EXPECT_EQ(value("プレスの能力"), "指定なし");
  EXPECT_EQ(value("降伏点 σy（規格の下限）"), "1000 MPa");
  RecordingPageCanvas canvas;
  DrawReport(canvas, design, "2026-12-20 07:30", {});
  // Each bend's flange 50 + (pi/6) 34.5 = 68.06 stands short of 0.7 * 100.
  EXPECT_NE(All(canvas.laterPages.at(0).texts).find("・フランジ 68.06 mm が V = 100.00 mm の"),
            std::string::npos);
}

// A material the table does not hold still gets its second page: the rows shrink to the name and
// the reason, which lists the materials there are, and the section of formulas is left out.
TEST(ProcessPage, SaysWhyThereIsNoProcess) {
  DesignRecord design = WithMaterial(true, "SS41");
  // Without this, a table that came to include SS41 would fail below with a less telling message.
  ASSERT_FALSE(design.process.sheet);
  EXPECT_EQ(ProcessRows(design),
            (std::vector<ProcessRow>{
                {"材料", "", true},
                {"材料", "SS41"},
                {"加工指示を作れません",
                 "材料表に材料 \"SS41\" がありません（材料は SS400, SM490A, S275JR, S355JR, "
                 "400HBW）"}}));
  RecordingPageCanvas canvas;
  DrawReport(canvas, design, "2026-12-20 07:30", {});
  ASSERT_EQ(canvas.laterPages.size(), 1U);
  const std::string page = All(canvas.laterPages[0].texts);
  EXPECT_NE(page.find("加工指示を作れません"), std::string::npos);
  EXPECT_EQ(page.find("使った式"), std::string::npos);
}

}  // namespace
}  // namespace liner
