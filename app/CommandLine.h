// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window program's command line: --help and --version are answered without a window; the
// toolkit's own display options (-platform, -display, -style ...) pass to Qt; one operand names
// a design file to open at start; anything else is a usage error. Pure: no Qt, so the answers
// need no display.
#include <span>
#include <string>
#include <string_view>

namespace liner {

inline constexpr std::string_view kProgramName = "liner-calculator";

struct WindowCommand {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  std::string reason;  // a usage error: what was wrong, for standard error
  std::string file;    // Run: the design file to open at start, "" for none
};

// `args` without the program name. The first --help, --version or fault decides. "--" ends the
// options: what follows is the file even when it starts with "-".
WindowCommand ParseWindowArguments(std::span<const std::string_view> args);

// The texts the program prints: usage (also after a usage error, on standard error), the
// whole help and the version notice (VersionNotice).
std::string WindowUsage();
std::string WindowHelp();
std::string WindowVersion(std::string_view version);

}  // namespace liner
