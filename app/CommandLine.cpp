#include "app/CommandLine.h"

#include <algorithm>
#include <array>

namespace liner {

namespace {

// Qt's own options that a desktop user or a launcher may give, each with or without a second
// dash; all but -reverse take a value.
constexpr std::array<std::string_view, 7> kToolkitOptionsWithValue{
    "platform", "platformtheme", "display", "style", "stylesheet", "geometry", "qwindowgeometry"};
constexpr std::string_view kToolkitFlag = "reverse";

std::string_view WithoutDashes(std::string_view arg) {
  if (arg.starts_with("--")) return arg.substr(2);
  if (arg.starts_with("-")) return arg.substr(1);
  return {};
}

}  // namespace

WindowCommand ParseWindowArguments(std::span<const std::string_view> args) {
  using A = WindowCommand::Action;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") return {A::Help, {}};
    if (arg == "--version") return {A::Version, {}};
    const std::string_view name = WithoutDashes(arg);
    if (name.empty()) return {A::UsageError, "unexpected argument \"" + std::string(arg) + "\""};
    if (name == kToolkitFlag) continue;
    if (std::find(kToolkitOptionsWithValue.begin(), kToolkitOptionsWithValue.end(), name) !=
        kToolkitOptionsWithValue.end()) {
      if (i + 1 == args.size())
        return {A::UsageError, "option " + std::string(arg) + " needs a value"};
      ++i;
      continue;
    }
    return {A::UsageError, "unknown option \"" + std::string(arg) + "\""};
  }
  return {A::Run, {}};
}

std::string WindowUsage() {
  return "Usage: liner-calculator [-platform NAME] [-display DISPLAY] [-style NAME]\n"
         "       liner-calculator --help | --version\n";
}

std::string WindowHelp() {
  return WindowUsage() +
         "\n"
         "Opens the window of the sprocket tooth-tip plate (liner) calculator, Varkel. The\n"
         "window asks for the profile type and the six dimensions, then computes the width,\n"
         "the developed length, the root diameter, the outer diameters and the root height,\n"
         "and draws the profile to scale. Cancel in the first dialog lets you type into the\n"
         "fields directly. liner-calc(1) computes the same without a window.\n"
         "\n"
         "  --help               print this help and exit\n"
         "  --version            print the version and exit\n"
         "  -platform NAME       Qt's platform plug-in (xcb, wayland, offscreen)\n"
         "  -display DISPLAY     the X display to open\n"
         "  -style NAME          Qt's widget style\n"
         "\n"
         "Qt's -platformtheme, -stylesheet, -geometry, -qwindowgeometry and -reverse are taken as\n"
         "well; the window takes no other arguments, reads no files and keeps no settings.\n"
         "\n"
         "Exit status: 0 after the window is closed or after --help or --version, 2 usage error.\n";
}

std::string WindowVersion(std::string_view version) {
  return std::string(kProgramName) + " " + std::string(version) + "\n";
}

}  // namespace liner
