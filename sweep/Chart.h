// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of a sweep: a panel for each result chosen, the result against the swept value,
// with axes labelled by name and unit, a marker at the design's own value, and the steps where
// the result overflows (an × at the panel's top) or a warning applies (a band behind them) set
// apart. It is laid out as a Picture (platform/Picture.h), which the SVG writer and the painter
// both draw.
//
// The steps are taken one at a time (ChartData::Add), so that a sweep of a million steps is
// charted in bounded memory: each panel keeps kChartBuckets buckets of neighbouring steps, each
// with the first, lowest, highest and last of its steps. Up to kChartBuckets steps every step
// is a point of its own, and up to kChartDots steps a dot too, whose SVG element carries the
// step's number, its text and the result's (data-step, data-x, data-y).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cycle/Fields.h"
#include "platform/Picture.h"
#include "sweep/Sweep.h"

namespace liner {

inline constexpr long kChartBuckets = 2000;
inline constexpr long kChartDots = 200;

struct ChartOptions {
  // The panels, in order; empty: all six results.
  std::vector<const ResultColumn*> results;
  // Names in English (liner-calc's --names en) rather than the window's captions.
  bool english = false;
  // The design's own value of the variable, marked where it lies in the range.
  std::optional<double> current;
  // The panels a row; 0: two (one where one result is chosen).
  std::size_t columns = 0;
};

// A step of a panel as the chart keeps it.
struct ChartPoint {
  long step = -1;  // -1: none
  double x = 0;
  double y = 0;  // the result's value; NaN where it overflows
  std::string xText, yText;
};

// Neighbouring steps of one panel: the first and the last of them, the lowest and the highest
// of those whose result is a number, whether a result overflows or a warning applies.
struct ChartBucket {
  ChartPoint first, last, low, high;
  bool overflow = false;
  bool warned = false;
  // The bucket's points in step order, each once.
  std::vector<const ChartPoint*> Points() const;
};

class ChartData {
 public:
  ChartData(const SweepPlan& plan, ChartOptions options);
  // The next step, in order.
  void Add(const SweepStep& step);

  const ChartOptions& options() const { return options_; }
  const SweepPlan& plan() const { return plan_; }
  // The buckets of the panel of options().results[panel], in step order (some may be empty).
  const std::vector<ChartBucket>& Buckets(std::size_t panel) const { return buckets_[panel]; }

 private:
  const SweepPlan& plan_;
  ChartOptions options_;
  std::vector<std::vector<ChartBucket>> buckets_;
};

// The ticks of an axis from `low` to `high`: about `count` of them at a multiple of 1, 2 or 5
// times a power of ten, and the decimals their labels need.
struct AxisTicks {
  std::vector<double> values;
  int decimals = 0;
};
AxisTicks TicksOf(double low, double high, int count);

// A tick's label: its value with `decimals` decimals ("-0" is "0").
std::string TickText(double value, int decimals);

// The chart laid out: kChartPanelWidth by kChartPanelHeight pixels a panel, the options'
// panels a row, a line of the legend at the foot. Each panel is a group
// "panel-NAME" (the result's English name); its ticks carry data-axis ("x", "y") and
// data-value, the marker data-current.
inline constexpr double kChartPanelWidth = 460;
inline constexpr double kChartPanelHeight = 300;
inline constexpr double kChartLegendHeight = 30;
Picture ChartPicture(const ChartData& data);

}  // namespace liner
