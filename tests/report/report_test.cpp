// The report page on a recording canvas and the copied design text: the scale chosen, the
// profile at true scale over 10 mm paper, the 100 mm scale bar, the flat blank's bend lines, the
// title block, and the cases where the drawing is left out.
#include "report/Report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/Pi.h"
#include "platform/RecordingPageCanvas.h"

namespace liner {
namespace {

// The worked example as the startup dialogue leaves the fields: e 5, R 30, angle 60, t 9,
// L 50, PCD 1220, each answer formatted "##.0".
DesignRecord Worked(bool trueCircle) {
  DesignRecord d;
  d.trueCircle = trueCircle;
  d.texts.偏芯量 = "5.0";
  d.texts.半径R = "30.0";
  d.texts.角度 = "60.0";
  d.texts.ライナー厚 = "9.0";
  d.texts.直線部 = "50.0";
  d.texts.PCD = "1220.0";
  if (trueCircle) {
    d.results = {.幅 = "101.961",
                 .中立軸 = "172.256",
                 .底径 = "1152.000",
                 .最大外径 = "1290.636",
                 .本体外径 = "1282.998",
                 .底丈寸法 = "65.499"};
  } else {
    d.results = {.幅 = "111.961",
                 .中立軸 = "182.256",
                 .底径 = "1142.000",
                 .最大外径 = "1281.502",
                 .本体外径 = "1274.003",
                 .底丈寸法 = "66.001"};
  }
  return d;
}

bool HasText(const RecordingPageCanvas& c, std::string_view text) {
  return std::any_of(c.texts.begin(), c.texts.end(),
                     [&](const PageText& t) { return t.text == text; });
}

TEST(DesignText, WorkedExampleLineByLine) {
  const std::string text = DesignText(Worked(true));
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::vector<std::string> expected{
      "タイプ\t真円_E",       "偏芯量\t5.0\tmm",        "半径R\t30.0\tmm",
      "角度\t60.0\t度",       "ライナー厚\t9.0\tmm",    "直線部\t50.0\tmm",
      "PCD\t1220.0\tmm",      "幅\t101.961\tmm",        "中立軸\t172.256\tmm",
      "底径\t1152.000\tmm",   "本体外径\t1282.998\tmm", "最大外径\t1290.636\tmm",
      "底丈寸法\t65.499\tmm",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(text.ends_with('\n'));
}

TEST(DesignText, FieldLineBreaksLeftOutOverflowKept) {
  DesignRecord d = Worked(false);
  d.texts.ライナー厚 = "9.0\r\n";  // the design text a fresh window holds
  d.results.最大外径 = kOverflowText;
  const std::string text = DesignText(d);
  EXPECT_NE(text.find("タイプ\t横偏芯_H\n"), std::string::npos);
  EXPECT_NE(text.find("ライナー厚\t9.0\tmm\n"), std::string::npos);
  EXPECT_NE(text.find("最大外径\tオーバーフロー\tmm\n"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(DesignHtml, SameRowsEscaped) {
  DesignRecord d = Worked(true);
  d.texts.直線部 = "<5&\"";
  const std::string html = DesignHtml(d);
  EXPECT_NE(html.find("<tr><td>直線部</td><td>&lt;5&amp;&quot;</td><td>mm</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>角度</td><td>60.0</td><td>度</td></tr>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>タイプ</td><td>真円_E</td><td></td></tr>"), std::string::npos);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
}

class WorkedReport : public ::testing::TestWithParam<bool> {};

TEST_P(WorkedReport, TrueScaleWithAHundredMillimetreBar) {
  const DesignRecord design = Worked(GetParam());
  const ReportLayout layout = LayOutReport(design, kA4Landscape);
  ASSERT_EQ(layout.scale, 1);
  EXPECT_EQ(layout.view.xb, kTwipsPerMm);
  EXPECT_EQ(layout.scaleBar.to.x - layout.scaleBar.from.x, kScaleBarMm);
  EXPECT_EQ(layout.scaleBar.from.y, layout.scaleBar.to.y);

  RecordingPageCanvas canvas;
  DrawReport(canvas, design, "2026-12-20 07:30");
  EXPECT_NE(std::find(canvas.lines.begin(), canvas.lines.end(), layout.scaleBar),
            canvas.lines.end());
  EXPECT_TRUE(HasText(canvas, "尺度 1:1"));
  EXPECT_TRUE(HasText(canvas, "100 mm"));
  EXPECT_TRUE(HasText(canvas, kReportHeading));
  EXPECT_TRUE(HasText(canvas, "2026-12-20 07:30"));
  EXPECT_TRUE(HasText(canvas, GetParam() ? "真円_E" : "横偏芯_H"));
  for (const ResultColumn& result : kResultColumns) {
    const std::string& text = design.results.*result.text;
    EXPECT_TRUE(HasText(canvas, text)) << text;
  }
  EXPECT_FALSE(HasText(canvas, kNoFitText));
}

TEST_P(WorkedReport, ProfileDrawnAtOneMillimetrePerMillimetre) {
  const DesignRecord design = Worked(GetParam());
  const ReportLayout layout = LayOutReport(design, kA4Landscape);
  RecordingPageCanvas canvas;
  DrawReport(canvas, design, "");
  ASSERT_FALSE(canvas.drawn.empty());

  // The first circle is the bend's inner face: R = 30 mm of paper, in twips of the paper.
  const auto circle = std::find_if(canvas.drawn.begin(), canvas.drawn.end(), [](const auto& d) {
    return d.op.kind == SurfaceOp::Kind::Circle;
  });
  ASSERT_NE(circle, canvas.drawn.end());
  EXPECT_EQ(circle->op.radius, static_cast<float>(kTwipsPerMm * 30));
  EXPECT_EQ(circle->op.color, QBColor(12));

  // Grid lines 10 mm of paper apart in 0.1 mm pens, everything else in 0.25 mm pens, all of it
  // cut at the graph paper's edges; the page is never cleared.
  std::vector<float> gridY;
  for (const auto& d : canvas.drawn) {
    EXPECT_NE(d.op.kind, SurfaceOp::Kind::Cls);
    EXPECT_EQ(d.clip, layout.drawingArea);
    const bool grid = d.op.kind == SurfaceOp::Kind::Line && d.op.color == QBColor(1);
    EXPECT_EQ(d.penWidthMm, grid ? kGridPenMm : kProfilePenMm);
    if (grid && d.op.from.y == d.op.to.y) gridY.push_back(d.op.from.y);
  }
  ASSERT_EQ(gridY.size(), 13u);  // 120 mm of graph paper
  for (std::size_t i = 1; i < gridY.size(); ++i)
    EXPECT_NEAR((gridY[i] - gridY[i - 1]) / kTwipsPerMm, 10.0, 1e-4);
  // The axes cross at the graph paper's centre.
  EXPECT_EQ(layout.view.zrx,
            kTwipsPerMm * (layout.drawingArea.left + layout.drawingArea.right) / 2);
  EXPECT_EQ(layout.view.zry,
            kTwipsPerMm * (layout.drawingArea.top + layout.drawingArea.bottom) / 2);
}

TEST_P(WorkedReport, FlatBlankBendLinesAtTheirDistances) {
  const bool trueCircle = GetParam();
  const DesignRecord design = Worked(trueCircle);
  const ReportLayout layout = LayOutReport(design, kA4Landscape);

  // Half a bend's arc on the neutral line: (pi/2 - A/2) * (R + t/2), A = 60 degrees.
  const double m = (kPi / 2 - kPi * (60.0 / 180) / 2) * (30 + 9 / 2.0);
  const std::vector<double> expected =
      trueCircle ? std::vector<double>{50, 50 + 2 * m}
                 : std::vector<double>{50, 50 + m, 50 + m + 10, 50 + 2 * m + 10};
  ASSERT_EQ(layout.blank.bendLines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(layout.blank.bendLines[i], expected[i], 1e-9);
  EXPECT_NEAR(layout.blank.length, 2 * (50 + m + (trueCircle ? 0 : 5)), 1e-9);
  EXPECT_EQ(layout.blankStrip.Width(), layout.blank.length);

  RecordingPageCanvas canvas;
  DrawReport(canvas, design, "");
  for (double d : layout.blank.bendLines) {
    const double x = layout.blankStrip.left + d;
    const bool drawn = std::any_of(canvas.lines.begin(), canvas.lines.end(), [&](const auto& l) {
      return l.from.x == x && l.to.x == x && l.from.y == layout.blankStrip.top;
    });
    EXPECT_TRUE(drawn) << d;
  }
  // The distances are printed floored to thousandths, as the results are.
  EXPECT_TRUE(HasText(canvas, "50.000"));
  EXPECT_TRUE(HasText(canvas, trueCircle ? "122.256" : "132.256"));
  EXPECT_TRUE(HasText(canvas, trueCircle ? "展開長 172.256 mm" : "展開長 182.256 mm"));
  if (!trueCircle) {
    EXPECT_TRUE(HasText(canvas, "86.128"));
    EXPECT_TRUE(HasText(canvas, "96.128"));
  }
}

INSTANTIATE_TEST_SUITE_P(BothTypes, WorkedReport, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TrueCircle" : "Eccentric"; });

// A true-circle design without legs (angle 0): the inner circle R about (0, 0), the outer arc
// R + t below it, so the profile reaches R + t each way; the graph paper's half-height is 60 mm,
// its width and the blank's room 200 mm.
struct ScaleCase {
  std::string name;
  std::string R, t, L;
  std::optional<int> scale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ReportScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ReportScale, LargestThatFits) {
  const ScaleCase& c = GetParam();
  DesignRecord d;
  d.texts.偏芯量 = "0";
  d.texts.半径R = c.R;
  d.texts.ライナー厚 = c.t;
  d.texts.角度 = "0";
  d.texts.直線部 = c.L;
  d.results = {
      .幅 = "1", .中立軸 = "2", .底径 = "3", .最大外径 = "5", .本体外径 = "4", .底丈寸法 = "6"};
  const ReportLayout layout = LayOutReport(d, kA4Landscape);
  EXPECT_EQ(layout.scale, c.scale);

  RecordingPageCanvas canvas;
  DrawReport(canvas, d, "");
  if (c.scale) {
    EXPECT_EQ(layout.view.xb, kTwipsPerMm / *c.scale);
    EXPECT_TRUE(HasText(canvas, "尺度 1:" + std::to_string(*c.scale)));
    EXPECT_EQ(layout.blankStrip.Width(), layout.blank.length / *c.scale);
    EXPECT_FALSE(HasText(canvas, kNoFitText));
  } else {
    EXPECT_TRUE(canvas.drawn.empty());
    EXPECT_TRUE(HasText(canvas, kNoFitText));
    EXPECT_TRUE(HasText(canvas, "1"));  // the title block is still there
  }
  // The scale bar is 100 mm of paper at every scale.
  EXPECT_EQ(layout.scaleBar.to.x - layout.scaleBar.from.x, kScaleBarMm);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Designs, ReportScale, ::testing::Values(
    ScaleCase{"FitsExactlyAtOne", "51", "9", "0", 1},
    ScaleCase{"OneMillimetreTooHigh", "52", "9", "0", 2},
    ScaleCase{"FivePast", "150", "9", "0", 5},
    ScaleCase{"TwentyPast", "1000", "9", "0", 20},
    ScaleCase{"LongStraightPartScaledByTheBlank", "10", "2", "150", 2},
    ScaleCase{"ThousandFits", "59000", "9", "0", 1000},
    ScaleCase{"BeyondAThousand", "60000", "9", "0", std::nullopt},
    ScaleCase{"InfiniteRadius", std::string(400, '9'), "9", "0", std::nullopt}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(ReportBadCases, OverflowLeavesTheDrawingOut) {
  DesignRecord d = Worked(true);
  d.results.底径 = kOverflowText;
  RecordingPageCanvas canvas;
  DrawReport(canvas, d, "");
  EXPECT_FALSE(LayOutReport(d, kA4Landscape).scale);
  EXPECT_TRUE(canvas.drawn.empty());
  EXPECT_TRUE(HasText(canvas, kNoFitText));
  EXPECT_TRUE(HasText(canvas, kOverflowText));
  EXPECT_TRUE(HasText(canvas, "101.961"));
}

TEST(ReportLayoutOnOtherPaper, PortraitKeepsTheTitleBlockOnThePage) {
  const SizeMm a4Portrait{210, 297};
  const ReportLayout layout = LayOutReport(Worked(true), a4Portrait);
  EXPECT_LE(layout.titleBlock.right, a4Portrait.width);
  EXPECT_LE(layout.drawingArea.right, layout.titleBlock.left);
  EXPECT_EQ(std::fmod(layout.drawingArea.Width(), 20.0), 0.0);
  EXPECT_EQ(std::fmod(layout.drawingArea.Height(), 20.0), 0.0);
  ASSERT_TRUE(layout.scale);
}

}  // namespace
}  // namespace liner
