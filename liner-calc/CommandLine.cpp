// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/CommandLine.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "liner-calc/messages/Message.h"
#include "liner-calc/output/Output.h"
#include "liner-calc/output/SweepOutput.h"
#include "platform/AtomicFile.h"
#include "platform/Text.h"
#include "report/PageDate.h"
#include "shop/Bend.h"
#include "shop/BendTable.h"
#include "shop/Chain.h"
#include "shop/Job.h"
#include "shop/Material.h"
#include "shop/Records.h"
#include "shop/Tolerance.h"

namespace liner::cli {
namespace {

// The synopsis, the first lines of --help.
constexpr std::string_view kUsage =
    "Usage: liner-calc [--design FILE] [--type E|H] [--eccentricity TEXT]\n"
    "                  [--radius TEXT] [--angle TEXT] [--thickness TEXT]\n"
    "                  [--straight TEXT] [--pcd TEXT | --pitch P --teeth N]\n"
    "                  [--k-factor K | --bend-table FILE] [--zoom SEQ]\n"
    "                  [--material NAME] [--material-table FILE]\n"
    "                  [--die-opening V] [--press-capacity KN]\n"
    "                  [--dxf FILE] [--svg FILE] [--png FILE]\n"
    "                  [--pdf FILE [--date YYYY-MM-DD]] [--save-design FILE]\n"
    "                  [--grid] [--blank-width MM] [--bend-lines full|ticks|none]\n"
    "                  [--quantity N] [--sprockets N] [--spares N] [--price-kg P]\n"
    "                  [--price-cut-m P] [--price-bend P] [--tolerance CLASS]\n"
    "                  [--blank-tolerance CLASS] [--tolerance-table FILE]\n"
    "                  [--cut-only] [--dxf-version 2000|r12]\n"
    "                  [--format tsv|csv|json|jsonl] [--names en|ja]\n"
    "                  [--strict | --quiet] [--fatal-warnings] [--verbose]\n"
    "       liner-calc --solve VAR --target RESULT=VALUE [--range LO:HI]\n"
    "                  [design options]\n"
    "       liner-calc --sweep VAR=LO:HI:N [--chart FILE [--chart-results LIST]]\n"
    "                  [--format F] [--names en|ja] [design options]\n"
    "       liner-calc --csv [FILE...] [--zoom SEQ]\n"
    "                  [--k-factor K | --bend-table FILE]\n"
    "                  [--material NAME] [--material-table FILE]\n"
    "                  [--die-opening V] [--press-capacity KN] [--format F]\n"
    "                  [--names en|ja] [--strict | --quiet] [--fatal-warnings]\n"
    "                  [--dxf-dir DIR [--grid] [--blank-width MM]\n"
    "                  [--bend-lines full|ticks|none]] [--design-dir DIR]\n"
    "                  [--manifest FILE] [--dxf-name MASK] [--cut-only]\n"
    "                  [--dxf-version 2000|r12] [the set's and tolerances' options]\n"
    "                  [--force] [--jobs N]\n"
    "       liner-calc --help | -h | --version\n";

// The help before the option list.
constexpr std::string_view kHelpIntro =
    "\n"
    "Computes a sprocket's tooth-tip plate (liner) as the calculator's window does,\n"
    "and prints the six results, each as its caption, a TAB and the text the window\n"
    "shows: 幅, 中立軸, 底径, 本体外径, 最大外径 and 底丈寸法, top to bottom as in\n"
    "the window.\n"
    "\n";

// The help after the option list.
constexpr std::string_view kHelpRest =
    "\n"
    "Each TEXT is the field's text as it would stand in the window and is read the\n"
    "same way: its leading number counts, and an empty or non-numeric text counts as\n"
    "0 (\"30,5\" is 30, \"1e3\" is 1); a warning names each text that is not wholly a\n"
    "number and the number used, as in: liner-calc: --radius \"30,5\" read as 30. An\n"
    "option may also be written --name=TEXT. The design starts as a fresh window:\n"
    "one recalculation after the texts are set, then one per zoom.\n"
    "\n"
    "JSON: the design file's object (below), one member a line; jsonl the same on\n"
    "one line. English names, every text exactly as the window shows it, and in\n"
    "numbers the value of each result text that is a number. So a design printed\n"
    "with --format json is a design file that --design reads, or says first that\n"
    "it is none: where a text is one no field would hold, \"not_a_design\" names it\n"
    "and why, and --design refuses the file by that name.\n"
    "\n"
    "Design files (.liner, the window's too): UTF-8 JSON, {\"format\": \"varkel-liner\",\n"
    "\"version\": 1, \"input\": {\"type\": E or H, the six texts by English name}, \"view\":\n"
    "{\"zoom\": the zoom steps the view accepted}, \"results\": {name: text}, \"numbers\":\n"
    "{name: number}}; every member but numbers is required, no other is taken, and\n"
    "each text must be one the window's field could hold (digits, \".\" and CR LF, no\n"
    "longer than the field). A design at a K other than the default has \"bend\":\n"
    "{\"k_factor\": K, \"source\": \"typed\" or \"table\" with \"table\": its file's name and\n"
    "\"line\": its row's line}, one whose PCD came from a chain \"chain\": {\"pitch\": P\n"
    "as given, \"teeth\": N} (its PCD must be the chain's); without them K is 0.5 and\n"
    "there is no chain. --design takes the type, the texts, the zoom, K and the\n"
    "chain in its place on the command line: a design option after it changes what\n"
    "the file gives (--pcd drops the chain), one before it is replaced. A K from a\n"
    "table is taken as the file keeps it; the table is not read again. The results\n"
    "are computed again; where those stored differ, a warning names them (not with\n"
    "--quiet) and the computed ones are printed. A file is at most 1 MiB; a folder,\n"
    "a FIFO or a device is refused unread. It is one JSON value to its last byte: a\n"
    "NUL byte anywhere, or text after the value but blanks, is refused with its line\n"
    "and column. A file that cannot be used is one message, liner-calc: \"NAME\":\n"
    "REASON, and exit status 1. --save-design and --design-dir write the design\n"
    "computed (its zoom as the view accepted it), whole or not at all, and refuse a\n"
    "design whose texts no field could hold, or a name that is not UTF-8 (a design\n"
    "file opens only by a UTF-8 name).\n"
    "\n"
    "DXF and SVG: the drawing in millimetres of the plate, origin at the drawing\n"
    "origin, y upwards, worked out in double precision at the final view (each OD\n"
    "arc's diameter floors to its result), in layers:\n"
    "  CUT           the flat blank below the profile, its developed length along x:\n"
    "                with --blank-width one closed polyline to cut, without it an\n"
    "                open line\n"
    "  BEND          the blank's bend lines (--bend-lines), dashed\n"
    "  PROFILE       the plate's section, one closed polyline with arcs\n"
    "  CONSTRUCTION  the whole R circle and the radius lines\n"
    "  PITCH, AXES   the pitch-circle arc and the axes, centre lines\n"
    "  OD            the two outer-diameter arcs\n"
    "  CIRCLE        the circle about the drawing origin\n"
    "  GRID          the graph paper over the plot area (with --grid only)\n"
    "  TEXT          a note: the type, the inputs, the developed length, the neutral\n"
    "                line\n"
    "The axes and the arcs about the sprocket centre reach over the whole profile.\n"
    "The DXF (AutoCAD 2000) has $INSUNITS millimetres, $EXTMIN and $EXTMAX, the line\n"
    "types DASHED and CENTER, colours and line types by layer, and LINE, ARC,\n"
    "CIRCLE, LWPOLYLINE and TEXT entities; the SVG gives its width, height and view\n"
    "box in millimetres and one Inkscape layer per layer, <g id=LAYER\n"
    "inkscape:groupmode=layer>. Geometry that is not finite is left out of the file\n"
    "and reported, and the exit status becomes 1.\n"
    "\n"
    "Files are written whole or not at all (a temporary file, then a rename): a file\n"
    "that cannot be written is reported and left as it was. FILE \"-\" writes to\n"
    "standard output instead of the six results (one such file at a time), and so\n"
    "does a FILE that is standard output (/dev/stdout, /proc/self/fd/1, or the file\n"
    "under the shell's redirect), known by the file it is; a FILE that is standard\n"
    "error is a usage error. A character device, FIFO or socket is written in place,\n"
    "never replaced; a directory is refused, and so are a link that leads nowhere or\n"
    "to itself and another user's link, file or FIFO in a sticky folder that anyone\n"
    "may write (/tmp). A link is otherwise followed: the file it leads to is\n"
    "replaced, and the link stays. A file replaced keeps its mode, its ACL and its\n"
    "extended attributes (not security.capability), or is not written. A file we\n"
    "may not write is refused with the system's reason, and one we may write in a\n"
    "folder we may not with \"the folder does not let the file be replaced whole\".\n"
    "INT, TERM, HUP, QUIT, USR1, USR2, ALRM, VTALRM, PROF, XCPU and PIPE remove the\n"
    "temporary file, then end the program with that signal; past a file size limit\n"
    "the write fails (\"File too large\"). KILL cannot be caught: it may leave a\n"
    "temporary file.\n"
    "\n"
    "Report page (--pdf): its date (日付) is the date and time now, and so is the\n"
    "PDF's. With --date, it is that day, without a time, and the PDF is dated at its\n"
    "00:00 UTC; else with SOURCE_DATE_EPOCH set (seconds since 1970-01-01 00:00 UTC,\n"
    "as date +%s gives them) it is that moment, in UTC, and so is the PDF's. Either\n"
    "way two runs give the same bytes. A SOURCE_DATE_EPOCH that is not such a number\n"
    "is one message and exit status 1.\n"
    "\n"
    "PNG: the plot area of the final view, at 15 twips per pixel (96 pixels per\n"
    "inch) on black, far edges included (321 x 241 pixels unzoomed). No side exceeds\n"
    "4096 pixels: a larger plot area (after many zooms in) is cut to its upper-left\n"
    "4096 x 4096 pixels, the part next to the corner the zoom keeps fixed, as the\n"
    "window shows only what is on screen.\n"
    "\n"
    "CSV (RFC 4180): the first row of each file names the columns, in any order,\n"
    "each optional, in any case and with blanks around them:\n"
    "  type,eccentricity,radius,angle,thickness,straight,pcd\n"
    "  k_factor,pitch,teeth\n"
    "  quantity,tolerance,blank_tolerance,name\n"
    "  material,die_opening,press_capacity\n"
    "and the results, by caption or English name, which are passed through unread. A\n"
    "missing column keeps the default text, an empty cell is an empty text, the type\n"
    "is E or H. A row's k_factor is its K (empty: the K of --k-factor or\n"
    "--bend-table, else 0.5); pitch and teeth go together and give the row's PCD in\n"
    "place of a pcd column. Each row is computed as a fresh window, with --zoom\n"
    "applied to each. The output repeats the input columns as given, then\n"
    "幅,中立軸,底径,本体外径,最大外径,底丈寸法; lines end in CR LF (LF in TSV, where\n"
    "a TAB, line break or backslash in a cell is written \\t, \\n, \\r, \\\\), a header\n"
    "row starts each file whose columns differ from the one before, and rows are\n"
    "written as they are read. JSON gives an array of rows, jsonl one row a line,\n"
    "each {\"file\", \"line\", \"input\", \"results\", \"numbers\"} or, for a row that failed,\n"
    "\"error\" for the results. A row that cannot be read (a bad type, a wrong number\n"
    "of cells, a cell over 65536 bytes, bad quoting, a quote open at the end, with\n"
    "--strict a text not wholly a number) is reported on standard error with the\n"
    "line its record starts on (lines end in LF, CR LF or CR) and the file's name;\n"
    "its output row keeps the cells as read (padded or cut to the header's count),\n"
    "has the reason in the 幅 column and the other results empty, and the exit\n"
    "status becomes 1. Blank lines are skipped, a UTF-8 byte order mark is ignored.\n"
    "\n"
    "Bounds: a cell is at most 65536 bytes, and one longer (a quoted cell left open\n"
    "too) fails its row as soon as it passes that, its bytes not kept; a row's cells\n"
    "past the header's count are counted, not kept. So the peak memory stays under\n"
    "32 MiB (under 5 MiB) whatever the input.\n"
    "\n"
    "K-factor: the developed length 2 * (L + (pi/2 - A/2) * (R + K * t)) (+ 2e for\n"
    "H) and the flat blank are measured on the neutral line K * t from the bend's\n"
    "inner face; K = 0.5 is t/2, every result as without it. A bend table is a CSV\n"
    "file with the columns thickness_min, thickness_max, r_over_t_min, r_over_t_max,\n"
    "k and optionally min_r_over_t and note; each range holds its minimum and not\n"
    "its maximum, and the first row that holds the design's t and R/t gives K. No\n"
    "row: K stays 0.5 and a warning says so; R/t below the min_r_over_t of a row\n"
    "that holds the design's thickness: a warning naming the first such row, and it\n"
    "is still computed (warnings not with --quiet). A table that cannot be used\n"
    "(missing or unknown columns, overlapping or empty ranges, a cell that is not a\n"
    "number, more than 1000000 rows) is one message with its line, exit status 1; so\n"
    "are a K outside 0 < K <= 1, a pitch not above 0 and teeth not a whole number\n"
    "from 3, or a PCD longer than the 9 characters its field takes. JSON carries K\n"
    "and its source as \"bend\" (above) where K is not the default; the report page\n"
    "and the DXF's note state K and its source,\n"
    "\"中立軸 K = 0.42 (曲げ表 shop.csv 3 行)\".\n"
    "\n"
    "The set: --quantity plates (default: the chain's teeth times --sprockets, else\n"
    "1) and --spares, which every set_* figure counts. With --blank-width: the\n"
    "blank's area (developed length x width), the mass of a plate (area x t x the\n"
    "density of --material, 7850 kg/m3 steel without one) and of the set, the cut\n"
    "length (the blank's perimeter) of a plate and of the set, the bends of a plate\n"
    "(E one, H two, one where e = 0) and, with a price, the cost of a plate and of\n"
    "the set. TSV and CSV print them after the six results, rounded half up (kg and\n"
    "mm to 0.001, the cost to 0.01); JSON adds \"set\" and, unrounded, \"job\" (null\n"
    "for what cannot be worked out). A table's columns quantity (empty: the\n"
    "options'), tolerance, blank_tolerance and name give each row its own.\n"
    "\n"
    "General tolerances: --tolerance holds the bent part's width and its angle (by\n"
    "the shorter leg, the straight part), --blank-tolerance the blank's length and\n"
    "width. A tolerance table is a CSV file with the columns class, length_min,\n"
    "length_max, plus, minus and optionally kind (linear or angular), source and\n"
    "note; each range holds its maximum, not its minimum (over min up to and\n"
    "including max), and a gap in a class is refused. The one built in has ISO\n"
    "2768-1 f, m, c, v and JIS B 0408 B, C (bent parts). A length its class does\n"
    "not cover has no tolerance and a warning. TSV and CSV print each dimension's\n"
    "plus and minus after the results; JSON adds \"tolerance\" and \"tolerances\"\n"
    "({\"plus\", \"minus\", \"class\"}, the minus a magnitude). The report page prints\n"
    "them beside the dimensions, the diameters and the root height in brackets,\n"
    "and \"普通公差 m (ISO 2768-1)\" in its title block.\n"
    "\n"
    "Nesting: --manifest, --dxf-name and --cut-only make a table's files ready for\n"
    "a nesting program; each CUT outline is one closed polyline. A mask's names\n"
    "are all checked before a file is written: two rows with one name, or a name\n"
    "outside DIR, are refused, both rows named, and no file is written.\n"
    "Material and press brake: with --material (or a design file's \"material\") the\n"
    "process at the press brake follows the six results, a line each, its caption\n"
    "(its English name with --names en), a TAB and the value: lengths to 0.01 mm,\n"
    "angles to 0.01 degree, forces to 0.1 kN, rounded half up. They are tool_radius,\n"
    "bend_angle_deg, bent_angle_deg, overbend_deg, springback_ratio (to 0.0001),\n"
    "die_opening, natural_radius, flange, shortest_flange, force_kn (only with a\n"
    "blank width) and force_kn_per_m. JSON adds \"material\", \"press\" and \"process\"\n"
    "(the values unrounded, and \"warnings\"), which --design reads and ignores. Each\n"
    "value is an estimate by a rule of shop practice: the tool radius Ri by the\n"
    "elastic-plastic rule for pure bending, Ri / R = 4 X^3 - 3 X + 1 with\n"
    "X = Ri * yield / (E * t), or from a row's measured springback_ratio K_s,\n"
    "Ri = K_s * (R + K * t) - K * t; K_s = (Ri + K * t) / (R + K * t), and the angle\n"
    "at the tool a_i = a_f / K_s, where a_f is each bend's angle from flat (E one of\n"
    "180 - A; H two of 90 - A/2, or one of 180 - A where e = 0); the die opening\n"
    "V = 8 * t up to t = 12 mm, 10 * t above; the radius an air bend takes by itself\n"
    "V / 6 (a tool radius below it is warned of); the flange L + (a_f / 2) *\n"
    "(R + K * t) against 0.7 * V; the force F = 1.42 * tensile max * t^2 * W / V.\n"
    "The shipped table has SS400, SM490A, S275JR, S355JR and 400HBW by thickness; a\n"
    "shop's own (--material-table) is a CSV file with the columns name,\n"
    "thickness_min, thickness_max, yield_mpa, tensile_min_mpa, tensile_max_mpa,\n"
    "modulus_mpa, density_kg_m3, and optionally springback_ratio and note. Each\n"
    "range holds its maximum and not its minimum (thickness_min < t <=\n"
    "thickness_max, as the steel standards write it). An unknown material, no row\n"
    "for the thickness, V not above 2 * t, a capacity not above 0 or a table that\n"
    "cannot be used is one message (with the table's line), exit status 1; each\n"
    "warning is a line on standard error (not with --quiet), exit status 0. With\n"
    "--pdf the report has a second page, the process sheet. In a --csv table the\n"
    "optional columns material, die_opening and press_capacity give each row its own.\n"
    "\n"
    "Solve: VAR's other texts and the type are the design options. The range is\n"
    "scanned at 1000 equal steps; where the result, as the window shows it, reaches\n"
    "VALUE to the thousandth the interval is bisected (at most 100 steps) and the\n"
    "shortest text that gives VALUE is taken. Prints VAR's caption (its English name\n"
    "with --names en), a TAB and the text, then the six results. The smallest\n"
    "solution is given; standard error says when there are others, and when the text\n"
    "is longer than the 6 characters the field takes. No solution in the range, or a\n"
    "result that shows one text throughout the range and not VALUE: a message and\n"
    "exit status 1.\n"
    "\n"
    "Sweep: VAR's other texts, the type, K and the view are the design options (the\n"
    "teeth with --pitch: the PCD of each step is the chain's). Step i, from 0 to\n"
    "N-1, is LO + i * (HI - LO) / (N - 1), worked out exactly from the texts of LO\n"
    "and HI and rounded half up to 0.001 (the teeth to whole numbers); each step is\n"
    "written as a field holds it (20, 20.5, 0.125) and computed as a fresh window\n"
    "with the field holding that text. The table has the columns step, type, the six\n"
    "fields (their texts less line breaks), k_factor or pitch and teeth where they\n"
    "are swept, and the six results; JSON rows are {\"step\", \"input\", \"results\",\n"
    "\"numbers\"}, with \"bend\" where K is not the default. A warning about a step's\n"
    "bend is said on standard error with its step (not with --quiet). --chart draws\n"
    "each result of --chart-results against VAR in a panel of its own, its axes\n"
    "labelled with names and units, the design's own value of VAR marked, the steps\n"
    "whose result overflows crossed at the panel's top and those a warning applies\n"
    "to shaded; above 2000 steps each panel draws the lowest and highest result of\n"
    "each 2000th of the steps. LO and HI must be digits with at most one \".\" (9\n"
    "digits before it, 18 after it), and no step may be the same text as the one\n"
    "before it, longer than its field, or a value the design does not take (a K\n"
    "outside 0 < K <= 1, teeth outside 3 to 10000, a PCD over 9 characters): one\n"
    "message naming the step, exit status 1. An unknown VAR, N not a whole number\n"
    "from 2 to 1000000, LO not below HI, and a chart's name that ends neither in\n"
    "\".svg\" nor in \".png\" are usage errors.\n"
    "\n"
    "Messages: each is one line on standard error, starting \"liner-calc: \". Input\n"
    "quoted in a message shows control characters, backslashes, double quotes and\n"
    "bytes that are not UTF-8 as \\xNN, and is cut after 80 bytes with \"…\" (a file\n"
    "name in its middle, so that its end shows). Under a Japanese locale\n"
    "(LANG=ja_JP.UTF-8) the messages are Japanese, the output is not. A run given no\n"
    "design, no table and nothing to solve computes the empty design and says so\n"
    "(not with --quiet).\n"
    "\n"
    "Design warnings: a design that is computed but from which no plate is made as\n"
    "it stands is said so, one line for each warning, on standard error (not with\n"
    "--quiet); the results are printed and the exit status stays 0. The warnings:\n"
    "R/t below the bend table's least R/t, or no row of it for the design (above);\n"
    "底径 <= 0 with a PCD given (the sprocket is too small for the plate); 幅 <= 0 or\n"
    "中立軸 <= 0 with R, the angle and the straight part given (no plate has these\n"
    "dimensions); an angle of 180 degrees or more. With --fatal-warnings each is an\n"
    "error: the design fails (nothing printed, no file written), or in a table its\n"
    "row, whose 幅 column gives the first warning, and the exit status is 1.\n"
    "\n"
    "Exit status: 0 done, 1 a row or design could not be computed, no solution, a\n"
    "file could not be read or written, or with --fatal-warnings a design warning, 2\n"
    "usage error.\n";

// What an option does with its value (empty for an option that takes none): nothing to say,
// or the reason of a usage error.
using Apply = std::string (*)(Options& options, const std::string& value);

// What an option belongs to: one design (its texts, its file, the files made of it), which
// --csv refuses; tables as well, which --csv takes and its usage error lists; --solve and
// --sweep, which --csv refuses with messages of their own; or the answers that end the run (--help,
// --version), which say so when given a value.
enum class Use { Design, Table, Solve, Sweep, Answer };

// One option of the command line.
struct OptionRow {
  // The long name without its dashes. It is a view that need not end in a NUL byte, so
  // ParseCommandLine copies it into a std::string before getopt_long sees it. NotAnOption compares
  // prefixes of it, and the messages put "--" in front again.
  std::string_view name;
  // Chooses between required_argument and no_argument for getopt_long. A row with false gets an
  // empty text in `apply`, and a value attached to it with "=" comes back as '?' and is explained
  // by NotAnOption.
  bool takesValue;
  // What the option list shows after the name: "TEXT", "[FILE...]"; FILE and DIR (a file and
  // a folder) and the words of a list such as "E|H" are what the bash completion offers.
  std::string_view meta;
  // Its text in the option list, which the list breaks into lines. Empty: the option is
  // listed with the next ones that have none, on one line ("--help, -h, --version").
  std::string_view help;
  // Called while the command line is still being read, so a later option sees and may replace what
  // an earlier one set. A non-empty answer ends the run at once with status 2. A value or file
  // that cannot be used goes into valueProblem or designProblem instead and is reported with
  // status 1 after the checks on how the options combine.
  Apply apply;
  // A row that leaves this out belongs to one design, so --csv refuses it. An option meant for
  // tables too has to say Use::Table, which also puts it into the list of that usage error.
  Use use = Use::Design;
  // Zero means there is no short form. RowOf finds the row by this character, but the table alone
  // does not make a new one work: ParseCommandLine also needs it in getopt_long's option string
  // and in the test that refuses short arguments other than -h.
  char shortName = 0;  // also -X
  // Affects OptionList alone. An unlisted option is still parsed, still given out by OptionNames
  // and still named in the usage error of --csv.
  bool listed = true;  // false: told of in the text of another option
  // What the bash completion offers for a value that is no file and no word of `meta`'s
  // list: words separated by blanks ("radius=": no blank after it), or, where `meta` is
  // "LIST", the items of a list separated by commas.
  std::string_view values = {};
};

// --sweep's variables as the completion offers them: "eccentricity= radius= ...".
std::string_view SweepValues() {
  // Built at the first call and kept until the program ends, so the view returned here, which the
  // option table stores, stays valid.
  static const std::string values = [] {
    std::string words;
    // The blank goes before a word and not after it, so the text has none at its end: two
    // variables a and b give "a= b=".
    for (const SweepVariable& variable : kSweepVariables)
      words += (words.empty() ? "" : " ") + std::string(variable.name) + "=";
    return words;
  }();
  return values;
}

// The results by English name, as --chart-results takes them.
std::string_view ResultValues() {
  // Static for the same reason as in SweepValues: the option table keeps a view of this text. The
  // blanks here separate the items; the commas of a typed list are the completion's concern.
  static const std::string values = [] {
    std::string words;
    for (const ResultColumn& result : kResultColumns)
      words += (words.empty() ? "" : " ") + std::string(result.english);
    return words;
  }();
  return values;
}

// A number of --target or --range: a number text as the strict conversion reads it, or a
// decimal with an exponent ("1e3"); finite.
std::optional<double> Number(std::string_view text) { return DecimalNumber(text); }

// A value of the press in `value`: wholly a number above 0; else the first problem of the run.
void SetPositive(Options& options, const std::string& text, std::string_view what,
                 std::optional<double>& value) {
  // A text that does not read leaves `value` as it was and does not stop the parse. The problem
  // waits in valueProblem, where an earlier one takes precedence, and ends the run with status 1
  // once the usage checks have passed.
  const PositiveReading reading = ReadPositive(text, what);
  if (reading.value)
    value = reading.value;
  else if (options.valueProblem.empty())
    options.valueProblem = BothOf(reading.problem).shown;
}

// --eccentricity and the other texts of kInputFields[I].
template <std::size_t I>
std::string SetText(Options& options, const std::string& value) {
  // A reference into kInputFields and not a copy, because the field's address is its identity:
  // `given` stores these addresses, and ParseCommandLine looks there for the PCD's field and for
  // the field --solve names.
  const InputField& field = kInputFields[I];
  // The member access field.text is made first and yields a pointer to a member of the texts,
  // through which the value is stored. The text goes in as typed, without a check of whether it is
  // a number; given twice, the option keeps its last text.
  options.design.texts.*field.text = value;
  options.designGiven = true;
  // A repeated option replaces the text above but is listed once, so `given` holds the fields in
  // the order they were first named, without duplicates.
  if (std::find(options.given.begin(), options.given.end(), &field) == options.given.end())
    options.given.push_back(&field);
  return {};
}

// A file to write, kept in `member`.
template <std::optional<std::string> Options::*member>
std::string SetFile(Options& options, const std::string& value) {
  // The path is kept as typed and not opened. ParseCommandLine later turns one that is standard
  // output into "-" and refuses one that is standard error, so the value may still change after
  // this.
  options.*member = value;
  // An output file alone counts as giving a design, so a run with just --dxf FILE is not taken for
  // one that was given nothing.
  options.designGiven = true;
  return {};
}

// A folder of --csv's files, kept in `member`.
template <std::optional<std::string> Options::*member>
std::string SetFolder(Options& options, const std::string& value) {
  // Unlike SetFile this leaves designGiven alone: a folder belongs to a table, and
  // ParseCommandLine refuses it without --csv.
  options.*member = value;
  return {};
}

// An option that takes no value and only turns `member` on.
template <bool Options::*member>
std::string SetFlag(Options& options, const std::string&) {
  // The template argument has to be a direct bool member of Options. Flags inside a nested struct,
  // such as those in `cad`, cannot be named that way and have lambdas of their own in the table.
  options.*member = true;
  return {};
}

// The set of the design, made where an option of the set is the first given.
SetInputs& SetOf(Options& options) {
  // Making the set on demand keeps "no option of the set was given" apart from a set of default
  // values. The reference points into `options`, and a later --design whose file has a set
  // replaces the whole set, prices included.
  if (!options.design.set) options.design.set = SetInputs{};
  return *options.design.set;
}

// --price-kg, --price-cut-m and --price-bend: a price of the set, 0 or more.
template <std::optional<double> Prices::*member, int I>
std::string SetPrice(Options& options, const std::string& value) {
  // Indexed by the template argument I, which has to match `member` in the table's rows: 0 with
  // perKg, 1 with perCutMetre, 2 with perBend. A mismatched pair would store the price correctly
  // but name the wrong option in the message.
  static constexpr const char* kNames[] = {"--price-kg", "--price-cut-m", "--price-bend"};
  const PriceReading price = ReadPrice(value, kNames[I]);
  // Returned, so a bad price is a usage error with status 2, where SetPositive puts a bad press
  // value aside for status 1. The test is for a missing reading, so a price of 0 passes.
  if (!price.price) return BothOf(price.problem).shown;
  SetOf(options).prices.*member = price.price;
  return {};
}

// --tolerance and --blank-tolerance: a class, looked up in the table once the command line is
// read.
template <std::string ToleranceClasses::*member>
std::string SetClass(Options& options, const std::string& value) {
  // Just a text of nothing but blanks is refused here. Whether the class exists cannot be told
  // yet, as --tolerance-table may still follow; CheckClass decides that at the end of
  // ParseCommandLine.
  if (TrimBlanks(value).empty())
    return Localized("%1 takes a tolerance class, as m",
                     {member == &ToleranceClasses::part ? "--tolerance" : "--blank-tolerance"});
  // Made once and then filled member by member, so --tolerance m followed by --blank-tolerance f
  // keeps both classes, in either order.
  if (!options.design.tolerance) options.design.tolerance = ToleranceClasses{};
  (*options.design.tolerance).*member = std::string(TrimBlanks(value));
  return {};
}

// A shop's table that cannot be used, as a message: "NAME" line 4: REASON.
std::string TableProblem(const std::string& path, ShopProblem problem) {
  // Takes the line out of this function's own copy of the problem and leaves 0 there, so the line
  // is stated by the prefix built here and BothOf gets a problem without one. A line of 0 or less
  // gives the name and a colon alone.
  const long line = std::exchange(problem.line, 0);
  return (line > 0 ? Localized("%1line %2: ", {Quote(path) + " ", std::to_string(line)})
                   : Quote(path) + ": ") +
         BothOf(problem).shown;
}

// The help text of --zoom spells the limit out as digits, which do not follow the constant.
// Changing kMaxZoomSteps stops the build here until that text is changed with it.
static_assert(kMaxZoomSteps == 100000, "the help of --zoom names the steps it takes");

// The options in the order of the help's list.
const std::vector<OptionRow>& OptionTable() {
  // Built once and not changed afterwards. A row's position is part of its getopt_long value
  // (kFirstOption plus the index), and RowOf hands out references into the vector, so rows must
  // not be added or moved while the program runs. Position matters for the help as well: options
  // without a text share a line only if they stand next to each other.
  static const std::vector<OptionRow> table{
      {"design", true, "FILE",
       "take the type, the six texts, the zoom and the blank's width and "
       "bend lines, the set and the tolerance classes (where it has them) "
       "from a design file (\"-\": standard input); the design options after "
       "it change single texts, those before it are replaced",
       [](Options& options, const std::string& value) -> std::string {
         // Set before the file is read, so a file that fails still counts as a design given.
         options.designGiven = true;
         // The file is read at its place on the command line and not after the parse. That is what
         // lets options after it change what it gave, while those before it are overwritten below.
         const DesignReading read =
             value == "-" ? ReadDesignStream(STDIN_FILENO) : ReadDesignFile(value);
         // A file that fails changes neither the texts nor the zoom. Answering with an empty
         // reason lets the parse go on, so a usage error elsewhere is reported first, with status
         // 2; the first file's problem is then reported with status 1.
         if (!read.design) {
           if (options.designProblem.empty())
             options.designProblem = DesignFileName(value) + ": " + DesignProblemText(read.problem);
           return {};
         }
         // The type, the texts, the zoom, the bend and the chain are replaced whatever the file
         // holds. The set, the classes, the material, the press and the blank further down are
         // replaced only where the file has them.
         options.design.trueCircle = read.design->trueCircle;
         options.design.texts = read.design->texts;
         options.zoom = read.design->zoom;
         // Forgetting the fields also matters for the later checks: a --pcd typed before the file
         // no longer conflicts with --pitch and no longer drops the file's chain, and --solve may
         // name a field whose text was typed before the file.
         options.given.clear();  // the texts given before it are the file's now
         // The null table makes the file's K stand as it is and drops a table that an earlier
         // --bend-table had put there.
         options.design.bend = BendSetting{read.design->bend, nullptr};
         options.design.chain = read.design->chain;
         // Without these two resets, a --pitch and --teeth typed before the file would be read at
         // the end of ParseCommandLine and overwrite the file's PCD and chain. Typed after the
         // file, they do so as intended.
         options.pitch.reset();
         options.teeth.reset();
         // Kept for messages made after the parse, such as the one about tolerance classes that
         // need their own table again.
         options.designFile = value;
         options.fromFile = *read.design;
         // The set and the classes of a file that has them; a file without keeps those given.
         if (read.design->set) options.design.set = read.design->set;
         // The two classes are replaced together: a file with classes also drops a class typed
         // before it that the file leaves empty.
         if (read.design->tolerance) options.design.tolerance = read.design->tolerance;
         // The material and the press of a file that has them; one without keeps those given.
         if (read.design->material) {
           // The name and the table it comes from travel together. A later --material replaces the
           // name and clears the table's name.
           options.design.process.material = read.design->material->name;
           options.design.process.fromTable = read.design->material->table;
         }
         // The press is replaced as a whole, so a file that gives only a die opening also drops a
         // capacity typed before it.
         if (!read.design->press.empty()) options.design.process.press = read.design->press;
         // The blank's settings of a file that has them; a file without them keeps those given.
         if (read.design->blank) {
           // The blank is held in two forms: as given in `blank`, and as the number and the kind
           // of bend lines that `cad` carries. They have to change together, as --blank-width and
           // --bend-lines also make them do.
           options.blank = read.design->blank;
           options.cad.blankWidth = BlankWidthMm(*options.blank);
           options.cad.bendLines = options.blank->bendLines;
         }
         return {};
       }},
      {"type", true, "E|H", "E true circle (the default), H horizontal eccentric",
       [](Options& options, const std::string& value) -> std::string {
         const auto trueCircle = TrueCircleOf(value);
         // Tests whether a type was read at all, not which one: a type that is not the true circle
         // is a value too, namely false, and must not be refused here. The line below takes the
         // value itself.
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
       "with --teeth, in place of --pcd: the chain's pitch, mm; the PCD "
       "is p / sin(180°/N), rounded to 0.001 mm",
       [](Options& options, const std::string& value) -> std::string {
         // Kept as text, because the PCD needs the pitch and the teeth together and either may
         // come first. ParseCommandLine reads both with ReadChain when the whole line is known.
         options.pitch = value;
         options.designGiven = true;
         return {};
       }},
      {"teeth", true, "N", "with --pitch: the sprocket's number of teeth N, 3 or more",
       [](Options& options, const std::string& value) -> std::string {
         // Text for the same reason as the pitch. Teeth that are no whole number, or too few, are
         // therefore not noticed here but when the chain is read.
         options.teeth = value;
         options.designGiven = true;
         return {};
       }},
      {"k-factor", true, "K",
       "the bend's K-factor, 0 < K <= 1: the developed length and the "
       "flat blank are measured on the neutral line K\u00a0*\u00a0t from the inner "
       "face (default 0.5, t/2)",
       [](Options& options, const std::string& value) -> std::string {
         // Set before the value is read, so --k-factor beside --bend-table is refused as a usage
         // error even where the K itself is bad.
         options.kGiven = true;
         const KReading k = ReadKFactor(value, "--k-factor");
         if (!k.k) {
           // The first problem is kept, since a later one must not hide it. The bend stays as it
           // was, which has no effect on a result because the run ends with status 1.
           if (options.valueProblem.empty()) options.valueProblem = BothOf(k.problem).shown;
           return {};
         }
         // A typed K has no table behind it: the table's name is empty, its line is 0 and the
         // table pointer is null.
         options.design.bend = BendSetting{BendData{*k.k, KSource::Typed, {}, 0}, nullptr};
         return {};
       },
       Use::Table},
      {"bend-table", true, "FILE",
       "take K from the first row of the shop's bend table (CSV) that "
       "holds the design's thickness and R/t",
       [](Options& options, const std::string& value) -> std::string {
         // Set before the file is opened, for the check against --k-factor, which does not depend
         // on whether the table could be read.
         options.tableGiven = true;
         const BendTableReading read = ReadBendTable(value);
         if (!read.table) {
           if (options.valueProblem.empty())
             options.valueProblem = TableProblem(value, read.problem);
           return {};
         }
         // K is not chosen here. The row depends on the thickness and on R/t, and options further
         // on may still change both, so the table is stored with default bend data beside it.
         options.design.bend = BendSetting{{}, read.table};
         return {};
       },
       Use::Table},
      {"material", true, "NAME",
       "the plate's grade for the press brake (SS400, SM490A, "
       "S275JR, S355JR, 400HBW or a grade of --material-table): "
       "prints the tool radius, the angles, the die and the "
       "force after the results",
       [](Options& options, const std::string& value) -> std::string {
         // The name is stored unchecked, as the table that should hold it may be given later.
         // CheckMaterialName looks at it once the parse is over.
         options.design.process.material = value;
         // A typed name is not tied to the table that a design file named for its own material.
         options.design.process.fromTable.clear();
         return {};
       },
       Use::Table},
      {"material-table", true, "FILE",
       "look the material up in the shop's own table (CSV) "
       "in place of the one shipped",
       [](Options& options, const std::string& value) -> std::string {
         const MaterialTableReading read = ReadMaterialTable(value);
         if (!read.table) {
           // The problem is put aside and the table in use stays the one before. ParseCommandLine
           // skips the check of the material's name when a problem is waiting, so a name is not
           // called unknown because its table failed.
           if (options.valueProblem.empty())
             options.valueProblem = TableProblem(value, read.problem);
           return {};
         }
         // Stored apart from the material's name, so --material and --material-table work in
         // either order.
         options.design.process.table = read.table;
         return {};
       },
       Use::Table},
      {"die-opening", true, "V",
       "the die opening V, mm, more than 2\u00a0*\u00a0t (default 8\u00a0*\u00a0t "
       "up to t\u00a0=\u00a012, 10\u00a0*\u00a0t above)",
       [](Options& options, const std::string& value) -> std::string {
         // Remembered apart from the value, so that a die opening without a material is refused
         // even where its number did not read. That check is not made with --csv, where a row can
         // bring its own material.
         options.pressGiven = true;
         SetPositive(options, value, "--die-opening", options.design.process.press.dieOpening);
         return {};
       },
       Use::Table},
      {"press-capacity", true, "KN",
       "the press brake's capacity, kN: a warning where the "
       "force over the blank's width exceeds it",
       [](Options& options, const std::string& value) -> std::string {
         options.pressGiven = true;
         // The capacity and the die opening fill separate members, and a bad one leaves the other
         // in place. The option's name is passed along for the message.
         SetPositive(options, value, "--press-capacity", options.design.process.press.capacityKn);
         return {};
       },
       Use::Table},
      {"zoom", true, "SEQ",
       "\"+\" zooms in (1.25 times), \"-\" zooms out (0.75 times), in order, "
       "each followed by a recalculation; a zoom the view refuses at its "
       "bounds is left out, as in the window, and it takes at most 100000 "
       "steps, as many as a design file keeps",
       [](Options& options, const std::string& value) -> std::string {
         // The characters are checked before AcceptedZoom is called, so that function gets a text
         // of "+" and "-" alone.
         if (!IsZoomSequence(value))
           return Localized("--zoom takes only \"+\" and \"-\", not %1", {Quote(value)});
         // The limit is on the steps the view accepts and not on the characters typed, so a longer
         // text passes if enough of its steps are refused at the view's bounds.
         if (const std::size_t steps = AcceptedZoom(value).size(); steps > kMaxZoomSteps)
           return Localized("--zoom gives %1 steps the view accepts; it takes at most %2",
                            {std::to_string(steps), std::to_string(kMaxZoomSteps)});
         // The text is kept as typed, refused steps included; the shorter accepted text above
         // serves only for the count.
         options.zoom = value;
         return {};
       },
       Use::Table},
      {"dxf", true, "FILE", "also write the drawing for CAD as DXF, in millimetres",
       SetFile<&Options::dxf>},
      {"svg", true, "FILE", "also write it as SVG at true scale (1 mm per mm printed at 100 %)",
       SetFile<&Options::svg>},
      {"png", true, "FILE", "also write the plot area as the window shows it, as PNG",
       SetFile<&Options::png>},
      {"pdf", true, "FILE",
       "also write the report page the window prints (A4 landscape, the "
       "profile at true scale or the largest standard scale that fits: "
       "enlarged up to 50:1, reduced down to 1:1000)",
       SetFile<&Options::pdf>},
      {"date", true, "YYYY-MM-DD",
       "the date of the report page (--pdf): that day, without a time, "
       "and the PDF dated at its 00:00 UTC (default: the moment of "
       "SOURCE_DATE_EPOCH where it is set, else now)",
       [](Options& options, const std::string& value) -> std::string {
         // Assigned first and tested after, so a day that does not read leaves the date empty; the
         // usage error below then ends the run. A date that was read also keeps ParseCommandLine
         // from looking at SOURCE_DATE_EPOCH.
         options.date = PageDay(value);
         if (!options.date)
           return Localized("--date takes a day as YYYY-MM-DD, not %1", {Quote(value)});
         return {};
       }},
      {"save-design", true, "FILE", "also write the design computed as a design file",
       SetFile<&Options::saveDesign>},
      {"grid", false, "", "put the graph paper into the DXF and the SVG too",
       [](Options& options, const std::string&) -> std::string {
         // Written out because SetFlag takes a pointer to a member of Options, and this flag lies
         // one level deeper, in `cad`.
         options.cad.grid = true;
         return {};
       },
       Use::Table},
      {"blank-width", true, "MM",
       "draw the flat blank as a strip of this width: in the DXF and the "
       "SVG a closed outline to cut, on the report page at its scale "
       "(default: its centre line with a mark at each bend line, which "
       "gives nothing to cut)",
       [](Options& options, const std::string& value) -> std::string {
         const std::optional<double> width = StrictVal(value);
         // Three kinds of text fail here: one that is no number, one that is 0 or below, and an
         // infinite one. Written as a negated comparison, the middle test also refuses a NaN,
         // which compares false with everything.
         if (!width || !(*width > 0) || !std::isfinite(*width))
           return Localized("--blank-width takes a width in mm greater than 0, not %1",
                            {Quote(value)});
         options.cad.blankWidth = *width;
         // Keeps settings made earlier: after --bend-lines ticks --blank-width 300 the blank has
         // both the ticks and the width. Starting from fresh settings would lose the ticks.
         options.blank = options.blank.value_or(BlankSettings{});
         // The width is kept as its text here, beside the number in `cad`.
         options.blank->width = value;
         return {};
       },
       Use::Table},
      {"bend-lines", true, "full|ticks|none",
       "the bend lines of a blank with a width in the DXF, the SVG and on "
       "the report page: "
       "across it (full, the default), ticks at both edges for laser "
       "marking, 5 mm long or a third of the width where that is less "
       "(ticks), or left out for cutting only (none)",
       [](Options& options, const std::string& value) -> std::string {
         const std::optional<BendLines> bendLines = BendLinesNamed(value);
         if (!bendLines)
           return Localized("--bend-lines must be full, ticks or none, not %1", {Quote(value)});
         // Stored in `cad` and in the blank's settings, as the width is. The option is accepted
         // without a width; nothing here asks for one.
         options.cad.bendLines = *bendLines;
         options.blank = options.blank.value_or(BlankSettings{});
         options.blank->bendLines = *bendLines;
         return {};
       },
       Use::Table},
      {"quantity", true, "N",
       "the plates of the set, 1 or more (default: the chain's "
       "teeth times --sprockets, else 1)",
       [](Options& options, const std::string& value) -> std::string {
         // The last argument is the least count taken: 1 here and 0 for the spares. A count that
         // does not read is a usage error, and no set is made for it.
         const CountReading count = ReadCount(value, "--quantity", 1);
         if (!count.count) return BothOf(count.problem).shown;
         // The quantity stays optional in the set, because "not given" has a meaning of its own:
         // the number then comes from the chain's teeth and the sprockets, or is 1. A default
         // stored here would hide that.
         SetOf(options).quantity = count.count;
         return {};
       },
       Use::Table},
      {"sprockets", true, "N", "the sprockets on the shaft, a plate a tooth each (default 1)",
       [](Options& options, const std::string& value) -> std::string {
         const CountReading count = ReadCount(value, "--sprockets", 0);
         if (!count.count) return BothOf(count.problem).shown;
         // A plain number, unlike the quantity, so the member's default stands when the option is
         // absent.
         SetOf(options).sprockets = *count.count;
         return {};
       },
       Use::Table},
      {"spares", true, "N",
       "plates made besides the set, 0 or more, in every set_* "
       "figure (default 0)",
       [](Options& options, const std::string& value) -> std::string {
         const CountReading count = ReadCount(value, "--spares", 0);
         // Tests for a missing reading and not for zero, so --spares 0 is accepted and stored as
         // 0.
         if (!count.count) return BothOf(count.problem).shown;
         SetOf(options).spares = *count.count;
         return {};
       },
       Use::Table},
      {"price-kg", true, "PRICE", "the price of a kilogram of plate, for the cost",
       SetPrice<&Prices::perKg, 0>, Use::Table},
      {"price-cut-m", true, "PRICE", "the price of a metre of cut",
       SetPrice<&Prices::perCutMetre, 1>, Use::Table},
      {"price-bend", true, "PRICE", "the price of a bend", SetPrice<&Prices::perBend, 2>,
       Use::Table},
      {"tolerance", true, "CLASS",
       "the general tolerance class of the bent part (its width "
       "and angle): f, m, c, v (ISO 2768-1), B, C (JIS B 0408)",
       SetClass<&ToleranceClasses::part>, Use::Table},
      {"blank-tolerance", true, "CLASS", "the class of the flat blank (its length and width)",
       SetClass<&ToleranceClasses::blank>, Use::Table},
      {"tolerance-table", true, "FILE",
       "take the classes from the shop's tolerance table (CSV) "
       "in place of the one built in",
       [](Options& options, const std::string& value) -> std::string {
         const ToleranceTableReading read = ReadToleranceTable(value);
         if (!read.table) {
           if (options.valueProblem.empty())
             options.valueProblem = TableProblem(value, read.problem);
           return {};
         }
         // The last table that reads is the one used. When none is given, ParseCommandLine puts
         // the built-in table into this member, so after a parse that lets the run go on it is no
         // longer the option that tells whether a shop's table was given.
         options.toleranceTable = read.table;
         // The path's presence is what marks a table from the command line. Its base name later
         // becomes the table's name in the tolerance classes.
         options.toleranceTableFile = value;
         return {};
       },
       Use::Table},
      {"cut-only", false, "",
       "write only the blank's closed CUT outline and its bend "
       "lines (BEND) into the DXF and the SVG, its corner at 0,0",
       [](Options& options, const std::string&) -> std::string {
         // A member of `cad` and so out of SetFlag's reach, like the grid. That there is a width
         // and a file to write is checked after the parse, as those options may follow this one.
         options.cad.cutOnly = true;
         return {};
       },
       Use::Table},
      {"dxf-version", true, "2000|r12",
       "the DXF's version: AutoCAD 2000 (the default), or R12 "
       "for older nesting and cutting programs",
       [](Options& options, const std::string& value) -> std::string {
         // The upper-case R12 is taken as well, though the message and the option list name the
         // lower-case form.
         if (value != "2000" && value != "r12" && value != "R12")
           return Localized("--dxf-version must be 2000 or r12, not %1", {Quote(value)});
         // Three texts get this far, so whatever is not "2000" is one of the two spellings of R12.
         // A new version has to be added to the test above and told apart here.
         options.dxfVersion = value == "2000" ? DxfVersion::R2000 : DxfVersion::R12;
         return {};
       },
       Use::Table},
      {"format", true, "tsv|csv|json|jsonl",
       "what is printed: tsv (one design's default), csv (a table's default), json or jsonl",
       [](Options& options, const std::string& value) -> std::string {
         // Assigned before the test, so an unknown format leaves the member empty. Without the
         // option it is empty too, which leaves room for one design and a table to have different
         // defaults.
         options.format = OutputFormatOf(value);
         if (!options.format)
           return Localized("--format must be %1, not %2", {OutputFormatList(), Quote(value)});
         return {};
       },
       Use::Table},
      {"names", true, "en|ja",
       "English names in TSV and CSV: width, developed_length, "
       "root_diameter, body_outer_diameter, max_outer_diameter, "
       "root_height; inputs type, eccentricity, radius, angle, thickness, "
       "straight, pcd (ja, the window's captions, is the default)",
       [](Options& options, const std::string& value) -> std::string {
         if (value != "en" && value != "ja")
           return Localized("--names must be en or ja, not %1", {Quote(value)});
         // Nothing but "en" and "ja" passes the test above, so the other case is Japanese.
         options.names = value == "en" ? Names::English : Names::Japanese;
         return {};
       },
       Use::Table},
      {"strict", false, "",
       "a text that is not wholly a number is an error: the design (or "
       "the row) fails, exit status 1",
       [](Options& options, const std::string&) -> std::string {
         // Overwrites the silent setting of an earlier --quiet. Together with the test in --quiet
         // this makes --strict win in either order.
         options.check = TextCheck::Strict;
         return {};
       },
       Use::Table},
      {"quiet", false, "",
       "no warnings about such texts, and no note that nothing was given "
       "(errors are still reported)",
       [](Options& options, const std::string&) -> std::string {
         // With --strict already given the check stays strict, so a text that is not wholly a
         // number still fails the design. `quiet` below is set in both cases.
         if (options.check != TextCheck::Strict) options.check = TextCheck::Silent;
         options.quiet = true;
         return {};
       },
       Use::Table},
      {"fatal-warnings", false, "",
       "a design warning is an error: the design (or the row) fails, exit "
       "status 1; said even with --quiet",
       SetFlag<&Options::fatalWarnings>, Use::Table},
      {"csv", false, "[FILE...]",
       "compute each row of the tables in the files, in order (\"-\" or no "
       "file: standard input)",
       SetFlag<&Options::csv>, Use::Table},
      {"jobs", true, "N",
       "with --csv: compute the rows on N threads (default: the number of "
       "CPUs the program may run on), written in input order, the same "
       "output as with one thread",
       [](Options& options, const std::string& value) -> std::string {
         unsigned jobs = 0;
         // Reads digits alone: std::from_chars skips no blanks and takes no "+", and for an
         // unsigned number no "-" either. A number too large for the type comes back as an error
         // instead of wrapping.
         const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
         // `end` has to be the end of the text, which refuses "4x" though its 4 was read. An empty
         // text fails by the error code, 0 and 1025 by the bounds, while 1 and 1024 pass.
         if (error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > 1024)
           return Localized("--jobs takes a number of threads from 1 to 1024, not %1",
                            {Quote(value)});
         options.jobs = jobs;
         return {};
       },
       Use::Table},
      {"dxf-dir", true, "DIR",
       "with --csv: write one DXF per computed row into DIR, named after "
       "the row's number and type (1-E.dxf, 2-H.dxf, ...); an existing "
       "file is not replaced (the row fails) unless --force is given",
       SetFolder<&Options::dxfDir>, Use::Table},
      {"design-dir", true, "DIR",
       "with --csv: write one design file per computed row into DIR, "
       "named as --dxf-dir names its files (1-E.liner, 2-H.liner, ...), "
       "with the same --force rule",
       SetFolder<&Options::designDir>, Use::Table},
      {"manifest", true, "FILE",
       "with --dxf-dir: also write one CSV row per part for the "
       "nesting program (name, material, thickness, quantity, "
       "blank length and width, mass, DXF file)",
       [](Options& options, const std::string& value) -> std::string {
         // Not set through SetFile, which would mark a design as given; the manifest belongs to a
         // table. It is still among the outputs that ParseCommandLine compares with standard
         // output and standard error.
         options.manifest = value;
         return {};
       },
       Use::Table},
      {"dxf-name", true, "MASK",
       "with --dxf-dir: name the files from the row's fields "
       "{row} {name} {type} {material} {t} {qty} (default "
       "{row}-{type}), each checked before a file is written",
       [](Options& options, const std::string& value) -> std::string {
         MaskReading mask = ReadMask(value);
         // The reason is finished text and becomes the usage error as it is. Only a mask that was
         // read is moved into the options.
         if (!mask.mask) return mask.reason;
         options.dxfName = std::move(mask.mask);
         return {};
       },
       Use::Table},
      {"force", false, "", "", SetFlag<&Options::force>, Use::Table, 0, /*listed=*/false},
      {"solve", true, "VAR",
       "find the text of VAR (eccentricity, radius, thickness or straight, "
       "mm; angle, degrees) for which a result shows the target",
       [](Options& options, const std::string& value) -> std::string {
         options.solve = InputFieldNamed(value);
         // The null test comes first, as an unknown name has no field to ask about. The PCD has a
         // field but is not among the variables the message offers.
         if (!options.solve || !IsSolveVariable(*options.solve))
           return Localized(
               "--solve takes eccentricity, radius, angle, thickness or straight, not %1",
               {Quote(value)});
         return {};
       },
       Use::Solve},
      {"target", true, "RESULT=VALUE",
       "the result (by caption or English name) and the value, mm, it must "
       "show to the thousandth",
       [](Options& options, const std::string& value) -> std::string {
         const std::size_t at = value.find('=');
         // Without a "=" both halves stay empty, so the one test below gives the same message for
         // a missing sign, an unknown result and a bad number. With "root_height=12.5" the sign is
         // at 11: the name is the first 11 characters and 12.5 the number.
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
       },
       Use::Solve},
      {"range", true, "LO:HI",
       "where VAR is looked for, in its unit, 0 <= LO < HI (default 0:100 "
       "for eccentricity and thickness, 0:500 radius, 0:180 angle, 0:1000 "
       "straight)",
       [](Options& options, const std::string& value) -> std::string {
         // The split is at the first colon. In "1:2:3" the upper half is therefore "2:3", which
         // has to read as a number by itself.
         const std::size_t colon = value.find(':');
         const auto low = colon == std::string::npos
                              ? std::nullopt
                              : Number(std::string_view(value).substr(0, colon));
         const auto high = colon == std::string::npos
                               ? std::nullopt
                               : Number(std::string_view(value).substr(colon + 1));
         // The numbers are looked at only when both are there. 0:100 passes; 5:5 fails because LO
         // must lie below HI, and a negative LO fails the first comparison.
         if (!low || !high || !(*low >= 0 && *low < *high))
           return Localized("--range must be LO:HI with 0 <= LO < HI, not %1", {Quote(value)});
         options.range = SolveRange{*low, *high};
         return {};
       },
       Use::Solve},
      {"sweep", true, "VAR=LO:HI:N",
       "compute the design at N steps of VAR from LO to HI (2 <= N <= "
       "1000000) and print them as a table, a row a step: VAR is "
       "eccentricity, radius, angle, thickness, straight, pcd, k_factor, or "
       "teeth with --pitch; each step rounded half up to 0.001, the teeth to "
       "whole numbers (see Sweep below)",
       [](Options& options, const std::string& value) -> std::string {
         // The text as typed is kept beside the request read from it, and is stored before the
         // checks.
         options.sweepText = value;
         const std::size_t equals = value.find('=');
         // The colon is looked for from the "=" on. For "radius=10:20:5" the "=" is at 6, this
         // colon at 9 and the second at 12.
         const std::size_t colon = value.find(':', equals == std::string::npos ? 0 : equals);
         // With no first colon the search is left out: npos + 1 wraps to 0, and the search would
         // begin again at the start of the text.
         const std::size_t second = colon == std::string::npos ? colon : value.find(':', colon + 1);
         // Exactly two colons must follow the sign. The test for a third comes last, after
         // `second` is known to be a position, for the same wrap-around at npos.
         if (equals == std::string::npos || second == std::string::npos ||
             value.find(':', second + 1) != std::string::npos)
           return Localized("--sweep must be VAR=LO:HI:N, not %1", {Quote(value)});
         SweepRequest request;
         // The lengths leave out the separators: in "radius=10:20:5" the pieces are 0 to 5, then 9
         // - 6 - 1 = 2 characters from 7 ("10"), 12 - 9 - 1 = 2 from 10 ("20"), and the rest from
         // 13 ("5").
         if (const auto problem = ReadSweepRequest(
                 value.substr(0, equals), value.substr(equals + 1, colon - equals - 1),
                 value.substr(colon + 1, second - colon - 1), value.substr(second + 1), request))
           return Localized("--sweep %1: %2", {Quote(value), BothOf(*problem).shown});
         // Moved into the options after the whole request has been read, so a request that failed
         // halfway does not get there.
         options.sweep = std::move(request);
         return {};
       },
       Use::Sweep, 0, true, SweepValues()},
      {"chart", true, "FILE",
       "with --sweep: also write its chart, a panel for each result against "
       "VAR, as SVG or as PNG by the name's extension (.svg, .png)",
       [](Options& options, const std::string& value) -> std::string {
         // The name's ending is tested now because it decides the kind of chart. The path itself
         // is not opened here.
         if (!ChartFormatOf(value))
           return Localized("--chart takes a name ending in .svg or .png, not %1", {Quote(value)});
         options.chart = value;
         return {};
       },
       Use::Sweep},
      {"chart-results", true, "LIST",
       "the results the chart shows, by caption or English name, separated "
       "by commas (default: all six)",
       [](Options& options, const std::string& value) -> std::string {
         // A second --chart-results replaces the first list and does not add to it.
         options.chartResults.clear();
         // Tells a given list from the default, and lets the later checks ask for --sweep and
         // --chart.
         options.chartResultsGiven = true;
         std::string_view rest = value;
         for (;;) {
           const std::size_t comma = rest.find(',');
           // Without a comma left, `comma` is npos and substr takes the rest whole, which is the
           // last item. A comma at the very end leads to one more round with an empty name.
           const ResultColumn* result = ResultNamed(rest.substr(0, comma));
           if (!result)
             return Localized(
                 "--chart-results takes results by caption or English name, separated by "
                 "commas, not %1",
                 {Quote(value)});
           // Compares addresses of result columns, so a result named once by its caption and once
           // in English is one panel if both names lead to the same column. The order of first
           // mention is kept: "width,root_height,width" gives two results.
           if (std::find(options.chartResults.begin(), options.chartResults.end(), result) ==
               options.chartResults.end())
             options.chartResults.push_back(result);
           // The test stands after the item has been stored, so the last one is not lost, and
           // before the removal below, where npos + 1 would be 0 and the loop would not end.
           if (comma == std::string_view::npos) break;
           rest.remove_prefix(comma + 1);
         }
         return {};
       },
       Use::Sweep, 0, true, ResultValues()},
      {"verbose", false, "", "also show the warnings of the Qt libraries on standard error",
       SetFlag<&Options::verbose>, Use::Table},
      {"help", false, "", "",
       [](Options& options, const std::string&) -> std::string {
         // Only noted here; ParseCommandLine prints the help right after this returns. What stands
         // later on the command line is then not looked at, while an option before it has already
         // done its work.
         options.show = Options::Show::Help;
         return {};
       },
       Use::Answer, 'h'},
      {"version", false, "", "",
       [](Options& options, const std::string&) -> std::string {
         // Handled like the help: the version is printed as soon as this option is met, before the
         // checks of how the options go together.
         options.show = Options::Show::Version;
         return {};
       },
       Use::Answer},
  };
  return table;
}

// The widest line of --help: it fits a terminal of 80 columns.
constexpr std::size_t kHelpWidth = 79;

// The columns a text of the option list takes: one a character, as its texts are Latin (the
// bytes that do not continue a UTF-8 sequence).
std::size_t Columns(std::string_view text) {
  // A UTF-8 continuation byte has the form 10xxxxxx, so masking with 0xC0 gives 0x80. "180°" is
  // five bytes, C2 B0 for the sign, and four columns. The cast keeps the byte from being
  // sign-extended where char is signed. A text of double-width characters would need another
  // measure.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// `text`, starting at column `indent`, broken at its blanks so that no line passes kHelpWidth;
// each line after the first starts at `indent` too. A no-break space (U+00A0) holds two words
// together ("K * t") and is written as a blank.
std::string Filled(std::string_view text, std::size_t indent) {
  constexpr std::string_view kNoBreakSpace = "\u00a0";
  std::string filled;
  // The columns used on the current line, the indent included, since the caller has already
  // written that much before the first word.
  std::size_t column = indent;
  bool lineEmpty = true;
  while (!text.empty()) {
    // Only the ordinary blank ends a word. The bytes of a no-break space contain no 0x20, so "K *
    // t" written with them arrives here as one word.
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // Takes off the word and one blank. At the last word there is no blank to skip, and npos + 1
    // would be 0: nothing would be removed and the loop would run forever.
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    // The 1 is the blank before the word. At column 70 a word of 8 columns ends at 79 and stays,
    // one of 9 goes to the next line. The first word of a line is exempt, so one that is too long
    // by itself sticks out instead of leaving an empty line before it.
    if (!lineEmpty && column + 1 + Columns(word) > kHelpWidth) {
      filled += '\n' + std::string(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    // The blank is written in front of the next word on the line and not after a word, so no line
    // broken here ends in one.
    if (!lineEmpty) {
      filled += ' ';
      ++column;
    }
    for (std::size_t at = 0; at < word.size();) {
      // The minimum turns "not found" into the end of the word, so the last piece, or a word
      // without a no-break space, is copied in the same way as the others.
      const std::size_t next = std::min(word.find(kNoBreakSpace, at), word.size());
      filled.append(word.substr(at, next - at));
      if (next == word.size()) break;
      filled += ' ';
      // Steps over the two bytes of the no-break space, for which one blank has been written.
      at = next + kNoBreakSpace.size();
    }
    // Counts the original word with its no-break spaces. Each of those is one column, like the
    // blank that replaced it, so the count agrees with what was written.
    column += Columns(word);
    lineEmpty = false;
  }
  return filled;
}

// The option list of --help: each option, its value's name and its text from column 23, or on
// the lines below where the option is too long for that, broken to fit kHelpWidth.
std::string OptionList() {
  constexpr std::size_t kTextColumn = 23;
  std::string list, together;  // `together`: options with no text of their own, so far
  // Writes the options gathered so far as one line and does nothing when there are none. It runs
  // before an option that has a text, which keeps the table's order, and again after the loop,
  // because the gathered options may be the last rows.
  const auto flush = [&] {
    if (together.empty()) return;
    list += "  " + together + '\n';
    together.clear();
  };
  for (const OptionRow& row : OptionTable()) {
    // Has to come before the test for an empty text: an unlisted row has none, and would otherwise
    // be gathered into the line of --help and --version.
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
    // At least two blanks must fit between option and text. "  --type E|H" is 12 characters and
    // gets 11 blanks to reach 23; "  --material-table FILE" is 23 characters, 25 with the two, so
    // its text starts on the next line.
    line += line.size() + 2 <= kTextColumn ? std::string(kTextColumn - line.size(), ' ')
                                           : '\n' + std::string(kTextColumn, ' ');
    // The text is already at its column when Filled gets it, by the padding or by the new line
    // above, so the same number serves as its starting column and as the indent of the lines it
    // breaks off.
    list += line + Filled(row.help, kTextColumn) + '\n';
  }
  flush();
  return list;
}

// Writes the reason and the hint to standard error and answers 2, the exit status of a usage
// error, so a check can return the call itself.
int UsageError(const std::string& reason) {
  Report(stderr, reason);
  Print(stderr, Localized("Try 'liner-calc --help'\n"));
  return 2;
}

// getopt_long's value for the option of row i.
constexpr int kFirstOption = 256;

// "--a, --b and --c": the names, `last` before the last of them.
std::string NameList(const std::vector<std::string_view>& names, std::string_view separator,
                     std::string_view last) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // For a, b and c the separator goes before b and `last` before c, giving "--a, --b and --c".
    // Two names get `last` alone, one name gets neither, and no names give an empty text.
    if (i > 0) list += i + 1 == names.size() ? last : separator;
    list += "--" + std::string(names[i]);
  }
  return list;
}

// The row of the option getopt_long returned as `c`.
const OptionRow& RowOf(int c);

// Why an argument that getopt_long took for no option of the table is none: a name that
// starts more than one option is ambiguous, any other is unknown. An option given a value
// that it takes none of (`valueGiven`, getopt_long's `option` its value) is unknown too
// ("--csv=1"), but for --help and --version, which say that they take none.
std::string NotAnOption(std::string_view arg, bool valueGiven, int option) {
  // The row is looked up only when a value was given. Otherwise `option` is 0, which is the value
  // of no option.
  if (valueGiven && RowOf(option).use == Use::Answer)
    return Localized("option --%1 takes no value", {RowOf(option).name});
  if (!valueGiven && arg.starts_with("--")) {
    std::string_view name = arg.substr(2);
    // Cuts off a value written with "=", which is no part of the name. Without the sign substr
    // takes the whole text.
    name = name.substr(0, name.find('='));
    std::vector<std::string_view> candidates;
    // An empty name, as in "--=5", would be a prefix of every row and be called ambiguous. It is
    // left to the answer for an unknown option.
    if (!name.empty())
      for (const OptionRow& row : OptionTable())
        if (row.name.starts_with(name)) candidates.push_back(row.name);
    // "--ch" fits chart and chart-results, and the message names both. One match or none falls
    // through to "unknown option".
    if (candidates.size() > 1)
      return Localized("ambiguous option %1 (%2)",
                       {Quote(arg), NameList(candidates, ", ", Localized(" or "))});
  }
  return Localized("unknown option %1", {Quote(arg)});
}

// The row of the option getopt_long returned as `c`.
const OptionRow& RowOf(int c) {
  const std::vector<OptionRow>& table = OptionTable();
  // The values of the long options start at 256, above those of characters, so they do not meet 1
  // for an operand, ':' , '?' or 'h'. The difference is the row's index in the table, the reverse
  // of what ParseCommandLine puts into `longOptions`.
  if (c >= kFirstOption) return table[static_cast<std::size_t>(c - kFirstOption)];
  // The result is used without a test, so `c` must be the short name of some row. The option
  // string admits -h alone, which the help's row has.
  return *std::find_if(table.begin(), table.end(),
                       [&](const OptionRow& row) { return row.shortName == c; });
}

}  // namespace

// Of these four parts only the option list follows the table. The synopsis and the text after the
// list are fixed, so a new or changed option needs an edit there as well.
std::string HelpText() {
  return std::string(kUsage) + std::string(kHelpIntro) + OptionList() + std::string(kHelpRest);
}

// Gives the table without its functions and help texts, as the completion needs it. The views in
// the answer point into text that lasts as long as the program, and unlisted options are included.
std::vector<OptionName> OptionNames() {
  std::vector<OptionName> names;
  for (const OptionRow& row : OptionTable())
    names.push_back({row.name, row.takesValue, row.meta, row.shortName, row.values});
  return names;
}

// Returns the exit status when the run ends here, and nothing when it should go on with `options`.
// It works in stages: the options are applied in order, then their combinations are checked
// (status 2), then the problems put aside are reported (status 1). The chain, the classes, the
// material and the report's date are settled last, since they need the whole line.
std::optional<int> ParseCommandLine(int argc, char** argv, std::string_view version,
                                    Options& options) {
  const std::vector<OptionRow>& table = OptionTable();
  std::vector<std::string> names;  // NUL-terminated, for getopt_long
  // longOptions keeps pointers into these strings. Growing the vector would move them, and short
  // strings hold their characters inside the object, so pointers already stored would dangle. With
  // the room reserved nothing moves.
  names.reserve(table.size());
  std::vector<option> longOptions;
  // One entry a row, in the table's order. The entry's value is the row's index above
  // kFirstOption, from which RowOf finds the row again.
  for (std::size_t i = 0; i < table.size(); ++i) {
    names.emplace_back(table[i].name);
    longOptions.push_back({names.back().c_str(),
                           table[i].takesValue ? required_argument : no_argument, nullptr,
                           kFirstOption + static_cast<int>(i)});
  }
  // getopt_long knows the end of the list by an entry of zeros.
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // "-" first: operands come back in their place, as the value of option 1, so that they may
  // stand among the options; ":" next: a missing value is ':', not '?'. Only -h is short.
  // getopt_long says nothing itself (opterr), and starts afresh (optind 0).
  opterr = 0;
  optind = 0;
  // Collected now and judged after the loop: a file name may come before --csv, and without --csv
  // it is an unexpected argument.
  std::vector<std::string> operands;
  bool oneDesign = false;  // an option of one design was given, which --csv refuses
  for (;;) {
    // A short option other than -h, or several together, is not taken apart: the argument
    // as a whole is unexpected, and the message names it whole.
    const int next = optind == 0 ? 1 : optind;
    // getopt_long does not reorder arguments in this mode, so this is the one it takes next.
    // optind is 0 before the first call, when that is argument 1.
    if (next < argc) {
      const std::string_view arg = argv[next];
      // A lone "-" passes as an operand, and names with two dashes go to getopt_long. "-x" and
      // "-hv" are refused. The value of an option is not tested here: in "--radius -5" getopt_long
      // takes both arguments in one call, and the next round starts behind them.
      if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-' && arg != "-h")
        return UsageError(Localized("unexpected argument %1", {Quote(arg)}));
    }
    const int c = getopt_long(argc, argv, "-:h", longOptions.data(), nullptr);
    if (c == -1) break;
    // An operand, with its text in optarg. It has no row in the table and must not reach RowOf.
    if (c == 1) {
      operands.emplace_back(optarg);
      continue;
    }
    // For a missing value getopt_long puts the option's value into optopt, from which its row and
    // full name are found, even when it was typed shortened.
    if (c == ':') return UsageError(Localized("option --%1 needs a value", {RowOf(optopt).name}));
    // getopt_long has already stepped past the argument it did not take, hence the one before
    // optind. optopt differs from 0 when a known option was given a value it does not take, and is
    // 0 for an unknown or ambiguous name.
    if (c == '?') return UsageError(NotAnOption(argv[optind - 1], optopt != 0, optopt));
    const OptionRow& row = RowOf(c);
    // Only remembered, as --csv may still follow. The refusal comes after the loop, and --help in
    // between still gets its answer.
    if (row.use == Use::Design) oneDesign = true;
    // optarg is null for an option without a value, and a std::string must not be made from a null
    // pointer, so those options get an empty text.
    const std::string reason = row.apply(options, optarg ? optarg : "");
    if (!reason.empty()) return UsageError(reason);
    // Looked at after each option, so the help is printed even if the options before it do not go
    // together or a design file named before it could not be read.
    if (options.show == Options::Show::Help) {
      Print(stdout, HelpText());
      return 0;
    }
    if (options.show == Options::Show::Version) {
      Print(stdout, version);
      return 0;
    }
  }
  // What follows "--" is an operand even if it starts with a dash, which is how a table whose name
  // begins with one can be given.
  for (int i = optind; i < argc; ++i) operands.emplace_back(argv[i]);  // after "--"

  // From here on the combinations are checked, and the first one refused is the one reported. The
  // options of --solve and --sweep do not set `oneDesign`, so with --csv they come to their own
  // messages further down.
  if (options.csv && oneDesign) {
    std::vector<std::string_view> taken;
    // The list in the message is made from the table and so follows it when an option becomes
    // valid for tables. --csv itself is left out.
    for (const OptionRow& other : table)
      if (other.use == Use::Table && other.name != "csv") taken.push_back(other.name);
    return UsageError(Localized("--csv reads the designs from standard input and takes only %1",
                                {NameList(taken, Localized(", "), Localized(" and "))}));
  }
  // Looks at the flags and not at the bend, because the later of the two options has already
  // replaced what the earlier one stored.
  if (options.kGiven && options.tableGiven)
    return UsageError(Localized("--k-factor and --bend-table both give K: give one of them"));
  // A sweep of the teeth takes the chain's pitch alone.
  const bool sweepsTeeth = options.sweep && options.sweep->variable->kind == SweepKind::Teeth;
  // Pitch and teeth must both be there or both be missing. The exception is a sweep of the teeth,
  // where the steps supply the number: --pitch 100 with --sweep teeth=10:20:11 passes, --teeth
  // alone does not.
  if (options.pitch.has_value() != options.teeth.has_value() && !(sweepsTeeth && options.pitch))
    return UsageError(Localized("--pitch and --teeth go together"));
  // The table's own field, found by its member, so its address can be looked for in `given`. Its
  // length limit is also used when the chain is read.
  const InputField& pcd = InputFieldOf(&FieldTexts::PCD);
  const bool pcdGiven =
      std::find(options.given.begin(), options.given.end(), &pcd) != options.given.end();
  // Testing the pitch is enough, as teeth without a pitch were refused above. A --pcd before
  // --design does not count, because the file cleared `given`.
  if (options.pitch && pcdGiven)
    return UsageError(Localized("--pitch and --teeth give the PCD: leave out --pcd"));
  if (options.dxfDir && !options.csv)
    return UsageError(Localized("--dxf-dir goes with --csv; one design takes --dxf FILE"));
  if (options.designDir && !options.csv)
    return UsageError(
        Localized("--design-dir goes with --csv; one design takes --save-design FILE"));
  // Either folder will do, as the rule about existing files holds for both. That they come with
  // --csv has been checked by now.
  if (options.force && !options.dxfDir && !options.designDir)
    return UsageError(Localized("--force goes with --dxf-dir or --design-dir"));
  if (options.jobs && !options.csv) return UsageError(Localized("--jobs goes with --csv"));
  // The message asks for two options but one test is enough: a folder without --csv has already
  // been refused.
  if (options.manifest && !options.dxfDir)
    return UsageError(Localized("--manifest goes with --csv and --dxf-dir"));
  if (options.dxfName && !options.dxfDir)
    return UsageError(Localized("--dxf-name goes with --csv and --dxf-dir"));
  // R2000 is also the value without the option, so an explicit 2000 cannot be told from none and
  // passes without a DXF file.
  if (options.dxfVersion != DxfVersion::R2000 && !options.dxf && !options.dxfDir)
    return UsageError(Localized("--dxf-version goes with --dxf or --dxf-dir"));
  if (options.cad.cutOnly && !options.dxf && !options.svg && !options.dxfDir)
    return UsageError(Localized("--cut-only goes with --dxf, --svg or --dxf-dir"));
  // The width may have come from --blank-width or from a design file. The negated comparison
  // refuses 0 and a NaN alike.
  if (options.cad.cutOnly && !(options.cad.blankWidth > 0))
    return UsageError(
        Localized("--cut-only needs --blank-width: without a width the blank has no outline to "
                  "cut"));
  // With --csv the table may stand alone, as the rows can name classes in their own columns. One
  // design needs a class, typed or from its file.
  if (options.toleranceTableFile && !options.csv &&
      !(options.design.tolerance && options.design.tolerance->Any()))
    return UsageError(Localized("--tolerance-table goes with --tolerance or --blank-tolerance"));
  // As with the tolerance table, a table's rows can bring the material themselves, so the check is
  // for one design. The material may also come from the design file.
  if (options.pressGiven && !options.csv && !options.design.process.HasMaterial())
    return UsageError(Localized("--die-opening and --press-capacity go with --material"));
  // A FILE that is the very file standard output is (/dev/stdout, /proc/self/fd/1 of a pipe, or
  // the file under the shell's redirect by its own name) is written as "-" is, in place of the
  // results: replaced, that file would take the place of what the program writes to it. One that
  // standard error is would mix a file into the messages, and is refused.
  const std::pair<const char*, std::optional<std::string>*> outputs[] = {
      {"--dxf", &options.dxf},
      {"--svg", &options.svg},
      {"--png", &options.png},
      {"--pdf", &options.pdf},
      {"--save-design", &options.saveDesign},
      {"--manifest", &options.manifest}};
  // The pairs hold pointers to the options themselves, so writing through `path` changes what is
  // later opened, not a copy. A new output option has to be added to this array and to the sum
  // below.
  for (const auto& [name, path] : outputs) {
    // Passes over an option that was not given and one that is already written as "-".
    if (!*path || **path == kStandardOutput) continue;
    // Asks which file the name leads to and not how it is spelled. After the change below, the
    // rest of the program has one spelling to test for.
    if (IsStandardOutput(**path))
      **path = kStandardOutput;
    else if (IsStandardError(**path))
      return UsageError(Localized("%1 %2 is standard error: no file is written among the messages",
                                  {name, QuoteName(**path)}));
  }
  // Adds up comparisons that are 1 or 0, where an option not given compares unequal and counts 0.
  // It must come after the loop: --dxf - with --svg /dev/stdout makes 2 only once the second name
  // has become "-".
  const int toStandardOutput = (options.dxf == kStandardOutput) + (options.svg == kStandardOutput) +
                               (options.png == kStandardOutput) + (options.pdf == kStandardOutput) +
                               (options.saveDesign == kStandardOutput) +
                               (options.manifest == kStandardOutput);
  if (toStandardOutput > 1)
    return UsageError(Localized("only one file can be \"-\", standard output"));
  // The operands are complete now, and --csv has been seen if it was given at all. The first one
  // is named, before the list is moved away below.
  if (!operands.empty() && !options.csv)
    return UsageError(Localized("unexpected argument %1", {Quote(operands.front())}));
  options.files = std::move(operands);
  // --target or --range alone also leads here when --csv is given, so the message is about the
  // table and not about a missing --solve.
  if (options.csv && (options.solve || options.target || options.range))
    return UsageError(Localized("--solve computes one design, not a table from --csv"));
  if (options.csv && (options.sweep || options.chart || options.chartResultsGiven))
    return UsageError(
        Localized("--sweep computes the steps of one design, not a table from --csv"));
  // Comes before the check for --chart, so --chart-results alone is first told that it needs a
  // sweep.
  if ((options.chart || options.chartResultsGiven) && !options.sweep)
    return UsageError(Localized("--chart and --chart-results go with --sweep"));
  if (options.chartResultsGiven && !options.chart)
    return UsageError(Localized("--chart-results goes with --chart"));
  if (options.sweep && options.solve)
    return UsageError(Localized("--sweep and --solve do not go together: give one of them"));
  // The manifest and the folders need not be named here: they require --csv, and --csv with
  // --sweep has been refused above.
  if (options.sweep &&
      (options.dxf || options.svg || options.png || options.pdf || options.saveDesign))
    return UsageError(
        Localized("--sweep prints the table of its steps and writes no file of one "
                  "design: leave out --dxf, --svg, --png, --pdf and --save-design"));
  // The pitch may also be that of a design file's chain. `design.chain` can hold no other at this
  // point, since a typed chain is read further down.
  if (sweepsTeeth && !options.pitch && !options.design.chain)
    return UsageError(Localized("--sweep teeth needs the chain's pitch: give --pitch P"));
  if ((options.target || options.range) && !options.solve)
    return UsageError(Localized("--target and --range go with --solve"));
  // A solve without a target has nothing to look for. The range may be missing, as it has
  // defaults.
  if (options.solve && !options.target)
    return UsageError(Localized("--solve needs --target RESULT=VALUE"));
  // A text for the very field that is looked for would have no effect. `given` holds texts typed
  // after the design file, so a file that has a text for that field is accepted.
  if (options.solve &&
      std::find(options.given.begin(), options.given.end(), options.solve) != options.given.end())
    return UsageError(
        Localized("--solve %1 looks for that text: leave out --%1", {options.solve->name}));
  // The usage checks are over, and what follows ends with status 1. A design file's problem comes
  // before that of a value, since the values belong to a design that could not be read.
  if (!options.designProblem.empty()) {
    Report(stderr, options.designProblem);
    return 1;
  }
  // With a sweep of the teeth there is a pitch and possibly no number of teeth, and then no chain
  // is made here. A problem already waiting is left as it is.
  if (options.pitch && options.teeth && options.valueProblem.empty()) {
    // The PCD is p / sin(180° / N): a pitch of 100 with 6 teeth gives 100 / sin 30° = 200 mm. The
    // field's length is passed in because the result has to fit as a text, and the option names
    // are for the message.
    const ChainReading chain =
        ReadChain(*options.pitch, *options.teeth, pcd.maxLength, "--pitch", "--teeth");
    if (chain.chain) {
      // The PCD is stored as a field's text, as if it had been typed, while the chain is kept
      // beside it to record where it came from.
      options.design.texts.PCD = chain.pcd;
      options.design.chain = chain.chain;
    } else {
      options.valueProblem = BothOf(chain.problem).shown;
    }
  }
  // A PCD typed after a design file's chain is no longer that chain's.
  if (pcdGiven) options.design.chain.reset();
  // The tolerance classes, in the table they are looked up in: the one given, else the one
  // built in. A design file's classes of the shop's own table need that table given again.
  if (!options.toleranceTable) options.toleranceTable = BuiltInToleranceTable();
  // Three cases: with a table on the command line the classes take its base name; without one,
  // classes that a design file ties to a named table are a problem; otherwise the built-in table
  // serves. Only then are the classes looked up, and a waiting problem skips all this.
  if (options.design.tolerance && options.valueProblem.empty()) {
    ToleranceClasses& classes = *options.design.tolerance;
    if (options.toleranceTableFile)
      classes.table = BaseName(*options.toleranceTableFile);
    else if (!classes.table.empty())
      options.valueProblem = Localized(
          "%1: its tolerance classes are those of the table %2: give it with "
          "--tolerance-table",
          {DesignFileName(options.designFile.value_or("-")), Quote(classes.table)});
    // The pairs hold pointers to the classes, so nothing is copied, and the option name goes into
    // the message. The test inside the loop keeps the bent part's problem when both classes fail.
    for (const auto& [cls, what] :
         {std::pair{&classes.part, "--tolerance"}, std::pair{&classes.blank, "--blank-tolerance"}})
      if (options.valueProblem.empty())
        if (const auto problem = CheckClass(*options.toleranceTable, *cls, what))
          options.valueProblem = BothOf(*problem).shown;
  }
  // The force is over the blank's width, as the file or --blank-width gave it.
  options.design.blankWidth = options.cad.blankWidth;
  // Done last, when the material's name and its table are both settled whatever their order was.
  // The name is checked here, while the row for the plate's thickness is a matter of the design.
  if (options.valueProblem.empty() && options.design.process.HasMaterial())
    if (const auto problem = CheckMaterialName(options.design.process))
      options.valueProblem = BothOf(*problem).shown;
  // One message for the run, the first that was put aside. The options met later had no chance to
  // replace it, because each place tests that the text is still empty.
  if (!options.valueProblem.empty()) {
    Report(stderr, options.valueProblem);
    return 1;
  }
  // A report page's date: --date's day, else the moment of SOURCE_DATE_EPOCH where it is set
  // (an empty one is not), so that the page and its PDF are the same bytes whenever made.
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  // The variable is read only for a page without --date, so a bad one does not disturb a run that
  // makes no page. The second test of `epoch` treats an empty variable like one that is not set.
  if (options.pdf && !options.date && epoch && *epoch) {
    options.date = EpochDate(epoch);
    // A bad variable ends the run with status 1, not 2, as the command line itself is in order. A
    // good one such as 86400 is the moment 1970-01-02 00:00 UTC.
    if (!options.date) {
      Report(stderr, Localized("SOURCE_DATE_EPOCH must be a whole number of seconds since "
                               "1970-01-01 00:00 UTC, not %1",
                               {Quote(epoch)}));
      return 1;
    }
  }
  // Nothing stands for "go on": the options agree with each other and no problem is waiting. Zero
  // would not do, as it means that the help or the version was the whole run.
  return std::nullopt;
}

// The name as messages show it, already quoted, so a caller must not quote it again. "-" becomes
// words in the language of the messages, without quotes.
std::string DesignFileName(const std::string& name) {
  return name == "-" ? Localized("standard input") : Quote(name);
}

// Chooses between two complete texts for the problem by the language of the messages, where
// Localized fills a pattern. The file's name is not passed in here; the --design option puts it in
// front.
std::string DesignProblemText(const DesignProblem& problem) {
  return MessagesInJapanese() ? JapaneseText(problem) : EnglishText(problem);
}

}  // namespace liner::cli
