// SPDX-License-Identifier: GPL-3.0-or-later
// The report page on a recording canvas and the copied design text: the scale chosen, the
// profile at true scale over 10 mm paper, the 100 mm scale bar, the flat blank's bend lines, the
// title block, and the cases where the drawing is left out.
#include "report/Report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "platform/Phrases.h"
#include "platform/Pi.h"
#include "platform/RecordingPageCanvas.h"
#include "platform/Text.h"
#include "tests/support/WorkedExample.h"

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
  EXPECT_EQ(lines, kWorkedCopyRows);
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
  EXPECT_NE(html.find("<tr><td>タイプ</td><td>真円_E</td><td></td></tr>"), std::string::npos);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">"),
            std::string::npos);
}

// A number cell carries its value beside the text as shown: sdval and x:num with a decimal
// point, and sdnum the number format of as many decimals as the text has, in English (US), so
// that a spreadsheet in any locale reads 101.961 and shows it with three decimals.
TEST(DesignHtml, NumbersCarryTheirValues) {
  DesignRecord d = Worked(true);
  d.texts.半径R = "30.";
  d.texts.直線部 = ".5";
  d.texts.ライナー厚 = "9.0\r\n";
  d.results.最大外径 = kOverflowText;
  d.results.底丈寸法 = "-0.250";
  const std::string html = DesignHtml(d);
  for (const char* row : {
           "<td>幅</td><td sdval=\"101.961\" sdnum=\"1033;1033;0.000\" "
           "x:num=\"101.961\">101.961</td>",
           "<td>底径</td><td sdval=\"1152\" sdnum=\"1033;1033;0.000\" x:num=\"1152\">1152.000</td>",
           "<td>角度</td><td sdval=\"60\" sdnum=\"1033;1033;0.0\" x:num=\"60\">60.0</td>",
           "<td>ライナー厚</td><td sdval=\"9\" sdnum=\"1033;1033;0.0\" x:num=\"9\">9.0</td>",
           "<td>半径R</td><td sdval=\"30\" sdnum=\"1033;1033;0\" x:num=\"30\">30.</td>",
           "<td>直線部</td><td sdval=\"0.5\" sdnum=\"1033;1033;0.0\" x:num=\"0.5\">.5</td>",
           "<td>底丈寸法</td><td sdval=\"-0.25\" sdnum=\"1033;1033;0.000\" "
           "x:num=\"-0.25\">-0.250</td>",
           "<td>最大外径</td><td>オーバーフロー</td>",
       })
    EXPECT_NE(html.find(row), std::string::npos) << row;
  // Texts that are no plain decimal stay text.
  d.texts.偏芯量 = "1e3";
  d.texts.PCD = "12.5.0";
  const std::string odd = DesignHtml(d);
  EXPECT_NE(odd.find("<td>偏芯量</td><td>1e3</td>"), std::string::npos);
  EXPECT_NE(odd.find("<td>PCD</td><td>12.5.0</td>"), std::string::npos);
}

class WorkedReport : public ::testing::TestWithParam<bool> {};

TEST_P(WorkedReport, TrueScaleWithAHundredMillimetreBar) {
  const DesignRecord design = Worked(GetParam());
  const ReportLayout layout = LayOutReport(design, kA4Landscape);
  ASSERT_EQ(layout.scale, (DrawingScale{1, 1}));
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
  for (const double width : {0.0, 40.0}) {
    SCOPED_TRACE(width);
    ReportExtras extras;
    extras.blankWidth = width;
    const ReportLayout layout = LayOutReport(design, kA4Landscape, extras);
    ASSERT_EQ(layout.scale, (DrawingScale{1, 1}));

    // Half a bend's arc on the neutral line: (pi/2 - A/2) * (R + t/2), A = 60 degrees.
    const double m = (kPi / 2 - kPi * (60.0 / 180) / 2) * (30 + 9 / 2.0);
    const std::vector<double> expected =
        trueCircle ? std::vector<double>{50, 50 + 2 * m}
                   : std::vector<double>{50, 50 + m, 50 + m + 10, 50 + 2 * m + 10};
    ASSERT_EQ(layout.blank.bendLines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR(layout.blank.bendLines[i], expected[i], 1e-9);
    EXPECT_NEAR(layout.blank.length, 2 * (50 + m + (trueCircle ? 0 : 5)), 1e-9);
    // At the page's scale: the developed length along, the width across (a line without one).
    EXPECT_EQ(layout.blankStrip.Width(), layout.blank.length);
    EXPECT_EQ(layout.blankStrip.Height(), width);

    RecordingPageCanvas canvas;
    DrawReport(canvas, design, "", extras);
    const auto has = [&](PageLine l) {
      return std::find(canvas.lines.begin(), canvas.lines.end(), l) != canvas.lines.end();
    };
    const RectMm& strip = layout.blankStrip;
    if (width > 0) {
      EXPECT_TRUE(has({{strip.left, strip.top}, {strip.right, strip.top}, kProfilePenMm}));
      EXPECT_TRUE(has({{strip.left, strip.bottom}, {strip.left, strip.top}, kProfilePenMm}));
    } else {
      EXPECT_TRUE(has({{strip.left, strip.top}, {strip.right, strip.top}, kProfilePenMm}));
    }
    for (double d : layout.blank.bendLines) {
      const double x = layout.blankStrip.left + d;
      const bool drawn = std::any_of(canvas.lines.begin(), canvas.lines.end(), [&](const auto& l) {
        return l.from.x == x && l.to.x == x && l.from.y <= strip.top && l.to.y > strip.bottom;
      });
      EXPECT_TRUE(drawn) << d;
    }
    // The distances are printed floored to thousandths; the developed length is the window's
    // text under the result's name, with its plain name and the width beside it.
    EXPECT_TRUE(HasText(canvas, "50.000"));
    EXPECT_TRUE(HasText(canvas, trueCircle ? "122.256" : "132.256"));
    const std::string length =
        trueCircle ? "中立軸 172.256 mm（展開長）" : "中立軸 182.256 mm（展開長）";
    EXPECT_TRUE(HasText(canvas, width > 0 ? length + "  板幅 40 mm" : length));
    if (!trueCircle) {
      EXPECT_TRUE(HasText(canvas, "86.128"));
      EXPECT_TRUE(HasText(canvas, "96.128"));
    }
    // Below the blank and its labels, still above the scale bar.
    for (const BendLabel& label : layout.bendLabels)
      EXPECT_LT(label.at.y + 1, layout.scaleBar.from.y - 2.5);
  }
}

// The scale bar's ticks at 0, 50 and 100 mm carry those numbers, and its ends are marked by
// ticks that cross it.
TEST_P(WorkedReport, ScaleBarLabelledAtItsTicksWithItsEndsMarked) {
  const ReportLayout layout = LayOutReport(Worked(GetParam()), kA4Landscape);
  RecordingPageCanvas canvas;
  DrawReport(canvas, Worked(GetParam()), "");
  const PageLine& bar = layout.scaleBar;
  for (const int mm : kScaleBarLabels) {
    const std::string label = mm == 100 ? "100 mm" : std::to_string(mm);
    const auto at = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                 [&](const PageText& t) { return t.text == label; });
    ASSERT_NE(at, canvas.texts.end()) << label;
    EXPECT_EQ(at->at.x, bar.from.x + mm);
    EXPECT_EQ(at->align, TextAlign::Centre);
    EXPECT_GT(at->at.y, bar.from.y);
  }
  for (const double x : {bar.from.x, bar.to.x}) {
    const bool crosses = std::any_of(canvas.lines.begin(), canvas.lines.end(), [&](const auto& l) {
      return l.from.x == x && l.to.x == x && l.from.y < bar.from.y - 1 && l.to.y > bar.from.y + 1;
    });
    EXPECT_TRUE(crosses) << x;
  }
}

// The title block at the foot of the title column: the drawing number, the date, the scale,
// the boxes to sign, the neutral-line rule and the program with its version, each in its row,
// below everything else in the column.
TEST_P(WorkedReport, TitleBlockToSignAndCheck) {
  ReportExtras extras;
  extras.drawingNumber = "LN-0042";
  extras.programName = "liner-calc";
  extras.programVersion = "1.0.0";
  const ReportLayout layout = LayOutReport(Worked(GetParam()), kA4Landscape, extras);
  RecordingPageCanvas canvas;
  DrawReport(canvas, Worked(GetParam()), "2026-12-20 07:30", extras);
  const RectMm& block = layout.signatures;
  EXPECT_EQ(block.left, layout.titleBlock.left);
  EXPECT_EQ(block.right, layout.titleBlock.right);
  EXPECT_EQ(block.bottom, layout.frame.bottom);
  const std::vector<std::string> rows{
      "図番", "日付", "尺度", "作成", "中立軸 K = 0.5 (t/2)", "liner-calc 1.0.0"};
  double top = block.top;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double bottom = top + kTitleBlockRows[i];
    const auto at = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                 [&](const PageText& t) { return t.text == rows[i]; });
    ASSERT_NE(at, canvas.texts.end()) << rows[i];
    EXPECT_GT(at->at.y, top) << rows[i];
    EXPECT_LT(at->at.y, bottom) << rows[i];
    top = bottom;
  }
  for (const char* value : {"LN-0042", "2026-12-20 07:30", "1:1", "検図"})
    EXPECT_TRUE(HasText(canvas, value)) << value;
  for (const PageText& t : canvas.texts) {
    const bool inColumn = t.at.x > layout.titleBlock.left;
    const bool inBlock = t.at.y > block.top;
    const bool blockText = std::find(rows.begin(), rows.end(), t.text) != rows.end() ||
                           t.text == "LN-0042" || t.text == "2026-12-20 07:30" || t.text == "1:1" ||
                           t.text == "検図";
    if (inColumn) {
      EXPECT_EQ(inBlock, blockText) << t.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothTypes, WorkedReport, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TrueCircle" : "Eccentric"; });

// A design as the window computes it from its texts.
DesignRecord Computed(bool trueCircle, FieldTexts texts) {
  DesignRecord d;
  d.trueCircle = trueCircle;
  d.texts = std::move(texts);
  CycleState state;
  state.角度 = AngleFromText(d.texts.角度);
  d.results = 計算(trueCircle, d.texts, state);
  return d;
}

FieldTexts Texts(const char* e, const char* R, const char* angle, const char* t, const char* L,
                 const char* pcd) {
  FieldTexts texts;
  texts.偏芯量 = e, texts.半径R = R, texts.角度 = angle, texts.ライナー厚 = t, texts.直線部 = L;
  texts.PCD = pcd;
  return texts;
}

// No two bend labels overlap, none leaves the space beside the title column, and each is led
// from its own bend line, the leaders in the labels' order, so that none crosses another.
void ExpectLabelsApart(const DesignRecord& d, const ReportExtras& extras = {}) {
  const ReportLayout layout = LayOutReport(d, kA4Landscape, extras);
  const std::vector<BendLabel>& labels = layout.bendLabels;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_GE(labels[i].at.x - labels[i].width / 2, layout.frame.left);
    EXPECT_LE(labels[i].at.x + labels[i].width / 2, layout.titleBlock.left);
    EXPECT_NEAR(labels[i].width, TextWidthMm(labels[i].text, 7), 1e-12);
    if (i == 0) continue;
    EXPECT_LE(labels[i - 1].bendX, labels[i].bendX);
    EXPECT_GE(labels[i].at.x - labels[i - 1].at.x,
              (labels[i].width + labels[i - 1].width) / 2 + 1.0)
        << labels[i - 1].text << " and " << labels[i].text;
  }
  if (!layout.scale) return;
  RecordingPageCanvas canvas;
  DrawReport(canvas, d, "", extras);
  for (const BendLabel& label : labels) {
    EXPECT_TRUE(HasText(canvas, label.text));
    const bool led = std::any_of(canvas.lines.begin(), canvas.lines.end(), [&](const auto& l) {
      return l.from.x == label.bendX && l.to.x == label.at.x && l.to.y < label.at.y;
    });
    EXPECT_TRUE(led) << label.text;
  }
}

// Close bend lines: the eccentric type's bends of a wide angle lie 10 mm apart on paper at 1:5,
// where their distances, "180.200" and "270.016", would stand on one another.
TEST(ReportBendLabels, CloseBendLinesAreLedApart) {
  const DesignRecord d =
      Computed(false, Texts("25.4", "265.09", "164.29", "39", "180.2", "1099.2"));
  const ReportLayout layout = LayOutReport(d, kA4Landscape);
  ASSERT_EQ(layout.bendLabels.size(), 4u);
  EXPECT_EQ(layout.bendLabels[0].text, "180.200");
  EXPECT_EQ(layout.bendLabels[1].text, "219.216");
  EXPECT_EQ(layout.bendLabels[2].text, "270.016");
  EXPECT_EQ(layout.bendLabels[3].text, "309.032");
  ExpectLabelsApart(d);
}

TEST(ReportBendLabels, RandomDesignsNeverOverlap) {
  std::mt19937_64 random(25);
  std::uniform_int_distribution<int> tenths(0, 5000), angle(10, 1799), type(0, 1);
  const auto text = [&](int maximumTenths) {
    return Str(tenths(random) % (maximumTenths + 1) / 10.0);
  };
  for (int i = 0; i < 300; ++i) {
    FieldTexts texts;
    texts.偏芯量 = text(500), texts.半径R = text(5000), texts.ライナー厚 = text(500);
    texts.直線部 = text(5000), texts.PCD = text(50000);
    texts.角度 = Str(angle(random) / 10.0);
    const DesignRecord d = Computed(type(random) == 1, texts);
    SCOPED_TRACE(DesignText(d));
    ReportExtras extras;
    extras.blankWidth = i % 3 == 0 ? 0.0 : tenths(random) / 10.0;
    ExpectLabelsApart(d, extras);
  }
}

// The developed length is one text everywhere: the result as the window shows it ("172.26",
// not "172.260"), under the result's name.
TEST(ReportBlank, TheDevelopedLengthIsTheWindowsText) {
  const DesignRecord d = Computed(true, Texts("5", "30", "60", "9", "50.002", "1220"));
  ASSERT_EQ(d.results.中立軸, "172.26");
  RecordingPageCanvas canvas;
  DrawReport(canvas, d, "");
  EXPECT_TRUE(HasText(canvas, "中立軸 172.26 mm（展開長）"));
  for (const PageText& t : canvas.texts) EXPECT_EQ(t.text.find("172.260"), std::string::npos);
}

// A width takes its room at the page's scale: 100 mm of blank does not leave the 1:1 profile
// enough graph paper, so the page goes to 1:2, where the strip is 50 mm of paper; 100 m go to
// 1:1000, and a kilometre fits at no scale, which leaves the drawing out. The graph paper gives
// way to the strip, and everything stays above the scale bar.
TEST(ReportBlank, AWidthIsDrawnAtThePagesScale) {
  for (const auto& [width, scale] :
       std::vector<std::pair<double, std::optional<DrawingScale>>>{{20, DrawingScale{1, 1}},
                                                                   {100, DrawingScale{1, 2}},
                                                                   {1e5, DrawingScale{1, 1000}},
                                                                   {1e6, std::nullopt}}) {
    SCOPED_TRACE(width);
    ReportExtras extras;
    extras.blankWidth = width;
    const ReportLayout layout = LayOutReport(Worked(true), kA4Landscape, extras);
    ASSERT_EQ(layout.scale, scale);
    RecordingPageCanvas canvas;
    DrawReport(canvas, Worked(true), "", extras);
    if (!scale) {
      EXPECT_TRUE(HasText(canvas, kNoFitText));
      continue;
    }
    EXPECT_NEAR(layout.blankStrip.Height(), OnPaper(width, *scale), 1e-9);
    EXPECT_EQ(std::fmod(layout.drawingArea.Height(), 20.0), 0.0);
    EXPECT_GE(layout.blankStrip.top, layout.drawingArea.bottom + 5);
    EXPECT_LE(layout.blankStrip.bottom + 10, layout.scaleBar.from.y);
  }
}

TEST(ReportTitle, NamesTheDrawingNumberTheTypeAndTheInputs) {
  ReportExtras extras;
  EXPECT_EQ(ReportTitle(Worked(false), extras),
            "スプロケット歯先ライナー 横偏芯_H 偏芯量 5.0 半径R 30.0 角度 60.0 ライナー厚 9.0 "
            "直線部 50.0 PCD 1220.0");
  extras.drawingNumber = "LN-0042";
  EXPECT_EQ(ReportTitle(Worked(true), extras).rfind("LN-0042 スプロケット歯先ライナー 真円_E ", 0),
            0u);
  EXPECT_EQ(ProgramText(extras), "");
  extras.programName = "liner-calc";
  EXPECT_EQ(ProgramText(extras), "liner-calc");
  extras.programVersion = "1.0.0";
  EXPECT_EQ(ProgramText(extras), "liner-calc 1.0.0");
}

// The bend lines as the export dialog chose them: across the blank, ticks of 5 mm of plate at
// both its edges, or left out together with their distances.
TEST(ReportBendLines, FullTicksOrNoneAsChosen) {
  const DesignRecord design = Worked(true);
  for (const BendLines bendLines : {BendLines::Full, BendLines::Ticks, BendLines::None}) {
    SCOPED_TRACE(static_cast<int>(bendLines));
    ReportExtras extras;
    extras.blankWidth = 40;
    extras.bendLines = bendLines;
    const ReportLayout layout = LayOutReport(design, kA4Landscape, extras);
    ASSERT_EQ(layout.scale, (DrawingScale{1, 1}));
    const RectMm& strip = layout.blankStrip;
    RecordingPageCanvas canvas;
    DrawReport(canvas, design, "", extras);
    for (const double d : layout.blank.bendLines) {
      const double x = strip.left + d;
      std::vector<PageLine> at;
      const double below = strip.bottom + 1.5;
      // The lines of the bend line itself (not its leader, not the scale bar's ticks).
      for (const PageLine& l : canvas.lines)
        if (l.from.x == x && l.to.x == x && l.from.y <= below && l.to.y <= below) at.push_back(l);
      const auto spans = [&](double from, double to) {
        return std::any_of(at.begin(), at.end(),
                           [&](const PageLine& l) { return l.from.y == from && l.to.y == to; });
      };
      switch (bendLines) {
        case BendLines::Full:
          EXPECT_EQ(at.size(), 1u);
          EXPECT_TRUE(spans(strip.top, below));
          break;
        case BendLines::Ticks:
          EXPECT_EQ(at.size(), 2u);
          EXPECT_TRUE(spans(strip.top, strip.top + 5));
          EXPECT_TRUE(spans(strip.bottom - 5, below));
          break;
        case BendLines::None: EXPECT_TRUE(at.empty()); break;
      }
    }
    EXPECT_EQ(HasText(canvas, "50.000"), bendLines != BendLines::None);
    EXPECT_EQ(layout.bendLabels.empty(), bendLines == BendLines::None);
    EXPECT_TRUE(HasText(canvas, "中立軸 172.256 mm（展開長）  板幅 40 mm"));
  }
}

// A small profile is enlarged to the largest standard enlargement that fits; the scale bar is
// 100 mm of paper at every scale, so a printer that rescaled is still seen, and it says what
// length of the plate it stands for.
TEST(ReportScaleBar, OneHundredMillimetresOfPaperAtTwoToOne) {
  const DesignRecord d = Computed(true, Texts("0", "10", "60", "3", "10", "200"));
  const ReportLayout layout = LayOutReport(d, kA4Landscape);
  ASSERT_EQ(layout.scale, (DrawingScale{2, 1}));
  EXPECT_EQ(layout.view.xb, 2 * kTwipsPerMm);
  EXPECT_EQ(layout.gridView.xb, kTwipsPerMm) << "the graph paper stays 10 mm of paper";
  EXPECT_EQ(layout.scaleBar.to.x - layout.scaleBar.from.x, kScaleBarMm);
  EXPECT_EQ(layout.blankStrip.Width(), 2 * layout.blank.length);
  RecordingPageCanvas canvas;
  DrawReport(canvas, d, "");
  EXPECT_TRUE(HasText(canvas, "尺度 2:1"));
  EXPECT_TRUE(HasText(canvas, "2:1")) << "in the title block";
  EXPECT_TRUE(HasText(canvas, "= 実寸 50 mm"));
  EXPECT_TRUE(HasText(canvas, "100 mm"));
  // The bend's inner face, R = 10 mm of plate, is 20 mm of paper.
  const auto circle = std::find_if(canvas.drawn.begin(), canvas.drawn.end(), [](const auto& op) {
    return op.op.kind == SurfaceOp::Kind::Circle;
  });
  ASSERT_NE(circle, canvas.drawn.end());
  EXPECT_EQ(circle->op.radius, static_cast<float>(2 * kTwipsPerMm * 10));
}

// Lines of whole phrases: each line is one or more of the text's phrases, one after another.
void ExpectWholePhrases(const std::vector<std::string>& lines, std::string_view text) {
  const std::vector<std::string_view> phrases = Phrases(text);
  const auto trimmed = [](std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  };
  std::size_t next = 0;
  for (const std::string& line : lines) {
    std::string taken;
    while (next < phrases.size() && trimmed(taken) != line) taken += phrases[next++];
    EXPECT_EQ(trimmed(taken), line) << "a line ends inside a phrase";
  }
  EXPECT_EQ(next, phrases.size()) << "every phrase is on a line";
}

// Each warning on the page in a frame of its own above the graph paper, across its width, its
// lines broken between phrases only: "t = 9" stays on one line.
TEST(ReportWarnings, EachFramedAndBrokenOnlyBetweenPhrases) {
  DesignRecord d = Computed(true, Texts("5", "30", "300", "9", "50", "40.592"));
  const BendWarning below{BendWarning::Kind::BelowMinimum, "shop.csv", 9, 6.0 / 9, 1, 2};
  BendOutcome bend;
  bend.warnings = {below};
  d.warnings = DesignWarnings(FactsOf(d.texts, d.results, bend));
  ASSERT_EQ(d.warnings.size(), 4u);  // the bend's, the sprocket's, the plate's, the angle's
  const ReportLayout layout = LayOutReport(d, kA4Landscape);
  ASSERT_EQ(layout.warnings.size(), d.warnings.size());
  RecordingPageCanvas canvas;
  DrawReport(canvas, d, "");
  double above = NAN;
  for (std::size_t i = 0; i < layout.warnings.size(); ++i) {
    const WarningBox& box = layout.warnings[i];
    SCOPED_TRACE(JapaneseText(d.warnings[i]));
    ExpectWholePhrases(box.lines, JapaneseText(d.warnings[i]));
    for (const std::string& line : box.lines) {
      EXPECT_FALSE(line.ends_with("t =") || line.ends_with("t")) << line;
      EXPECT_LE(TextWidthMm(line, kWarningPoints), box.frame.Width()) << line;
      EXPECT_TRUE(HasText(canvas, line)) << line;
    }
    for (const double baseline : box.baselines) {
      EXPECT_GT(baseline, box.frame.top);
      EXPECT_LT(baseline, box.frame.bottom);
    }
    // Framed: its four sides drawn, across the graph paper's width and above it.
    const auto has = [&](PageLine l) {
      return std::find(canvas.lines.begin(), canvas.lines.end(), l) != canvas.lines.end();
    };
    const RectMm& f = box.frame;
    EXPECT_TRUE(has({{f.left, f.top}, {f.right, f.top}, 0.35}));
    EXPECT_TRUE(has({{f.right, f.bottom}, {f.left, f.bottom}, 0.35}));
    EXPECT_EQ(f.left, layout.drawingArea.left);
    EXPECT_EQ(f.right, layout.drawingArea.right);
    EXPECT_LT(f.bottom, layout.drawingArea.top);
    if (i > 0) {
      EXPECT_GT(f.top, above) << "one below the other";
    }
    above = f.bottom;
  }
  // The profile still fits, on graph paper that gave way; nothing of them where there are none.
  EXPECT_TRUE(layout.scale);
  EXPECT_TRUE(LayOutReport(Worked(true), kA4Landscape).warnings.empty());
  EXPECT_EQ(LayOutReport(Worked(true), kA4Landscape).drawingArea.top, 15);
}

TEST(ReportWarnings, PhraseLinesBreakAPhraseOnlyWhereItIsWiderThanALine) {
  EXPECT_EQ(PhraseLines("角度 300° が 180° 以上です", 100, 7.5),
            (std::vector<std::string>{"角度 300° が 180° 以上です"}));
  EXPECT_EQ(PhraseLines("角度 300° が 180° 以上です", 25, 7.5),
            (std::vector<std::string>{"角度 300° が", "180° 以上です"}));
  // A phrase wider than a line by itself, between its characters.
  const std::vector<std::string> lines = PhraseLines("あいうえおかきくけこ。さ", 10, 7.5);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.back(), "こ。さ") << "the next phrase goes on after the broken one";
  std::string joined;
  for (const std::string& line : lines) joined += line;
  EXPECT_EQ(joined, "あいうえおかきくけこ。さ");
  EXPECT_TRUE(PhraseLines("", 10, 7.5).empty());
}

// A true-circle design without legs (angle 0): the inner circle R about (0, 0), the outer arc
// R + t below it, so the profile reaches R + t each way; the graph paper's half-height is 60 mm,
// its width and the blank's room 200 mm.
struct ScaleCase {
  std::string name;
  std::string R, t, L;
  std::optional<DrawingScale> scale;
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
    EXPECT_EQ(layout.view.xb, kTwipsPerMm * c.scale->paper / c.scale->plate);
    EXPECT_TRUE(HasText(canvas, "尺度 " + ScaleText(*c.scale)));
    EXPECT_NEAR(layout.blankStrip.Width(), layout.blank.length * c.scale->paper / c.scale->plate,
                1e-12 * layout.blankStrip.right);
    // The bar stands for the length of the plate that 100 mm of paper is at the scale.
    if (*c.scale != DrawingScale{}) {
      EXPECT_TRUE(
          HasText(canvas, "= 実寸 " + Str(100.0 * c.scale->plate / c.scale->paper) + " mm"));
    }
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
    ScaleCase{"FitsExactlyAtOne", "51", "9", "0", DrawingScale{1, 1}},
    ScaleCase{"JustTooLargeForTwoToOne", "21.1", "9", "0", DrawingScale{1, 1}},
    ScaleCase{"FitsExactlyAtTwoToOne", "21", "9", "0", DrawingScale{2, 1}},
    ScaleCase{"SmallEnlargedFiveTimes", "5", "2", "0", DrawingScale{5, 1}},
    ScaleCase{"TinyEnlargedTenTimes", "3", "1", "0", DrawingScale{10, 1}},
    ScaleCase{"TinierEnlargedTwentyTimes", "2", "1", "0", DrawingScale{20, 1}},
    ScaleCase{"AtMostFiftyToOne", "0.1", "0.1", "0", DrawingScale{50, 1}},
    ScaleCase{"OneMillimetreTooHigh", "52", "9", "0", DrawingScale{1, 2}},
    ScaleCase{"FivePast", "150", "9", "0", DrawingScale{1, 5}},
    ScaleCase{"TwentyPast", "1000", "9", "0", DrawingScale{1, 20}},
    ScaleCase{"LongStraightPartScaledByTheBlank", "10", "2", "150", DrawingScale{1, 2}},
    ScaleCase{"ThousandFits", "59000", "9", "0", DrawingScale{1, 1000}},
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
