// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/CommandLine.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "liner-calc/messages/Message.h"
#include "liner-calc/output/Output.h"
#include "platform/AtomicFile.h"
#include "platform/Text.h"
#include "shop/Bend.h"
#include "shop/BendTable.h"
#include "shop/Chain.h"

namespace liner::cli {
namespace {

// The synopsis, the first lines of --help.
constexpr std::string_view kUsage =
    "Usage: liner-calc [--design FILE] [--type E|H] [--eccentricity TEXT] [--radius TEXT]\n"
    "                  [--angle TEXT] [--thickness TEXT] [--straight TEXT]\n"
    "                  [--pcd TEXT | --pitch P --teeth N] [--k-factor K | --bend-table FILE]\n"
    "                  [--zoom SEQ] [--dxf FILE] [--svg FILE] [--png FILE] [--pdf FILE]\n"
    "                  [--save-design FILE] [--grid] [--blank-width MM]\n"
    "                  [--bend-lines full|ticks|none]\n"
    "                  [--format tsv|csv|json|jsonl] [--names en|ja] [--strict | --quiet]\n"
    "                  [--verbose]\n"
    "       liner-calc --solve VAR --target RESULT=VALUE [--range LO:HI] [design options]\n"
    "       liner-calc --csv [FILE...] [--zoom SEQ] [--k-factor K | --bend-table FILE]\n"
    "                  [--format F] [--names en|ja]\n"
    "                  [--strict | --quiet] [--dxf-dir DIR [--grid] [--blank-width MM]\n"
    "                  [--bend-lines full|ticks|none]] [--design-dir DIR] [--force]\n"
    "                  [--jobs N]\n"
    "       liner-calc --help | -h | --version\n";

// The help before the option list.
constexpr std::string_view kHelpIntro =
    "\n"
    "Computes a sprocket's tooth-tip plate (liner) as the calculator's window does, and\n"
    "prints the six results, each as its caption, a TAB and the text the window shows:\n"
    "幅, 中立軸, 底径, 本体外径, 最大外径 and 底丈寸法, top to bottom as in the window.\n"
    "\n";

// The help after the option list.
constexpr std::string_view kHelpRest =
    "\n"
    "Each TEXT is the field's text as it would stand in the window and is read the same way:\n"
    "its leading number counts, and an empty or non-numeric text counts as 0 (\"30,5\" is 30,\n"
    "\"1e3\" is 1); a warning names each text that is not wholly a number and the number used,\n"
    "as in: liner-calc: --radius \"30,5\" read as 30. An option may also be written --name=TEXT.\n"
    "The design starts as a fresh window: one recalculation after the texts are set, then one\n"
    "per zoom.\n"
    "\n"
    "JSON: the design file's object (below), one member a line; jsonl the same on one line.\n"
    "English names, every text exactly as the window shows it, and in numbers the value of\n"
    "each result text that is a number. So a design printed with --format json is a design\n"
    "file that --design reads.\n"
    "\n"
    "Design files (.liner, the window's too): UTF-8 JSON, {\"format\": \"varkel-liner\",\n"
    "\"version\": 1, \"input\": {\"type\": E or H, the six texts by English name},\n"
    "\"view\": {\"zoom\": the zoom steps the view accepted}, \"results\": {name: text},\n"
    "\"numbers\": {name: number}}; every member but numbers is required, no other is taken,\n"
    "and each text must be one the window's field could hold (digits, \".\" and CR LF, no\n"
    "longer than the field). A design at a K other than the default has \"bend\":\n"
    "{\"k_factor\": K, \"source\": \"typed\" or \"table\" with \"table\": its file's name and\n"
    "\"line\": its row's line}, one whose PCD came from a chain \"chain\": {\"pitch\": P as\n"
    "given, \"teeth\": N} (its PCD must be the chain's); without them K is 0.5 and there is\n"
    "no chain. --design takes the type, the texts, the zoom, K and the chain in its place on\n"
    "the command line: a design option after it changes what the file gives (--pcd drops the\n"
    "chain), one before it is replaced. A K from a table is taken as the file keeps it; the\n"
    "table is not read again. The results are computed again; where those stored differ, a\n"
    "warning names them (not with --quiet) and the computed ones are printed. A file is at\n"
    "most 1 MiB; a folder, a FIFO or a device is refused unread. A file that cannot be used is\n"
    "one message, liner-calc: \"NAME\": REASON, and exit status 1. --save-design and\n"
    "--design-dir write the design computed (its zoom as the view accepted it), whole or not\n"
    "at all, and refuse a design whose texts no field could hold.\n"
    "\n"
    "DXF and SVG: the drawing in millimetres of the plate, origin at the drawing origin, y\n"
    "upwards, worked out in double precision at the final view (each OD arc's diameter\n"
    "floors to its result), in layers:\n"
    "  CUT           the flat blank below the profile, its developed length along x: with\n"
    "                --blank-width one closed polyline to cut, without it an open line\n"
    "  BEND          the blank's bend lines (--bend-lines), dashed\n"
    "  PROFILE       the plate's section, one closed polyline with arcs\n"
    "  CONSTRUCTION  the whole R circle and the radius lines\n"
    "  PITCH, AXES   the pitch-circle arc and the axes, centre lines\n"
    "  OD            the two outer-diameter arcs\n"
    "  CIRCLE        the circle about the drawing origin\n"
    "  GRID          the graph paper over the plot area (with --grid only)\n"
    "  TEXT          a note: the type, the inputs, the developed length, the neutral line\n"
    "The axes and the arcs about the sprocket centre reach over the whole profile. The DXF\n"
    "(AutoCAD 2000) has $INSUNITS millimetres, $EXTMIN and $EXTMAX, the line types DASHED\n"
    "and CENTER, colours and line types by layer, and LINE, ARC, CIRCLE, LWPOLYLINE and TEXT\n"
    "entities; the SVG gives its width, height and view box in millimetres and one Inkscape\n"
    "layer, <g id=LAYER inkscape:groupmode=layer>, per layer. Geometry that is not finite is\n"
    "left out of the file and reported, and the exit status becomes 1.\n"
    "\n"
    "Files are written whole or not at all (a temporary file, then a rename): a file that\n"
    "cannot be written is reported and left as it was. FILE \"-\" writes to standard output\n"
    "instead of the six results (one such file at a time), and so does a FILE that is standard\n"
    "output (/dev/stdout, or the file under the shell's redirect). A character device, FIFO\n"
    "or socket is written in place, never replaced; a directory is refused, and so are a link\n"
    "that leads nowhere or to itself and another user's link, file or FIFO in a sticky folder\n"
    "that anyone may write (/tmp). A link is otherwise followed: the file it leads to is\n"
    "replaced, and the link stays. A file we may not write is refused with the system's reason.\n"
    "INT, TERM and HUP remove the temporary file, then end the program with that signal.\n"
    "\n"
    "PNG: the plot area of the final view, at 15 twips per pixel (96 pixels per inch) on\n"
    "black, far edges included (321 x 241 pixels unzoomed). No side exceeds 4096 pixels: a\n"
    "larger plot area (after many zooms in) is cut to its upper-left 4096 x 4096 pixels, the\n"
    "part next to the corner the zoom keeps fixed, as the window shows only what is on screen.\n"
    "\n"
    "CSV (RFC 4180): the first row of each file names the columns, in any order, each optional,\n"
    "in any case and with blanks around them:\n"
    "  type,eccentricity,radius,angle,thickness,straight,pcd\n"
    "  k_factor,pitch,teeth\n"
    "and the results, by caption or English name, which are passed through unread. A missing\n"
    "column keeps the default text, an empty cell is an empty text, the type is E or H. A\n"
    "row's k_factor is its K (empty: the K of --k-factor or --bend-table, else 0.5); pitch and\n"
    "teeth go together and give the row's PCD in place of a pcd column. Each row\n"
    "is computed as a fresh window, with --zoom applied to each. The output repeats the input\n"
    "columns as given, then 幅,中立軸,底径,本体外径,最大外径,底丈寸法; lines end in CR LF (LF in\n"
    "TSV, where a TAB, line break or backslash in a cell is written \\t, \\n, \\r, \\\\), a "
    "header\n"
    "row starts each file whose columns differ from the one before, and rows are written as they\n"
    "are read. JSON gives an array of rows, jsonl one row a line, each {\"file\", \"line\",\n"
    "\"input\", \"results\", \"numbers\"} or, for a row that failed, \"error\" for the results.\n"
    "A row that cannot be read (a bad type, a wrong number of cells, a cell over 65536 bytes,\n"
    "bad quoting, a quote open at the end, with --strict a text not wholly a number) is reported\n"
    "on standard error with the line its record starts on (lines end in LF, CR LF or CR) and\n"
    "the file's name; its output row keeps the cells as read (padded or cut to the header's\n"
    "count), has the reason in the 幅 column and the other results empty, and the exit status\n"
    "becomes 1. Blank lines are skipped, a UTF-8 byte order mark is ignored.\n"
    "\n"
    "Bounds: a cell is at most 65536 bytes, and one longer (a quoted cell left open too) fails\n"
    "its row as soon as it passes that, its bytes not kept; a row's cells past the header's\n"
    "count are counted, not kept. So the peak memory stays under 32 MiB (under 5 MiB)\n"
    "whatever the input.\n"
    "\n"
    "K-factor: the developed length 2 * (L + (pi/2 - A/2) * (R + K * t)) (+ 2e for H) and the\n"
    "flat blank are measured on the neutral line K * t from the bend's inner face; K = 0.5 is\n"
    "t/2, every result as without it. A bend table is a CSV file with the columns\n"
    "thickness_min, thickness_max, r_over_t_min, r_over_t_max, k and optionally min_r_over_t\n"
    "and note; each range holds its minimum and not its maximum, and the first row that holds\n"
    "the design's t and R/t gives K. No row: K stays 0.5 and a warning says so; R/t below\n"
    "its row's min_r_over_t: a warning, and it is still computed (warnings not with --quiet).\n"
    "A table that cannot be used (missing or unknown columns, overlapping or empty ranges, a\n"
    "cell that is not a number, more than 1000000 rows) is one message with its line, exit\n"
    "status 1; so are a K outside 0 < K <= 1, a pitch not above 0 and teeth not a whole\n"
    "number from 3, or a PCD longer than the 9 characters its field takes. JSON carries K and\n"
    "its source as \"bend\" (above) where K is not the default; the report page and the DXF's\n"
    "note state K and its source, \"中立軸 K = 0.42 (曲げ表 shop.csv 3 行)\".\n"
    "\n"
    "Solve: VAR's other texts and the type are the design options. The range is scanned at 1000\n"
    "equal steps; where the result, as the window shows it, reaches VALUE to the thousandth the\n"
    "interval is bisected (at most 100 steps) and the shortest text that gives VALUE is taken.\n"
    "Prints VAR's caption (its English name with --names en), a TAB and the text, then the six\n"
    "results. The smallest solution is given; standard error says when there are others, and\n"
    "when the text is longer than the 6 characters the field takes. No solution in the range,\n"
    "or a result that shows one text throughout the range and not VALUE: a message and exit\n"
    "status 1.\n"
    "\n"
    "Messages: each is one line on standard error, starting \"liner-calc: \". Input quoted in a\n"
    "message shows control characters, backslashes, double quotes and bytes that are not UTF-8\n"
    "as \\xNN, and is cut after 80 bytes with \"…\" (a file name in its middle, so that its\n"
    "end shows).\n"
    "Under a Japanese locale (LANG=ja_JP.UTF-8) the messages are Japanese, the output is not.\n"
    "A run given no design, no table and nothing to solve computes the empty design and says\n"
    "so (not with --quiet).\n"
    "\n"
    "Exit status: 0 done, 1 a row or design could not be computed, no solution, or a file could\n"
    "not be read or written, 2 usage error.\n";

// What an option does with its value (empty for an option that takes none): nothing to say,
// or the reason of a usage error.
using Apply = std::string (*)(Options& options, const std::string& value);

// One option of the command line.
struct OptionRow {
  std::string_view name;
  bool takesValue;
  std::string_view meta;  // what the option list shows after the name: "TEXT", "[FILE...]"
  // Its text in the option list, its lines joined by '\n'. Empty: the option is listed with
  // the next ones that have none, on one line ("--help, -h, --version").
  std::string_view help;
  Apply apply;
  char shortName = 0;  // also -X
  bool listed = true;  // false: told of in the text of another option
};

// A number of --target or --range: a number text as the strict conversion reads it, or a
// decimal with an exponent ("1e3"); finite.
std::optional<double> Number(std::string_view text) {
  std::optional<double> value = StrictVal(text);
  if (!value && !text.empty()) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) value = number;
  }
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// --eccentricity and the other texts of kInputFields[I].
template <std::size_t I>
std::string SetText(Options& options, const std::string& value) {
  const InputField& field = kInputFields[I];
  options.design.texts.*field.text = value;
  options.designGiven = true;
  if (std::find(options.given.begin(), options.given.end(), &field) == options.given.end())
    options.given.push_back(&field);
  return {};
}

// A file to write, kept in `member`.
template <std::optional<std::string> Options::*member>
std::string SetFile(Options& options, const std::string& value) {
  options.*member = value;
  options.designGiven = true;
  return {};
}

// A folder of --csv's files, kept in `member`.
template <std::optional<std::string> Options::*member>
std::string SetFolder(Options& options, const std::string& value) {
  options.*member = value;
  return {};
}

// An option that takes no value and only turns `member` on.
template <bool Options::*member>
std::string SetFlag(Options& options, const std::string&) {
  options.*member = true;
  return {};
}

// The options in the order of the help's list.
const std::vector<OptionRow>& OptionTable() {
  static const std::vector<OptionRow> table{
      {"design", true, "FILE",
       "take the type, the six texts, the zoom and the blank's width and\n"
       "bend lines (where it has them) from a design file (\"-\": standard\n"
       "input); the design options after it change single texts, those\n"
       "before it are replaced",
       [](Options& options, const std::string& value) -> std::string {
         options.designGiven = true;
         const DesignReading read =
             value == "-" ? ReadDesignStream(STDIN_FILENO) : ReadDesignFile(value);
         if (!read.design) {
           if (options.designProblem.empty())
             options.designProblem = DesignFileName(value) + ": " + DesignProblemText(read.problem);
           return {};
         }
         options.design.trueCircle = read.design->trueCircle;
         options.design.texts = read.design->texts;
         options.zoom = read.design->zoom;
         options.given.clear();  // the texts given before it are the file's now
         options.design.bend = BendSetting{read.design->bend, nullptr};
         options.design.chain = read.design->chain;
         options.pitch.reset();
         options.teeth.reset();
         options.designFile = value;
         options.fromFile = *read.design;
         // The blank's settings of a file that has them; a file without them keeps those given.
         if (read.design->blank) {
           options.blank = read.design->blank;
           options.cad.blankWidth = BlankWidthMm(*options.blank);
           options.cad.bendLines = options.blank->bendLines;
         }
         return {};
       }},
      {"type", true, "E|H", "E true circle (the default), H horizontal eccentric",
       [](Options& options, const std::string& value) -> std::string {
         const auto trueCircle = TrueCircleOf(value);
         if (!trueCircle) return Localized("--type must be E or H, not %1", {Quote(value)});
         options.design.trueCircle = *trueCircle;
         options.designGiven = true;
         return {};
       }},
      {kInputFields[0].name, true, "TEXT", "eccentricity, mm (default: empty)", SetText<0>},
      {kInputFields[1].name, true, "TEXT", "radius R of the bend, mm (default: empty)", SetText<1>},
      {kInputFields[2].name, true, "TEXT", "angle between the legs, degrees (default: empty)",
       SetText<2>},
      {kInputFields[3].name, true, "TEXT", "plate thickness, mm (default: \"9.0\" CR LF)",
       SetText<3>},
      {kInputFields[4].name, true, "TEXT", "length of the straight part, mm (default: empty)",
       SetText<4>},
      {kInputFields[5].name, true, "TEXT", "pitch circle diameter, mm (default: \"1220.0\" CR LF)",
       SetText<5>},
      {"pitch", true, "P",
       "with --teeth, in place of --pcd: the chain's pitch, mm; the PCD\n"
       "is p / sin(180°/N), rounded to 0.001 mm",
       [](Options& options, const std::string& value) -> std::string {
         options.pitch = value;
         options.designGiven = true;
         return {};
       }},
      {"teeth", true, "N", "with --pitch: the sprocket's number of teeth N, 3 or more",
       [](Options& options, const std::string& value) -> std::string {
         options.teeth = value;
         options.designGiven = true;
         return {};
       }},
      {"k-factor", true, "K",
       "the bend's K-factor, 0 < K <= 1: the developed length and the\n"
       "flat blank are measured on the neutral line K * t from the inner\n"
       "face (default 0.5, t/2)",
       [](Options& options, const std::string& value) -> std::string {
         options.kGiven = true;
         const KReading k = ReadKFactor(value, "--k-factor");
         if (!k.k) {
           if (options.valueProblem.empty()) options.valueProblem = BothOf(k.problem).shown;
           return {};
         }
         options.design.bend = BendSetting{BendData{*k.k, KSource::Typed, {}, 0}, nullptr};
         return {};
       }},
      {"bend-table", true, "FILE",
       "take K from the first row of the shop's bend table (CSV) that\n"
       "holds the design's thickness and R/t",
       [](Options& options, const std::string& value) -> std::string {
         options.tableGiven = true;
         const BendTableReading read = ReadBendTable(value);
         if (!read.table) {
           if (options.valueProblem.empty()) {
             ShopProblem problem = read.problem;
             const long line = std::exchange(problem.line, 0);
             options.valueProblem =
                 (line > 0 ? Localized("%1line %2: ", {Quote(value) + " ", std::to_string(line)})
                           : Quote(value) + ": ") +
                 BothOf(problem).shown;
           }
           return {};
         }
         options.design.bend = BendSetting{{}, read.table};
         return {};
       }},
      {"zoom", true, "SEQ",
       "\"+\" zooms in (1.25 times), \"-\" zooms out (0.75 times), in order,\n"
       "each followed by a recalculation; a zoom the view refuses at its\n"
       "bounds is left out, as in the window",
       [](Options& options, const std::string& value) -> std::string {
         if (!IsZoomSequence(value))
           return Localized("--zoom takes only \"+\" and \"-\", not %1", {Quote(value)});
         options.zoom = value;
         return {};
       }},
      {"dxf", true, "FILE", "also write the drawing for CAD as DXF, in millimetres",
       SetFile<&Options::dxf>},
      {"svg", true, "FILE", "also write it as SVG at true scale (1 mm per mm printed at 100 %)",
       SetFile<&Options::svg>},
      {"png", true, "FILE", "also write the plot area as the window shows it, as PNG",
       SetFile<&Options::png>},
      {"pdf", true, "FILE",
       "also write the report page the window prints (A4 landscape, the\n"
       "profile at true scale or the largest 1:N that fits)",
       SetFile<&Options::pdf>},
      {"save-design", true, "FILE", "also write the design computed as a design file",
       SetFile<&Options::saveDesign>},
      {"grid", false, "", "put the graph paper into the DXF and the SVG too",
       [](Options& options, const std::string&) -> std::string {
         options.cad.grid = true;
         return {};
       }},
      {"blank-width", true, "MM",
       "draw the flat blank as a strip of this width: in the DXF and the\n"
       "SVG a closed outline to cut, on the report page at its scale\n"
       "(default: its centre line with a mark at each bend line, which\n"
       "gives nothing to cut)",
       [](Options& options, const std::string& value) -> std::string {
         const std::optional<double> width = StrictVal(value);
         if (!width || !(*width > 0) || !std::isfinite(*width))
           return Localized("--blank-width takes a width in mm greater than 0, not %1",
                            {Quote(value)});
         options.cad.blankWidth = *width;
         options.blank = options.blank.value_or(BlankSettings{});
         options.blank->width = value;
         return {};
       }},
      {"bend-lines", true, "full|ticks|none",
       "the bend lines of a blank with a width in the DXF and the SVG:\n"
       "across it (full, the default), short ticks at both edges for laser\n"
       "marking (ticks), or left out for cutting only (none)",
       [](Options& options, const std::string& value) -> std::string {
         const std::optional<BendLines> bendLines = BendLinesNamed(value);
         if (!bendLines)
           return Localized("--bend-lines must be full, ticks or none, not %1", {Quote(value)});
         options.cad.bendLines = *bendLines;
         options.blank = options.blank.value_or(BlankSettings{});
         options.blank->bendLines = *bendLines;
         return {};
       }},
      {"format", true, "F", "tsv (one design's default), csv (a table's default), json or jsonl",
       [](Options& options, const std::string& value) -> std::string {
         options.format = OutputFormatOf(value);
         if (!options.format)
           return Localized("--format must be %1, not %2", {OutputFormatList(), Quote(value)});
         return {};
       }},
      {"names", true, "en|ja",
       "English names in TSV and CSV: width, developed_length,\n"
       "root_diameter, body_outer_diameter, max_outer_diameter,\n"
       "root_height; inputs type, eccentricity, radius, angle, thickness,\n"
       "straight, pcd (ja, the window's captions, is the default)",
       [](Options& options, const std::string& value) -> std::string {
         if (value != "en" && value != "ja")
           return Localized("--names must be en or ja, not %1", {Quote(value)});
         options.names = value == "en" ? Names::English : Names::Japanese;
         return {};
       }},
      {"strict", false, "",
       "a text that is not wholly a number is an error: the design (or\n"
       "the row) fails, exit status 1",
       [](Options& options, const std::string&) -> std::string {
         options.check = TextCheck::Strict;
         return {};
       }},
      {"quiet", false, "",
       "no warnings about such texts, and no note that nothing was given\n"
       "(errors are still reported)",
       [](Options& options, const std::string&) -> std::string {
         if (options.check != TextCheck::Strict) options.check = TextCheck::Silent;
         options.quiet = true;
         return {};
       }},
      {"csv", false, "[FILE...]",
       "compute each row of the tables in the files, in order (\"-\" or no\n"
       "file: standard input)",
       SetFlag<&Options::csv>},
      {"jobs", true, "N",
       "with --csv: compute the rows on N threads (default: the number of\n"
       "cores), written in input order, the same output as --jobs 1",
       [](Options& options, const std::string& value) -> std::string {
         unsigned jobs = 0;
         const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
         if (error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > 1024)
           return Localized("--jobs takes a number of threads from 1 to 1024, not %1",
                            {Quote(value)});
         options.jobs = jobs;
         return {};
       }},
      {"dxf-dir", true, "DIR",
       "with --csv: write one DXF per computed row into DIR, named after\n"
       "the row's number and type (1-E.dxf, 2-H.dxf, ...); an existing\n"
       "file is not replaced (the row fails) unless --force is given",
       SetFolder<&Options::dxfDir>},
      {"design-dir", true, "DIR",
       "with --csv: write one design file per computed row into DIR,\n"
       "named as --dxf-dir names its files (1-E.liner, 2-H.liner, ...),\n"
       "with the same --force rule",
       SetFolder<&Options::designDir>},
      {"force", false, "", "", SetFlag<&Options::force>, 0, /*listed=*/false},
      {"solve", true, "VAR",
       "find the text of VAR (eccentricity, radius, thickness or straight,\n"
       "mm; angle, degrees) for which a result shows the target",
       [](Options& options, const std::string& value) -> std::string {
         options.solve = InputFieldNamed(value);
         if (!options.solve || !IsSolveVariable(*options.solve))
           return Localized(
               "--solve takes eccentricity, radius, angle, thickness or straight, not %1",
               {Quote(value)});
         return {};
       }},
      {"target", true, "RESULT=VALUE",
       "the result (by caption or English name) and the value, mm, it must\n"
       "show to the thousandth",
       [](Options& options, const std::string& value) -> std::string {
         const std::size_t at = value.find('=');
         options.target = at == std::string::npos ? nullptr : ResultNamed(value.substr(0, at));
         const auto number = at == std::string::npos
                                 ? std::nullopt
                                 : Number(std::string_view(value).substr(at + 1));
         if (!options.target || !number)
           return Localized(
               "--target must be RESULT=VALUE, a result's caption or English name and a number, "
               "not %1",
               {Quote(value)});
         options.targetValue = *number;
         return {};
       }},
      {"range", true, "LO:HI",
       "where VAR is looked for, in its unit, 0 <= LO < HI (default 0:100\n"
       "for eccentricity and thickness, 0:500 radius, 0:180 angle, 0:1000\n"
       "straight)",
       [](Options& options, const std::string& value) -> std::string {
         const std::size_t colon = value.find(':');
         const auto low = colon == std::string::npos
                              ? std::nullopt
                              : Number(std::string_view(value).substr(0, colon));
         const auto high = colon == std::string::npos
                               ? std::nullopt
                               : Number(std::string_view(value).substr(colon + 1));
         if (!low || !high || !(*low >= 0 && *low < *high))
           return Localized("--range must be LO:HI with 0 <= LO < HI, not %1", {Quote(value)});
         options.range = SolveRange{*low, *high};
         return {};
       }},
      {"verbose", false, "", "also show the warnings of the Qt libraries on standard error",
       SetFlag<&Options::verbose>},
      {"help", false, "", "",
       [](Options& options, const std::string&) -> std::string {
         options.show = Options::Show::Help;
         return {};
       },
       'h'},
      {"version", false, "", "",
       [](Options& options, const std::string&) -> std::string {
         options.show = Options::Show::Version;
         return {};
       }},
  };
  return table;
}

// The option list of --help: each option, its value's name and its text from column 23, or on
// the lines below where the option is too long for that.
std::string OptionList() {
  constexpr std::size_t kTextColumn = 23;
  std::string list, together;  // `together`: options with no text of their own, so far
  const auto flush = [&] {
    if (together.empty()) return;
    list += "  " + together + '\n';
    together.clear();
  };
  for (const OptionRow& row : OptionTable()) {
    if (!row.listed) continue;
    std::string shown = "--" + std::string(row.name);
    if (row.shortName) shown += std::string(", -") + row.shortName;
    if (!row.meta.empty()) shown += " " + std::string(row.meta);
    if (row.help.empty()) {
      together += (together.empty() ? "" : ", ") + shown;
      continue;
    }
    flush();
    std::string line = "  " + shown;
    line += line.size() + 2 <= kTextColumn ? std::string(kTextColumn - line.size(), ' ')
                                           : '\n' + std::string(kTextColumn, ' ');
    std::string_view help = row.help;
    for (std::size_t end; (end = help.find('\n')) != std::string_view::npos;) {
      line += std::string(help.substr(0, end)) + '\n' + std::string(kTextColumn, ' ');
      help.remove_prefix(end + 1);
    }
    list += line + std::string(help) + '\n';
  }
  flush();
  return list;
}

void Print(std::FILE* file, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), file);
}

int UsageError(const std::string& reason) {
  Report(stderr, reason);
  Print(stderr, Localized("Try 'liner-calc --help'\n"));
  return 2;
}

// getopt_long's value for the option of row i.
constexpr int kFirstOption = 256;

// Why an argument that getopt_long took for no option of the table is none: a name that
// starts more than one option is ambiguous, any other is unknown; so is an option given a
// value that it takes none of (`valueGiven`), as "--csv=1" was before.
std::string NotAnOption(std::string_view arg, bool valueGiven) {
  if (!valueGiven && arg.starts_with("--")) {
    std::string_view name = arg.substr(2);
    name = name.substr(0, name.find('='));
    std::vector<std::string_view> candidates;
    if (!name.empty())
      for (const OptionRow& row : OptionTable())
        if (row.name.starts_with(name)) candidates.push_back(row.name);
    if (candidates.size() > 1) {
      std::string list;
      for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0) list += i + 1 == candidates.size() ? Localized(" or ") : ", ";
        list += "--" + std::string(candidates[i]);
      }
      return Localized("ambiguous option %1 (%2)", {Quote(arg), list});
    }
  }
  return Localized("unknown option %1", {Quote(arg)});
}

// The row of the option getopt_long returned as `c`.
const OptionRow& RowOf(int c) {
  const std::vector<OptionRow>& table = OptionTable();
  if (c >= kFirstOption) return table[static_cast<std::size_t>(c - kFirstOption)];
  return *std::find_if(table.begin(), table.end(),
                       [&](const OptionRow& row) { return row.shortName == c; });
}

}  // namespace

std::string HelpText() {
  return std::string(kUsage) + std::string(kHelpIntro) + OptionList() + std::string(kHelpRest);
}

std::optional<int> ParseCommandLine(int argc, char** argv, std::string_view version,
                                    Options& options) {
  const std::vector<OptionRow>& table = OptionTable();
  std::vector<std::string> names;  // NUL-terminated, for getopt_long
  names.reserve(table.size());
  std::vector<option> longOptions;
  for (std::size_t i = 0; i < table.size(); ++i) {
    names.emplace_back(table[i].name);
    longOptions.push_back({names.back().c_str(),
                           table[i].takesValue ? required_argument : no_argument, nullptr,
                           kFirstOption + static_cast<int>(i)});
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // "-" first: operands come back in their place, as the value of option 1, so that they may
  // stand among the options; ":" next: a missing value is ':', not '?'. Only -h is short.
  // getopt_long says nothing itself (opterr), and starts afresh (optind 0).
  opterr = 0;
  optind = 0;
  std::vector<std::string> operands;
  for (;;) {
    // A short option other than -h, or several together, is not taken apart: the argument
    // as a whole is unexpected, as before there were short options.
    const int next = optind == 0 ? 1 : optind;
    if (next < argc) {
      const std::string_view arg = argv[next];
      if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-' && arg != "-h")
        return UsageError(Localized("unexpected argument %1", {Quote(arg)}));
    }
    const int c = getopt_long(argc, argv, "-:h", longOptions.data(), nullptr);
    if (c == -1) break;
    if (c == 1) {
      operands.emplace_back(optarg);
      continue;
    }
    if (c == ':') return UsageError(Localized("option --%1 needs a value", {RowOf(optopt).name}));
    if (c == '?') return UsageError(NotAnOption(argv[optind - 1], optopt != 0));
    const std::string reason = RowOf(c).apply(options, optarg ? optarg : "");
    if (!reason.empty()) return UsageError(reason);
    if (options.show == Options::Show::Help) {
      Print(stdout, HelpText());
      return 0;
    }
    if (options.show == Options::Show::Version) {
      Print(stdout, version);
      return 0;
    }
  }
  for (int i = optind; i < argc; ++i) operands.emplace_back(argv[i]);  // after "--"

  if (options.csv && options.designGiven)
    return UsageError(
        Localized("--csv reads the designs from standard input and takes only --zoom, --k-factor, "
                  "--bend-table, --dxf-dir, --design-dir, --force, --grid, --blank-width and "
                  "--bend-lines"));
  if (options.kGiven && options.tableGiven)
    return UsageError(Localized("--k-factor and --bend-table both give K: give one of them"));
  if (options.pitch.has_value() != options.teeth.has_value())
    return UsageError(Localized("--pitch and --teeth go together"));
  const InputField& pcd = InputFieldOf(&FieldTexts::PCD);
  const bool pcdGiven =
      std::find(options.given.begin(), options.given.end(), &pcd) != options.given.end();
  if (options.pitch && pcdGiven)
    return UsageError(Localized("--pitch and --teeth give the PCD: leave out --pcd"));
  if (options.dxfDir && !options.csv)
    return UsageError(Localized("--dxf-dir goes with --csv; one design takes --dxf FILE"));
  if (options.designDir && !options.csv)
    return UsageError(
        Localized("--design-dir goes with --csv; one design takes --save-design FILE"));
  if (options.force && !options.dxfDir && !options.designDir)
    return UsageError(Localized("--force goes with --dxf-dir or --design-dir"));
  if (options.jobs && !options.csv) return UsageError(Localized("--jobs goes with --csv"));
  // A FILE that is the very file standard output is (/dev/stdout, /proc/self/fd/1, or the file
  // under the shell's redirect by its own name) is written as "-" is, in place of the results:
  // replaced, that file would take the place of what the program writes to it.
  for (std::optional<std::string>* path : {&options.dxf, &options.svg, &options.png, &options.pdf})
    if (*path && **path != kStandardOutput && IsStandardOutput(**path)) **path = kStandardOutput;
  const int toStandardOutput = (options.dxf == kStandardOutput) + (options.svg == kStandardOutput) +
                               (options.png == kStandardOutput) + (options.pdf == kStandardOutput) +
                               (options.saveDesign == kStandardOutput);
  if (toStandardOutput > 1)
    return UsageError(Localized("only one file can be \"-\", standard output"));
  if (!operands.empty() && !options.csv)
    return UsageError(Localized("unexpected argument %1", {Quote(operands.front())}));
  options.files = std::move(operands);
  if (options.csv && (options.solve || options.target || options.range))
    return UsageError(Localized("--solve computes one design, not a table from --csv"));
  if ((options.target || options.range) && !options.solve)
    return UsageError(Localized("--target and --range go with --solve"));
  if (options.solve && !options.target)
    return UsageError(Localized("--solve needs --target RESULT=VALUE"));
  if (options.solve &&
      std::find(options.given.begin(), options.given.end(), options.solve) != options.given.end())
    return UsageError(
        Localized("--solve %1 looks for that text: leave out --%1", {options.solve->name}));
  if (!options.designProblem.empty()) {
    Report(stderr, options.designProblem);
    return 1;
  }
  if (options.pitch && options.valueProblem.empty()) {
    const ChainReading chain =
        ReadChain(*options.pitch, *options.teeth, pcd.maxLength, "--pitch", "--teeth");
    if (chain.chain) {
      options.design.texts.PCD = chain.pcd;
      options.design.chain = chain.chain;
    } else {
      options.valueProblem = BothOf(chain.problem).shown;
    }
  }
  // A PCD typed after a design file's chain is no longer that chain's.
  if (pcdGiven) options.design.chain.reset();
  if (!options.valueProblem.empty()) {
    Report(stderr, options.valueProblem);
    return 1;
  }
  return std::nullopt;
}

std::string DesignFileName(const std::string& name) {
  return name == "-" ? Localized("standard input") : Quote(name);
}

std::string DesignProblemText(const DesignProblem& problem) {
  return MessagesInJapanese() ? JapaneseText(problem) : EnglishText(problem);
}

}  // namespace liner::cli
