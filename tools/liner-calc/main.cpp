// liner-calc: the calculator's recalculation cycle on the command line, for one design given by
// options or for tables of designs in files or on standard input, with no window and no
// display; and the input that gives a wanted result.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"
#include "tools/liner-calc/Csv.h"
#include "tools/liner-calc/Design.h"
#include "tools/liner-calc/Image.h"
#include "tools/liner-calc/Message.h"
#include "tools/liner-calc/Output.h"
#include "tools/liner-calc/Solve.h"

namespace liner::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: liner-calc [--type E|H] [--eccentricity TEXT] [--radius TEXT] [--angle TEXT]\n"
    "                  [--thickness TEXT] [--straight TEXT] [--pcd TEXT] [--zoom SEQ]\n"
    "                  [--svg FILE] [--png FILE] [--format tsv|csv|json|jsonl] [--names en|ja]\n"
    "                  [--warn | --strict | --quiet]\n"
    "       liner-calc --solve VAR --target RESULT=VALUE [--range LO:HI] [design options]\n"
    "       liner-calc --csv [FILE...] [--zoom SEQ] [--format F] [--names en|ja]\n"
    "                  [--warn | --strict | --quiet]\n"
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
    "  --svg FILE, --png FILE\n"
    "                       also write the drawing of the last recalculation\n"
    "  --format F           tsv (one design's default), csv (a table's default), json or jsonl\n"
    "  --names en|ja        English names in TSV and CSV: width, developed_length,\n"
    "                       root_diameter, body_outer_diameter, max_outer_diameter,\n"
    "                       root_height; inputs type, eccentricity, radius, angle, thickness,\n"
    "                       straight, pcd (ja, the window's captions, is the default)\n"
    "  --warn               say on standard error when a text is not wholly a number\n"
    "  --strict             such a text is an error: the design fails (exit status 1)\n"
    "  --quiet              no warnings (the default; errors are still reported)\n"
    "  --csv [FILE...]      compute each row of the tables in the files, in order (\"-\" or no\n"
    "                       file: standard input)\n"
    "  --solve VAR          find the text of VAR (eccentricity, radius, thickness or straight,\n"
    "                       mm; angle, degrees) for which a result shows the target\n"
    "  --target RESULT=VALUE\n"
    "                       the result (by caption or English name) and the value, mm, it must\n"
    "                       show to the thousandth\n"
    "  --range LO:HI        where VAR is looked for, in its unit, 0 <= LO < HI (default 0:100\n"
    "                       for eccentricity and thickness, 0:500 radius, 0:180 angle, 0:1000\n"
    "                       straight)\n"
    "  --help, -h, --version\n"
    "\n"
    "Each TEXT is the field's text as it would stand in the window and is read the same way:\n"
    "its leading number counts, and an empty or non-numeric text counts as 0 (\"30,5\" is 30,\n"
    "\"1e3\" is 1); --warn names each text that is not wholly a number and the number used, as\n"
    "in: liner-calc: --radius \"30,5\" read as 30. An option may also be written --name=TEXT.\n"
    "The design starts as a fresh window: one recalculation after the texts are set, then one\n"
    "per zoom.\n"
    "\n"
    "JSON (one object; jsonl the same on one line): {\"input\": {name: text}, \"results\":\n"
    "{name: text}, \"numbers\": {name: number}}, English names, every text exactly as the window\n"
    "shows it, and in numbers the value of each result text that is a number.\n"
    "\n"
    "Images: the plot area of the final view, at 15 twips per pixel (96 pixels per inch) on\n"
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
    "count are counted, not kept. So the peak memory stays under 32 MiB (about 15 MiB)\n"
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
    "Exit status: 0 done, 1 a row or design could not be computed, no solution, or a file could\n"
    "not be read or written, 2 usage error.\n";

struct Options {
  Design design;
  std::string zoom;
  bool csv = false;
  bool designGiven = false;  // a field, the type or an image: not for --csv
  std::vector<std::string> files;
  std::optional<std::string> svg, png;
  std::optional<OutputFormat> format;
  Names names = Names::Japanese;
  TextCheck check = TextCheck::Silent;
  bool quiet = false;
  // The texts given by option, by field, for the check.
  std::vector<const InputField*> given;
  const InputField* solve = nullptr;
  const ResultColumn* target = nullptr;
  double targetValue = 0;
  std::optional<SolveRange> range;
};

void Print(std::FILE* file, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), file);
}

int UsageError(const std::string& reason) {
  std::fprintf(stderr, "liner-calc: %s\n", reason.c_str());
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
    if (arg == "--warn" || arg == "--strict" || arg == "--quiet") {
      if (arg == "--quiet")
        options.quiet = true;
      else if (arg == "--strict" || options.check != TextCheck::Strict)
        options.check = arg == "--strict" ? TextCheck::Strict : TextCheck::Warn;
      continue;
    }
    if (arg == "-" || !arg.starts_with("-")) {
      operands.emplace_back(arg);
      continue;
    }
    if (!arg.starts_with("--"))
      return UsageError("unexpected argument \"" + std::string(arg) + "\"");

    const std::size_t equals = arg.find('=');
    const std::string_view name =
        arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
    const auto field = std::find_if(kInputFields.begin(), kInputFields.end(),
                                    [&](const InputField& f) { return f.name == name; });
    const bool known = field != kInputFields.end() || name == "type" || name == "zoom" ||
                       name == "svg" || name == "png" || name == "format" || name == "names" ||
                       name == "solve" || name == "target" || name == "range";
    if (!known) return UsageError("unknown option \"" + std::string(arg) + "\"");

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
      if (!trueCircle) return UsageError("--type must be E or H, not \"" + value + "\"");
      options.design.trueCircle = *trueCircle;
      options.designGiven = true;
    } else if (name == "zoom") {
      if (!IsZoomSequence(value))
        return UsageError("--zoom takes only \"+\" and \"-\", not \"" + value + "\"");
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
    } else {
      (name == "svg" ? options.svg : options.png) = value;
      options.designGiven = true;
    }
  }
  if (options.csv && options.designGiven)
    return UsageError("--csv reads the designs from standard input and takes only --zoom");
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
  if (options.quiet && options.check == TextCheck::Warn) options.check = TextCheck::Silent;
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
  std::string texts, numbers;
  for (const ResultColumn& result : kResultColumns) {
    const std::string& text = results.*result.text;
    const std::string key = JsonString(result.english) + ':';
    texts += (texts.empty() ? "" : ",") + key + JsonString(text);
    if (const auto number = JsonNumber(text))
      numbers += (numbers.empty() ? "" : ",") + key + *number;
  }
  object += "},\"results\":{" + texts + "},\"numbers\":{" + numbers + "}}\n";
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
    if (IsNumeric(text)) continue;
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

int WriteImages(const Options& options, const Design& design, const Outcome& outcome) {
  int status = 0;
  const auto write = [&](ImageFormat format, const std::optional<std::string>& path) {
    std::string error;
    if (path && !WriteImage(format, *path, design, outcome.state, error)) {
      std::fprintf(stderr, "liner-calc: cannot write \"%s\": %s\n", path->c_str(), error.c_str());
      status = 1;
    }
  };
  write(ImageFormat::Svg, options.svg);
  write(ImageFormat::Png, options.png);
  return status;
}

int RunDesign(const Options& options) {
  if (!CheckTexts(options)) return 1;
  const Outcome outcome = Compute(options.design, options.zoom);
  Print(stdout, DesignOutput(options, options.design, outcome.results, nullptr));
  return WriteImages(options, options.design, outcome);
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
  Print(stdout, DesignOutput(options, solved, solution.outcome.results, &solution.text));
  return WriteImages(options, solved, solution.outcome);
}

}  // namespace
}  // namespace liner::cli

int main(int argc, char** argv) {
  using namespace liner::cli;
  Options options;
  if (const auto done = Parse(argc, argv, options)) return *done;
  int status;
  if (options.csv) {
    CsvOptions csv;
    csv.zoom = options.zoom;
    csv.format = options.format.value_or(OutputFormat::Csv);
    csv.names = options.names;
    csv.check = options.check;
    status = RunCsv(options.files, stdout, stderr, csv);
  } else if (options.solve) {
    status = RunSolve(options);
  } else {
    status = RunDesign(options);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "liner-calc: cannot write standard output\n");
    status = std::max(status, 1);
  }
  return status;
}
