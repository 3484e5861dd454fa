// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// liner-calc --sweep: the table of a sweep's steps in the chosen form, each row as --csv gives
// its rows, with the step's number in place of the file and the line, and the sweep's chart
// written as SVG (the SVG writer) or PNG (the render module) by its name's extension.
#include <cstdio>
#include <optional>
#include <string>

#include "liner-calc/output/Formats.h"
#include "sweep/Chart.h"
#include "sweep/Sweep.h"

namespace liner::cli {

enum class ChartFormat { Svg, Png };

// The chart's form by the name's extension, ".svg" or ".png" in any case; none for another.
std::optional<ChartFormat> ChartFormatOf(std::string_view name);

struct SweepOutput {
  OutputFormat format = OutputFormat::Csv;
  Names names = Names::Japanese;
  bool warn = true;  // each step's warnings on the errors stream
  // --fatal-warnings: a step with a warning fails (its row as a table's failed row, the
  // warnings said even without `warn`) and the exit status is 1.
  bool fatalWarnings = false;
  // The chart's file, when one is asked for, and its results.
  std::optional<std::string> chart;
  ChartOptions chartOptions;
};

// Runs the steps of `plan` for `design` from `start` (the view, the radii of a fresh window),
// writes the table to `out` row by row and the warnings to `errors` after the rows before them,
// then the chart (every step in it, those with a warning shaded). The exit status: 0, or 1
// where the chart could not be written or, with `fatalWarnings`, a step failed.
int WriteSweep(const SweepDesign& design, const SweepPlan& plan, const CycleState& start,
               const SweepOutput& output, std::FILE* out, std::FILE* errors);

}  // namespace liner::cli
