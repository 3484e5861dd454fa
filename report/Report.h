// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A design on paper and on the clipboard. The report page: a title column with the inputs and
// results and, at its foot, a title block to sign (drawing number, date, scale, 作成 and 検図,
// the neutral-line rule with the design's K and its source, the program and its version; the
// chain, when there is one, below the results), each of the design's warnings framed above the
// graph paper, the profile drawn by the window's own drawing code at true scale (or the largest
// standard scale that fits: enlarged 50:1 ... 2:1 where the profile is small, reduced 1:2 ...
// 1:1000 where it is large) over 10 mm graph paper, a 100 mm scale bar labelled 0, 50 and 100 mm,
// and the flat blank at the page's scale with its developed length and its bend lines as chosen
// (across it, ticks at its edges, or none) with their distances. The clipboard: one TAB-separated
// line per value, and an HTML table whose numbers carry their values for a spreadsheet. All of it
// is pure: the page is drawn on a PageCanvas in millimetres, printer and PDF are the Qt side's, and
// the program's name and version come from the caller.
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
#include "report/PageDate.h"
#include "shop/Bend.h"
#include "shop/Chain.h"
#include "shop/Job.h"
#include "shop/Process.h"
#include "shop/Tolerance.h"
#include "warnings/DesignWarnings.h"

namespace liner {

// One design as the window holds it: the type, the six field texts, and the results of its last
// cycle, which the labels show; the bend data the developed length was measured with, the
// chain that gave the PCD, when one did, and the design's warnings (DesignWarnings); the set's
// figures and the tolerances, where the design has a set or tolerance classes. With a material
// for the press brake (its name), the process computed for it, or why there is none: the report
// then has a second page, 加工指示書.
struct DesignRecord {
  bool trueCircle = true;
  FieldTexts texts;
  Dimensions results;
  BendData bend;
  std::vector<DesignWarning> warnings;
  std::optional<Chain> chain;
  std::optional<JobFigures> job;
  std::optional<Tolerances> tolerances;
  std::string material;
  ProcessOutcome process;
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
// The same rows as an HTML table (UTF-8). A value cell whose text is wholly a number also
// carries that number, written with a decimal point whatever the locale, for the spreadsheets
// that read it: LibreOffice's sdval with sdnum, a number format of as many decimals as the text
// shows in the English (US) locale, so the text pastes as shown, and Excel's x:num. Pasted
// into a spreadsheet in a comma-decimal locale, 101.961 stays 101.961 and is no 101961.
std::string DesignHtml(const DesignRecord& design);
// A value cell of those tables: <td> holding `text` as shown and, where it is wholly a number,
// its value for a spreadsheet as above; `background`, when given, its colour ("#ffe0a0").
std::string ValueCell(const std::string& text, std::string_view background = {});
// The clipboard's HTML document (UTF-8, Excel's namespace for x:num) around a table's rows.
std::string HtmlTable(std::string_view rows);
// One value as the same HTML: a table of one cell holding `text` as shown and, where it is
// wholly a number, its value as DesignHtml's value cells carry it (the result labels'
// この値をコピー).
std::string ValueHtml(const std::string& text);

inline constexpr const char* kReportHeading = "スプロケット歯先ライナー";
inline constexpr const char* kNoFitText = "図は縮尺に収まりません";

// A drawing's scale, paper to plate: 2:1 draws a millimetre of the plate as 2 mm of paper, 1:5
// as 0.2 mm.
struct DrawingScale {
  int paper = 1, plate = 1;
  friend bool operator==(const DrawingScale&, const DrawingScale&) = default;
};
// "2:1", "1:5".
std::string ScaleText(DrawingScale scale);
// Millimetres of the plate on paper at `scale`.
double OnPaper(double plateMm, DrawingScale scale);

// The standard scales the page tries, largest first: the enlargements, true scale, the
// reductions.
inline constexpr std::array<DrawingScale, 15> kReportScales{{{50, 1},
                                                             {20, 1},
                                                             {10, 1},
                                                             {5, 1},
                                                             {2, 1},
                                                             {1, 1},
                                                             {1, 2},
                                                             {1, 5},
                                                             {1, 10},
                                                             {1, 20},
                                                             {1, 50},
                                                             {1, 100},
                                                             {1, 200},
                                                             {1, 500},
                                                             {1, 1000}}};

// Pen widths on paper, millimetres.
inline constexpr double kProfilePenMm = 0.25;
inline constexpr double kGridPenMm = 0.1;

// The length of the scale bar on paper, millimetres, and where its ticks are labelled.
inline constexpr double kScaleBarMm = 100;
inline constexpr std::array<int, 3> kScaleBarLabels{0, 50, 100};

// What the page takes besides the design, each optional.
struct ReportExtras {
  // The flat blank's width, mm of the plate; 0: none given, the blank is drawn as its
  // developed length alone.
  double blankWidth = 0;
  // Its bend lines: across the blank, ticks of kBendTickOnPlateMm at both edges, or none (no
  // line and no distance).
  BendLines bendLines = BendLines::Full;
  std::string drawingNumber;  // 図番; empty: the box is left to be written in
  // The program that made the page and its version, for the title block and the PDF's creator.
  std::string programName, programVersion;
  // The page's date where it is not now: a day chosen, or SOURCE_DATE_EPOCH's moment.
  std::optional<PageDate> date;
};

// The program and its version, "liner-calc 1.0.0"; empty when neither is given.
std::string ProgramText(const ReportExtras& extras);

// The title of the page's document (the PDF's): the drawing number, when there is one, the
// heading, the type and the inputs.
std::string ReportTitle(const DesignRecord& design, const ReportExtras& extras = {});

// A bend line's distance from the blank's left end, as printed under the blank: the bend line's
// place on paper, and the label's baseline centre and estimated width. Where neighbours would
// overlap, the labels move apart and a leader joins each to its bend line.
struct BendLabel {
  double bendX = 0;
  PointMm at;
  double width = 0;
  std::string text;
};

// The title block at the foot of the title column, rows top to bottom: 図番, 日付, 尺度, the two
// boxes to sign (作成, 検図), the neutral-line rule (NeutralLineRule of the design's bend) and
// the program. A design with tolerance classes has a row more after the rule for each class's
// note, "普通公差 m (ISO 2768-1)" and "ブランク 普通公差 c (ISO 2768-1)", of kToleranceRowMm.
inline constexpr std::array<double, 6> kTitleBlockRows{8, 8, 8, 12, 6, 6};
inline constexpr double kToleranceRowMm = 6;

// The title block's rows of `design`: its texts and heights, top to bottom (the first four hold
// labels and boxes, whose texts are the labels).
struct TitleBlockRow {
  std::string text;
  double height = 0;
};
std::vector<TitleBlockRow> TitleBlockRows(const DesignRecord& design, const std::string& program);

// What the page shows of a value the tolerances hold: the text with its deviation beside it
// ("101.961 ±0.3", "60 ±0°30′"), or a reference dimension in brackets ("(1152.000)"): the
// diameters and the root height, measured about the sprocket's centre, have no general
// tolerance. Without tolerances, the text as it stands.
std::string ToleranceValueText(const DesignRecord& design, const std::string& caption,
                               const std::string& value);

// The set's block below the notes, 数量・質量: a row a figure with its value for one plate and
// for the set, rounded as the outputs round them (kg and mm to 0.001, a cost to 0.01), the
// first row naming the plates (1 枚; the quantity and the spares); a figure that is none is
// left out.
struct JobRow {
  std::string caption, plate, set, unit;
  friend bool operator==(const JobRow&, const JobRow&) = default;
};
std::vector<JobRow> JobRows(const JobFigures& job);

// Where each of the design's warnings stands, framed across the top of the drawing's side of the
// page above the graph paper (which gives way to them): its frame, and its lines (Japanese)
// with their baselines.
struct WarningBox {
  RectMm frame;
  std::vector<std::string> lines;
  std::vector<double> baselines;
};
inline constexpr double kWarningPoints = 8;

// Where everything goes on the page, in millimetres of the paper.
struct ReportLayout {
  SizeMm page;
  RectMm frame;
  RectMm titleBlock;   // the title column on the right
  RectMm signatures;   // its foot: the rows of TitleBlockRows
  RectMm drawingArea;  // the graph paper; the drawing origin lies at its centre
  // The scale; none where a result overflowed or the profile and the blank do not fit even at
  // 1:1000, and the drawing is left out.
  std::optional<DrawingScale> scale;
  // The views of the drawing in twips of the paper: the profile's, with xb = kTwipsPerMm times
  // the scale's paper over its plate twips per millimetre of the plate, and the graph paper's,
  // 10 mm squares of paper.
  ViewState view, gridView;
  // The flat blank at the page's scale, its left end at the drawing's left: a strip as wide as
  // the blank's width, or of no height without one.
  RectMm blankStrip;
  FlatBlank blank;  // millimetres of the plate
  std::vector<BendLabel> bendLabels;
  PointMm lengthLabel;  // the developed length's baseline start, above the strip
  PageLine scaleBar;    // kScaleBarMm of paper
  // The notes below the results in the title column (ReportNotes); what does not fit above the
  // title block is left out.
  std::vector<std::string> noteLines;
  std::vector<double> noteBaselines;
  std::vector<WarningBox> warnings;  // in the design's order
};

// A text's width on paper, estimated for the IPA proportional Gothic font: a character of up to
// two bytes in UTF-8 0.62 of the font size, a wider one (Japanese) the whole size.
double TextWidthMm(std::string_view text, double points);

// The bend lines' ticks at the blank's edges, millimetres of the plate, at most a third of the
// width (as the CAD drawing's).
inline constexpr double kBendTickOnPlateMm = 5;

// A chain as the page and the window's status line say it: "チェーン p 12.7 mm × 16 歯".
std::string ChainNote(const Chain& chain);

// The notes below the results in the title column: the chain, when the PCD came from one
// (ChainNote), each warning of the tolerance classes (in Japanese), then the material and where
// its process is ("材料 SS400（加工指示書は 2 ページ目）").
std::vector<std::string> ReportNotes(const DesignRecord& design);

// `text` in lines no wider than `width` mm at `points` (TextWidthMm), broken only between
// phrases (platform/Phrases.h); a phrase wider than a line by itself is broken between its
// characters. Blanks at the end of a line are left out.
std::vector<std::string> PhraseLines(std::string_view text, double width, double points);

// The layout of `design` on a page of `page` millimetres.
ReportLayout LayOutReport(const DesignRecord& design, SizeMm page, const ReportExtras& extras = {});

// Draws the report page of `design` on `canvas`, and with a material its process sheet on a
// second page (ProcessPage.h); `dateTime` is printed in the title block.
void DrawReport(PageCanvas& canvas, const DesignRecord& design, std::string_view dateTime,
                const ReportExtras& extras = {});

}  // namespace liner
