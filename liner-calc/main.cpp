// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design-file/DesignFile.h"
#include "drawing/FlatBlank.h"
#include "liner-calc/CommandLine.h"
#include "liner-calc/compute/Compute.h"
#include "liner-calc/compute/Solve.h"
#include "liner-calc/messages/Message.h"
#include "liner-calc/messages/Translation.h"
#include "liner-calc/output/Batch.h"
#include "liner-calc/output/Formats.h"
#include "liner-calc/output/Output.h"
#include "liner-calc/output/Render.h"
#include "liner-calc/output/SweepOutput.h"
#include "liner-calc/table/Csv.h"
#include "liner-calc/table/ThreadPool.h"
#include "platform/AtomicFile.h"
#include "platform/Text.h"
#include "platform/VersionNotice.h"
#include "report/Report.h"
#include "warnings/DesignWarnings.h"

namespace liner::cli {
namespace {

// The set's figures and the tolerances of a design computed, at the blank's width given.
DesignFigures FiguresOf(const Options& options, const Design& design, const Outcome& outcome) {
  if (!design.set && !design.tolerance) return {};
  return FiguresOf(design, InputsOf(design.texts), outcome, options.cad.blankWidth,
                   options.toleranceTable.get());
}

// The process computed, where there is one.
const ProcessSheet* ProcessSheetOf(const Outcome& outcome) {
  return outcome.process && outcome.process->sheet ? &*outcome.process->sheet : nullptr;
}

// The lines of one design, or its object, in the format asked for (Formats' RowWriter, as
// for the rows of tables); `solved` is the input found by --solve, when there is one.
std::string DesignOutput(const Options& options, const Design& design, const Outcome& outcome,
                         const DesignFigures& figures, const InputField* solved) {
  std::string out;
  const std::string zoom = AcceptedZoom(options.zoom);
  const ProcessSheet* sheet = ProcessSheetOf(outcome);
  RowWriterFor(options.format.value_or(OutputFormat::Tsv), options.names)
      .Design(out, DesignRow{design.trueCircle, design.texts, outcome.results, solved, zoom,
                             outcome.bend.bend, design.chain, options.blank, design.set,
                             design.tolerance, &figures, ChoiceOf(design.process, outcome.process),
                             PressOf(design.process), sheet});
  return out;
}

// The design file of a design computed: its zoom as the view accepted it, the K it was
// computed with, the chain of its PCD, the blank's settings where they were given, its set and
// tolerance classes and what they give.
DesignFile DesignFileOf(const Design& design, std::string_view zoom, const Outcome& outcome,
                        const std::optional<BlankSettings>& blank = std::nullopt,
                        const DesignFigures& figures = {}) {
  DesignFile file;
  file.trueCircle = design.trueCircle;
  file.texts = design.texts;
  file.zoom = AcceptedZoom(zoom);
  file.blank = blank;
  file.results = outcome.results;
  file.bend = outcome.bend.bend;
  file.chain = design.chain;
  file.set = design.set;
  file.tolerance = design.tolerance;
  file.job = figures.job;
  file.tolerances = figures.tolerances;
  file.material = ChoiceOf(design.process, outcome.process);
  file.press = PressOf(design.process);
  if (const ProcessSheet* sheet = ProcessSheetOf(outcome)) file.process = *sheet;
  return file;
}

// The CAD options of a design computed: its neutral-line rule in the note.
CadOptions CadOptionsOf(const CadOptions& given, const Outcome& outcome) {
  CadOptions options = given;
  options.neutralLine = NeutralLineRule(outcome.bend.bend);
  return options;
}

// The design's warnings (warnings/), each on a line of its own, unless --quiet. With
// --fatal-warnings they are errors, said even with --quiet: true when the design fails.
bool Warn(const Options& options, const Design& design, const Outcome& outcome) {
  const std::vector<DesignWarning> warnings =
      DesignWarnings(FactsOf(design.texts, outcome.results, outcome.bend, ProcessSheetOf(outcome)));
  if (options.check != TextCheck::Silent || options.fatalWarnings)
    for (const DesignWarning& warning : warnings) Report(stderr, BothOf(warning).shown);
  return options.fatalWarnings && !warnings.empty();
}

// A design whose material gives no process (an unknown name, no row for its thickness, a die
// too narrow, a ratio that leaves no tool radius) is said and computes nothing else: false.
bool ProcessMade(const Outcome& outcome) {
  if (!outcome.process || outcome.process->sheet) return true;
  Report(stderr, BothOf(outcome.process->problem).shown);
  return false;
}

// Each dimension its class gives no tolerance, and sprockets that count for nothing, unless
// --quiet.
void WarnAboutFigures(const Options& options, const Design& design, const DesignFigures& figures) {
  if (options.check == TextCheck::Silent) return;
  if (figures.tolerances)
    for (const ToleranceWarning& warning : figures.tolerances->warnings)
      Report(stderr, BothOf(warning).shown);
  if (design.set && !design.set->quantity && design.set->sprockets != 1 && !design.chain)
    Report(stderr, Localized(kSprocketsWithoutTeeth));
}

// A design file is opened only by a name that is UTF-8, so none is saved under another: the
// message that says so of `path` (a file's, or a folder's for --design-dir).
std::string NameNotUtf8(const std::string& path) {
  return Localized("cannot save %1: %2",
                   {QuoteName(path), Localized("the name is not UTF-8, and a design file opens "
                                               "only by a name that is")});
}

// Writes `file` to `path` (or to standard output for "-") unless its name is not UTF-8 or a
// field could not hold its texts; a message starting with `label` says why not. False when it was
// not written. Where the folder itself failed, the reason also goes to `folderFailure`, when given.
bool SaveDesign(const std::string& path, const DesignFile& file, std::string_view label,
                Overwrite overwrite = Overwrite::Allowed, std::string* folderFailure = nullptr) {
  if (!IsUtf8(path)) {
    Report(stderr, std::string(label) + NameNotUtf8(path));
    return false;
  }
  if (const auto problem = CheckDesign(file)) {
    Report(stderr, std::string(label) + Localized("cannot save %1: %2",
                                                  {QuoteName(path), DesignProblemText(*problem)}));
    return false;
  }
  std::string error;
  bool folderFailed = false;
  if (!WriteOutput(path, DesignJson(file), stdout, error, overwrite, &folderFailed)) {
    Report(stderr, std::string(label) + CannotWrite(path, error));
    if (folderFailure && folderFailed) *folderFailure = error;
    return false;
  }
  return true;
}

// Where the design computed is the one read from --design (no option after it changed it) and
// the results stored differ from those computed, a warning names them.
void CompareWithFile(const Options& options, const Outcome& outcome) {
  if (!options.fromFile || options.check == TextCheck::Silent) return;
  const Dimensions& computed = outcome.results;
  DesignFile now = DesignFileOf(options.design, options.zoom, outcome);
  DesignFile read = *options.fromFile;
  read.zoom = AcceptedZoom(read.zoom);
  if (!SameDesign(now, read)) return;
  const std::vector<const ResultColumn*> changed = ChangedResults(read.results, computed);
  if (changed.empty()) return;
  std::string names;
  for (const ResultColumn* result : changed)
    names += (names.empty() ? "" : ", ") +
             std::string(MessagesInJapanese() ? result->caption : result->english);
  Report(stderr, Localized("%1: the stored results differ from those computed: %2",
                           {DesignFileName(*options.designFile), names}));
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
      Report(stderr, Localized(kNotWhollyANumber, {named}));
      ok = false;
    } else if (options.check == TextCheck::Warn) {
      Report(stderr, Localized("%1 read as %2", {named, ReadAs(text)}));
    }
  }
  return ok;
}

// The report page of the design as the window would print it now (or at `date`), written
// atomically to `path` or, for "-", to standard output.
bool WritePdf(const std::string& path, const Design& shown, const Outcome& outcome,
              const DesignFigures& figures, const CadOptions& cad,
              const std::optional<PageDate>& date, std::string& error) {
  DesignRecord design;
  design.trueCircle = shown.trueCircle;
  design.texts = shown.texts;
  design.results = outcome.results;
  design.bend = outcome.bend.bend;
  design.warnings =
      DesignWarnings(FactsOf(shown.texts, outcome.results, outcome.bend, ProcessSheetOf(outcome)));
  design.chain = shown.chain;
  design.job = figures.job;
  design.tolerances = figures.tolerances;
  design.material = shown.process.material;
  if (outcome.process) design.process = *outcome.process;
  ReportExtras extras;
  extras.blankWidth = cad.blankWidth;
  extras.bendLines = cad.bendLines;
  extras.programName = "liner-calc";
  extras.programVersion = LINER_VERSION;
  extras.date = date;
  const RenderModule* render = LoadRenderModule(error);
  std::string pdf;
  if (!render || !render->pdf(design, extras, pdf, error)) return false;
  return WriteOutput(path, pdf, stdout, error);
}

// Writes the files asked for, from the cycle that gave `outcome`; 1 when one could not be
// written whole, else 0.
int WriteFiles(const Options& options, const Design& design, const Outcome& outcome,
               const DesignFigures& figures) {
  int status = 0;
  const auto cad = [&](CadFormat format, const std::optional<std::string>& path) {
    if (path &&
        !WriteCadFile(format, *path, design, outcome.state, CadOptionsOf(options.cad, outcome),
                      stdout, stderr, Overwrite::Allowed, {}, nullptr, options.dxfVersion))
      status = 1;
  };
  cad(CadFormat::Dxf, options.dxf);
  cad(CadFormat::Svg, options.svg);
  if (options.png) {
    std::string png, error;
    const RenderModule* render = LoadRenderModule(error);
    if (!render || !render->png(design, outcome.state, png, error) ||
        !WriteOutput(*options.png, png, stdout, error)) {
      Report(stderr, CannotWrite(*options.png, error));
      status = 1;
    }
  }
  if (options.pdf) {
    std::string error;
    if (!WritePdf(*options.pdf, design, outcome, figures, options.cad, options.date, error)) {
      Report(stderr, CannotWrite(*options.pdf, error));
      status = 1;
    }
  }
  if (options.saveDesign &&
      !SaveDesign(*options.saveDesign,
                  DesignFileOf(design, options.zoom, outcome, options.blank, figures), {}))
    status = 1;
  return status;
}

// A file written to standard output takes the place of the results.
bool ResultsToStandardOutput(const Options& options) {
  return options.dxf != kStandardOutput && options.svg != kStandardOutput &&
         options.png != kStandardOutput && options.pdf != kStandardOutput &&
         options.saveDesign != kStandardOutput && options.manifest != kStandardOutput;
}

int RunDesign(const Options& options) {
  if (!CheckTexts(options)) return 1;
  const Outcome outcome = Compute(options.design, options.zoom);
  if (!ProcessMade(outcome)) return 1;
  if (Warn(options, options.design, outcome)) return 1;
  CompareWithFile(options, outcome);
  const DesignFigures figures = FiguresOf(options, options.design, outcome);
  WarnAboutFigures(options, options.design, figures);
  if (ResultsToStandardOutput(options))
    Print(stdout, DesignOutput(options, options.design, outcome, figures, nullptr));
  return WriteFiles(options, options.design, outcome, figures);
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
  const std::string var(variable.name), res(result.caption), range_ = RangeText(range);
  const std::string target = res + " = " + Str(options.targetValue);
  if (solution.kind == Solution::Kind::Independent) {
    Report(stderr, Localized("%1 does not change in %2: it shows %3 for every %4, not %5",
                             {res, range_, Quote(solution.low), var, target}));
    return 1;
  }
  if (solution.kind == Solution::Kind::NotFound) {
    Report(stderr,
           solution.low.empty()
               ? Localized("no %1 in %2 gives %3 (it shows no number there)", {var, range_, target})
               : Localized("no %1 in %2 gives %3 (it shows from %4 to %5 there)",
                           {var, range_, target, solution.low, solution.high}));
    return 1;
  }
  if (solution.text.size() > variable.maxLength)
    Report(stderr, Localized("%1 %2 has %3 characters; the field takes %4 when typed",
                             {var, Quote(solution.text), std::to_string(solution.text.size()),
                              std::to_string(variable.maxLength)}));
  if (solution.othersExist)
    Report(stderr, Localized("more than one %1 in %2 gives %3; this is the smallest",
                             {var, range_, target}));
  Design solved = options.design;
  solved.texts.*variable.text = solution.text;
  if (!ProcessMade(solution.outcome)) return 1;
  if (Warn(options, solved, solution.outcome)) return 1;
  const DesignFigures figures = FiguresOf(options, solved, solution.outcome);
  WarnAboutFigures(options, solved, figures);
  if (ResultsToStandardOutput(options))
    Print(stdout, DesignOutput(options, solved, solution.outcome, figures, &variable));
  return WriteFiles(options, solved, solution.outcome, figures);
}

// The steps of --sweep for the design given, as a table, and its chart where --chart asks.
int RunSweep(const Options& options) {
  if (!CheckTexts(options)) return 1;
  const SweepDesign design{options.design.trueCircle, options.design.texts, options.design.bend,
                           options.design.chain};
  const SweepPlanning planning =
      PlanSweep(*options.sweep, design, options.pitch.value_or(""), "--pitch");
  if (!planning.plan) {
    Report(stderr,
           Localized("--sweep %1: %2", {Quote(options.sweepText), BothOf(planning.problem).shown}));
    return 1;
  }
  SweepOutput output;
  output.format = options.format.value_or(OutputFormat::Csv);
  output.names = options.names;
  output.warn = options.check != TextCheck::Silent;
  output.fatalWarnings = options.fatalWarnings;
  output.chart = options.chart;
  output.chartOptions.results = options.chartResults;
  output.chartOptions.english = options.names == Names::English;
  output.chartOptions.current = CurrentValue(design, *planning.plan);
  // A fresh window at the design's view: the radii 0 until a step's drawing measures them.
  CycleState start;
  start.view = ViewAfter(options.zoom);
  return WriteSweep(design, *planning.plan, start, output, stdout, stderr);
}

// The name of a row's file in `dir`: its number and type, as "3-H.dxf" or "3-H.liner".
std::string RowFileName(const std::string& dir, const CsvRow& row, const Design& design,
                        std::string_view extension) {
  std::string name = dir;
  if (!name.empty() && name.back() != '/') name += '/';
  return name + std::to_string(row.number) + (design.trueCircle ? "-E" : "-H") +
         std::string(extension);
}

// How a message names a row besides its number: its file and line, "\"b.csv\" line 3" (the
// row's label less its closing colon).
std::string TrimmedLabel(const CsvRow& row) {
  std::string label = row.label;
  while (!label.empty() && (label.back() == ' ' || label.back() == ':')) label.pop_back();
  return label;
}

// The reason a folder of --dxf-dir or --design-dir cannot take files, said once before the
// table is read rather than once for every row; 0 when it is a folder.
int FolderProblem(const std::string& dir) {
  struct stat folder {};
  if (::stat(dir.c_str(), &folder) != 0) return errno;
  return S_ISDIR(folder.st_mode) ? 0 : ENOTDIR;
}

// A stream that takes what is written and keeps none of it: the table's results where the
// manifest is written to standard output in their place.
std::FILE* Discarding() {
  cookie_io_functions_t functions{};
  functions.write = [](void*, const char*, std::size_t size) -> ssize_t {
    return static_cast<ssize_t>(size);
  };
  return fopencookie(nullptr, "w", functions);
}

// A row's thickness as a file name and the manifest show it: its text less blanks and line
// breaks ("9.0").
std::string ThicknessText(const Design& design) {
  std::string text;
  for (const char c : design.texts.ライナー厚)
    if (c != '\r' && c != '\n' && c != ' ' && c != '\t') text += c;
  return text;
}

int RunTable(const Options& options) {
  CsvOptions csv;
  csv.zoom = options.zoom;
  csv.format = options.format.value_or(OutputFormat::Csv);
  csv.names = options.names;
  csv.check = options.check;
  csv.fatalWarnings = options.fatalWarnings;
  csv.bend = options.design.bend;
  csv.set = options.design.set;
  csv.tolerance = options.design.tolerance;
  csv.toleranceTable = options.toleranceTable;
  csv.process = options.design.process;
  csv.blankWidth = options.cad.blankWidth;
  csv.jobs = options.jobs.value_or(UsableCpus());
  for (const auto& dir : {options.dxfDir, options.designDir}) {
    if (!dir) continue;
    if (const int reason = FolderProblem(*dir)) {
      Report(stderr, CannotWrite(*dir, std::strerror(reason)));
      return 1;
    }
  }
  if (options.designDir && !IsUtf8(*options.designDir)) {
    Report(stderr, NameNotUtf8(*options.designDir));
    return 1;
  }
  const Overwrite overwrite = options.force ? Overwrite::Allowed : Overwrite::Refused;
  // Where a folder itself fails (a full disk), its first failure is said on its row; the rows
  // after it are still computed, but their files in that folder are not tried, only counted
  // and said once at the end.
  struct Folder {
    std::string failure;
    long unwritten = 0;
  } dxfFolder, designFolder;
  std::vector<ManifestRow> manifest;
  // A row's files: its DXF named `dxfName` in --dxf-dir, its design file, and its manifest row
  // once its DXF is written.
  const auto writeFiles = [&](const CsvRow& row, const Design& design, const Outcome& outcome,
                              const std::string& dxfName) {
    bool ok = true;
    if (options.dxfDir) {
      if (!dxfFolder.failure.empty()) {
        ++dxfFolder.unwritten;
        ok = false;
      } else {
        std::string path = *options.dxfDir;
        if (!path.empty() && path.back() != '/') path += '/';
        ok = WriteCadFile(CadFormat::Dxf, path + dxfName, design, outcome.state,
                          CadOptionsOf(options.cad, outcome), stdout, stderr, overwrite, row.label,
                          &dxfFolder.failure, options.dxfVersion);
        if (ok && options.manifest) {
          Design plate = design;
          if (!plate.set) plate.set = SetInputs{};
          const DesignFigures figures =
              FiguresOf(plate, InputsOf(design.texts), outcome, options.cad.blankWidth, nullptr);
          manifest.push_back(
              {design.name, design.process.material, ThicknessText(design),
               figures.job->quantity + figures.job->spares,
               FlatBlankOf(design.trueCircle, InputsOf(design.texts), outcome.state.K).length,
               options.cad.blankWidth, figures.job->mass, dxfName});
        }
      }
    }
    if (options.designDir) {
      if (!designFolder.failure.empty()) {
        ++designFolder.unwritten;
        ok = false;
      } else {
        ok = SaveDesign(RowFileName(*options.designDir, row, design, kDesignFileExtension),
                        DesignFileOf(design, options.zoom, outcome, options.blank,
                                     FiguresOf(options, design, outcome)),
                        row.label, overwrite, &designFolder.failure) &&
             ok;
      }
    }
    return ok;
  };
  // With --dxf-name the rows' files wait until every row's name is known and checked: none is
  // written when two rows would share a name or one would lie outside the folder.
  struct Waiting {
    CsvRow row;
    Design design;
    std::string dxfName;
  };
  std::vector<Waiting> waiting;
  std::map<std::string, const CsvRow*> named;
  std::string nameProblem;  // the first, a whole message
  std::deque<CsvRow> rows;  // the rows the names point to, which stay where they are
  if (options.dxfDir || options.designDir) {
    csv.afterRow = [&](const CsvRow& row, const Design& design, const Outcome& outcome) {
      if (!options.dxfName)
        return writeFiles(row, design, outcome, RowFileName({}, row, design, ".dxf"));
      MaskValues values;
      values.row = row.number;
      values.name = design.name;
      values.type = design.trueCircle ? "E" : "H";
      values.material = design.process.material;
      values.thickness = ThicknessText(design);
      const SetInputs set = design.set.value_or(SetInputs{});
      values.quantity =
          std::to_string(QuantityOf(set, design.chain ? design.chain->teeth : 0) + set.spares);
      const MaskName name = NameFromMask(*options.dxfName, values);
      rows.push_back(row);
      if (name.name.empty()) {
        if (nameProblem.empty())
          nameProblem = Localized("--dxf-name: row %1 (%2): %3",
                                  {std::to_string(row.number), TrimmedLabel(row), name.shown});
        return true;
      }
      const auto [at, added] = named.emplace(name.name, &rows.back());
      if (!added && nameProblem.empty())
        nameProblem = Localized("--dxf-name: rows %1 (%2) and %3 (%4) would both be written to %5",
                                {std::to_string(at->second->number), TrimmedLabel(*at->second),
                                 std::to_string(row.number), TrimmedLabel(row), Quote(name.name)});
      waiting.push_back({row, design, name.name});
      return true;
    };
  }
  std::FILE* results = options.manifest == kStandardOutput ? Discarding() : stdout;
  if (!results) {
    Report(stderr, CannotWrite(*options.manifest, std::strerror(errno)));
    return 1;
  }
  int status = RunCsv(options.files, results, stderr, csv);
  if (results != stdout && (std::fclose(results) != 0)) status = std::max(status, 1);
  if (!nameProblem.empty()) {
    Report(stderr, nameProblem + Localized("; no file is written"));
    return std::max(status, 1);
  }
  for (const Waiting& row : waiting)
    if (!writeFiles(row.row, row.design, Compute(row.design, options.zoom), row.dxfName))
      status = std::max(status, 1);
  const auto sayUnwritten = [](const std::optional<std::string>& dir, const Folder& folder,
                               const char* one, const char* more) {
    if (folder.unwritten == 0) return;
    Report(stderr,
           Localized(folder.unwritten == 1 ? one : more,
                     {QuoteName(*dir), Reason(folder.failure), std::to_string(folder.unwritten)}));
  };
  sayUnwritten(options.dxfDir, dxfFolder,
               Marked("cannot write %1: %2; %3 more row has no DXF file"),
               Marked("cannot write %1: %2; %3 more rows have no DXF file"));
  sayUnwritten(options.designDir, designFolder,
               Marked("cannot write %1: %2; %3 more row has no design file"),
               Marked("cannot write %1: %2; %3 more rows have no design file"));
  if (options.manifest) {
    std::string error;
    if (!WriteOutput(*options.manifest, ManifestText(manifest), stdout, error)) {
      Report(stderr, CannotWrite(*options.manifest, error));
      status = std::max(status, 1);
    }
  }
  return status;
}

// Flushes standard output and reports a failure with its reason: the flush's, or `earlier`, the
// errno as the run ended with the stream failed (a block too large for the buffer is written
// at once, and a flush does not try it again). True when the output is whole.
bool FinishStandardOutput(int earlier) {
  const bool flushed = std::fflush(stdout) == 0;
  const int reason = flushed ? earlier : errno;
  if (flushed && !std::ferror(stdout)) return true;
  Report(stderr, reason != 0
                     ? Localized("cannot write standard output: %1", {std::strerror(reason)})
                     : Localized("cannot write standard output"));
  return false;
}

// A run that names no design, no table and nothing to solve computes the empty design; a note
// says so, unless --quiet.
void NoteEmptyDesign(const Options& options) {
  if (options.designGiven || options.csv || options.solve || options.sweep || options.quiet) return;
  Report(stderr, Localized("nothing given: these are the results of the empty design (see "
                           "liner-calc --help)"));
}

}  // namespace
}  // namespace liner::cli

int main(int argc, char** argv) {
  using namespace liner::cli;
  StartTranslation();
  // Past a file size limit (a shell's "ulimit -f") the system would end the program with
  // SIGXFSZ, leaving a temporary file behind; ignored, the write fails with EFBIG ("File too
  // large"), which is reported like any other failed write.
  signal(SIGXFSZ, SIG_IGN);
  liner::EndOnSignalsRemovingTemporaryFiles();
  Options options;
  if (const auto done = ParseCommandLine(
          argc, argv, liner::VersionNotice("liner-calc", LINER_VERSION), options)) {
    // --help and --version write to standard output too.
    if (*done == 0 && !FinishStandardOutput(std::ferror(stdout) ? errno : 0)) return 1;
    return *done;
  }
  if (options.verbose) {
    SetQtMessageSink([](const std::string& message) { Report(stderr, "Qt: " + message); });
  }
  NoteEmptyDesign(options);
  int status = options.csv     ? RunTable(options)
               : options.solve ? RunSolve(options)
               : options.sweep ? RunSweep(options)
                               : RunDesign(options);
  const int earlier = std::ferror(stdout) ? errno : 0;
  FinishRenderModule();
  if (!FinishStandardOutput(earlier)) status = std::max(status, 1);
  return status;
}
