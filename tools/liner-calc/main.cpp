// liner-calc: the calculator's recalculation cycle on the command line, for one design given by
// options or for a table of designs on standard input, with no window and no display.
#include <signal.h>
#include <unistd.h>

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "tools/liner-calc/Csv.h"
#include "tools/liner-calc/Design.h"
#include "tools/liner-calc/Image.h"
#include "tools/liner-calc/Message.h"

namespace liner::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: liner-calc [--type E|H] [--eccentricity TEXT] [--radius TEXT] [--angle TEXT]\n"
    "                  [--thickness TEXT] [--straight TEXT] [--pcd TEXT] [--zoom SEQ]\n"
    "                  [--svg FILE] [--png FILE] [--verbose]\n"
    "       liner-calc --csv [--zoom SEQ] [--verbose] < designs.csv > results.csv\n"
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
    "  --svg FILE, --png FILE\n"
    "                       also write the drawing of the last recalculation\n"
    "  --csv                compute each row of a table on standard input\n"
    "  --verbose            also show the warnings of the Qt libraries on standard error\n"
    "  --help, --version\n"
    "\n"
    "Each TEXT is the field's text as it would stand in the window and is read the same way:\n"
    "its leading number counts, and an empty or non-numeric text counts as 0. An option may\n"
    "also be written --name=TEXT. The design starts as a fresh window: one recalculation after\n"
    "the texts are set, then one per zoom.\n"
    "\n"
    "Images: the plot area of the final view, at 15 twips per pixel (96 pixels per inch) on\n"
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
    "Files: an image is made in memory, written to a new file in the target's folder and\n"
    "renamed over the target once it is complete on the disk, so a failed write leaves the old\n"
    "file as it was. FILE is used as the bytes given, whatever their encoding.\n"
    "\n"
    "Messages: each is one line on standard error, starting \"liner-calc: \". Input quoted in a\n"
    "message shows control characters, backslashes, double quotes and bytes that are not UTF-8\n"
    "as \\xNN, and is cut after 80 bytes with \"…\".\n"
    "\n"
    "Exit status: 0 done, 1 a row could not be read or a file not be written, 2 usage error.\n";

struct Options {
  Design design;
  std::string zoom;
  bool csv = false;
  bool designGiven = false;  // a field, the type or an image: not for --csv
  bool verbose = false;
  std::optional<std::string> svg, png;
};

void Print(std::FILE* file, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), file);
}

int UsageError(const std::string& reason) {
  Report(stderr, reason);
  Print(stderr, kUsage);
  return 2;
}

// Qt's own warnings (a font it cannot find, a plug-in it cannot load) are not the program's
// messages: they are kept off standard error unless --verbose asks for them, and then come as
// one line each, like every other message.
bool gVerbose = false;

void QtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (gVerbose) Report(stderr, "Qt: " + message.toStdString());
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
                       name == "svg" || name == "png";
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
    } else if (name == "type") {
      const auto trueCircle = TrueCircleOf(value);
      if (!trueCircle) return UsageError("--type must be E or H, not " + Quote(value));
      options.design.trueCircle = *trueCircle;
      options.designGiven = true;
    } else if (name == "zoom") {
      if (!IsZoomSequence(value))
        return UsageError("--zoom takes only \"+\" and \"-\", not " + Quote(value));
      options.zoom = value;
    } else {
      (name == "svg" ? options.svg : options.png) = value;
      options.designGiven = true;
    }
  }
  if (options.csv && options.designGiven)
    return UsageError("--csv reads the designs from standard input and takes only --zoom");
  return std::nullopt;
}

int RunDesign(const Options& options) {
  const Outcome outcome = Compute(options.design, options.zoom);
  std::string lines;
  for (const ResultColumn& result : kResultColumns) {
    lines += result.caption;
    lines += '\t';
    lines += outcome.results.*result.text;
    lines += '\n';
  }
  Print(stdout, lines);

  int status = 0;
  const auto write = [&](ImageFormat format, const std::optional<std::string>& path) {
    std::string error;
    if (path && !WriteImage(format, *path, options.design, outcome.state, error)) {
      Report(stderr, "cannot write " + Quote(*path) + ": " + error);
      status = 1;
    }
  };
  write(ImageFormat::Svg, options.svg);
  write(ImageFormat::Png, options.png);
  return status;
}

}  // namespace
}  // namespace liner::cli

int main(int argc, char** argv) {
  using namespace liner::cli;
  qInstallMessageHandler(QtMessage);
  // Past a file size limit (a shell's "ulimit -f") the system would end the program with
  // SIGXFSZ, leaving a temporary file behind; ignored, the write fails with EFBIG ("File too
  // large"), which is reported like any other failed write.
  signal(SIGXFSZ, SIG_IGN);
  Options options;
  if (const auto done = Parse(argc, argv, options)) return *done;
  gVerbose = options.verbose;
  int status =
      options.csv ? RunCsv(STDIN_FILENO, stdout, stderr, options.zoom) : RunDesign(options);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    Report(stderr, "cannot write standard output");
    status = std::max(status, 1);
  }
  return status;
}
