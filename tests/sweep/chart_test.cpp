// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep's chart read back from its SVG as a reader of the file would: the ticks give each
// axis's scale, and every point, cross and band, mapped back through it, lies where the table
// of the same sweep puts it.
#include <gtest/gtest.h>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cad/Svg.h"
#include "platform/Text.h"
#include "shop/BendTable.h"
#include "sweep/Chart.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

// A tick's place: its value and where it stands along its axis, pixels.
struct Tick {
  double value, at;
};

// What a panel's group holds, as read from the SVG.
struct ReadPanel {
  std::vector<Tick> x, y;
  struct Dot {
    double cx, cy;
    long step;
    std::string xText, yText;
  };
  std::vector<Dot> dots;
  std::vector<std::pair<long, double>> crosses;                   // step, centre x
  std::vector<std::pair<long, std::pair<double, double>>> bands;  // step, left and right
  std::vector<double> current;                                    // the marker's x
  std::vector<std::string> texts;
  std::size_t polylinePoints = 0;

  // The value at pixel `at` along the axis of `ticks`, from its first and last tick.
  static double ValueAt(const std::vector<Tick>& ticks, double at) {
    const Tick& a = ticks.front();
    const Tick& b = ticks.back();
    return a.value + (at - a.at) * (b.value - a.value) / (b.at - a.at);
  }
};

std::vector<double> Numbers(const QString& path) {
  std::vector<double> numbers;
  std::istringstream in(path.toStdString());
  for (std::string word; in >> word;)
    if (word != "M" && word != "L") numbers.push_back(std::stod(word));
  return numbers;
}

std::map<std::string, ReadPanel> ReadChart(const std::string& svg) {
  std::map<std::string, ReadPanel> panels;
  QXmlStreamReader xml(QString::fromStdString(svg));
  std::string group;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = xml.attributes();
    const auto text = [&](const char* name) { return a.value(QLatin1String(name)).toString(); };
    const auto number = [&](const char* name) { return text(name).toDouble(); };
    const QStringView element = xml.name();
    if (element == u"g") {
      group = text("id").toStdString();
      continue;
    }
    if (group.rfind("panel-", 0) != 0) continue;
    ReadPanel& panel = panels[group.substr(6)];
    if (element == u"path" && a.hasAttribute(QLatin1String("data-axis"))) {
      const std::vector<double> d = Numbers(text("d"));
      const double value = number("data-value");
      if (text("data-axis") == u"x")
        panel.x.push_back({value, d[0]});
      else
        panel.y.push_back({value, d[1]});
    } else if (element == u"circle" && a.hasAttribute(QLatin1String("data-step"))) {
      panel.dots.push_back({number("cx"), number("cy"), text("data-step").toLong(),
                            text("data-x").toStdString(), text("data-y").toStdString()});
    } else if (element == u"path" && text("data-kind") == u"overflow") {
      const std::vector<double> d = Numbers(text("d"));
      panel.crosses.push_back({text("data-step").toLong(), (d[0] + d[2]) / 2});
    } else if (element == u"rect" && text("data-kind") == u"warning") {
      panel.bands.push_back(
          {text("data-step").toLong(), {number("x"), number("x") + number("width")}});
    } else if (element == u"path" && a.hasAttribute(QLatin1String("data-current"))) {
      panel.current.push_back(Numbers(text("d"))[0]);
    } else if (element == u"path" && text("stroke-width") == u"1.5" &&
               text("stroke") == u"#0000a0") {
      panel.polylinePoints += Numbers(text("d")).size() / 2;
    } else if (element == u"text") {
      panel.texts.push_back(xml.readElementText().toStdString());
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return panels;
}

struct Swept {
  SweepPlan plan;
  std::vector<SweepStep> steps;
  std::string svg;
};

Swept Sweep(const SweepDesign& design, const char* variable, const char* low, const char* high,
            const char* n, const ChartOptions& options = {}) {
  SweepRequest request;
  EXPECT_FALSE(ReadSweepRequest(variable, low, high, n, request));
  SweepPlanning planning = PlanSweep(request, design);
  if (!planning.plan) {
    ADD_FAILURE() << EnglishText(planning.problem);
    return {};
  }
  Swept swept{*planning.plan, {}, {}};
  const Sweeper sweeper(design, swept.plan, CycleState{});
  ChartData chart(swept.plan, options);
  for (long i = 0; i < swept.plan.steps; ++i) {
    SweepStep step;
    sweeper.Run(i, step);
    chart.Add(step);
    if (swept.plan.steps <= kChartBuckets) swept.steps.push_back(std::move(step));
  }
  swept.svg = SvgOf(ChartPicture(chart));
  return swept;
}

SweepDesign WorkedExample() {
  SweepDesign design;
  design.texts = WorkedExampleTexts();
  return design;
}

TEST(ChartReadBack, EveryPointLiesWhereTheTableSays) {
  const Swept swept = Sweep(WorkedExample(), "radius", "20", "40", "21", {{}, false, 30});
  const std::map<std::string, ReadPanel> panels = ReadChart(swept.svg);
  ASSERT_EQ(panels.size(), kResultColumns.size());
  for (const ResultColumn& result : kResultColumns) {
    SCOPED_TRACE(result.english);
    const ReadPanel& panel = panels.at(std::string(result.english));
    ASSERT_GE(panel.x.size(), 2u);
    ASSERT_GE(panel.y.size(), 2u);
    // Evenly spaced ticks, rising to the right and upwards.
    for (std::size_t i = 1; i < panel.x.size(); ++i) EXPECT_GT(panel.x[i].at, panel.x[i - 1].at);
    for (std::size_t i = 1; i < panel.y.size(); ++i) EXPECT_LT(panel.y[i].at, panel.y[i - 1].at);
    ASSERT_EQ(panel.dots.size(), swept.steps.size());
    const double xSpan = panel.x.back().value - panel.x.front().value;
    const double ySpan = panel.y.back().value - panel.y.front().value;
    for (std::size_t i = 0; i < panel.dots.size(); ++i) {
      const ReadPanel::Dot& dot = panel.dots[i];
      const SweepStep& step = swept.steps[i];
      EXPECT_EQ(dot.step, step.index);
      EXPECT_EQ(dot.xText, step.text);
      EXPECT_EQ(dot.yText, step.results.*result.text);
      EXPECT_NEAR(ReadPanel::ValueAt(panel.x, dot.cx), Val(step.text), xSpan * 1e-6);
      EXPECT_NEAR(ReadPanel::ValueAt(panel.y, dot.cy), Val(step.results.*result.text),
                  ySpan * 1e-6);
    }
    // The design's own radius, marked where it lies.
    ASSERT_EQ(panel.current.size(), 1u);
    EXPECT_NEAR(ReadPanel::ValueAt(panel.x, panel.current[0]), 30, xSpan * 1e-6);
    // The axes named with their units.
    EXPECT_NE(std::find(panel.texts.begin(), panel.texts.end(), "半径R (mm)"), panel.texts.end());
    EXPECT_NE(
        std::find(panel.texts.begin(), panel.texts.end(), std::string(result.caption) + " (mm)"),
        panel.texts.end());
  }
}

TEST(ChartReadBack, NamesItsAxesInEnglishWhenAsked) {
  ChartOptions options;
  options.english = true;
  options.results = {&ResultColumnOf(&Dimensions::幅)};
  const std::map<std::string, ReadPanel> panels =
      ReadChart(Sweep(WorkedExample(), "angle", "30", "90", "7", options).svg);
  ASSERT_EQ(panels.size(), 1u);
  const std::vector<std::string>& texts = panels.at("width").texts;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "angle (degrees)"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "width (mm)"), texts.end());
}

// A plate a billion times too large overflows 中立軸 at the smallest angles only.
TEST(ChartReadBack, CrossesTheStepsWhoseResultOverflows) {
  SweepDesign design = WorkedExample();
  design.texts.半径R = "4000000000000";
  const Swept swept = Sweep(design, "angle", "0", "180", "10");
  const std::map<std::string, ReadPanel> panels = ReadChart(swept.svg);
  std::size_t crosses = 0;
  for (const ResultColumn& result : kResultColumns) {
    const ReadPanel& panel = panels.at(std::string(result.english));
    std::set<long> overflowing, crossed;
    for (const SweepStep& step : swept.steps)
      if (!IsResultNumber(step.results.*result.text)) overflowing.insert(step.index);
    for (const auto& [step, x] : panel.crosses) {
      crossed.insert(step);
      EXPECT_NEAR(ReadPanel::ValueAt(panel.x, x), Val(swept.steps[std::size_t(step)].text),
                  180 * 1e-6);
    }
    EXPECT_EQ(crossed, overflowing) << result.english;
    // No dot for a result that is no number.
    EXPECT_EQ(panel.dots.size(), swept.steps.size() - overflowing.size());
    crosses += crossed.size();
  }
  EXPECT_EQ(crosses, 3u);  // steps 0, 1 and 2 of 中立軸
  // Thirteen digits would not fit beside the axis: the labels take their short form.
  const std::vector<std::string>& texts = panels.at("developed_length").texts;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2e+12"), texts.end());
}

TEST(ChartTicks, FallOnRoundNumbersWithTheDecimalsTheyNeed) {
  const AxisTicks tenths = TicksOf(0, 1, 5);
  EXPECT_EQ(tenths.values, (std::vector<double>{0, 0.2, 0.4, 0.6000000000000001, 0.8, 1}));
  EXPECT_EQ(tenths.decimals, 1);
  EXPECT_EQ(TickText(tenths.values[3], tenths.decimals), "0.6");
  const AxisTicks below = TicksOf(-0.5, 10, 5);
  EXPECT_EQ(below.values, (std::vector<double>{0, 5, 10}));  // 10.5 / 5 = 2.1: steps of 5
  EXPECT_FALSE(std::signbit(below.values.front())) << "no -0";
  EXPECT_EQ(TicksOf(101.961, 101.961, 5).values, std::vector<double>{}) << "no span";
}

// Every panel shades exactly the steps `expected`, those a warning applies to.
void ExpectShaded(const Swept& swept, const std::set<long>& expected) {
  std::set<long> warned;
  for (const SweepStep& step : swept.steps)
    if (step.Warned()) warned.insert(step.index);
  EXPECT_EQ(warned, expected);
  const double halfStep = (Val(swept.steps.at(1).text) - Val(swept.steps.at(0).text)) / 2;
  for (const auto& [name, panel] : ReadChart(swept.svg)) {
    std::set<long> shaded;
    for (const auto& [step, edges] : panel.bands) {
      shaded.insert(step);
      const double x = ReadPanel::ValueAt(panel.x, (edges.first + edges.second) / 2);
      // A band about its step, or cut at the plot area's edge.
      EXPECT_LE(std::fabs(x - Val(swept.steps[std::size_t(step)].text)), halfStep + 1e-9) << name;
    }
    EXPECT_EQ(shaded, warned) << name;
  }
}

TEST(ChartReadBack, ShadesTheStepsAWarningAppliesTo) {
  SweepDesign design = WorkedExample();
  design.bend.table = ParseBendTable(
                          "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,min_r_over_t\n"
                          "0,10,0,2,0.38,1\n0,10,2,5,0.42,\n",
                          "shop.csv")
                          .table;
  // The bend table's word: R/t below its least, or no row for it.
  ExpectShaded(Sweep(design, "radius", "0", "60", "13"), {0, 1, 9, 10, 11, 12});
  // The design's own: an angle of 180° or more.
  ExpectShaded(Sweep(WorkedExample(), "angle", "120", "200", "9"), {6, 7, 8});
}

// A sweep of 10^5 steps keeps a bounded chart: the lowest and highest of each bucket.
TEST(ChartReadBack, ChartsManyStepsInBuckets) {
  const Swept swept = Sweep(WorkedExample(), "straight", "0", "99999", "100000");
  EXPECT_LT(swept.svg.size(), std::size_t{2} << 20);
  for (const auto& [name, panel] : ReadChart(swept.svg)) {
    EXPECT_TRUE(panel.dots.empty()) << name;
    EXPECT_GT(panel.polylinePoints, std::size_t(kChartBuckets) / 2) << name;
    EXPECT_LE(panel.polylinePoints, 4 * std::size_t(kChartBuckets)) << name;
  }
}

}  // namespace
}  // namespace liner::testing
