// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// liner-calc's command line. Its options are one table (OptionTable in CommandLine.cpp): each row
// is the option's name, whether it takes a value, its text in the help's option list with the name
// of its value, and what it does with it. getopt_long parses from that table (so `--`,
// --name=value and unambiguous abbreviations work), and the option list of --help is written
// from it; the rest of the help is the text around that list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/CadDrawing.h"
#include "cad/dxf/Dxf.h"
#include "design-file/DesignFile.h"
#include "liner-calc/compute/Compute.h"
#include "liner-calc/compute/Solve.h"
#include "liner-calc/output/Batch.h"
#include "liner-calc/output/Formats.h"
#include "liner-calc/table/Csv.h"
#include "report/PageDate.h"
#include "sweep/Sweep.h"

namespace liner::cli {

// What the command line asks for.
struct Options {
  Design design;
  std::string zoom;
  bool csv = false;
  bool designGiven = false;  // a field, the type or a file: not for --csv
  std::vector<std::string> files;
  std::optional<std::string> dxf, svg, png, pdf, dxfDir;
  // The report page's date: --date's day, else SOURCE_DATE_EPOCH's moment where a PDF is
  // asked for; now when neither is given.
  std::optional<PageDate> date;
  // --design: the file's name and the design as read (the last --design given); its type,
  // texts and zoom went into `design` and `zoom` where it stood on the command line.
  std::optional<std::string> designFile;
  std::optional<DesignFile> fromFile;
  std::string designProblem;  // why the file could not be read, a whole message
  // --pitch and --teeth as given (they replace --pcd once both are read), whether --k-factor
  // or --bend-table was given, and the first K, table or chain that cannot be used, a whole
  // message (exit status 1).
  std::optional<std::string> pitch, teeth;
  bool kGiven = false, tableGiven = false;
  std::string valueProblem;
  // Whether --die-opening or --press-capacity was given (they go with a material).
  bool pressGiven = false;
  std::optional<std::string> saveDesign, designDir;
  CadOptions cad;
  // The blank's settings as a design file holds them, when --blank-width or --bend-lines gave
  // them or the design file had them (the width as given; in `cad` as its value).
  std::optional<BlankSettings> blank;
  bool force = false;
  // The set and the tolerance classes go into `design` (its set and tolerance); the table the
  // classes are looked up in: the one --tolerance-table gave (its path kept), else the one
  // built in.
  std::shared_ptr<const ToleranceTable> toleranceTable;
  std::optional<std::string> toleranceTableFile;
  // The nesting batch: the manifest's file, the mask of the DXF files' names, and the DXF's
  // version (also for --dxf).
  std::optional<std::string> manifest;
  std::optional<FileMask> dxfName;
  DxfVersion dxfVersion = DxfVersion::R2000;
  std::optional<OutputFormat> format;
  Names names = Names::Japanese;
  TextCheck check = TextCheck::Warn;
  // The texts given by option, by field, for the check.
  std::vector<const InputField*> given;
  const InputField* solve = nullptr;
  const ResultColumn* target = nullptr;
  double targetValue = 0;
  std::optional<SolveRange> range;
  // --sweep as given and as read, --chart's file and the results of --chart-results (empty:
  // all six).
  std::string sweepText;
  std::optional<SweepRequest> sweep;
  std::optional<std::string> chart;
  std::vector<const ResultColumn*> chartResults;
  bool chartResultsGiven = false;
  bool verbose = false;
  bool quiet = false;            // --quiet: no warnings, no note that nothing was given
  bool fatalWarnings = false;    // --fatal-warnings: a design warning fails the design
  std::optional<unsigned> jobs;  // --csv: the threads; the CPUs it may use when not given
  // --help or --version, which end the parsing where they stand.
  enum class Show { Nothing, Help, Version } show = Show::Nothing;
};

// Parses the arguments into `options`. Prints the help, the version (`version`, whole lines)
// or a usage error ("liner-calc: REASON", then "Try 'liner-calc --help'") itself and returns
// the exit status when the program is done (0, or 2 for a usage error); a design file that
// cannot be read is reported too (liner-calc: "NAME": REASON) and gives 1.
std::optional<int> ParseCommandLine(int argc, char** argv, std::string_view version,
                                    Options& options);

// How messages name a design file: quoted, or "standard input" for "-".
std::string DesignFileName(const std::string& name);

// A design file's problem as messages say it: in English, or in the window's Japanese where
// the messages are Japanese.
std::string DesignProblemText(const DesignProblem& problem);

// The whole text of --help.
std::string HelpText();

// An option as the command line takes it, for what is written from the option table besides
// the parsing and the help: the bash completion (tools/bash-completion).
struct OptionName {
  std::string_view name;  // without its dashes
  bool takesValue;
  // The value's name in the help: FILE (a file), DIR (a folder), the words it takes as in
  // "E|H", or what it is ("TEXT", "N").
  std::string_view meta;
  char shortName;  // 0: none
  // What the completion offers for a value that is no file and no word of `meta`'s list:
  // words separated by blanks (one ending in "=" is followed by no blank), or, where `meta`
  // is "LIST", the items of a list separated by commas. Empty: nothing.
  std::string_view values;
};

// Every option, in the order of the help's list.
std::vector<OptionName> OptionNames();

}  // namespace liner::cli
