// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report's second page, 加工指示書, for the press-brake operator: the material and its
// source, the design's thickness, radius, K and bends, the tool radius with each bend's angle at
// the tool and its over-bend, the die opening, its natural radius, the flange and the shortest
// flange the die holds, the force per metre and over the blank's width against the press, the
// warnings, and the rules every value comes from, each named (shop/Process.h). A design whose
// process cannot be made has the page too, saying why.
#include <string>
#include <string_view>
#include <vector>

#include "platform/PageCanvas.h"
#include "report/Report.h"

namespace liner {

inline constexpr const char* kProcessHeading = "加工指示書";

// A row of the page's left column: a section's heading (no value), or a caption and its value.
struct ProcessRow {
  std::string caption, value;
  bool heading = false;
  friend bool operator==(const ProcessRow&, const ProcessRow&) = default;
};

// The left column of the page, top to bottom.
std::vector<ProcessRow> ProcessRows(const DesignRecord& design);
// The rules used, one text each, in the order of the page.
std::vector<std::string> ProcessRules(const ProcessSheet& sheet);
// The warnings as the page says them (in Japanese).
std::vector<std::string> ProcessWarningTexts(const DesignRecord& design);

// Draws the page of `design` (which has a material) on `canvas`.
void DrawProcessPage(PageCanvas& canvas, const DesignRecord& design, std::string_view dateTime,
                     const ReportExtras& extras);

}  // namespace liner
