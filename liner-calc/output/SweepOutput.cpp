// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/output/SweepOutput.h"

#include <vector>

#include "cad/Svg.h"
#include "liner-calc/messages/Message.h"
#include "liner-calc/output/Output.h"
#include "liner-calc/output/Render.h"
#include "platform/Text.h"

namespace liner::cli {

std::optional<ChartFormat> ChartFormatOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot))
    return std::nullopt;
  const std::string_view extension = name.substr(dot);
  if (EqualIgnoringCase(extension, ".svg")) return ChartFormat::Svg;
  if (EqualIgnoringCase(extension, ".png")) return ChartFormat::Png;
  return std::nullopt;
}

namespace {

// The columns of a sweep's table: the type and the six fields, then K where it is swept, the
// chain's pitch and teeth where they are. Named in English, as a --csv table names them.
std::vector<ColumnName> SweepColumns(const SweepVariable& variable) {
  std::vector<ColumnName> columns{{"type", "type"}};
  for (const InputField& field : kInputFields) columns.push_back({field.name, field.name});
  if (variable.kind == SweepKind::KFactor) columns.push_back({"k_factor", "k_factor"});
  if (variable.kind == SweepKind::Teeth) {
    columns.push_back({"pitch", "pitch"});
    columns.push_back({"teeth", "teeth"});
  }
  return columns;
}

// Writes what the buffer holds and empties it.
void Put(std::string& buffer, std::FILE* out) {
  Print(out, buffer);
  buffer.clear();
}

bool WriteChart(const ChartData& data, const std::string& path, std::FILE* out, std::FILE* errors) {
  const Picture picture = ChartPicture(data);
  std::string bytes, error;
  if (ChartFormatOf(path) == ChartFormat::Png) {
    const RenderModule* render = LoadRenderModule(error);
    if (!render || !render->chartPng(picture, bytes, error)) {
      Report(errors, CannotWrite(path, error));
      return false;
    }
  } else {
    bytes = SvgOf(picture);
  }
  if (!WriteOutput(path, bytes, out, error)) {
    Report(errors, CannotWrite(path, error));
    return false;
  }
  return true;
}

}  // namespace

int WriteSweep(const SweepDesign& design, const SweepPlan& plan, const CycleState& start,
               const SweepOutput& output, std::FILE* out, std::FILE* errors) {
  const RowWriter& writer = RowWriterFor(output.format, output.names);
  const SweepVariable& variable = *plan.variable;
  const std::vector<ColumnName> columns = SweepColumns(variable);
  std::vector<ColumnName> header{{"step", "step"}};
  header.insert(header.end(), columns.begin(), columns.end());
  std::string buffer;
  writer.Header(buffer, header);
  buffer += writer.Opening();
  std::optional<ChartData> chart;
  if (output.chart) chart.emplace(plan, output.chartOptions);
  const Sweeper sweeper(design, plan, start);
  SweepStep step;
  RowCells cells(writer);
  bool failed = false;
  for (long i = 0; i < plan.steps; ++i) {
    sweeper.Run(i, step);
    cells.Clear();
    cells.Add(design.trueCircle ? "E" : "H");
    for (const InputField& field : kInputFields)
      cells.Add(WithoutLineBreaks(step.texts.*field.text));
    if (variable.kind == SweepKind::KFactor) cells.Add(step.text);
    if (variable.kind == SweepKind::Teeth) {
      cells.Add(plan.pitch);
      cells.Add(step.text);
    }
    const bool defaultBend = step.bend.bend == BendData{};
    // With --fatal-warnings a step with a warning fails as a table's row does: the first
    // warning in its cell, in English as output is.
    const bool fails = output.fatalWarnings && step.Warned();
    const std::string error = fails ? EnglishText(step.warnings.front()) : std::string();
    failed = failed || fails;
    const TableRow row{.file = {},
                       .line = 0,
                       .columns = columns,
                       .cells = cells,
                       .results = fails ? nullptr : &step.results,
                       .error = error,
                       .bend = fails || defaultBend ? nullptr : &step.bend.bend,
                       .groups = {},
                       .step = i};
    // The first row of a JSON array follows its opening, with no separator before it.
    const std::size_t at = buffer.size();
    writer.Row(buffer, row);
    if (i == 0) buffer.erase(at, writer.RowSeparator().size());
    if ((output.warn || fails) && step.Warned()) {
      // Each warning after the rows before it.
      Put(buffer, out);
      for (const DesignWarning& warning : step.warnings)
        Report(errors, Localized("step %1: %2", {std::to_string(i), BothOf(warning).shown}));
    }
    if (buffer.size() > std::size_t{1} << 16) Put(buffer, out);
    if (chart) chart->Add(step);
  }
  buffer += writer.Closing(plan.steps > 0);
  Put(buffer, out);
  if (chart && !WriteChart(*chart, *output.chart, out, errors)) return 1;
  return failed ? 1 : 0;
}

}  // namespace liner::cli
