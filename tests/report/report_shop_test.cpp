// SPDX-License-Identifier: GPL-3.0-or-later
// The report page of a design at a K of the shop's own: the title block names K and its source,
// the chain the PCD came from and the bend's warnings stand below the results, and the flat
// blank is measured on the same neutral line as the developed length.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Pi.h"
#include "platform/RecordingPageCanvas.h"
#include "report/Report.h"

namespace liner {
namespace {

// The worked example at K = 0.42 from the table's line 3, its PCD from an 08B chain of 16
// teeth: 2 * (50 + 2/3 pi * (30 + 3.78) / 2) = 170.7487.
DesignRecord AtK042(bool trueCircle) {
  DesignRecord d;
  d.trueCircle = trueCircle;
  d.texts = {.偏芯量 = "5",
             .半径R = "30",
             .角度 = "60",
             .ライナー厚 = "9",
             .直線部 = "50",
             .PCD = "65.098"};
  d.results = {.幅 = trueCircle ? "101.961" : "111.961",
               .中立軸 = trueCircle ? "170.748" : "180.748",
               .底径 = "0",
               .最大外径 = "0",
               .本体外径 = "0",
               .底丈寸法 = "0"};
  d.bend = {0.42, KSource::Table, "shop.csv", 3};
  const BendWarning below{BendWarning::Kind::BelowMinimum, "shop.csv", 9, 3.333, 4, 3};
  d.warnings = {{"bend", EnglishText(below), JapaneseText(below)}};
  d.chain = Chain{"12.7", 16};
  return d;
}

bool HasText(const RecordingPageCanvas& c, const std::string& text) {
  return std::any_of(c.texts.begin(), c.texts.end(),
                     [&](const PageText& t) { return t.text.find(text) != std::string::npos; });
}

class ShopReport : public ::testing::TestWithParam<bool> {};

TEST_P(ShopReport, NamesKItsSourceTheChainAndTheWarnings) {
  const DesignRecord design = AtK042(GetParam());
  RecordingPageCanvas canvas;
  DrawReport(canvas, design, "2026-12-20 07:30", {});
  EXPECT_TRUE(HasText(canvas, "中立軸 K = 0.42 (曲げ表 shop.csv 3 行)"));
  EXPECT_FALSE(HasText(canvas, "K = 0.5"));
  EXPECT_TRUE(HasText(canvas, "チェーン p 12.7 mm × 16 歯"));
  // The warning wrapped to the column's width: its lines, one after another, say it whole
  // (less the blanks where its lines break).
  std::string all, whole;
  for (const PageText& t : canvas.texts)
    for (const char c : t.text)
      if (c != ' ') all += c;
  for (const char c : JapaneseText(design.warnings[0]))
    if (c != ' ') whole += c;
  EXPECT_NE(all.find(whole), std::string::npos) << all;
  // At the default K, without a chain or warnings, none of it.
  DesignRecord plain = design;
  plain.bend = {};
  plain.warnings.clear();
  plain.chain.reset();
  RecordingPageCanvas before;
  DrawReport(before, plain, "2026-12-20 07:30", {});
  EXPECT_TRUE(HasText(before, "中立軸 K = 0.5 (t/2)"));
  EXPECT_FALSE(HasText(before, "チェーン"));
  EXPECT_FALSE(HasText(before, "曲げ表"));
}

TEST_P(ShopReport, TheBlankIsOnTheNeutralLineOfK) {
  const bool trueCircle = GetParam();
  for (const double k : {0.5, 0.42, 0.33, 1.0}) {
    DesignRecord design = AtK042(trueCircle);
    design.bend = {k, k == 0.5 ? KSource::Default : KSource::Typed, {}, 0};
    const ReportLayout layout = LayOutReport(design, kA4Landscape, {});
    const double m = (kPi / 2 - kPi * (60.0 / 180) / 2) * (30 + k * 9);
    const std::vector<double> expected =
        trueCircle ? std::vector<double>{50, 50 + 2 * m}
                   : std::vector<double>{50, 50 + m, 50 + m + 10, 50 + 2 * m + 10};
    ASSERT_EQ(layout.blank.bendLines.size(), expected.size()) << k;
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR(layout.blank.bendLines[i], expected[i], 1e-9) << k;
    EXPECT_NEAR(layout.blank.length, 2 * (50 + m + (trueCircle ? 0 : 5)), 1e-9) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Types, ShopReport, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TrueCircle" : "Eccentric"; });

}  // namespace
}  // namespace liner
