// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line: the parser's answers, and the built program as a user
// starts it, with no display at all for --help, --version and a wrong option.
#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>

#include "app/CommandLine.h"
#include "tests/support/TerminalColumns.h"

namespace liner {
namespace {

using A = WindowCommand::Action;

// One row of the parser table: the arguments after the program name and the answer expected for
// them. The arguments are views that own no characters, which works because the rows pass string
// literals; a view of a temporary string would dangle by the time the test runs.
struct ParseCase {
  std::string name;
  std::vector<std::string_view> args;
  A action;
  std::string reason;
  // Rows that expect no file leave this out, and the empty default is still compared, so they also
  // check that no file is reported.
  std::string file = {};
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name when a
// case fails; without it the struct would be shown as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseWindowArgumentsTest : public ::testing::TestWithParam<ParseCase> {};

// All three fields are compared for every row, so a usage error must also come without a file. For
// "a.liner" "b.liner" the reason names the second argument and the file is expected empty,
// although the first one alone would have been accepted.
TEST_P(ParseWindowArgumentsTest, Decides) {
  const WindowCommand c = ParseWindowArguments(GetParam().args);
  EXPECT_EQ(c.action, GetParam().action);
  EXPECT_EQ(c.reason, GetParam().reason);
  EXPECT_EQ(c.file, GetParam().file);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arguments, ParseWindowArgumentsTest, ::testing::Values(
    ParseCase{"None", {}, A::Run, ""},
    ParseCase{"Help", {"--help"}, A::Help, ""},
    ParseCase{"ShortHelp", {"-h"}, A::Help, ""},
    ParseCase{"Version", {"--version"}, A::Version, ""},
    ParseCase{"FirstDecides", {"--version", "--bogus"}, A::Version, ""},
    ParseCase{"UnknownBeforeHelp", {"--bogus", "--help"}, A::UsageError, "unknown option \"--bogus\""},
    ParseCase{"ToolkitPlatform", {"-platform", "offscreen"}, A::Run, ""},
    ParseCase{"ToolkitDoubleDash", {"--style", "Fusion", "-reverse"}, A::Run, ""},
    ParseCase{"ToolkitValueNotAnOption", {"-display", "--help"}, A::Run, ""},
    ParseCase{"ToolkitValueMissing", {"-platform"}, A::UsageError, "option -platform needs a value"},
    ParseCase{"DesignFile", {"design.liner"}, A::Run, "", "design.liner"},
    ParseCase{"DesignFileAmongToolkitOptions", {"-style", "Fusion", "a.liner", "-reverse"}, A::Run, "", "a.liner"},
    ParseCase{"TwoFiles", {"a.liner", "b.liner"}, A::UsageError, "unexpected argument \"b.liner\""},
    ParseCase{"FileAfterDoubleDash", {"--", "-x.liner"}, A::Run, "", "-x.liner"},
    ParseCase{"HelpAfterDoubleDashIsAFile", {"--", "--help"}, A::Run, "", "--help"},
    ParseCase{"EmptyFile", {""}, A::UsageError, "unexpected argument \"\""},
    ParseCase{"LoneDash", {"-"}, A::UsageError, "unexpected argument \"-\""},
    ParseCase{"VersionWithValue", {"--version=2"}, A::UsageError, "option --version takes no value"},
    ParseCase{"HelpWithValue", {"--help=x"}, A::UsageError, "option --help takes no value"},
    ParseCase{"HelpWithEmptyValue", {"--help="}, A::UsageError, "option --help takes no value"},
    ParseCase{"LongerNameIsUnknown", {"--helpful"}, A::UsageError, "unknown option \"--helpful\""}),
    [](const auto& info) { return info.param.name; });
// clang-format on

struct Outcome {
  // Stays -1 when the program crashes, a value that none of the expected statuses 0, 1 and 2 can
  // match.
  int exitCode = -1;
  std::string out, err;
};

// The built program without a display: a window could not open. The variables named in empty
// are there, but empty.
Outcome Start(const QStringList& args, const QStringList& empty = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The removal comes before the insertion below; the other way round, the variables meant to be
  // present but empty would be deleted again. Without it, a display or platform set where the
  // tests run would reach the program.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  for (const QString& name : empty) env.insert(name, QString());
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(LINER_CALCULATOR_PATH), args);
  // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_TRUE(process.waitForStarted());
  // Ends the child's standard input, so a read from it would meet end of file instead of waiting.
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(30000));
  Outcome run;
  // QProcess gives a meaningful exit code only after a normal exit.
  if (process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

TEST(WindowProgram, AnswersHelpAndVersionWithoutAWindow) {
  const Outcome help = Start({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Compared with the text linked into this test, so a change of wording needs no edit here, but
  // both must be built from the same sources.
  EXPECT_EQ(help.out, WindowHelp());
  EXPECT_EQ(help.err, "");
  const Outcome version = Start({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // LINER_VERSION is joined to its neighbours as adjacent literals, so it must be defined as a
  // quoted string.
  EXPECT_EQ(version.out,
            "liner-calculator (Varkel) " LINER_VERSION
            "\n"
            "Copyright (C) 2026 Steelworks and the Varkel developers\n"
            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
  EXPECT_EQ(version.err, "");
}

// The help fits a terminal of 80 columns.
TEST(WindowProgram, HelpFitsEightyColumns) {
  const std::string help = WindowHelp();
  // An empty help would pass the upper limit, so some width is required first.
  EXPECT_GT(WidestLine(help), 0);
  EXPECT_LE(WidestLine(help), 80) << help;
}

TEST(WindowProgram, HelpGivenAValueIsAUsageError) {
  const Outcome run = Start({"--help=x"});
  // Status 2, not the 1 of a missing display: the arguments are judged before a display is needed.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "liner-calculator: option --help takes no value\n" + WindowUsage());
}

TEST(WindowProgram, UnknownOptionGivesUsageOnStandardError) {
  const Outcome run = Start({"--bogus"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "liner-calculator: unknown option \"--bogus\"\n" + WindowUsage());
}

// One line and status 1 in place of the toolkit's abort, whether the display variables are
// missing or empty, and whatever toolkit option that names no display is given.
TEST(WindowProgram, WithoutADisplaySaysSoInOneLine) {
  // Matched against the whole of standard error, so any additional message from the toolkit fails
  // the test too.
  const std::string line =
      "liner-calculator: no display: set DISPLAY or WAYLAND_DISPLAY, or "
      "QT_QPA_PLATFORM=offscreen\n";
  const struct {
    const char* name;
    QStringList args, empty;
  } cases[] = {
      {"NoVariables", {}, {}},
      {"EmptyVariables", {}, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}},
      {"StyleOption", {"-style", "Fusion", "-reverse"}, {}},
  };
  for (const auto& c : cases) {
    // Names the case in each failure, as the three share the same expectations; these aren't
    // fatal, so the remaining cases still run.
    SCOPED_TRACE(c.name);
    const Outcome run = Start(c.args, c.empty);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, line);
  }
}

}  // namespace
}  // namespace liner
