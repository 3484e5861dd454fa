#pragma once
// A design on paper and on the clipboard. The report page: a title block with the inputs and
// results, the profile drawn by the window's own drawing code at true scale (or the largest of
// 1:2, 1:5, 1:10 ... 1:1000 that fits) over 10 mm graph paper, a 100 mm scale bar, and the flat
// blank with its bend lines. The clipboard text: one TAB-separated line per value. All of it is
// pure: the page is drawn on a PageCanvas in millimetres, printer and PDF are the Qt side's.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cycle/Cycle.h"
#include "cycle/Fields.h"
#include "drawing/FlatBlank.h"
#include "drawing/View.h"
#include "platform/PageCanvas.h"

namespace liner {

// One design as the window holds it: the type, the six field texts, and the results of its last
// cycle, which the labels show.
struct DesignRecord {
  bool trueCircle = true;
  FieldTexts texts;
  Dimensions results;
};

// One value with its caption and unit (the field's or the result's, "" for the type).
struct DesignRow {
  std::string caption, value, unit;
  friend bool operator==(const DesignRow&, const DesignRow&) = default;
};

// The type, the six inputs as the fields hold them (line breaks left out), the six results, in
// the window's order (cycle/Fields.h): each input captioned with its field's name (FieldName),
// each result with its caption.
std::vector<DesignRow> DesignRows(const DesignRecord& design);

// The rows as plain text that a spreadsheet pastes into cells: caption TAB value [TAB unit],
// each line ending in "\n".
std::string DesignText(const DesignRecord& design);
// The same rows as an HTML table (UTF-8).
std::string DesignHtml(const DesignRecord& design);

inline constexpr const char* kReportHeading = "スプロケット歯先ライナー";
inline constexpr const char* kNoFitText = "図は縮尺に収まりません";

// The scales 1:N the page tries, largest first.
inline constexpr std::array<int, 10> kReportScales{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};

// Pen widths on paper, millimetres.
inline constexpr double kProfilePenMm = 0.25;
inline constexpr double kGridPenMm = 0.1;

// The length of the scale bar on paper, millimetres.
inline constexpr double kScaleBarMm = 100;

// Where everything goes on the page, in millimetres of the paper.
struct ReportLayout {
  SizeMm page;
  RectMm frame;
  RectMm titleBlock;
  RectMm drawingArea;  // the graph paper; the drawing origin lies at its centre
  // N of the scale 1:N; none where a result overflowed or the profile and the blank do not
  // fit even at 1:1000, and the drawing is left out.
  std::optional<int> scale;
  // The views of the drawing in twips of the paper: the profile's, with xb = kTwipsPerMm / N
  // twips per millimetre of the plate, and the graph paper's, 10 mm squares of paper.
  ViewState view, gridView;
  RectMm blankStrip;  // the flat blank at the page's scale, its left end at the drawing's left
  FlatBlank blank;    // millimetres of the plate
  PageLine scaleBar;  // kScaleBarMm of paper
};

// The layout of `design` on a page of `page` millimetres.
ReportLayout LayOutReport(const DesignRecord& design, SizeMm page);

// Draws the report page of `design` on `canvas`; `dateTime` is printed in the title block.
void DrawReport(PageCanvas& canvas, const DesignRecord& design, std::string_view dateTime);

}  // namespace liner
