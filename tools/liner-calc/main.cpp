// liner-calc: the calculator's recalculation cycle on the command line, for one design given by
// options or for tables of designs in files or on standard input, with no window and no
// display; and the input that gives a wanted result.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Text.h"
#include "report/Report.h"
#include "tools/liner-calc/Csv.h"
#include "tools/liner-calc/Design.h"
#include "tools/liner-calc/Formats.h"
#include "tools/liner-calc/Message.h"
#include "tools/liner-calc/Output.h"
#include "tools/liner-calc/Render.h"
#include "tools/liner-calc/Solve.h"

namespace liner::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: liner-calc [--type E|H] [--eccentricity TEXT] [--radius TEXT] [--angle TEXT]\n"
    "                  [--thickness TEXT] [--straight TEXT] [--pcd TEXT] [--zoom SEQ]\n"
    "                  [--dxf FILE] [--svg FILE] [--png FILE] [--pdf FILE] [--grid]\n"
    "                  [--blank-width MM] [--bend-lines full|ticks|none]\n"
    "                  [--format tsv|csv|json|jsonl] [--names en|ja] [--strict | --quiet]\n"
    "                  [--verbose]\n"
    "       liner-calc --solve VAR --target RESULT=VALUE [--range LO:HI] [design options]\n"
    "       liner-calc --csv [FILE...] [--zoom SEQ] [--format F] [--names en|ja]\n"
    "                  [--strict | --quiet] [--dxf-dir DIR [--force] [--grid]\n"
    "                  [--blank-width MM] [--bend-lines full|ticks|none]] [--jobs N]\n"
    "       liner-calc --help | -h | --version\n";

constexpr std::string_view kHelp =
    "\n"
    "Computes a sprocket's tooth-tip plate (liner) as the calculator's window does, and\n"
    "prints the six results, each as its caption, a TAB and the text the window shows:\n"
    "幅, 中立軸, 底径, 本体外径, 最大外径 and 底丈寸法, top to bottom as in the window.\n"
    "\n"
    "  --type E|H           E true circle (the default), H horizontal eccentric\n"
    "  --eccentricity TEXT  eccentricity, mm (default: empty)\n"
    "  --radius TEXT        radius R of the bend, mm (default: empty)\n"
    "  --angle TEXT         angle between the legs, degrees (default: empty)\n"
    "  --thickness TEXT     plate thickness, mm (default: \"9.0\" CR LF)\n"
    "  --straight TEXT      length of the straight part, mm (default: empty)\n"
    "  --pcd TEXT           pitch circle diameter, mm (default: \"1220.0\" CR LF)\n"
    "  --zoom SEQ           \"+\" zooms in (1.25 times), \"-\" zooms out (0.75 times), in order,\n"
    "                       each followed by a recalculation; a zoom the view refuses at its\n"
    "                       bounds is left out, as in the window\n"
    "  --dxf FILE           also write the drawing for CAD as DXF, in millimetres\n"
    "  --svg FILE           also write it as SVG at true scale (1 mm per mm printed at 100 %)\n"
    "  --png FILE           also write the plot area as the window shows it, as PNG\n"
    "  --pdf FILE           also write the report page the window prints (A4 landscape, the\n"
    "                       profile at true scale or the largest 1:N that fits)\n"
    "  --grid               put the graph paper into the DXF and the SVG too\n"
    "  --blank-width MM     draw the flat blank as a strip of this width: in the DXF and the\n"
    "                       SVG a closed outline to cut, on the report page at its scale\n"
    "                       (default: its centre line with a mark at each bend line, which\n"
    "                       gives nothing to cut)\n"
    "  --bend-lines full|ticks|none\n"
    "                       the bend lines of a blank with a width in the DXF and the SVG:\n"
    "                       across it (full, the default), short ticks at both edges for laser\n"
    "                       marking (ticks), or left out for cutting only (none)\n"
    "  --format F           tsv (one design's default), csv (a table's default), json or jsonl\n"
    "  --names en|ja        English names in TSV and CSV: width, developed_length,\n"
    "                       root_diameter, body_outer_diameter, max_outer_diameter,\n"
    "                       root_height; inputs type, eccentricity, radius, angle, thickness,\n"
    "                       straight, pcd (ja, the window's captions, is the default)\n"
    "  --strict             a text that is not wholly a number is an error: the design (or\n"
    "                       the row) fails, exit status 1\n"
    "  --quiet              no warnings about such texts (errors are still reported)\n"
    "  --csv [FILE...]      compute each row of the tables in the files, in order (\"-\" or no\n"
    "                       file: standard input)\n"
    "  --jobs N             with --csv: compute the rows on N threads (default: the number of\n"
    "                       cores), written in input order, the same output as --jobs 1\n"
    "  --dxf-dir DIR        with --csv: write one DXF per computed row into DIR, named after\n"
    "                       the row's number and type (1-E.dxf, 2-H.dxf, ...); an existing\n"
    "                       file is not replaced (the row fails) unless --force is given\n"
    "  --solve VAR          find the text of VAR (eccentricity, radius, thickness or straight,\n"
    "                       mm; angle, degrees) for which a result shows the target\n"
    "  --target RESULT=VALUE\n"
    "                       the result (by caption or English name) and the value, mm, it must\n"
    "                       show to the thousandth\n"
    "  --range LO:HI        where VAR is looked for, in its unit, 0 <= LO < HI (default 0:100\n"
    "                       for eccentricity and thickness, 0:500 radius, 0:180 angle, 0:1000\n"
    "                       straight)\n"
    "  --verbose            also show the warnings of the Qt libraries on standard error\n"
    "  --help, -h, --version\n"
    "\n"
    "Each TEXT is the field's text as it would stand in the window and is read the same way:\n"
    "its leading number counts, and an empty or non-numeric text counts as 0 (\"30,5\" is 30,\n"
    "\"1e3\" is 1); a warning names each text that is not wholly a number and the number used,\n"
    "as in: liner-calc: --radius \"30,5\" read as 30. An option may also be written --name=TEXT.\n"
    "The design starts as a fresh window: one recalculation after the texts are set, then one\n"
    "per zoom.\n"
    "\n"
    "JSON (one object; jsonl the same on one line): {\"input\": {name: text}, \"results\":\n"
    "{name: text}, \"numbers\": {name: number}}, English names, every text exactly as the window\n"
    "shows it, and in numbers the value of each result text that is a number.\n"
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
    "instead of the six results (one such file at a time).\n"
    "\n"
    "PNG: the plot area of the final view, at 15 twips per pixel (96 pixels per inch) on\n"
    "black, far edges included (321 x 241 pixels unzoomed). No side exceeds 4096 pixels: a\n"
    "larger plot area (after many zooms in) is cut to its upper-left 4096 x 4096 pixels, the\n"
    "part next to the corner the zoom keeps fixed, as the window shows only what is on screen.\n"
    "\n"
    "CSV (RFC 4180): the first row of each file names the columns, in any order, each optional,\n"
    "in any case and with blanks around them:\n"
    "  type,eccentricity,radius,angle,thickness,straight,pcd\n"
    "and the results, by caption or English name, which are passed through unread. A missing\n"
    "column keeps the default text, an empty cell is an empty text, the type is E or H. Each row\n"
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
    "Solve: VAR's other texts and the type are the design options. The range is scanned at 1000\n"
    "equal steps; where the result, as the window shows it, reaches VALUE to the thousandth the\n"
    "interval is bisected (at most 100 steps) and the shortest text that gives VALUE is taken.\n"
    "Prints VAR's caption (its English name with --names en), a TAB and the text, then the six\n"
    "results. The smallest solution is given; standard error says when there are others, and\n"
    "when the text is longer than the 6 characters the field takes. No solution in the range,\n"
    "or a result that does not depend on VAR: a message and exit status 1.\n"
    "\n"
    "Messages: each is one line on standard error, starting \"liner-calc: \". Input quoted in a\n"
    "message shows control characters, backslashes, double quotes and bytes that are not UTF-8\n"
    "as \\xNN, and is cut after 80 bytes with \"…\".\n"
    "\n"
    "Exit status: 0 done, 1 a row or design could not be computed, no solution, or a file could\n"
    "not be read or written, 2 usage error.\n";

struct Options {
  Design design;
  std::string zoom;
  bool csv = false;
  bool designGiven = false;  // a field, the type or a file: not for --csv
  std::vector<std::string> files;
  std::optional<std::string> dxf, svg, png, pdf, dxfDir;
  CadOptions cad;
  bool force = false;
  std::optional<OutputFormat> format;
  Names names = Names::Japanese;
  TextCheck check = TextCheck::Warn;
  // The texts given by option, by field, for the check.
  std::vector<const InputField*> given;
  const InputField* solve = nullptr;
  const ResultColumn* target = nullptr;
  double targetValue = 0;
  std::optional<SolveRange> range;
  bool verbose = false;
  std::optional<unsigned> jobs;  // --csv: the threads; the number of cores when not given
};

void Print(std::FILE* file, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), file);
}

int UsageError(const std::string& reason) {
  Report(stderr, reason);
  Print(stderr, kUsage);
  return 2;
}

std::optional<double> Number(std::string_view text) {
  const std::optional<double> value = StrictVal(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Parses the arguments into `options`; returns an exit status when the program is done.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Print(stdout, kUsage);
      Print(stdout, kHelp);
      return 0;
    }
    if (arg == "--version") {
      Print(stdout, "liner-calc " LINER_VERSION "\n");
      return 0;
    }
    if (arg == "--csv") {
      options.csv = true;
      continue;
    }
    if (arg == "--strict") {
      options.check = TextCheck::Strict;
      continue;
    }
    if (arg == "--quiet") {
      if (options.check != TextCheck::Strict) options.check = TextCheck::Silent;
      continue;
    }
    if (arg == "--grid") {
      options.cad.grid = true;
      continue;
    }
    if (arg == "--force") {
      options.force = true;
      continue;
    }
    if (arg == "-" || !arg.starts_with("-")) {
      operands.emplace_back(arg);
      continue;
    }
    if (arg == "--verbose") {
      options.verbose = true;
      continue;
    }
    if (!arg.starts_with("--")) return UsageError("unexpected argument " + Quote(arg));

    const std::size_t equals = arg.find('=');
    const std::string_view name =
        arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
    const auto field = std::find_if(kInputFields.begin(), kInputFields.end(),
                                    [&](const InputField& f) { return f.name == name; });
    const bool known = field != kInputFields.end() || name == "type" || name == "zoom" ||
                       name == "svg" || name == "png" || name == "pdf" || name == "dxf" ||
                       name == "dxf-dir" || name == "blank-width" || name == "bend-lines" ||
                       name == "format" || name == "names" || name == "solve" || name == "target" ||
                       name == "range" || name == "jobs";
    if (!known) return UsageError("unknown option " + Quote(arg));

    std::string value;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < argc) {
      value = argv[++i];  // taken as given, even when it starts with "-"
    } else {
      return UsageError("option --" + std::string(name) + " needs a value");
    }

    if (field != kInputFields.end()) {
      options.design.texts.*field->text = value;
      options.designGiven = true;
      if (std::find(options.given.begin(), options.given.end(), &*field) == options.given.end())
        options.given.push_back(&*field);
    } else if (name == "type") {
      const auto trueCircle = TrueCircleOf(value);
      if (!trueCircle) return UsageError("--type must be E or H, not " + Quote(value));
      options.design.trueCircle = *trueCircle;
      options.designGiven = true;
    } else if (name == "zoom") {
      if (!IsZoomSequence(value))
        return UsageError("--zoom takes only \"+\" and \"-\", not " + Quote(value));
      options.zoom = value;
    } else if (name == "format") {
      options.format = OutputFormatOf(value);
      if (!options.format)
        return UsageError("--format must be tsv, csv, json or jsonl, not " + Quote(value));
    } else if (name == "names") {
      if (value != "en" && value != "ja")
        return UsageError("--names must be en or ja, not " + Quote(value));
      options.names = value == "en" ? Names::English : Names::Japanese;
    } else if (name == "solve") {
      options.solve = InputFieldNamed(value);
      if (!options.solve || !IsSolveVariable(*options.solve))
        return UsageError("--solve takes eccentricity, radius, angle, thickness or straight, not " +
                          Quote(value));
    } else if (name == "target") {
      const std::size_t at = value.find('=');
      options.target = at == std::string::npos ? nullptr : ResultNamed(value.substr(0, at));
      const auto number =
          at == std::string::npos ? std::nullopt : Number(std::string_view(value).substr(at + 1));
      if (!options.target || !number)
        return UsageError(
            "--target must be RESULT=VALUE, a result's caption or English name and a number, "
            "not " +
            Quote(value));
      options.targetValue = *number;
    } else if (name == "range") {
      const std::size_t colon = value.find(':');
      const auto low = colon == std::string::npos
                           ? std::nullopt
                           : Number(std::string_view(value).substr(0, colon));
      const auto high = colon == std::string::npos
                            ? std::nullopt
                            : Number(std::string_view(value).substr(colon + 1));
      if (!low || !high || !(*low >= 0 && *low < *high))
        return UsageError("--range must be LO:HI with 0 <= LO < HI, not " + Quote(value));
      options.range = SolveRange{*low, *high};
    } else if (name == "blank-width") {
      const std::optional<double> width = StrictVal(value);
      if (!width || !(*width > 0) || !std::isfinite(*width))
        return UsageError("--blank-width takes a width in mm greater than 0, not " + Quote(value));
      options.cad.blankWidth = *width;
    } else if (name == "bend-lines") {
      if (value != "full" && value != "ticks" && value != "none")
        return UsageError("--bend-lines must be full, ticks or none, not " + Quote(value));
      options.cad.bendLines = value == "full"    ? BendLines::Full
                              : value == "ticks" ? BendLines::Ticks
                                                 : BendLines::None;
    } else if (name == "dxf-dir") {
      options.dxfDir = value;
    } else if (name == "jobs") {
      unsigned jobs = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
      if (error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > 1024)
        return UsageError("--jobs takes a number of threads from 1 to 1024, not " + Quote(value));
      options.jobs = jobs;
    } else {
      (name == "svg"   ? options.svg
       : name == "png" ? options.png
       : name == "pdf" ? options.pdf
                       : options.dxf) = value;
      options.designGiven = true;
    }
  }
  if (options.csv && options.designGiven)
    return UsageError(
        "--csv reads the designs from standard input and takes only --zoom, --dxf-dir, --force, "
        "--grid, --blank-width and --bend-lines");
  if (options.dxfDir && !options.csv)
    return UsageError("--dxf-dir goes with --csv; one design takes --dxf FILE");
  if (options.force && !options.dxfDir) return UsageError("--force goes with --dxf-dir");
  if (options.jobs && !options.csv) return UsageError("--jobs goes with --csv");
  const int toStandardOutput = (options.dxf == kStandardOutput) + (options.svg == kStandardOutput) +
                               (options.png == kStandardOutput) + (options.pdf == kStandardOutput);
  if (toStandardOutput > 1) return UsageError("only one file can be \"-\", standard output");
  if (!operands.empty() && !options.csv)
    return UsageError("unexpected argument " + Quote(operands.front()));
  options.files = std::move(operands);
  if (options.csv && (options.solve || options.target || options.range))
    return UsageError("--solve computes one design, not a table from --csv");
  if ((options.target || options.range) && !options.solve)
    return UsageError("--target and --range go with --solve");
  if (options.solve && !options.target) return UsageError("--solve needs --target RESULT=VALUE");
  if (options.solve &&
      std::find(options.given.begin(), options.given.end(), options.solve) != options.given.end())
    return UsageError("--solve " + std::string(options.solve->name) +
                      " looks for that text: leave out --" + std::string(options.solve->name));
  return std::nullopt;
}

// The lines of one design: a caption (or name), a separator and a text each; or one JSON
// object. `solved` is the line for the solved input, when there is one.
std::string DesignOutput(const Options& options, const Design& design, const Dimensions& results,
                         const std::string* solved) {
  const OutputFormat format = options.format.value_or(OutputFormat::Tsv);
  const bool english = options.names == Names::English;
  if (format == OutputFormat::Tsv || format == OutputFormat::Csv) {
    const bool tsv = format == OutputFormat::Tsv;
    const auto line = [&](std::string_view name, std::string_view text) {
      return tsv ? TsvCell(name) + '\t' + TsvCell(text) + '\n'
                 : CsvCell(name) + ',' + CsvCell(text) + "\r\n";
    };
    std::string lines;
    if (solved) lines += line(english ? options.solve->name : options.solve->caption, *solved);
    for (const ResultColumn& result : kResultColumns)
      lines += line(english ? result.english : result.caption, results.*result.text);
    return lines;
  }
  std::string object = "{";
  if (solved)
    object += "\"solved\":{" + JsonString(options.solve->name) + ':' + JsonString(*solved) + "},";
  object += "\"input\":{\"type\":" + JsonString(design.trueCircle ? "E" : "H");
  for (const InputField& field : kInputFields)
    object += ',' + JsonString(field.name) + ':' + JsonString(design.texts.*field.text);
  object += "}," + JsonResultMembers(results) + "}\n";
  return object;
}

// Warns about (or, strict, fails on) each text given by option that is not wholly a number.
// Returns false when the design fails.
bool CheckTexts(const Options& options) {
  if (options.check == TextCheck::Silent) return true;
  bool ok = true;
  for (const InputField& field : kInputFields) {
    if (std::find(options.given.begin(), options.given.end(), &field) == options.given.end())
      continue;
    const std::string& text = options.design.texts.*field.text;
    if (ReadAsWritten(text)) continue;
    const std::string named = "--" + std::string(field.name) + " " + Quote(text);
    if (options.check == TextCheck::Strict) {
      Report(stderr, named + std::string(kNotWhollyANumber));
      ok = false;
    } else if (options.check == TextCheck::Warn) {
      Report(stderr, named + " read as " + ReadAs(text));
    }
  }
  return ok;
}

// The report page of the design as the window would print it now, written atomically to
// `path` or, for "-", to standard output.
bool WritePdf(const std::string& path, const Design& shown, const Outcome& outcome,
              const CadOptions& cad, std::string& error) {
  DesignRecord design;
  design.trueCircle = shown.trueCircle;
  design.texts = shown.texts;
  design.results = outcome.results;
  ReportExtras extras;
  extras.blankWidth = cad.blankWidth;
  extras.programName = "liner-calc";
  extras.programVersion = LINER_VERSION;
  const RenderModule* render = LoadRenderModule(error);
  std::string pdf;
  if (!render || !render->pdf(design, extras, pdf, error)) return false;
  return WriteOutput(path, pdf, stdout, error);
}

// Writes the files asked for, from the cycle that gave `outcome`; 1 when one could not be
// written whole, else 0.
int WriteFiles(const Options& options, const Design& design, const Outcome& outcome) {
  int status = 0;
  const auto cad = [&](CadFormat format, const std::optional<std::string>& path) {
    if (path && !WriteCadFile(format, *path, design, outcome.state, options.cad, stdout, stderr))
      status = 1;
  };
  cad(CadFormat::Dxf, options.dxf);
  cad(CadFormat::Svg, options.svg);
  if (options.png) {
    std::string png, error;
    const RenderModule* render = LoadRenderModule(error);
    if (!render || !render->png(design, outcome.state, png, error) ||
        !WriteOutput(*options.png, png, stdout, error)) {
      Report(stderr, "cannot write " + Quote(*options.png) + ": " + error);
      status = 1;
    }
  }
  if (options.pdf) {
    std::string error;
    if (!WritePdf(*options.pdf, design, outcome, options.cad, error)) {
      Report(stderr, "cannot write " + Quote(*options.pdf) + ": " + error);
      status = 1;
    }
  }
  return status;
}

// A file written to standard output takes the place of the results.
bool ResultsToStandardOutput(const Options& options) {
  return options.dxf != kStandardOutput && options.svg != kStandardOutput &&
         options.png != kStandardOutput && options.pdf != kStandardOutput;
}

int RunDesign(const Options& options) {
  if (!CheckTexts(options)) return 1;
  const Outcome outcome = Compute(options.design, options.zoom);
  if (ResultsToStandardOutput(options))
    Print(stdout, DesignOutput(options, options.design, outcome.results, nullptr));
  return WriteFiles(options, options.design, outcome);
}

std::string RangeText(SolveRange range) { return Str(range.low) + ":" + Str(range.high); }

int RunSolve(const Options& options) {
  if (!CheckTexts(options)) return 1;
  const InputField& variable = *options.solve;
  const ResultColumn& result = *options.target;
  const SolveRange range = options.range.value_or(DefaultRange(variable));
  const Solution solution =
      Solve(options.design, options.zoom, variable, result, options.targetValue, range);
  const std::string var(variable.name), res(result.caption), where = " in " + RangeText(range);
  const std::string target = res + " = " + Str(options.targetValue);
  if (solution.kind == Solution::Kind::Independent) {
    Report(stderr, res + " does not depend on " + var + ": it shows " + Quote(solution.low) +
                       " for every " + var + where);
    return 1;
  }
  if (solution.kind == Solution::Kind::NotFound) {
    Report(stderr, "no " + var + where + " gives " + target +
                       (solution.low.empty() ? std::string(" (it shows no number there)")
                                             : " (it shows from " + solution.low + " to " +
                                                   solution.high + " there)"));
    return 1;
  }
  if (solution.text.size() > variable.maxLength)
    Report(stderr, var + " " + Quote(solution.text) + " has " +
                       std::to_string(solution.text.size()) + " characters; the field takes " +
                       std::to_string(variable.maxLength) + " when typed");
  if (solution.othersExist)
    Report(stderr, "more than one " + var + where + " gives " + target + "; this is the smallest");
  Design solved = options.design;
  solved.texts.*variable.text = solution.text;
  if (ResultsToStandardOutput(options))
    Print(stdout, DesignOutput(options, solved, solution.outcome.results, &solution.text));
  return WriteFiles(options, solved, solution.outcome);
}

// The name of a row's DXF in `dir`: its number and type, as "3-H.dxf".
std::string RowFileName(const std::string& dir, const CsvRow& row, const Design& design) {
  std::string name = dir;
  if (!name.empty() && name.back() != '/') name += '/';
  return name + std::to_string(row.number) + (design.trueCircle ? "-E" : "-H") + ".dxf";
}

int RunTable(const Options& options) {
  CsvOptions csv;
  csv.zoom = options.zoom;
  csv.format = options.format.value_or(OutputFormat::Csv);
  csv.names = options.names;
  csv.check = options.check;
  csv.jobs = options.jobs.value_or(std::max(1u, std::thread::hardware_concurrency()));
  if (options.dxfDir) {
    // Said once before the table is read, rather than once for every row.
    struct stat folder {};
    int reason = 0;
    if (::stat(options.dxfDir->c_str(), &folder) != 0)
      reason = errno;
    else if (!S_ISDIR(folder.st_mode))
      reason = ENOTDIR;
    if (reason != 0) {
      Report(stderr, "cannot write " + Quote(*options.dxfDir) + ": " + std::strerror(reason));
      return 1;
    }
    csv.afterRow = [&](const CsvRow& row, const Design& design, const Outcome& outcome) {
      return WriteCadFile(CadFormat::Dxf, RowFileName(*options.dxfDir, row, design), design,
                          outcome.state, options.cad, stdout, stderr,
                          options.force ? Overwrite::Allowed : Overwrite::Refused, row.label);
    };
  }
  return RunCsv(options.files, stdout, stderr, csv);
}

}  // namespace
}  // namespace liner::cli

int main(int argc, char** argv) {
  using namespace liner::cli;
  // Past a file size limit (a shell's "ulimit -f") the system would end the program with
  // SIGXFSZ, leaving a temporary file behind; ignored, the write fails with EFBIG ("File too
  // large"), which is reported like any other failed write.
  signal(SIGXFSZ, SIG_IGN);
  Options options;
  if (const auto done = Parse(argc, argv, options)) return *done;
  if (options.verbose) {
    SetQtMessageSink([](const std::string& message) { Report(stderr, "Qt: " + message); });
  }
  int status = options.csv     ? RunTable(options)
               : options.solve ? RunSolve(options)
                               : RunDesign(options);
  FinishRenderModule();
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    Report(stderr, "cannot write standard output");
    status = std::max(status, 1);
  }
  return status;
}
