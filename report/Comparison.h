// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Designs side by side: the window's variants in one table, the first of them the baseline.
// A row each for the type, the six inputs, K and its source, the chain and the six results; a
// column each for the designs and, after each but the baseline, the difference of its results
// from the baseline's (+/-, mm, to the thousandth). A cell that differs from the baseline's is
// marked. The same table is shown in the window, copied as text and as HTML (as the copied
// design is: numbers carry their values for a spreadsheet, the differing cells a background)
// and saved as CSV.
#include <string>
#include <string_view>
#include <vector>

#include "report/Report.h"

namespace liner {

struct ComparedDesign {
  std::string name;
  DesignRecord design;
};

struct ComparisonCell {
  std::string text;
  bool differs = false;     // from the baseline's cell of the row
  bool difference = false;  // a column of differences
};

struct ComparisonRow {
  std::string caption, unit;
  std::vector<ComparisonCell> cells;
  bool result = false;  // one of the six results
};

struct Comparison {
  // "項目", "単位", then each design's name and, after each but the first, "差 NAME".
  std::vector<std::string> header;
  std::vector<ComparisonRow> rows;
};

// The table of `designs`, the first one the baseline.
Comparison CompareDesigns(const std::vector<ComparedDesign>& designs);

// `value` less `baseline`, both results as the labels show them, as a signed number of
// thousandths: "+1.732", "-20.000", "0.000"; "" where either is no number (オーバーフロー).
std::string DifferenceText(std::string_view baseline, std::string_view value);

// The table as text a spreadsheet pastes into cells (TAB between the cells, "\n" after each
// row), as HTML, and as CSV (RFC 4180, CR LF).
std::string ComparisonText(const Comparison& comparison);
std::string ComparisonHtml(const Comparison& comparison);
std::string ComparisonCsv(const Comparison& comparison);

// The background of a differing cell, in the window and in the HTML.
inline constexpr const char* kDiffersColour = "#ffe0a0";

}  // namespace liner
