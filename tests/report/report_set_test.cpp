// SPDX-License-Identifier: GPL-3.0-or-later
// The report page of a design with its set and tolerance classes: each toleranced dimension
// with its deviation beside it, the diameters and the root height as reference dimensions in
// brackets, a row of the title block for each class's note, the set's block of figures in the
// title column, and a length the class does not cover said in words; without them the page is
// that of a design with neither, text for text and line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/RecordingPageCanvas.h"
#include "report/Report.h"
#include "shop/Tolerance.h"

namespace liner {
namespace {

constexpr SizeMm kA4Landscape{297, 210};

DesignRecord Worked() {
  DesignRecord d;
  d.texts = {.偏芯量 = "5",
             .半径R = "30",
             .角度 = "60",
             .ライナー厚 = "9.0\r\n",
             .直線部 = "50",
             .PCD = "1213.115"};
  d.results = {.幅 = "101.961",
               .中立軸 = "172.256",
               .底径 = "1145.115",
               .最大外径 = "1283.773",
               .本体外径 = "1276.143",
               .底丈寸法 = "65.514"};
  return d;
}

// The worked example with its set of 150 plates and 2 spares, the part held to ISO 2768-1 m
// and the blank to c.
DesignRecord WithSet() {
  DesignRecord d = Worked();
  d.tolerances = TolerancesOf(*BuiltInToleranceTable(), {"m", "c", ""}, {101.961, 50, 172.256, 40});
  JobFigures job;
  job.quantity = 150;
  job.spares = 2;
  job.blankArea = 6890.265238;
  job.mass = 0.4867972390647;
  job.setMass = 73.99318;
  job.cutLength = 424.5132619;
  job.setCutLength = 64526.0158;
  job.cost = 322.755647;
  job.setCost = 49058.85834;
  d.job = job;
  return d;
}

bool HasText(const RecordingPageCanvas& c, const std::string& text) {
  return std::any_of(c.texts.begin(), c.texts.end(),
                     [&](const PageText& t) { return t.text == text; });
}

TEST(SetReport, DeviationsBesideTheirDimensionsAndReferenceDimensionsInBrackets) {
  const DesignRecord design = WithSet();
  ReportExtras extras;
  extras.blankWidth = 40;
  RecordingPageCanvas canvas;
  DrawReport(canvas, design, "2026-12-20 07:30", extras);
  for (const char* text :
       {"101.961 ±0.3", "172.256 ±1.2", "60° ±0°30′", "(1145.115)", "(1276.143)", "(1283.773)",
        "(65.514)", "中立軸 172.256 ±1.2 mm（展開長）  板幅 40 ±0.8 mm"})
    EXPECT_TRUE(HasText(canvas, text)) << text;
  // The inputs but the angle are as typed; the angle's unit is in its marks.
  EXPECT_TRUE(HasText(canvas, "1213.115"));
  EXPECT_FALSE(HasText(canvas, "60"));
}

TEST(SetReport, TheTitleBlockNamesEachClassInARowOfItsOwn) {
  const DesignRecord design = WithSet();
  const std::vector<TitleBlockRow> rows = TitleBlockRows(design, "liner-calc 1.0.0");
  std::vector<std::string> texts;
  double height = 0;
  for (const TitleBlockRow& row : rows) texts.push_back(row.text), height += row.height;
  EXPECT_EQ(texts,
            (std::vector<std::string>{"図番", "日付", "尺度", "作成", "中立軸 K = 0.5 (t/2)",
                                      "普通公差 m (ISO 2768-1)", "ブランク 普通公差 c (ISO 2768-1)",
                                      "liner-calc 1.0.0"}));
  const ReportLayout layout = LayOutReport(design, kA4Landscape);
  EXPECT_EQ(layout.signatures.bottom - layout.signatures.top, height);
  EXPECT_EQ(height, 48 + 2 * kToleranceRowMm);
  ReportExtras extras;
  extras.programName = "liner-calc";
  extras.programVersion = "1.0.0";
  RecordingPageCanvas canvas;
  DrawReport(canvas, design, "2026-12-20 07:30", extras);
  for (const TitleBlockRow& row : rows) {
    if (row.text.empty()) continue;
    const auto at = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                 [&](const PageText& t) { return t.text == row.text; });
    ASSERT_NE(at, canvas.texts.end()) << row.text;
    EXPECT_GT(at->at.y, layout.signatures.top) << row.text;
  }
}

TEST(SetReport, TheSetsFiguresForAPlateAndForTheSet) {
  EXPECT_EQ(JobRows(*WithSet().job),
            (std::vector<JobRow>{{"数量・質量", "1 枚", "150 + 予備 2 枚", ""},
                                 {"展開面積", "6890.265", "", "mm²"},
                                 {"質量", "0.487", "73.993", "kg"},
                                 {"切断長", "424.513", "64526.016", "mm"},
                                 {"曲げ", "1", "", "箇所"},
                                 {"費用", "322.76", "49058.86", ""}}));
  JobFigures bare;  // no blank width, no price
  EXPECT_EQ(JobRows(bare), (std::vector<JobRow>{{"数量・質量", "1 枚", "1 + 予備 0 枚", ""},
                                                {"曲げ", "1", "", "箇所"}}));
  RecordingPageCanvas canvas;
  DrawReport(canvas, WithSet(), "2026-12-20 07:30", {});
  const ReportLayout layout = LayOutReport(WithSet(), kA4Landscape);
  for (const char* text : {"数量・質量", "150 + 予備 2 枚", "73.993", "64526.016", "49058.86"}) {
    const auto at = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                 [&](const PageText& t) { return t.text == text; });
    ASSERT_NE(at, canvas.texts.end()) << text;
    EXPECT_GT(at->at.x, layout.titleBlock.left) << text;
    EXPECT_LT(at->at.y, layout.signatures.top) << text;  // above the title block, all of it
  }
}

TEST(SetReport, AnUncoveredLengthIsSaidBelowTheResults) {
  DesignRecord design = Worked();
  design.tolerances = TolerancesOf(*BuiltInToleranceTable(), {"C", "", ""}, {101.961, 50, 0, 0});
  EXPECT_EQ(
      ReportNotes(design),
      (std::vector<std::string>{"角度（短い辺 50 mm）: 普通公差 C に角度の公差はありません"}));
  RecordingPageCanvas canvas;
  DrawReport(canvas, design, "2026-12-20 07:30", {});
  EXPECT_TRUE(HasText(canvas, "101.961 ±1.5"));
  EXPECT_TRUE(HasText(canvas, "60"));  // no deviation: the angle as typed, with its unit
  EXPECT_TRUE(HasText(canvas, "普通公差 C (JIS B 0408)"));
}

TEST(SetReport, WithoutThemThePageIsAsBefore) {
  const DesignRecord plain = Worked();
  DesignRecord asked = WithSet();
  asked.job.reset();
  asked.tolerances.reset();
  RecordingPageCanvas a, b;
  DrawReport(a, plain, "2026-12-20 07:30", {});
  DrawReport(b, asked, "2026-12-20 07:30", {});
  ASSERT_EQ(a.texts.size(), b.texts.size());
  for (std::size_t i = 0; i < a.texts.size(); ++i) {
    EXPECT_EQ(a.texts[i].text, b.texts[i].text);
    EXPECT_EQ(a.texts[i].at.x, b.texts[i].at.x);
    EXPECT_EQ(a.texts[i].at.y, b.texts[i].at.y);
  }
  EXPECT_EQ(a.lines.size(), b.lines.size());
  EXPECT_TRUE(HasText(a, "1145.115"));
  EXPECT_EQ(ToleranceValueText(plain, "底径", "1145.115"), "1145.115");
}

}  // namespace
}  // namespace liner
