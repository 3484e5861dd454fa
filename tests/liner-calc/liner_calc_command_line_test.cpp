// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc's command lines as a user types them: for each, the exact bytes on standard
// output, the lines on standard error and the exit status (a usage error's second line is
// "Try 'liner-calc --help'"); then what parsing with getopt_long brings: "--", abbreviations and
// ambiguous ones.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "LinerCalcRun.h"
#include "tests/support/TerminalColumns.h"
#include "tests/support/WorkedDesignFile.h"

namespace {

using liner::FileBytes;
using liner::testing::Args;
using liner::testing::kCsvTakesOnly;
using liner::testing::kWorkedTsv;
using liner::testing::LinerCalc;
using liner::testing::Result;

// The whole of --help, kept beside this test.
const std::string kHelp = FileBytes(LINER_CALC_HELP_PATH);
// Second line of a usage error, joined to the message in the cases below. Status 2 alone does not
// bring it: an empty table or an unknown column also ends with 2, yet CsvNoHeader and
// CsvUnknownColumn expect their message without this line. It stands above kCsvUsageError because
// that string is built from it when the globals are initialised, top to bottom.
const std::string kTryHelp = "Try 'liner-calc --help'\n";
// The usage error of --csv given with an option it does not take.
const std::string kCsvUsageError = kCsvTakesOnly + "\n" + kTryHelp;
// What --version prints.
const std::string kVersion =
    "liner-calc (Varkel) 1.0.0\n"
    "Copyright (C) 2026 Steelworks and the Varkel developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The worked inputs as type H instead of E. Against kWorkedTsv the eccentricity of 5 counts twice:
// 幅 and 中立軸 grow by 10 (101.961 to 111.961, 172.256 to 182.256) and 底径 falls by 10 (1152 to 1142).
// 底丈寸法 is half of 本体外径 less 底径: (1274.003 - 1142) / 2 = 66.0015, shown as 66.001. NameEqualsValue
// expects the same bytes with thickness 9 and PCD 1220 typed out, so those must read as the same
// numbers as the design's own texts.
const std::string kEccentricTsv =
    "幅\t111.961\n"
    "中立軸\t182.256\n"
    "底径\t1142.000\n"
    "本体外径\t1274.003\n"
    "最大外径\t1281.502\n"
    "底丈寸法\t66.001\n";
// Results when only a straight part of 50 is in effect. 中立軸 is the empty design's 14.137 plus
// twice 50; 底径 is 1220 - 2 * 9 = 1202; 底丈寸法 is (0 - 1202) / 2 = -601. The cases that expect it
// give --radius an empty text, "--pcd" or "--", each of which reads as 0. They show that a value
// is the next argument whatever it looks like. 底径 keeps its three decimals, while the other
// results drop trailing zeros.
const std::string kStraightOnlyTsv =
    "幅\t0\n"
    "中立軸\t114.137\n"
    "底径\t1202.000\n"
    "本体外径\t0\n"
    "最大外径\t0\n"
    "底丈寸法\t-601\n";
// A design solved is the design found: the straight part's text is in its input.
const std::string kSolvedJsonl =
    R"({"format":"varkel-liner","version":1,"input":{"type":"E","eccentricity":"5","radius":)"
    R"("30","angle":"60","thickness":"9.0\r\n","straight":"68.039","pcd":"1220.0\r\n"},)"
    R"("view":{"zoom":""},"results":{"width":"120","developed_length":"208.334",)"
    R"("root_diameter":"1152.000","body_outer_diameter":"1315.851","max_outer_diameter":)"
    R"("1323.299","root_height":"81.925"},"numbers":{"width":120,"developed_length":208.334,)"
    R"("root_diameter":1152,"body_outer_diameter":1315.851,"max_outer_diameter":1323.299,)"
    R"("root_height":81.925}})"
    "\n";
// The same solved design as kSolvedJsonl, one member a line, so the two must change together. In a
// raw string the \r\n of thickness and pcd are the JSON escapes themselves, a backslash and a
// letter, not line ends. The text opens with the brace, without a line break before it, and ends
// with one line feed. "results" holds the shown texts and "numbers" the values, so "1152.000"
// stands beside 1152. The straight found adds up: at 50 the width is 101.961, and 18.039 more
// gives 120.
const std::string kSolvedJson = R"({
  "format": "varkel-liner",
  "version": 1,
  "input": {
    "type": "E",
    "eccentricity": "5",
    "radius": "30",
    "angle": "60",
    "thickness": "9.0\r\n",
    "straight": "68.039",
    "pcd": "1220.0\r\n"
  },
  "view": {
    "zoom": ""
  },
  "results": {
    "width": "120",
    "developed_length": "208.334",
    "root_diameter": "1152.000",
    "body_outer_diameter": "1315.851",
    "max_outer_diameter": "1323.299",
    "root_height": "81.925"
  },
  "numbers": {
    "width": 120,
    "developed_length": 208.334,
    "root_diameter": 1152,
    "body_outer_diameter": 1315.851,
    "max_outer_diameter": 1323.299,
    "root_height": 81.925
  }
}
)";
// What a table of the worked design as E and then as H prints: the input's own header with the six
// captions added, then the input cells with their results. The line ends are CR LF although the
// tables fed in use LF, because CSV output has its own line end. CsvZoom and CsvJobs expect these
// bytes too, so neither the zoom nor the number of threads may change a result or the order of the
// rows.
const std::string kTwoRowsCsv =
    "type,eccentricity,radius,angle,straight,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
    "E,5,30,60,50,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n"
    "H,5,30,60,50,111.961,182.256,1142.000,1274.003,1281.502,66.001\r\n";

// One command line and all it must produce. The cases fill it by position, so the order of the
// fields is part of every case: out and err are both strings, and swapping them in the struct or
// in a case still compiles but compares the wrong streams. A new field belongs at the end, or each
// case has to be changed with it.
struct CommandLineCase {
  // Becomes the last part of the test's name, as in
  // CommandLines/CommandLineTest.SameBytesMessagesAndStatus/TypeH. GoogleTest therefore wants it
  // unique within its instantiation and made of letters and digits, with no blanks or dashes. The
  // cases give string literals, so the pointer stays valid for the whole run.
  const char* name;
  // The arguments after the program's name. They go to the process as they are, with no shell in
  // between, so nothing is split, expanded or unquoted: "--date=2026-12-20 07:30" is one argument
  // with a blank in it, and an empty string is an argument of its own, as in ZoomEmpty. Args takes
  // them as UTF-8, which captions such as 幅=120 need.
  QStringList args;
  // It is written whole and then the channel is closed, so an empty value means an immediate end
  // of input rather than a program left waiting. CsvNoHeader and CsvJsonEmpty count on this: with
  // --csv and no bytes at all they expect the message about the missing header row. Runs that do
  // not read standard input leave it empty.
  QByteArray input;  // standard input
  // 0 when the work was done, even if a text was only partly read and a warning went to standard
  // error; 1 when something asked for failed, such as a row, a text under --strict, an output file
  // or a search without a solution; 2 for a usage error or a table whose header cannot be used. A
  // crash shows as -1 in Result, which no case expects.
  int exitCode;
  // The exact bytes, line ends included. It need not be empty when the status is not 0:
  // DxfCannotBeWritten still expects the six results, a table prints its good rows around a failed
  // one, and CsvJsonEmpty expects "[]" so that the output is still JSON. Under --strict a single
  // design with a bad text prints nothing here.
  std::string out;
  // The whole of standard error, so "" asserts that the run said nothing. Text quoted from the
  // user is expected with its control characters, quotes and backslashes as \xNN: a line feed in
  // --type shows as E\x0AH, and an escape character as \x1B. That keeps a message on one line and
  // stops an argument from driving the terminal, while printable characters such as ÿ stay as they
  // are.
  std::string err;
};
// GoogleTest finds this by argument-dependent lookup when it prints the parameter of a failed
// test, so it has to stay in the same namespace as CommandLineCase. Without it the parameter would
// be dumped as raw bytes, which says nothing about which command line failed.
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

// Every case runs in a folder of its own holding three tables: a.csv, b.csv and -x.csv.
class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {
 protected:
  // Runs before the body of each case, on a fixture object made for that case alone. A fatal
  // failure here, including one inside Write, keeps GoogleTest from running the body, so
  // liner-calc is not started in a folder that lacks its tables.
  void SetUp() override {
    // QTemporaryDir makes its folder in its constructor and reports a failure only through
    // isValid. This must come first: Write builds its paths from that folder.
    ASSERT_TRUE(dir_.isValid());
    Write("a.csv", "type,eccentricity,radius,angle,straight\nE,5,30,60,50\n");
    // A header unlike that of a.csv, so that CsvFiles expects a second header row between the two
    // tables. TYPE in capitals shows that a column is found whatever its case; CSV output repeats
    // it as written, while JSON output names it "type". The columns left out count as empty,
    // except thickness and PCD, which keep the design's texts: 幅 is 2 * 30 = 60, 底径 is 1202 - 60 =
    // 1142 and 底丈寸法 is -1142 / 2 = -571.
    Write("b.csv", "TYPE,radius\nH,30\n");
    // A name that begins with a dash reads as options unless "--" stands before it, which is what
    // DoubleDashEndsTheOptions tries. The row is type H while a.csv holds type E, so 幅 tells which
    // file was read: 111.961 here, 101.961 there.
    Write("-x.csv", "type,eccentricity,radius,angle,straight\nH,5,30,60,50\n");
  }
  // Puts one table into the case's folder under a plain relative name, the same name the command
  // lines use. The contents come from string literals turned into a QByteArray, which ends at the
  // first zero byte, so a table with such a byte in it would need its length given.
  void Write(const char* name, const QByteArray& bytes) {
    // The file lives only as long as this call. Its destructor flushes and closes it, so the bytes
    // are in place before SetUp returns and liner-calc is started. filePath joins the name to the
    // folder's path, independent of the test's own working directory.
    QFile file(dir_.filePath(name));
    // ASSERT_TRUE leaves only this function, which is why Write returns void; SetUp goes on to its
    // next call, but the recorded failure still keeps the case's body from running. Opening with
    // WriteOnly creates the file or empties an existing one.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file was opened without QIODevice::Text, so no line end is translated and the table
    // holds just the bytes given: a single LF after each record. The line numbers in the expected
    // messages are counted from these.
    file.write(bytes);
  }
  // Created with the fixture and deleted, with all it holds, when the fixture is destroyed. As
  // each case has its own, files left by one run cannot change another, and cases may run side by
  // side. It is also the working directory of liner-calc, so a.csv is found by its bare name, and
  // "no-such-folder" and "missing.csv" are sure not to exist.
  QTemporaryDir dir_;
};

// The one body behind both instantiations, CommandLines and Getopt: a new command line needs only
// a new case, no new test. It starts the built program once, waits for it to end and compares the
// status and both streams.
TEST_P(CommandLineTest, SameBytesMessagesAndStatus) {
  // A reference is enough, since GoogleTest keeps the parameter alive for as long as the test
  // runs; a copy would duplicate strings as long as the whole help text.
  const CommandLineCase& c = GetParam();
  // The folder goes along as the working directory, so relative names in the arguments resolve
  // among the three tables. No locale is given, so LinerCalc uses kEnglishLocale and drops
  // LANGUAGE; without that, the expected English messages would depend on the settings of whoever
  // runs the test. The call returns only after the process has ended, with both streams read to
  // their end.
  const Result run = LinerCalc(c.args, c.input, dir_.path());
  // These are EXPECT and not ASSERT, so a wrong status does not hide the streams. The message on
  // standard error is often what explains the status, and all three differences then appear in one
  // report.
  EXPECT_EQ(run.exitCode, c.exitCode);
  // A comparison of whole strings, byte for byte: CR LF against LF, a missing last line end or an
  // additional blank all count as differences. This is what holds the output fixed for scripts
  // that read it.
  EXPECT_EQ(run.out, c.out);
  // Compared apart from standard output, so a message that went to the wrong stream fails both
  // checks. The order of the messages counts as well: Strict expects the line for --radius before
  // the one for --angle, as they were given.
  EXPECT_EQ(run.err, c.err);
}

// Cases sharing an expected text show that spellings are equal, as LaterValueWins and ZoomEmpty
// both give kWorkedTsv. Arguments are taken in order: "--help --bogus" prints the help with status
// 0, "--bogus --help" is an error. Limits are tried just outside: --jobs 0 and 1025 for 1 to 1024,
// and 2026-02-29, a day that year lacks. In SolveRange, 0:60 reaches only 51.961 + 60 = 111.961,
// so 120 is refused and the message gives that span. The lambda turns each case's name into its
// test's name.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CommandLineTest,
    ::testing::Values(
        // A bare run computes the empty design, and says that nothing was given.
        CommandLineCase{"DesignTextsOnly", Args({}), "", 0,
                        "幅\t0\n"
                        "中立軸\t14.137\n"
                        "底径\t1202.000\n"
                        "本体外径\t0\n"
                        "最大外径\t0\n"
                        "底丈寸法\t-601\n",
                        "liner-calc: nothing given: these are the results of the empty design (see "
                        "liner-calc --help)\n"},
        CommandLineCase{"DesignTextsOnlyQuiet", Args({"--quiet"}), "", 0,
                        "幅\t0\n"
                        "中立軸\t14.137\n"
                        "底径\t1202.000\n"
                        "本体外径\t0\n"
                        "最大外径\t0\n"
                        "底丈寸法\t-601\n",
                        ""},
        CommandLineCase{
            "WorkedExample",
            Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--straight", "50"}),
            "", 0, kWorkedTsv, ""},
        CommandLineCase{"TypeH",
                        Args({"--type", "H", "--eccentricity", "5", "--radius", "30", "--angle",
                              "60", "--straight", "50"}),
                        "", 0, kEccentricTsv, ""},
        CommandLineCase{"TypeE",
                        Args({"--type", "E", "--eccentricity", "5", "--radius", "30", "--angle",
                              "60", "--straight", "50"}),
                        "", 0, kWorkedTsv, ""},
        CommandLineCase{"ThicknessAndPcd",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--thickness", "12", "--pcd", "1500"}),
                        "", 0,
                        "幅\t101.961\n"
                        "中立軸\t175.398\n"
                        "底径\t1426.000\n"
                        "本体外径\t1559.44\n"
                        "最大外径\t1569.917\n"
                        "底丈寸法\t66.72\n",
                        ""},
        CommandLineCase{"NameEqualsValue",
                        Args({"--type=H", "--eccentricity=5", "--radius=30", "--angle=60",
                              "--straight=50", "--thickness=9", "--pcd=1220"}),
                        "", 0, kEccentricTsv, ""},
        CommandLineCase{"EmptyValueAfterEquals", Args({"--radius=", "--straight=50"}), "", 0,
                        kStraightOnlyTsv, ""},
        CommandLineCase{"LaterValueWins",
                        Args({"--radius", "1", "--eccentricity", "5", "--radius", "30", "--angle",
                              "60", "--straight", "50"}),
                        "", 0, kWorkedTsv, ""},
        CommandLineCase{"ValueStartingWithDash", Args({"--radius", "-5", "--straight", "50"}), "",
                        0,
                        "幅\t-10\n"
                        "中立軸\t98.429\n"
                        "底径\t1212.000\n"
                        "本体外径\t0\n"
                        "最大外径\t0\n"
                        "底丈寸法\t-606\n",
                        ""},
        CommandLineCase{"ValueThatIsAnOption", Args({"--radius", "--pcd", "--straight", "50"}), "",
                        0, kStraightOnlyTsv, "liner-calc: --radius \"--pcd\" read as 0\n"},
        CommandLineCase{"ValueThatIsDoubleDash", Args({"--radius", "--", "--straight", "50"}), "",
                        0, kStraightOnlyTsv, "liner-calc: --radius \"--\" read as 0\n"},
        CommandLineCase{"Zoom",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--zoom", "++-+"}),
                        "", 0, kWorkedTsv, ""},
        CommandLineCase{"ZoomEmpty",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--zoom", ""}),
                        "", 0, kWorkedTsv, ""},
        CommandLineCase{"FormatTsv",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--format", "tsv"}),
                        "", 0, kWorkedTsv, ""},
        CommandLineCase{"FormatCsv",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--format", "csv"}),
                        "", 0,
                        "幅,101.961\r\n"
                        "中立軸,172.256\r\n"
                        "底径,1152.000\r\n"
                        "本体外径,1282.998\r\n"
                        "最大外径,1290.636\r\n"
                        "底丈寸法,65.499\r\n",
                        ""},
        // --format json: the design file's object, one member a line; jsonl the same on one
        // line.
        CommandLineCase{"FormatJson",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--format", "json"}),
                        "", 0, liner::kWorkedEFile, ""},
        CommandLineCase{"FormatJsonl",
                        Args({"--type", "H", "--eccentricity", "5", "--radius", "30", "--angle",
                              "60", "--straight", "50", "--zoom", "+-+", "--format=jsonl"}),
                        "", 0, liner::kWorkedHLine, ""},
        CommandLineCase{
            "FormatJsonEscapes", Args({"--radius", "3\"0\\\001ÿ", "--format", "jsonl"}), "", 0,
            R"({"format":"varkel-liner","version":1,)"
            R"("not_a_design":"input.radius \"3\\x220\\x5C\\x01ÿ\": the field takes only digits, )"
            R"(\".\" and CR LF","input":{"type":"E","eccentricity":"",)"
            R"("radius":"3\"0\\\u0001ÿ","angle":"","thickness":"9.0\r\n","straight":"",)"
            R"("pcd":"1220.0\r\n"},"view":{"zoom":""},"results":{"width":"6","developed_length":)"
            R"("23.561","root_diameter":"1196.000","body_outer_diameter":"0","max_outer_diameter":)"
            R"("0","root_height":"-598"},"numbers":{"width":6,"developed_length":23.561,)"
            R"("root_diameter":1196,"body_outer_diameter":0,"max_outer_diameter":0,"root_height":)"
            R"(-598}})"
            "\n",
            "liner-calc: --radius \"3\\x220\\x5C\\x01ÿ\" read as 3\n"},
        CommandLineCase{"NamesEnglish",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--names", "en"}),
                        "", 0,
                        "width\t101.961\n"
                        "developed_length\t172.256\n"
                        "root_diameter\t1152.000\n"
                        "body_outer_diameter\t1282.998\n"
                        "max_outer_diameter\t1290.636\n"
                        "root_height\t65.499\n",
                        ""},
        CommandLineCase{"NamesEnglishCsv",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--names", "en", "--format", "csv"}),
                        "", 0,
                        "width,101.961\r\n"
                        "developed_length,172.256\r\n"
                        "root_diameter,1152.000\r\n"
                        "body_outer_diameter,1282.998\r\n"
                        "max_outer_diameter,1290.636\r\n"
                        "root_height,65.499\r\n",
                        ""},
        CommandLineCase{"NamesJapanese",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--names", "ja"}),
                        "", 0, kWorkedTsv, ""},
        CommandLineCase{"CsvCellsQuoted", Args({"--radius", "3,0", "--format", "csv", "--quiet"}),
                        "", 0,
                        "幅,6\r\n"
                        "中立軸,23.561\r\n"
                        "底径,1196.000\r\n"
                        "本体外径,0\r\n"
                        "最大外径,0\r\n"
                        "底丈寸法,-598\r\n",
                        ""},
        CommandLineCase{"Warning", Args({"--radius", "30,5", "--angle", "sixty"}), "", 0,
                        "幅\t60\n"
                        "中立軸\t108.384\n"
                        "底径\t1142.000\n"
                        "本体外径\t0\n"
                        "最大外径\t0\n"
                        "底丈寸法\t-571\n",
                        "liner-calc: --radius \"30,5\" read as 30\n"
                        "liner-calc: --angle \"sixty\" read as 0\n"},
        CommandLineCase{"Quiet", Args({"--radius", "30,5", "--quiet"}), "", 0,
                        "幅\t60\n"
                        "中立軸\t108.384\n"
                        "底径\t1142.000\n"
                        "本体外径\t0\n"
                        "最大外径\t0\n"
                        "底丈寸法\t-571\n",
                        ""},
        CommandLineCase{"Strict", Args({"--radius", "30,5", "--angle", "1e3", "--strict"}), "", 1,
                        "",
                        "liner-calc: --radius \"30,5\" is not wholly a number (--strict)\n"
                        "liner-calc: --angle \"1e3\" is not wholly a number (--strict)\n"},
        CommandLineCase{"StrictThenQuiet", Args({"--strict", "--quiet", "--radius", "30,5"}), "", 1,
                        "", "liner-calc: --radius \"30,5\" is not wholly a number (--strict)\n"},
        CommandLineCase{"QuietThenStrict", Args({"--quiet", "--strict", "--radius", "30,5"}), "", 1,
                        "", "liner-calc: --radius \"30,5\" is not wholly a number (--strict)\n"},
        CommandLineCase{"Grid",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--grid"}),
                        "", 0, kWorkedTsv, ""},
        CommandLineCase{"BlankWidth",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--blank-width", "40"}),
                        "", 0, kWorkedTsv, ""},
        CommandLineCase{"Verbose",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "--verbose"}),
                        "", 0, kWorkedTsv, ""},
        CommandLineCase{
            "DxfCannotBeWritten",
            Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--straight", "50",
                  "--dxf", "no-such-folder/x.dxf"}),
            "", 1, kWorkedTsv,
            "liner-calc: cannot write \"no-such-folder/x.dxf\": No such file or directory\n"},
        CommandLineCase{
            "SvgCannotBeWritten",
            Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--straight", "50",
                  "--svg=no-such-folder/x.svg"}),
            "", 1, kWorkedTsv,
            "liner-calc: cannot write \"no-such-folder/x.svg\": No such file or directory\n"},
        CommandLineCase{
            "PngCannotBeWritten",
            Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--straight", "50",
                  "--png", "no-such-folder/x.png"}),
            "", 1, kWorkedTsv,
            "liner-calc: cannot write \"no-such-folder/x.png\": No such file or directory\n"},
        CommandLineCase{
            "PdfCannotBeWritten",
            Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--straight", "50",
                  "--pdf", "no-such-folder/x.pdf"}),
            "", 1, kWorkedTsv,
            "liner-calc: cannot write \"no-such-folder/x.pdf\": No such file or directory\n"},
        CommandLineCase{"Solve",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--solve",
                              "straight", "--target", "幅=120"}),
                        "", 0,
                        "直線部\t68.039\n"
                        "幅\t120\n"
                        "中立軸\t208.334\n"
                        "底径\t1152.000\n"
                        "本体外径\t1315.851\n"
                        "最大外径\t1323.299\n"
                        "底丈寸法\t81.925\n",
                        ""},
        CommandLineCase{"SolveCsv",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--solve",
                              "straight", "--target", "幅=120", "--format", "csv"}),
                        "", 0,
                        "直線部,68.039\r\n"
                        "幅,120\r\n"
                        "中立軸,208.334\r\n"
                        "底径,1152.000\r\n"
                        "本体外径,1315.851\r\n"
                        "最大外径,1323.299\r\n"
                        "底丈寸法,81.925\r\n",
                        ""},
        CommandLineCase{"SolveJson",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--solve",
                              "straight", "--target", "幅=120", "--format", "json"}),
                        "", 0, kSolvedJson, ""},
        CommandLineCase{"SolveJsonl",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--solve",
                              "straight", "--target", "幅=120", "--format", "jsonl"}),
                        "", 0, kSolvedJsonl, ""},
        CommandLineCase{"SolveEnglish",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--solve",
                              "straight", "--target", "幅=120", "--names", "en"}),
                        "", 0,
                        "straight\t68.039\n"
                        "width\t120\n"
                        "developed_length\t208.334\n"
                        "root_diameter\t1152.000\n"
                        "body_outer_diameter\t1315.851\n"
                        "max_outer_diameter\t1323.299\n"
                        "root_height\t81.925\n",
                        ""},
        CommandLineCase{"SolveRange",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--solve",
                              "straight", "--target", "幅=120", "--range", "0:60"}),
                        "", 1, "",
                        "liner-calc: no straight in 0:60 gives 幅 = 120 (it shows from 51.961 to "
                        "111.961 there)\n"},
        CommandLineCase{"SolveNoSolution",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--solve",
                              "straight", "--target", "幅=120", "--range", "0:10"}),
                        "", 1, "",
                        "liner-calc: no straight in 0:10 gives 幅 = 120 (it shows from 51.961 to "
                        "61.961 there)\n"},
        CommandLineCase{"SolveTargetByEnglishName",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--solve=straight", "--target=width=120"}),
                        "", 0,
                        "直線部\t68.039\n"
                        "幅\t120\n"
                        "中立軸\t208.334\n"
                        "底径\t1152.000\n"
                        "本体外径\t1315.851\n"
                        "最大外径\t1323.299\n"
                        "底丈寸法\t81.925\n",
                        ""},
        CommandLineCase{"Csv", Args({"--csv"}),
                        "type,eccentricity,radius,angle,straight\n"
                        "E,5,30,60,50\n"
                        "H,5,30,60,50\n",
                        0, kTwoRowsCsv, ""},
        CommandLineCase{"CsvDashIsStandardInput", Args({"--csv", "-"}),
                        "type,eccentricity,radius,angle,straight\n"
                        "E,5,30,60,50\n"
                        "H,5,30,60,50\n",
                        0, kTwoRowsCsv, ""},
        CommandLineCase{"CsvTsv", Args({"--csv", "--format", "tsv"}),
                        "type,eccentricity,radius,angle,straight\n"
                        "E,5,30,60,50\n"
                        "X,5,30,60,50\n"
                        "H,5,30,\"a\tb\\c\",50\n",
                        1,
                        "type\teccentricity\tradius\tangle\tstraight\t幅\t中立軸\t底径\t本体外径\t"
                        "最大外径\t底丈寸法\n"
                        "E\t5\t30\t60\t50\t101.961\t172.256\t1152.000\t1282.998\t1290.636\t65.499\n"
                        "X\t5\t30\t60\t50\ttype must be E or H, not \"X\"\t\t\t\t\t\n"
                        "H\t5\t30\ta\\tb\\\\c\t50\t70\t218.384\t1142.000\t0\t0\t-571\n",
                        "liner-calc: line 3: type must be E or H, not \"X\"\n"
                        "liner-calc: line 4: angle \"a\\x09b\\x5Cc\" read as 0\n"},
        CommandLineCase{
            "CsvCsvWithAFailedRow", Args({"--csv"}),
            "type,eccentricity,radius,angle,straight\n"
            "E,5,30,60,50\n"
            "X,5,30,60,50\n"
            "H,5,30,\"a\tb\\c\",50\n",
            1,
            "type,eccentricity,radius,angle,straight,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
            "E,5,30,60,50,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n"
            "X,5,30,60,50,\"type must be E or H, not \"\"X\"\"\",,,,,\r\n"
            "H,5,30,a\tb\\c,50,70,218.384,1142.000,0,0,-571\r\n",
            "liner-calc: line 3: type must be E or H, not \"X\"\n"
            "liner-calc: line 4: angle \"a\\x09b\\x5Cc\" read as 0\n"},
        CommandLineCase{
            "CsvJson", Args({"--csv", "--format", "json"}),
            "type,eccentricity,radius,angle,straight\n"
            "E,5,30,60,50\n"
            "X,5,30,60,50\n"
            "H,5,30,\"a\tb\\c\",50\n",
            1,
            "[\n"
            "{\"line\":2,\"input\":{\"type\":\"E\",\"eccentricity\":\"5\",\"radius\":\"30\","
            "\"angle\":\"60\",\"straight\":\"50\"},\"results\":{\"width\":\"101.961\",\"developed_"
            "length\":\"172.256\",\"root_diameter\":\"1152.000\",\"body_outer_diameter\":\"1282."
            "998\",\"max_outer_diameter\":\"1290.636\",\"root_height\":\"65.499\"},\"numbers\":{"
            "\"width\":101.961,\"developed_length\":172.256,\"root_diameter\":1152,\"body_outer_"
            "diameter\":1282.998,\"max_outer_diameter\":1290.636,\"root_height\":65.499}},\n"
            "{\"line\":3,\"input\":{\"type\":\"X\",\"eccentricity\":\"5\",\"radius\":\"30\","
            "\"angle\":\"60\",\"straight\":\"50\"},\"error\":\"type must be E or H, not "
            "\\\"X\\\"\"},\n"
            "{\"line\":4,\"input\":{\"type\":\"H\",\"eccentricity\":\"5\",\"radius\":\"30\","
            "\"angle\":\"a\\u0009b\\\\c\",\"straight\":\"50\"},\"results\":{\"width\":\"70\","
            "\"developed_length\":\"218.384\",\"root_diameter\":\"1142.000\",\"body_outer_"
            "diameter\":\"0\",\"max_outer_diameter\":\"0\",\"root_height\":\"-571\"},\"numbers\":{"
            "\"width\":70,\"developed_length\":218.384,\"root_diameter\":1142,\"body_outer_"
            "diameter\":0,\"max_outer_diameter\":0,\"root_height\":-571}}\n"
            "]\n",
            "liner-calc: line 3: type must be E or H, not \"X\"\n"
            "liner-calc: line 4: angle \"a\\x09b\\x5Cc\" read as 0\n"},
        CommandLineCase{
            "CsvJsonl",
            Args({"--csv", "--format", "jsonl"}),
            "type,eccentricity,radius,angle,straight\n"
            "E,5,30,60,50\n"
            "X,5,30,60,50\n"
            "H,5,30,\"a\tb\\c\",50\n",
            1,
            "{\"line\":2,\"input\":{\"type\":\"E\",\"eccentricity\":\"5\",\"radius\":\"30\","
            "\"angle\":\"60\",\"straight\":\"50\"},\"results\":{\"width\":\"101.961\",\"developed_"
            "length\":\"172.256\",\"root_diameter\":\"1152.000\",\"body_outer_diameter\":\"1282."
            "998\",\"max_outer_diameter\":\"1290.636\",\"root_height\":\"65.499\"},\"numbers\":{"
            "\"width\":101.961,\"developed_length\":172.256,\"root_diameter\":1152,\"body_outer_"
            "diameter\":1282.998,\"max_outer_diameter\":1290.636,\"root_height\":65.499}}\n"
            "{\"line\":3,\"input\":{\"type\":\"X\",\"eccentricity\":\"5\",\"radius\":\"30\","
            "\"angle\":\"60\",\"straight\":\"50\"},\"error\":\"type must be E or H, not "
            "\\\"X\\\"\"}\n"
            "{\"line\":4,\"input\":{\"type\":\"H\",\"eccentricity\":\"5\",\"radius\":\"30\","
            "\"angle\":\"a\\u0009b\\\\c\",\"straight\":\"50\"},\"results\":{\"width\":\"70\","
            "\"developed_length\":\"218.384\",\"root_diameter\":\"1142.000\",\"body_outer_"
            "diameter\":\"0\",\"max_outer_diameter\":\"0\",\"root_height\":\"-571\"},\"numbers\":{"
            "\"width\":70,\"developed_length\":218.384,\"root_diameter\":1142,\"body_outer_"
            "diameter\":0,\"max_outer_diameter\":0,\"root_height\":-571}}\n",
            "liner-calc: line 3: type must be E or H, not \"X\"\n"
            "liner-calc: line 4: angle \"a\\x09b\\x5Cc\" read as 0\n"},
        CommandLineCase{"CsvJsonEmpty", Args({"--csv", "--format", "json"}), "", 2, "[]\n",
                        "liner-calc: no header row: the first row names the columns (type, "
                        "eccentricity, radius, angle, thickness, straight, pcd, k_factor, pitch, "
                        "teeth, quantity, tolerance, blank_tolerance, name, material, die_opening, "
                        "press_capacity)\n"},
        CommandLineCase{"CsvEnglish", Args({"--csv", "--names", "en"}),
                        "TYPE , 幅 ,radius\n"
                        "E,x,30\n",
                        0,
                        "type,width,radius,width,developed_length,root_diameter,body_outer_"
                        "diameter,max_outer_diameter,root_height\r\n"
                        "E,x,30,60,108.384,1142.000,0,0,-571\r\n",
                        ""},
        CommandLineCase{"CsvZoom", Args({"--csv", "--zoom", "+"}),
                        "type,eccentricity,radius,angle,straight\n"
                        "E,5,30,60,50\n"
                        "H,5,30,60,50\n",
                        0, kTwoRowsCsv, ""},
        CommandLineCase{"CsvJobs", Args({"--csv", "--jobs", "2"}),
                        "type,eccentricity,radius,angle,straight\n"
                        "E,5,30,60,50\n"
                        "H,5,30,60,50\n",
                        0, kTwoRowsCsv, ""},
        CommandLineCase{"CsvJobsEquals", Args({"--csv", "--jobs=1"}),
                        "type,eccentricity,radius,angle,straight\n"
                        "E,5,30,60,50\n"
                        "H,5,30,60,50\n",
                        0, kTwoRowsCsv, ""},
        CommandLineCase{"CsvStrict", Args({"--csv", "--strict"}),
                        "radius\n"
                        "30,5\n"
                        "30\n",
                        1,
                        "radius,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
                        "30,\"the row has 2 cells, the header 1 cell\",,,,,\r\n"
                        "30,60,108.384,1142.000,0,0,-571\r\n",
                        "liner-calc: line 2: the row has 2 cells, the header 1 cell\n"},
        CommandLineCase{"CsvQuiet", Args({"--csv", "--quiet"}),
                        "radius\n"
                        "30,5\n",
                        1,
                        "radius,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
                        "30,\"the row has 2 cells, the header 1 cell\",,,,,\r\n",
                        "liner-calc: line 2: the row has 2 cells, the header 1 cell\n"},
        CommandLineCase{"CsvWarning", Args({"--csv"}),
                        "radius\n"
                        "30,5\n",
                        1,
                        "radius,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
                        "30,\"the row has 2 cells, the header 1 cell\",,,,,\r\n",
                        "liner-calc: line 2: the row has 2 cells, the header 1 cell\n"},
        CommandLineCase{
            "CsvFiles",
            Args({"--csv", "a.csv", "b.csv"}), "", 0,
            "type,eccentricity,radius,angle,straight,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
            "E,5,30,60,50,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n"
            "TYPE,radius,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
            "H,30,60,108.384,1142.000,0,0,-571\r\n",
            ""},
        CommandLineCase{
            "CsvFileAndStandardInput", Args({"--csv", "a.csv", "-"}),
            "type,eccentricity,radius,angle,straight\n"
            "E,5,30,60,50\n"
            "H,5,30,60,50\n",
            0,
            "type,eccentricity,radius,angle,straight,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
            "E,5,30,60,50,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n"
            "E,5,30,60,50,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n"
            "H,5,30,60,50,111.961,182.256,1142.000,1274.003,1281.502,66.001\r\n",
            ""},
        CommandLineCase{"CsvQuotedCells", Args({"--csv"}),
                        "radius,幅\n"
                        "\"3,0\",\"a\"\"b\"\n"
                        "\"x\n"
                        "y\",\n",
                        0,
                        "radius,幅,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
                        "\"3,0\",\"a\"\"b\",6,23.561,1196.000,0,0,-598\r\n"
                        "\"x\n"
                        "y\",,0,14.137,1202.000,0,0,-601\r\n",
                        "liner-calc: line 2: radius \"3,0\" read as 3\n"
                        "liner-calc: line 3: radius \"x\\x0Ay\" read as 0\n"},
        CommandLineCase{
            "CsvFilesJsonl", Args({"--csv", "--format", "jsonl", "a.csv", "-"}),
            "TYPE,radius\n"
            "H,30\n",
            0,
            "{\"file\":\"a.csv\",\"line\":2,\"input\":{\"type\":\"E\",\"eccentricity\":\"5\","
            "\"radius\":\"30\",\"angle\":\"60\",\"straight\":\"50\"},\"results\":{\"width\":\"101."
            "961\",\"developed_length\":\"172.256\",\"root_diameter\":\"1152.000\",\"body_outer_"
            "diameter\":\"1282.998\",\"max_outer_diameter\":\"1290.636\",\"root_height\":\"65."
            "499\"},\"numbers\":{\"width\":101.961,\"developed_length\":172.256,\"root_diameter\":"
            "1152,\"body_outer_diameter\":1282.998,\"max_outer_diameter\":1290.636,\"root_height\":"
            "65.499}}\n"
            "{\"file\":\"standard "
            "input\",\"line\":2,\"input\":{\"type\":\"H\",\"radius\":\"30\"},\"results\":{"
            "\"width\":\"60\",\"developed_length\":\"108.384\",\"root_diameter\":\"1142.000\","
            "\"body_outer_diameter\":\"0\",\"max_outer_diameter\":\"0\",\"root_height\":\"-571\"},"
            "\"numbers\":{\"width\":60,\"developed_length\":108.384,\"root_diameter\":1142,\"body_"
            "outer_diameter\":0,\"max_outer_diameter\":0,\"root_height\":-571}}\n",
            ""},
        CommandLineCase{
            "CsvFilesJson", Args({"--csv", "--format", "json", "b.csv", "a.csv"}), "", 0,
            "[\n"
            "{\"file\":\"b.csv\",\"line\":2,\"input\":{\"type\":\"H\",\"radius\":\"30\"},"
            "\"results\":{\"width\":\"60\",\"developed_length\":\"108.384\",\"root_diameter\":"
            "\"1142.000\",\"body_outer_diameter\":\"0\",\"max_outer_diameter\":\"0\",\"root_"
            "height\":\"-571\"},\"numbers\":{\"width\":60,\"developed_length\":108.384,\"root_"
            "diameter\":1142,\"body_outer_diameter\":0,\"max_outer_diameter\":0,\"root_height\":-"
            "571}},\n"
            "{\"file\":\"a.csv\",\"line\":2,\"input\":{\"type\":\"E\",\"eccentricity\":\"5\","
            "\"radius\":\"30\",\"angle\":\"60\",\"straight\":\"50\"},\"results\":{\"width\":\"101."
            "961\",\"developed_length\":\"172.256\",\"root_diameter\":\"1152.000\",\"body_outer_"
            "diameter\":\"1282.998\",\"max_outer_diameter\":\"1290.636\",\"root_height\":\"65."
            "499\"},\"numbers\":{\"width\":101.961,\"developed_length\":172.256,\"root_diameter\":"
            "1152,\"body_outer_diameter\":1282.998,\"max_outer_diameter\":1290.636,\"root_height\":"
            "65.499}}\n"
            "]\n",
            ""},
        CommandLineCase{
            "CsvSameHeaderTwice", Args({"--csv", "a.csv", "a.csv"}), "", 0,
            "type,eccentricity,radius,angle,straight,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
            "E,5,30,60,50,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n"
            "E,5,30,60,50,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n",
            ""},
        CommandLineCase{
            "CsvFileBeforeTheOption", Args({"a.csv", "--csv", "--format", "tsv"}), "", 0,
            "type\teccentricity\tradius\tangle\tstraight\t幅\t中立軸\t底径\t本体外径\t最大外径\t底"
            "丈寸法\n"
            "E\t5\t30\t60\t50\t101.961\t172.256\t1152.000\t1282.998\t1290.636\t65.499\n",
            ""},
        CommandLineCase{
            "CsvMissingFile", Args({"--csv", "missing.csv", "a.csv"}), "", 1,
            "type,eccentricity,radius,angle,straight,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
            "E,5,30,60,50,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n",
            "liner-calc: cannot read \"missing.csv\": No such file or directory\n"},
        CommandLineCase{"CsvNoHeader", Args({"--csv"}), "", 2, "",
                        "liner-calc: no header row: the first row names the columns (type, "
                        "eccentricity, radius, angle, thickness, straight, pcd, k_factor, pitch, "
                        "teeth, quantity, tolerance, blank_tolerance, name, material, die_opening, "
                        "press_capacity)\n"},
        CommandLineCase{"CsvUnknownColumn", Args({"--csv"}), "type,size\n", 2, "",
                        "liner-calc: line 1: unknown column \"size\" (the columns are type, "
                        "eccentricity, radius, angle, thickness, straight, pcd, k_factor, pitch, "
                        "teeth, quantity, tolerance, blank_tolerance, name, material, die_opening, "
                        "press_capacity)\n"},
        CommandLineCase{"CsvDxfDirMissing", Args({"--csv", "--dxf-dir", "no-such-folder"}),
                        "type,eccentricity,radius,angle,straight\n"
                        "E,5,30,60,50\n"
                        "H,5,30,60,50\n",
                        1, "",
                        "liner-calc: cannot write \"no-such-folder\": No such file or directory\n"},
        CommandLineCase{"CsvDxfDirForce",
                        Args({"--csv", "--dxf-dir", "no-such-folder", "--force", "--grid",
                              "--blank-width", "40"}),
                        "type,eccentricity,radius,angle,straight\n"
                        "E,5,30,60,50\n"
                        "H,5,30,60,50\n",
                        1, "",
                        "liner-calc: cannot write \"no-such-folder\": No such file or directory\n"},
        CommandLineCase{"Help", Args({"--help"}), "", 0, kHelp, ""},
        CommandLineCase{"ShortHelp", Args({"-h"}), "", 0, kHelp, ""},
        CommandLineCase{"Version", Args({"--version"}), "", 0, kVersion, ""},
        CommandLineCase{"HelpBeforeAnError", Args({"--help", "--bogus"}), "", 0, kHelp, ""},
        CommandLineCase{"VersionBeforeAnError", Args({"--version", "--bogus"}), "", 0, kVersion,
                        ""},
        CommandLineCase{"UnknownOption", Args({"--bogus"}), "", 2, "",
                        "liner-calc: unknown option \"--bogus\"\n" + kTryHelp},
        CommandLineCase{"UnknownOptionAfterAnOperand", Args({"5", "--bogus"}), "", 2, "",
                        "liner-calc: unknown option \"--bogus\"\n" + kTryHelp},
        CommandLineCase{"ErrorBeforeHelp", Args({"--bogus", "--help"}), "", 2, "",
                        "liner-calc: unknown option \"--bogus\"\n" + kTryHelp},
        CommandLineCase{"ShortOption", Args({"-r", "5"}), "", 2, "",
                        "liner-calc: unexpected argument \"-r\"\n" + kTryHelp},
        CommandLineCase{"ShortOptionsTogether", Args({"-hv"}), "", 2, "",
                        "liner-calc: unexpected argument \"-hv\"\n" + kTryHelp},
        CommandLineCase{"Operand", Args({"5"}), "", 2, "",
                        "liner-calc: unexpected argument \"5\"\n" + kTryHelp},
        CommandLineCase{"OperandAfterOptions",
                        Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                              "--straight", "50", "designs.csv"}),
                        "", 2, "", "liner-calc: unexpected argument \"designs.csv\"\n" + kTryHelp},
        CommandLineCase{"MissingValue", Args({"--radius", "30", "--pcd"}), "", 2, "",
                        "liner-calc: option --pcd needs a value\n" + kTryHelp},
        CommandLineCase{"FlagWithAValue", Args({"--csv=1"}), "", 2, "",
                        "liner-calc: unknown option \"--csv=1\"\n" + kTryHelp},
        CommandLineCase{"HelpWithAValue", Args({"--help=1"}), "", 2, "",
                        "liner-calc: option --help takes no value\n" + kTryHelp},
        CommandLineCase{"HelpWithAnEmptyValue", Args({"--help="}), "", 2, "",
                        "liner-calc: option --help takes no value\n" + kTryHelp},
        CommandLineCase{"AbbreviatedHelpWithAValue", Args({"--he=x"}), "", 2, "",
                        "liner-calc: option --help takes no value\n" + kTryHelp},
        CommandLineCase{"VersionWithAValue", Args({"--version=x"}), "", 2, "",
                        "liner-calc: option --version takes no value\n" + kTryHelp},
        CommandLineCase{"DesignBeforeHelpWithAValue", Args({"--radius", "30", "--help=x"}), "", 2,
                        "", "liner-calc: option --help takes no value\n" + kTryHelp},
        CommandLineCase{"EmptyName", Args({"--=5"}), "", 2, "",
                        "liner-calc: unknown option \"--=5\"\n" + kTryHelp},
        CommandLineCase{"TripleDash", Args({"---radius", "5"}), "", 2, "",
                        "liner-calc: unknown option \"---radius\"\n" + kTryHelp},
        CommandLineCase{"LowerCaseType", Args({"--type", "e"}), "", 2, "",
                        "liner-calc: --type must be E or H, not \"e\"\n" + kTryHelp},
        CommandLineCase{"EmptyType", Args({"--type", ""}), "", 2, "",
                        "liner-calc: --type must be E or H, not \"\"\n" + kTryHelp},
        CommandLineCase{"LongerType", Args({"--type=EH"}), "", 2, "",
                        "liner-calc: --type must be E or H, not \"EH\"\n" + kTryHelp},
        CommandLineCase{"BadZoom", Args({"--zoom", "+ -"}), "", 2, "",
                        "liner-calc: --zoom takes only \"+\" and \"-\", not \"+ -\"\n" + kTryHelp},
        CommandLineCase{
            "BadFormat", Args({"--format", "xml"}), "", 2, "",
            "liner-calc: --format must be tsv, csv, json or jsonl, not \"xml\"\n" + kTryHelp},
        CommandLineCase{"BadNames", Args({"--names", "fr"}), "", 2, "",
                        "liner-calc: --names must be en or ja, not \"fr\"\n" + kTryHelp},
        CommandLineCase{"CsvWithAField", Args({"--csv", "--radius", "30"}), "", 2, "",
                        kCsvUsageError},
        CommandLineCase{"CsvWithAType", Args({"--type", "E", "--csv"}), "", 2, "", kCsvUsageError},
        CommandLineCase{"CsvWithAnImage", Args({"--png", "x.png", "--csv"}), "", 2, "",
                        kCsvUsageError},
        CommandLineCase{"CsvWithADxf", Args({"--csv", "--dxf", "x.dxf"}), "", 2, "",
                        kCsvUsageError},
        CommandLineCase{"CsvWithADate", Args({"--csv", "--date", "2026-12-20"}), "", 2, "",
                        kCsvUsageError},
        CommandLineCase{
            "DateThatIsNoDay", Args({"--date", "2026-02-29"}), "", 2, "",
            "liner-calc: --date takes a day as YYYY-MM-DD, not \"2026-02-29\"\n" + kTryHelp},
        CommandLineCase{
            "DateWithoutItsZeros", Args({"--date", "2026-1-5"}), "", 2, "",
            "liner-calc: --date takes a day as YYYY-MM-DD, not \"2026-1-5\"\n" + kTryHelp},
        CommandLineCase{
            "DateWithATime", Args({"--date=2026-12-20 07:30"}), "", 2, "",
            "liner-calc: --date takes a day as YYYY-MM-DD, not \"2026-12-20 07:30\"\n" + kTryHelp},
        CommandLineCase{"EmptyDate", Args({"--date", ""}), "", 2, "",
                        "liner-calc: --date takes a day as YYYY-MM-DD, not \"\"\n" + kTryHelp},
        CommandLineCase{
            "BlankWidthZero", Args({"--blank-width", "0"}), "", 2, "",
            "liner-calc: --blank-width takes a width in mm greater than 0, not \"0\"\n" + kTryHelp},
        CommandLineCase{
            "BlankWidthNotANumber", Args({"--blank-width=40mm"}), "", 2, "",
            "liner-calc: --blank-width takes a width in mm greater than 0, not \"40mm\"\n" +
                kTryHelp},
        CommandLineCase{
            "DxfDirWithoutCsv", Args({"--dxf-dir", "."}), "", 2, "",
            "liner-calc: --dxf-dir goes with --csv; one design takes --dxf FILE\n" + kTryHelp},
        CommandLineCase{"ForceWithoutDxfDir", Args({"--csv", "--force"}), "", 2, "",
                        "liner-calc: --force goes with --dxf-dir or --design-dir\n" + kTryHelp},
        CommandLineCase{"JobsWithoutCsv", Args({"--jobs", "2"}), "", 2, "",
                        "liner-calc: --jobs goes with --csv\n" + kTryHelp},
        CommandLineCase{"JobsZero", Args({"--csv", "--jobs", "0"}), "", 2, "",
                        "liner-calc: --jobs takes a number of threads from 1 to 1024, not \"0\"\n" +
                            kTryHelp},
        CommandLineCase{
            "JobsTooMany", Args({"--csv", "--jobs", "1025"}), "", 2, "",
            "liner-calc: --jobs takes a number of threads from 1 to 1024, not \"1025\"\n" +
                kTryHelp},
        CommandLineCase{
            "JobsNotANumber", Args({"--csv", "--jobs", "2x"}), "", 2, "",
            "liner-calc: --jobs takes a number of threads from 1 to 1024, not \"2x\"\n" + kTryHelp},
        CommandLineCase{"TwoFilesToStandardOutput", Args({"--dxf", "-", "--svg", "-"}), "", 2, "",
                        "liner-calc: only one file can be \"-\", standard output\n" + kTryHelp},
        CommandLineCase{"SolvePcd", Args({"--solve", "pcd", "--target", "幅=1"}), "", 2, "",
                        "liner-calc: --solve takes eccentricity, radius, angle, thickness or "
                        "straight, not \"pcd\"\n" +
                            kTryHelp},
        CommandLineCase{"SolveWithoutTarget", Args({"--solve", "straight"}), "", 2, "",
                        "liner-calc: --solve needs --target RESULT=VALUE\n" + kTryHelp},
        CommandLineCase{"TargetWithoutSolve", Args({"--target", "幅=1"}), "", 2, "",
                        "liner-calc: --target and --range go with --solve\n" + kTryHelp},
        CommandLineCase{"RangeWithoutSolve", Args({"--range", "0:1"}), "", 2, "",
                        "liner-calc: --target and --range go with --solve\n" + kTryHelp},
        CommandLineCase{"TargetNotANumber", Args({"--solve", "straight", "--target", "幅=1,5"}), "",
                        2, "",
                        "liner-calc: --target must be RESULT=VALUE, a result's caption or English "
                        "name and a number, not \"幅=1,5\"\n" +
                            kTryHelp},
        CommandLineCase{"TargetWithoutEquals", Args({"--solve", "straight", "--target", "幅"}), "",
                        2, "",
                        "liner-calc: --target must be RESULT=VALUE, a result's caption or English "
                        "name and a number, not \"幅\"\n" +
                            kTryHelp},
        CommandLineCase{"TargetUnknownResult", Args({"--solve", "straight", "--target", "size=1"}),
                        "", 2, "",
                        "liner-calc: --target must be RESULT=VALUE, a result's caption or English "
                        "name and a number, not \"size=1\"\n" +
                            kTryHelp},
        CommandLineCase{
            "RangeReversed", Args({"--solve", "straight", "--target", "幅=1", "--range", "9:1"}),
            "", 2, "",
            "liner-calc: --range must be LO:HI with 0 <= LO < HI, not \"9:1\"\n" + kTryHelp},
        CommandLineCase{
            "RangeBelowZero", Args({"--solve", "straight", "--target", "幅=1", "--range", "-1:1"}),
            "", 2, "",
            "liner-calc: --range must be LO:HI with 0 <= LO < HI, not \"-1:1\"\n" + kTryHelp},
        CommandLineCase{
            "RangeWithoutColon", Args({"--solve", "straight", "--target", "幅=1", "--range", "9"}),
            "", 2, "",
            "liner-calc: --range must be LO:HI with 0 <= LO < HI, not \"9\"\n" + kTryHelp},
        CommandLineCase{
            "SolveGivenVariable",
            Args({"--straight", "5", "--solve", "straight", "--target", "幅=1"}), "", 2, "",
            "liner-calc: --solve straight looks for that text: leave out --straight\n" + kTryHelp},
        CommandLineCase{
            "SolveWithCsv", Args({"--csv", "--solve", "straight", "--target", "幅=1"}), "", 2, "",
            "liner-calc: --solve computes one design, not a table from --csv\n" + kTryHelp},
        CommandLineCase{"LineBreakInAValue",
                        Args({"--type",
                              "E\n"
                              "H"}),
                        "", 2, "",
                        "liner-calc: --type must be E or H, not \"E\\x0AH\"\n" + kTryHelp},
        CommandLineCase{"EscapeInAnArgument", Args({"\033]0;title\007"}), "", 2, "",
                        "liner-calc: unexpected argument \"\\x1B]0;title\\x07\"\n" + kTryHelp},
        CommandLineCase{
            "LongUnknownOptionIsCut",
            Args({"--"
                  "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                  "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                  "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}),
            "", 2, "",
            "liner-calc: unknown option "
            "\"--"
            "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\"\n" +
                kTryHelp}),
    [](const auto& info) { return std::string(info.param.name); });

// The inputs of kWorkedTsv as a list, to be extended with + for a case, which makes a new list and
// leaves this one as it is. DoubleDashAtTheEnd adds "--" with nothing after it: no operand
// results, so the output must be that of the plain run. Its contents equal those of kWorkedInputs
// in LinerCalcRun.h, so a change of the worked example has to reach both, and kWorkedTsv too.
const QStringList kWorked =
    Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--straight", "50"});
// The standard input that belongs to kTwoRowsCsv: row E must stay before row H, as rows are
// printed in the order they are read. The Getopt cases use it where only the spelling of the
// options is under test, such as "--cs --form csv", so that any difference in the output points to
// the parsing of the command line and not to the table.
const QByteArray kTwoRows = "type,eccentricity,radius,angle,straight\nE,5,30,60,50\nH,5,30,60,50\n";

// What getopt_long brings: "--" ends the options, so that an operand may start with "-"; a
// name may be shortened to any start that only one option has; a start that several have is
// a usage error naming them.
INSTANTIATE_TEST_SUITE_P(
    Getopt, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"DoubleDashEndsTheOptions", Args({"--csv", "--", "-x.csv"}), "", 0,
                        "type,eccentricity,radius,angle,straight,幅,中立軸,底径,本体外径,最大外径,"
                        "底丈寸法\r\n"
                        "H,5,30,60,50,111.961,182.256,1142.000,1274.003,1281.502,66.001\r\n",
                        ""},
        CommandLineCase{"DashAfterDoubleDashIsStandardInput", Args({"--csv", "--", "-"}), kTwoRows,
                        0, kTwoRowsCsv, ""},
        CommandLineCase{"DoubleDashAtTheEnd", kWorked + Args({"--"}), "", 0, kWorkedTsv, ""},
        CommandLineCase{"OperandAfterDoubleDash", Args({"--", "5"}), "", 2, "",
                        "liner-calc: unexpected argument \"5\"\n" + kTryHelp},
        CommandLineCase{"OptionAfterDoubleDashIsAnOperand", Args({"--", "--radius", "5"}), "", 2,
                        "", "liner-calc: unexpected argument \"--radius\"\n" + kTryHelp},
        CommandLineCase{"Abbreviations",
                        Args({"--ecc", "5", "--rad", "30", "--an", "60", "--stra", "50"}), "", 0,
                        kWorkedTsv, ""},
        CommandLineCase{"AbbreviationsWithValues",
                        Args({"--ty=H", "--ecc=5", "--rad=30", "--an=60", "--stra=50"}), "", 0,
                        kEccentricTsv, ""},
        CommandLineCase{"AbbreviatedFlags", Args({"--cs", "--form", "csv"}), kTwoRows, 0,
                        kTwoRowsCsv, ""},
        CommandLineCase{"AbbreviatedHelp", Args({"--he"}), "", 0, kHelp, ""},
        CommandLineCase{"AbbreviatedVersion", Args({"--vers"}), "", 0, kVersion, ""},
        CommandLineCase{"AbbreviationNeedsAValue", Args({"--rad"}), "", 2, "",
                        "liner-calc: option --radius needs a value\n" + kTryHelp},
        CommandLineCase{"AbbreviatedFlagWithAValue", Args({"--cs=1"}), "", 2, "",
                        "liner-calc: unknown option \"--cs=1\"\n" + kTryHelp},
        CommandLineCase{
            "Ambiguous", Args({"--ver"}), "", 2, "",
            "liner-calc: ambiguous option \"--ver\" (--verbose or --version)\n" + kTryHelp},
        CommandLineCase{"AmbiguousWithAValue", Args({"--s=1"}), "", 2, "",
                        "liner-calc: ambiguous option \"--s=1\" (--straight, --svg, --save-design, "
                        "--sprockets, --spares, --strict, --solve or --sweep)\n" +
                            kTryHelp},
        CommandLineCase{
            "AmbiguousBeforeItsValue", Args({"--d", "x.dxf"}), "", 2, "",
            "liner-calc: ambiguous option \"--d\" (--design, --die-opening, --dxf, --date, "
            "--dxf-version, --dxf-dir, --design-dir or --dxf-name)\n" +
                kTryHelp},
        CommandLineCase{
            "AWholeNameIsNeverAmbiguous", Args({"--csv", "--dxf-dir", "no-such-folder"}), kTwoRows,
            1, "", "liner-calc: cannot write \"no-such-folder\": No such file or directory\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The help fits a terminal of 80 columns (a Japanese character takes two), as GNU's do.
TEST(LinerCalcHelp, FitsEightyColumns) {
  // Shows that there is a text to measure. With nothing in kHelp, the limit below would hold and
  // the loop would run over no lines, so the test would pass without having checked anything.
  EXPECT_GT(liner::WidestLine(kHelp), 0);
  // The width is in terminal columns, not bytes or characters: 幅 is three bytes in UTF-8 but takes
  // two columns. A line of 40 such characters just fits, one of 41 does not. A translation or
  // caption added to the help has to be counted in this way.
  EXPECT_LE(liner::WidestLine(kHelp), 80);
  // The check on the whole text says only that some line is too wide. Going through the lines
  // again lets the report show which one.
  std::istringstream lines(kHelp);
  // getline drops the line feed, so the line is measured and printed without it. EXPECT_LE goes on
  // after a failure, so a single run reports each line that is too wide.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(liner::WidestLine(line), 80) << line;
}

// Every option the help lists is in its synopsis too.
TEST(LinerCalcHelp, TheSynopsisNamesEveryListedOption) {
  // The synopsis is taken to be what comes before the first blank line, so the help must keep a
  // blank line right after it and none within it. A blank line inside would cut the synopsis
  // short, and options named after it would be reported as missing. Without any blank line find
  // gives npos and substr returns the whole help.
  const std::string synopsis = kHelp.substr(0, kHelp.find("\n\n"));
  // Reads the help from its beginning and not from the end of the synopsis; the test on the start
  // of the line, below, is what picks out the entries of the option list.
  std::istringstream lines(kHelp);
  // Counts names and not lines, so an entry with a short form or a second option beside it adds
  // more than one. It is used only for the check after the loop.
  int listed = 0;
  // One pass over the lines, where each line is judged alone. An option's name must therefore be
  // on the first line of its entry; text that runs on below it is not searched for names.
  for (std::string line; std::getline(lines, line);) {
    // An entry of the list is recognised by its layout: exactly two blanks and then a long option.
    // Headings, the deeper indented lines of an explanation and entries that open with a short
    // option do not match. Changing the indentation of the help means changing this prefix too,
    // and the 2 used to cut the line.
    if (!line.starts_with("  --")) continue;
    // The options of the line, up to the text beside them: "--help, -h, --version".
    std::istringstream shown(line.substr(2, line.find("  ", 2) - 2));
    // The line is cut at the first double blank after its indentation, the search starting at 2 so
    // that the indentation itself is not found. Words are then split at blanks: "--help, -h,
    // --version" gives "--help,", "-h," and "--version". An entry with no text beside it has no
    // second double blank; find then gives npos, the length stays huge after taking off 2, and
    // substr stops at the end of the line.
    for (std::string name; shown >> name;) {
      // Takes off the comma that separates the options of one entry, so "--help," is looked up as
      // "--help". back() is valid here because >> never yields an empty word. A word that was only
      // a comma becomes empty, and the next test passes over it.
      if (name.back() == ',') name.pop_back();
      // Only words with a dash in front are options. In an entry such as "--dxf FILE" the second
      // word names the value, and it is neither looked up nor counted. Short forms like "-h" do
      // pass, so the synopsis has to show them as well.
      if (!name.starts_with("-")) continue;  // the value's name
      // Looks for the name anywhere in the synopsis, so brackets around it, a value after it or a
      // line break beside it make no difference. The name is added to the message because the loop
      // goes on after a failure, and one run then lists each option missing from the synopsis.
      EXPECT_NE(synopsis.find(name), std::string::npos) << name;
      // Counted whether or not the name was found, since the total is there to show how many names
      // were looked up, not how many passed.
      ++listed;
    }
  }
  // Keeps the test from passing on nothing: if the layout of the help changed and no line began as
  // expected, the loop would look up no names and find no fault. The number is a lower bound, so
  // adding options needs no change here, while dropping below 28 names, by removal or by a new
  // layout, fails and asks for a look.
  EXPECT_GE(listed, 28);
}

}  // namespace
