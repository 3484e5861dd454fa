// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/VersionNotice.h"

namespace liner {

namespace {

// Qt's own options that a desktop user or a launcher may give, each with or without a second
// dash; all but -reverse take a value.
constexpr std::array<std::string_view, 7> kToolkitOptionsWithValue{
    "platform", "platformtheme", "display", "style", "stylesheet", "geometry", "qwindowgeometry"};
constexpr std::string_view kToolkitFlag = "reverse";

// The two-dash test comes first because "--style" starts with "-" as well and would otherwise keep
// one dash. An argument without a dash, "-" and "--" all give an empty name: "-style" and
// "--style" both give "style".
std::string_view WithoutDashes(std::string_view arg) {
  if (arg.starts_with("--")) return arg.substr(2);
  if (arg.starts_with("-")) return arg.substr(1);
  return {};
}

}  // namespace

WindowCommand ParseWindowArguments(std::span<const std::string_view> args) {
  using A = WindowCommand::Action;
  const auto unexpected = [](std::string_view arg) {
    return WindowCommand{A::UsageError, "unexpected argument \"" + std::string(arg) + "\"", {}};
  };
  // Unset means no operand has been seen yet, so a second operand can be told from the first. The
  // empty string stands for no file only in the returned command.
  std::optional<std::string> file;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // The design file: one, not standard input (a window reads no stream).
    if (optionsEnded || (!arg.starts_with("-") && !arg.empty())) {
      // After "--" every argument arrives here, so "-" and an empty one are refused at this point.
      // Before "--" neither enters this branch, and both are refused further down for their empty
      // name.
      if (file || arg == "-" || arg.empty()) return unexpected(arg);
      file = std::string(arg);
      continue;
    }
    // Reached only while options are still open, so a second "--" is taken as the file name: "--
    // --" opens a file called "--".
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") return {A::Help, {}, {}};
    if (arg == "--version") return {A::Version, {}, {}};
    // Only an equals sign straight after the option counts as a value: "--help=x" is answered
    // here, while "--helpful" goes on and ends as an unknown option.
    for (const std::string_view answer : {"--help", "--version"})
      if (arg.starts_with(answer) && arg.substr(answer.size()).starts_with('='))
        return {A::UsageError, "option " + std::string(answer) + " takes no value", {}};
    const std::string_view name = WithoutDashes(arg);
    if (name.empty()) return unexpected(arg);
    if (name == kToolkitFlag) continue;
    // The whole name must match, so a value joined by an equals sign is not recognised:
    // "-style=NAME" is an unknown option, "-style NAME" is taken.
    if (std::find(kToolkitOptionsWithValue.begin(), kToolkitOptionsWithValue.end(), name) !=
        kToolkitOptionsWithValue.end()) {
      if (i + 1 == args.size())
        return {A::UsageError, "option " + std::string(arg) + " needs a value", {}};
      // The value is stepped over unread, whatever it looks like. In "-style --help" the second
      // argument is the style's value and no help is printed.
      ++i;
      continue;
    }
    return {A::UsageError, "unknown option \"" + std::string(arg) + "\"", {}};
  }
  return {A::Run, {}, file.value_or(std::string())};
}

std::string WindowUsage() {
  return "Usage: liner-calculator [-platform NAME] [-display DISPLAY] [-style NAME] [FILE]\n"
         "       liner-calculator --help | --version\n";
}

std::string WindowHelp() {
  // The help starts with the same usage lines that a usage error prints, so a change to them shows
  // in both.
  return WindowUsage() +
         "\n"
         "Opens the window of the sprocket tooth-tip plate (liner) calculator, Varkel.\n"
         "The window asks for the profile type and the six dimensions, then computes the\n"
         "width, the developed length, the root diameter, the outer diameters and the root\n"
         "height, and draws the profile to scale. Cancel in the first dialog lets you type\n"
         "into the fields directly. liner-calc(1) computes the same without a window.\n"
         "\n"
         "  FILE                 a design file (.liner) to open at start, in place of the\n"
         "                       dialog; one that cannot be opened is said so, and the\n"
         "                       dialog follows\n"
         "  --help               print this help and exit\n"
         "  --version            print the version and exit\n"
         "  -platform NAME       Qt's platform plug-in (xcb, wayland, offscreen)\n"
         "  -display DISPLAY     the X display to open\n"
         "  -style NAME          Qt's widget style\n"
         "\n"
         "Qt's -platformtheme, -stylesheet, -geometry, -qwindowgeometry and -reverse are\n"
         "taken as well; \"--\" ends the options. Designs are opened and saved as design\n"
         "files (Ctrl+O, Ctrl+S); the last eight of them and the folder last used are\n"
         "kept in the user's settings (~/.config/Steelworks/liner-calculator.conf).\n"
         "The report page (Ctrl+P, and Ctrl+E to a .pdf) is dated now; with\n"
         "SOURCE_DATE_EPOCH set (seconds since 1970-01-01 00:00 UTC) at that moment, in\n"
         "UTC, its PDF too; and the export dialog's 日付 gives it a day of its own.\n"
         "\n"
         "Exit status: 0 after the window is closed or after --help or --version, 1 no\n"
         "display to open, 2 usage error.\n";
}

std::string WindowVersion(std::string_view version) { return VersionNotice(kProgramName, version); }

}  // namespace liner
