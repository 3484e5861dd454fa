// liner-calc: the calculator's recalculation cycle on the command line, for one design given by
// options or for a table of designs on standard input, with no window and no display.
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDateTime>
#include <QGuiApplication>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/Text.h"
#include "platform/qt/PagePainter.h"
#include "report/Report.h"
#include "tools/liner-calc/Csv.h"
#include "tools/liner-calc/Design.h"
#include "tools/liner-calc/Image.h"
#include "tools/liner-calc/Message.h"
#include "tools/liner-calc/Output.h"

namespace liner::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: liner-calc [--type E|H] [--eccentricity TEXT] [--radius TEXT] [--angle TEXT]\n"
    "                  [--thickness TEXT] [--straight TEXT] [--pcd TEXT] [--zoom SEQ]\n"
    "                  [--dxf FILE] [--svg FILE] [--png FILE] [--pdf FILE] [--grid]\n"
    "                  [--blank-width MM]\n"
    "       liner-calc --csv [--zoom SEQ] [--dxf-dir DIR [--force] [--grid]\n"
    "                  [--blank-width MM]] < designs.csv > results.csv\n"
    "       liner-calc --help | --version\n";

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
    "  --grid               put the graph paper into the DXF and the SVG too\n"
    "  --blank-width MM     draw the flat blank as a strip of this width (default: its\n"
    "                       centre line with a mark at each bend line)\n"
    "  --pdf FILE           also write the report page the window prints (A4 landscape, the\n"
    "                       profile at true scale or the largest 1:N that fits)\n"
    "  --csv                compute each row of a table on standard input\n"
    "  --dxf-dir DIR        with --csv: write one DXF per computed row into DIR, named after\n"
    "                       the row's number and type (1-E.dxf, 2-H.dxf, ...); an existing\n"
    "                       file is not replaced (the row fails) unless --force is given\n"
    "  --help, --version\n"
    "\n"
    "Each TEXT is the field's text as it would stand in the window and is read the same way:\n"
    "its leading number counts, and an empty or non-numeric text counts as 0. An option may\n"
    "also be written --name=TEXT. The design starts as a fresh window: one recalculation after\n"
    "the texts are set, then one per zoom.\n"
    "\n"
    "DXF and SVG: the drawing in millimetres of the plate, origin at the drawing origin, y\n"
    "upwards, in layers PROFILE (the plate), PITCH (the pitch-circle arc), OD (the two\n"
    "outer-diameter arcs), CIRCLE (the circle about the drawing origin), AXES, GRID (with\n"
    "--grid only) and BLANK (the flat blank, its developed length along x, below the\n"
    "profile). The DXF has $INSUNITS millimetres, colours by layer and true LINE, ARC and\n"
    "CIRCLE entities; the SVG gives its width, height and view box in millimetres and one\n"
    "<g id=LAYER> group per layer. Geometry that is not finite is left out of the file and\n"
    "reported, and the exit status becomes 1.\n"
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
    "CSV (RFC 4180): the first row names the columns, in any order, each optional:\n"
    "  type,eccentricity,radius,angle,thickness,straight,pcd\n"
    "A missing column keeps the default text, an empty cell is an empty text, the type is E or\n"
    "H. Each row is computed as a fresh window, with --zoom applied to each. The output repeats\n"
    "the input columns as given, then 幅,中立軸,底径,本体外径,最大外径,底丈寸法; lines end in\n"
    "CR LF, and rows are written as they are read. A row that cannot be read (a bad type, a\n"
    "wrong number of cells, bad quoting, a quote open at the end) is reported on standard error\n"
    "with the line it starts on; its output row keeps the cells as read (padded or cut to the\n"
    "header's count), has the reason in the 幅 column and the other results empty, and the\n"
    "exit status becomes 1. Blank lines are skipped.\n"
    "\n"
    "Exit status: 0 done, 1 a row could not be read, a file not be written or a drawing had\n"
    "geometry that is not finite, 2 usage error.\n";

struct Options {
  Design design;
  std::string zoom;
  bool csv = false;
  bool designGiven = false;  // a field, the type or a file: not for --csv
  std::optional<std::string> dxf, svg, png, pdf, dxfDir;
  CadOptions cad;
  bool force = false;
};

void Print(std::FILE* file, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), file);
}

int UsageError(const std::string& reason) {
  std::fprintf(stderr, "liner-calc: %s\n", reason.c_str());
  Print(stderr, kUsage);
  return 2;
}

// Parses the arguments into `options`; returns an exit status when the program is done.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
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
    if (arg == "--grid") {
      options.cad.grid = true;
      continue;
    }
    if (arg == "--force") {
      options.force = true;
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
                       name == "svg" || name == "png" || name == "pdf" || name == "dxf" ||
                       name == "dxf-dir" || name == "blank-width";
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
    } else if (name == "type") {
      const auto trueCircle = TrueCircleOf(value);
      if (!trueCircle) return UsageError("--type must be E or H, not \"" + value + "\"");
      options.design.trueCircle = *trueCircle;
      options.designGiven = true;
    } else if (name == "zoom") {
      if (!IsZoomSequence(value))
        return UsageError("--zoom takes only \"+\" and \"-\", not \"" + value + "\"");
      options.zoom = value;
    } else if (name == "blank-width") {
      const std::optional<double> width = StrictVal(value);
      if (!width || !(*width > 0) || !std::isfinite(*width))
        return UsageError("--blank-width takes a width in mm greater than 0, not " + Quote(value));
      options.cad.blankWidth = *width;
    } else if (name == "dxf-dir") {
      options.dxfDir = value;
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
        "--grid and --blank-width");
  if (options.dxfDir && !options.csv)
    return UsageError("--dxf-dir goes with --csv; one design takes --dxf FILE");
  if (options.force && !options.dxfDir) return UsageError("--force goes with --dxf-dir");
  const int toStandardOutput = (options.dxf == kStandardOutput) + (options.svg == kStandardOutput) +
                               (options.png == kStandardOutput) + (options.pdf == kStandardOutput);
  if (toStandardOutput > 1) return UsageError("only one file can be \"-\", standard output");
  return std::nullopt;
}

// The report page of the design as the window would print it now, written atomically to
// `path` or, for "-", to standard output.
bool WritePdf(const std::string& path, const Options& options, const Outcome& outcome,
              std::string& error) {
  DesignRecord design;
  design.trueCircle = options.design.trueCircle;
  design.texts = options.design.texts;
  design.results = ShownResults(outcome.results);
  const std::string now =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
  const auto pdf = PdfDocument(
      kA4Landscape, "liner-calc", [&](PageCanvas& canvas) { DrawReport(canvas, design, now); },
      error);
  if (!pdf) return false;
  return WriteOutput(path,
                     std::string_view(pdf->constData(), static_cast<std::size_t>(pdf->size())),
                     stdout, error);
}

int RunDesign(const Options& options) {
  const Outcome outcome = Compute(options.design, options.zoom);
  // A file written to standard output takes the place of the results.
  if (options.dxf != kStandardOutput && options.svg != kStandardOutput &&
      options.png != kStandardOutput && options.pdf != kStandardOutput) {
    std::string lines;
    for (const ResultColumn& result : kResultColumns) {
      lines += result.caption;
      lines += '\t';
      lines += outcome.results.*result.text;
      lines += '\n';
    }
    Print(stdout, lines);
  }

  int status = 0;
  const auto cad = [&](CadFormat format, const std::optional<std::string>& path) {
    if (path &&
        !WriteCadFile(format, *path, options.design, outcome.state, options.cad, stdout, stderr))
      status = 1;
  };
  cad(CadFormat::Dxf, options.dxf);
  cad(CadFormat::Svg, options.svg);
  if (options.png) {
    std::string png, error;
    if (!PngOf(options.design, outcome.state, png, error) ||
        !WriteOutput(*options.png, png, stdout, error)) {
      Report(stderr, "cannot write " + Quote(*options.png) + ": " + error);
      status = 1;
    }
  }
  if (options.pdf) {
    std::string error;
    if (!WritePdf(*options.pdf, options, outcome, error)) {
      Report(stderr, "cannot write " + Quote(*options.pdf) + ": " + error);
      status = 1;
    }
  }
  return status;
}

// The name of a row's DXF in `dir`: its number and type, as "3-H.dxf".
std::string RowFileName(const std::string& dir, const CsvRow& row, const Design& design) {
  std::string name = dir;
  if (!name.empty() && name.back() != '/') name += '/';
  return name + std::to_string(row.number) + (design.trueCircle ? "-E" : "-H") + ".dxf";
}

int RunTable(const Options& options) {
  AfterRow afterRow;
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
    afterRow = [&](const CsvRow& row, const Design& design, const Outcome& outcome) {
      return WriteCadFile(CadFormat::Dxf, RowFileName(*options.dxfDir, row, design), design,
                          outcome.state, options.cad, stdout, stderr,
                          options.force ? Overwrite::Allowed : Overwrite::Refused,
                          "line " + std::to_string(row.line) + ": ");
    };
  }
  return RunCsv(STDIN_FILENO, stdout, stderr, options.zoom, afterRow);
}

}  // namespace
}  // namespace liner::cli

int main(int argc, char** argv) {
  using namespace liner::cli;
  Options options;
  if (const auto done = Parse(argc, argv, options)) return *done;
  // The report's texts need Qt's fonts, so a PDF needs the application object; it runs on the
  // offscreen platform, as the program shows nothing and needs no display.
  std::optional<QGuiApplication> app;
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  if (options.pdf) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about its own setup (a missing runtime folder, font fallbacks) are not the
    // program's diagnostics; only its errors reach standard error.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "liner-calc: %s\n", message.toLocal8Bit().constData());
    });
    app.emplace(qtArgc, qtArgv);
  }
  int status = options.csv ? RunTable(options) : RunDesign(options);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "liner-calc: cannot write standard output\n");
    status = std::max(status, 1);
  }
  return status;
}
