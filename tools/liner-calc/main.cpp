// liner-calc: the calculator's recalculation cycle on the command line, for one design given by
// options or for tables of designs in files or on standard input, with no window and no
// display; and the input that gives a wanted result.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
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
#include "tools/liner-calc/CommandLine.h"
#include "tools/liner-calc/Csv.h"
#include "tools/liner-calc/Design.h"
#include "tools/liner-calc/Formats.h"
#include "tools/liner-calc/Message.h"
#include "tools/liner-calc/Output.h"
#include "tools/liner-calc/Render.h"
#include "tools/liner-calc/Solve.h"

namespace liner::cli {
namespace {

void Print(std::FILE* file, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), file);
}

// The lines of one design, or its object, in the format asked for (Formats' RowWriter, as
// for the rows of tables); `solved` is the input found by --solve, when there is one.
std::string DesignOutput(const Options& options, const Design& design, const Dimensions& results,
                         const InputField* solved) {
  std::string out;
  RowWriterFor(options.format.value_or(OutputFormat::Tsv), options.names)
      .Design(out, DesignRow{design.trueCircle, design.texts, results, solved});
  return out;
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
      Report(stderr, "cannot write " + QuoteName(*options.png) + ": " + error);
      status = 1;
    }
  }
  if (options.pdf) {
    std::string error;
    if (!WritePdf(*options.pdf, design, outcome, options.cad, error)) {
      Report(stderr, "cannot write " + QuoteName(*options.pdf) + ": " + error);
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

// A bound of the range as a message shows it: its plain text, or where that is longer than 20
// characters (a bound of 300 digits) its shortest form with an exponent, "1e+300".
std::string BoundText(double bound) {
  std::string text = Str(bound);
  if (text.size() <= 20) return text;
  char buffer[32];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, bound, std::chars_format::scientific);
  return std::string(buffer, end.ptr);
}

std::string RangeText(SolveRange range) {
  return BoundText(range.low) + ":" + BoundText(range.high);
}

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
    Report(stderr, res + " does not change" + where + ": it shows " + Quote(solution.low) +
                       " for every " + var + ", not " + target);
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
    Print(stdout, DesignOutput(options, solved, solution.outcome.results, &variable));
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
      Report(stderr, "cannot write " + QuoteName(*options.dxfDir) + ": " + std::strerror(reason));
      return 1;
    }
  }
  // Where the folder itself fails (a full disk), its first failure is said on its row; the rows
  // after it are still computed, but their files are not tried, only counted and said once.
  std::string folderFailure;
  long unwritten = 0;
  if (options.dxfDir) {
    csv.afterRow = [&](const CsvRow& row, const Design& design, const Outcome& outcome) {
      if (!folderFailure.empty()) {
        ++unwritten;
        return false;
      }
      return WriteCadFile(CadFormat::Dxf, RowFileName(*options.dxfDir, row, design), design,
                          outcome.state, options.cad, stdout, stderr,
                          options.force ? Overwrite::Allowed : Overwrite::Refused, row.label,
                          &folderFailure);
    };
  }
  const int status = RunCsv(options.files, stdout, stderr, csv);
  if (unwritten > 0)
    Report(stderr, "cannot write " + QuoteName(*options.dxfDir) + ": " + folderFailure + "; " +
                       std::to_string(unwritten) +
                       (unwritten == 1 ? " more row has" : " more rows have") + " no DXF file");
  return status;
}

// Flushes standard output and reports a failure with its reason: the flush's, or `earlier`, the
// errno as the run ended with the stream failed (a block too large for the buffer is written
// at once, and a flush does not try it again). True when the output is whole.
bool FinishStandardOutput(int earlier) {
  const bool flushed = std::fflush(stdout) == 0;
  const int reason = flushed ? earlier : errno;
  if (flushed && !std::ferror(stdout)) return true;
  Report(stderr, "cannot write standard output" +
                     (reason != 0 ? ": " + std::string(std::strerror(reason)) : std::string()));
  return false;
}

}  // namespace
}  // namespace liner::cli

int main(int argc, char** argv) {
  using namespace liner::cli;
  // Past a file size limit (a shell's "ulimit -f") the system would end the program with
  // SIGXFSZ, leaving a temporary file behind; ignored, the write fails with EFBIG ("File too
  // large"), which is reported like any other failed write.
  signal(SIGXFSZ, SIG_IGN);
  liner::EndOnSignalsRemovingTemporaryFiles();
  Options options;
  if (const auto done = ParseCommandLine(argc, argv, "liner-calc " LINER_VERSION "\n", options))
    return *done;
  if (options.verbose) {
    SetQtMessageSink([](const std::string& message) { Report(stderr, "Qt: " + message); });
  }
  int status = options.csv     ? RunTable(options)
               : options.solve ? RunSolve(options)
                               : RunDesign(options);
  const int earlier = std::ferror(stdout) ? errno : 0;
  FinishRenderModule();
  if (!FinishStandardOutput(earlier)) status = std::max(status, 1);
  return status;
}
