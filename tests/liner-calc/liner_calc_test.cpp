// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc as a user runs it: the built program is started with arguments and standard input,
// and its standard output, standard error, exit status and files are checked.
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LinerCalcRun.h"

#include "tests/cad/DxfReader.h"
#include "tests/support/PrivateMount.h"

namespace {

using liner::FileBytes;
using liner::testing::Args;
using liner::testing::kWorkedInputs;
using liner::testing::LinerCalc;
using liner::testing::LinerCalcRaw;
using liner::testing::Result;

std::string ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

using Six = std::array<const char*, 6>;

// The six output lines for the texts of 幅, 中立軸, 底径, 本体外径, 最大外径, 底丈寸法.
std::string SixLines(const Six& texts) {
  static const std::array<const char*, 6> captions{"幅",       "中立軸",   "底径",
                                                   "本体外径", "最大外径", "底丈寸法"};
  std::string lines;
  for (std::size_t i = 0; i < 6; ++i) lines += std::string(captions[i]) + '\t' + texts[i] + '\n';
  return lines;
}

const Six kTrueCircleWorked{"101.961", "172.256", "1152.000", "1282.998", "1290.636", "65.499"};
const Six kEccentricWorked{"111.961", "182.256", "1142.000", "1274.003", "1281.502", "66.001"};
const Six kDesignTextsOnly{"0", "14.137", "1202.000", "0", "0", "-601"};

// The result texts of a run's six lines, in order.
std::vector<std::string> Texts(const std::string& out) {
  std::vector<std::string> texts;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t tab = out.find('\t', start), end = out.find('\n', start);
    if (tab == std::string::npos || end == std::string::npos || tab > end) break;
    texts.push_back(out.substr(tab + 1, end - tab - 1));
    start = end + 1;
  }
  return texts;
}

// ---- one design -------------------------------------------------------------------------

struct DesignCase {
  const char* name;
  QStringList args;
  Six expected;
  const char* err = "";  // the warnings about texts that are not wholly a number
};

class DesignTest : public ::testing::TestWithParam<DesignCase> {};

TEST_P(DesignTest, PrintsTheSixLabels) {
  const Result run = LinerCalc(GetParam().args);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, SixLines(GetParam().expected));
  EXPECT_EQ(run.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    LinerCalc, DesignTest,
    ::testing::Values(
        DesignCase{"TrueCircleWorkedExample", kWorkedInputs, kTrueCircleWorked},
        DesignCase{"EccentricWorkedExample", Args({"--type", "H"}) + kWorkedInputs,
                   kEccentricWorked},
        // Each text is read as the window's field is: its leading number counts.
        DesignCase{"TextsReadThroughVal",
                   Args({"--type", "E", "--eccentricity", " 5", "--radius", "30abc", "--angle",
                         "60.0.1", "--straight=50", "--thickness", "9", "--pcd", "1220.0\r\n"}),
                   kTrueCircleWorked,
                   "liner-calc: --radius \"30abc\" read as 30\n"
                   "liner-calc: --angle \"60.0.1\" read as 60\n"},
        // Without a straight part nothing is measured, and a fresh window's radii are 0.
        DesignCase{"NoStraightPartMeasuresNothing",
                   Args({"--eccentricity", "5", "--radius", "30", "--angle", "60"}),
                   {"51.961", "72.256", "1152.000", "0", "0", "-576"}},
        DesignCase{"DesignTextsOnlyTrueCircle",
                   {},
                   kDesignTextsOnly,
                   "liner-calc: nothing given: these are the results of the empty design (see "
                   "liner-calc --help)\n"},
        DesignCase{"DesignTextsOnlyEccentric", Args({"--type", "H"}), kDesignTextsOnly},
        DesignCase{"AllTextsEmptyTrueCircle",
                   Args({"--eccentricity", "", "--radius", "", "--angle", "", "--thickness", "",
                         "--straight", "", "--pcd", ""}),
                   {"0", "0", ".000", "0", "0", "0"}},
        DesignCase{"AllTextsEmptyEccentric",
                   Args({"--type", "H", "--eccentricity=", "--radius=", "--angle=", "--thickness=",
                         "--straight=", "--pcd="}),
                   {"0", "0", ".000", "0", "0", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinerCalcOptions, ValuesAreTakenAsGivenEvenWhenTheyLookLikeOptions) {
  // "--pcd" is the radius text here (Val reads 0), not the next option.
  const Result asValue = LinerCalc(Args({"--radius", "--pcd", "--straight", "50"}));
  const Result empty = LinerCalc(Args({"--radius", "", "--straight", "50"}));
  EXPECT_EQ(asValue.exitCode, 0);
  EXPECT_EQ(asValue.out, empty.out);
}

TEST(LinerCalcOptions, HelpAndVersion) {
  const Result help = LinerCalc(Args({"--help"}));
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: liner-calc [--design FILE] [--type E|H]", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");

  const Result version = LinerCalc(Args({"--version"}));
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("liner-calc (Varkel) " LINER_VERSION "\nCopyright (C) ", 0), 0u)
      << version.out;
  EXPECT_EQ(version.err, "");
}

// ---- usage errors -----------------------------------------------------------------------

struct UsageCase {
  const char* name;
  QStringList args;
  const char* reason;  // the first line of standard error
};

// The first 80 bytes of the argument, then "…".
const std::string kCutOption = "liner-calc: unknown option \"--" + std::string(78, 'x') + "…\"";

class UsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, ExitsTwoWithTheReasonAndAPointerToTheHelp) {
  const Result run = LinerCalc(GetParam().args);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  const std::size_t lineEnd = run.err.find('\n');
  ASSERT_NE(lineEnd, std::string::npos) << run.err;
  EXPECT_EQ(run.err.substr(0, lineEnd), GetParam().reason);
  EXPECT_EQ(run.err.substr(lineEnd + 1), "Try 'liner-calc --help'\n");
}

INSTANTIATE_TEST_SUITE_P(
    LinerCalc, UsageErrorTest,
    ::testing::Values(
        UsageCase{"UnknownOption", Args({"--bogus"}), "liner-calc: unknown option \"--bogus\""},
        UsageCase{"ShortOption", Args({"-r", "5"}), "liner-calc: unexpected argument \"-r\""},
        UsageCase{"Operand", Args({"5"}), "liner-calc: unexpected argument \"5\""},
        UsageCase{"MissingValue", Args({"--radius", "30", "--pcd"}),
                  "liner-calc: option --pcd needs a value"},
        UsageCase{"LowerCaseType", Args({"--type", "e"}),
                  "liner-calc: --type must be E or H, not \"e\""},
        UsageCase{"EmptyType", Args({"--type", ""}), "liner-calc: --type must be E or H, not \"\""},
        UsageCase{"LongerType", Args({"--type=EH"}),
                  "liner-calc: --type must be E or H, not \"EH\""},
        UsageCase{"ZoomWithOtherCharacter", Args({"--zoom", "+ -"}),
                  "liner-calc: --zoom takes only \"+\" and \"-\", not \"+ -\""},
        UsageCase{"CsvWithAField", Args({"--csv", "--radius", "30"}),
                  liner::testing::kCsvTakesOnly.c_str()},
        UsageCase{"CsvWithAnImage", Args({"--png", "x.png", "--csv"}),
                  liner::testing::kCsvTakesOnly.c_str()},
        UsageCase{"CsvWithAValue", Args({"--csv=1"}), "liner-calc: unknown option \"--csv=1\""},
        UsageCase{"BlankWidthZero", Args({"--blank-width", "0"}),
                  "liner-calc: --blank-width takes a width in mm greater than 0, not \"0\""},
        UsageCase{"BlankWidthNotANumber", Args({"--blank-width=40mm"}),
                  "liner-calc: --blank-width takes a width in mm greater than 0, not \"40mm\""},
        UsageCase{"BendLinesOtherThanTheThree", Args({"--bend-lines", "dashed"}),
                  "liner-calc: --bend-lines must be full, ticks or none, not \"dashed\""},
        UsageCase{"BendLinesInCapitals", Args({"--bend-lines=FULL"}),
                  "liner-calc: --bend-lines must be full, ticks or none, not \"FULL\""},
        UsageCase{"DxfDirWithoutCsv", Args({"--dxf-dir", "."}),
                  "liner-calc: --dxf-dir goes with --csv; one design takes --dxf FILE"},
        UsageCase{"ForceWithoutDxfDir", Args({"--csv", "--force"}),
                  "liner-calc: --force goes with --dxf-dir or --design-dir"},
        UsageCase{"CsvWithADxf", Args({"--csv", "--dxf", "x.dxf"}),
                  liner::testing::kCsvTakesOnly.c_str()},
        UsageCase{"TwoFilesToStandardOutput", Args({"--dxf", "-", "--svg", "-"}),
                  "liner-calc: only one file can be \"-\", standard output"},
        UsageCase{"LongUnknownOptionIsCut", QStringList{"--" + QString(100000, 'x')},
                  kCutOption.c_str()},
        UsageCase{"LineBreakInAValue", Args({"--type", "E\nH"}),
                  "liner-calc: --type must be E or H, not \"E\\x0AH\""},
        UsageCase{"EscapeInAnArgument", Args({"\x1b]0;title\x07"}),
                  "liner-calc: unexpected argument \"\\x1B]0;title\\x07\""}),

    [](const auto& info) { return std::string(info.param.name); });

// ---- zoom -------------------------------------------------------------------------------

struct ZoomCase {
  const char* name;
  bool eccentric;
  std::string sequence;
};

class ZoomTest : public ::testing::TestWithParam<ZoomCase> {};

// The results are millimetres: a zoom changes the scale the radii are measured at, so the two
// outer diameters and the root height may move in their last digit, and nothing else changes.
TEST_P(ZoomTest, ResultsInMillimetresKeepTheirValue) {
  const QStringList type = GetParam().eccentric ? Args({"--type", "H"}) : QStringList();
  const Result plain = LinerCalc(type + kWorkedInputs);
  const Result zoomed = LinerCalc(
      type + kWorkedInputs + QStringList{"--zoom", QString::fromStdString(GetParam().sequence)});
  EXPECT_EQ(zoomed.exitCode, 0);
  EXPECT_EQ(zoomed.err, "");
  const std::vector<std::string> expected = Texts(plain.out), actual = Texts(zoomed.out);
  ASSERT_EQ(expected.size(), 6u);
  ASSERT_EQ(actual.size(), 6u) << zoomed.out;
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i;
  for (std::size_t i = 3; i < 6; ++i)
    EXPECT_NEAR(std::stod(actual[i]), std::stod(expected[i]), 0.002) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(
    LinerCalc, ZoomTest,
    ::testing::Values(ZoomCase{"InTrueCircle", false, "+"}, ZoomCase{"OutTrueCircle", false, "-"},
                      ZoomCase{"InOutEccentric", true, "+-"},
                      ZoomCase{"ManyInEccentric", true, "++++++++"},
                      ZoomCase{"ManyOutTrueCircle", false, "------"},
                      // Far past the view's bounds: the refused zooms are left out.
                      ZoomCase{"PastTheBoundsIn", false, std::string(80, '+')},
                      ZoomCase{"PastTheBoundsOut", true, std::string(80, '-')}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- CSV --------------------------------------------------------------------------------

const std::string kResultHeader = "幅,中立軸,底径,本体外径,最大外径,底丈寸法";
const std::string kTrueCircleRow = "101.961,172.256,1152.000,1282.998,1290.636,65.499";
const std::string kEccentricRow = "111.961,182.256,1142.000,1274.003,1281.502,66.001";
const std::string kBadQuoting =
    "bad quoting: a quote inside an unquoted cell, or text after a closing quote";
const std::string kColumns =
    "type, eccentricity, radius, angle, thickness, straight, pcd, k_factor, pitch, teeth, "
    "quantity, tolerance, blank_tolerance, name, material, die_opening, press_capacity";

struct CsvCase {
  const char* name;
  std::string input;
  std::string out;
  std::string err;
  int exitCode;
};

class CsvTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvTest, WritesEveryRow) {
  const Result run = LinerCalc(Args({"--csv"}), QByteArray::fromStdString(GetParam().input));
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_EQ(run.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    LinerCalc, CsvTest,
    ::testing::Values(
        CsvCase{"OneBadRowAmongGoodOnes",
                "type,eccentricity,radius,angle,straight\n"
                "E,5,30,60,50\n"
                "X,5,30,60,50\n"
                "H,5,30,60,50\n",
                "type,eccentricity,radius,angle,straight," + kResultHeader +
                    "\r\n"
                    "E,5,30,60,50," +
                    kTrueCircleRow +
                    "\r\n"
                    "X,5,30,60,50,\"type must be E or H, not \"\"X\"\"\",,,,,\r\n"
                    "H,5,30,60,50," +
                    kEccentricRow + "\r\n",
                "liner-calc: line 3: type must be E or H, not \"X\"\n", 1},
        CsvCase{"ColumnsInAnyOrderMissingOrEmpty",
                "straight,angle,radius,eccentricity\r\n"
                "50,60,30,5\r\n"
                ",,,\r\n",
                "straight,angle,radius,eccentricity," + kResultHeader +
                    "\r\n"
                    "50,60,30,5," +
                    kTrueCircleRow +
                    "\r\n"
                    ",,,,0,14.137,1202.000,0,0,-601\r\n",
                "", 0},
        // Cells keep their blanks and line breaks; a record over two lines counts both, so
        // the short row after it is on line 4. It is padded to the header's six cells.
        CsvCase{"QuotedCellsAndLineNumbers",
                "radius,pcd,type,eccentricity,angle,straight\n"
                "\"30 \",\"1220,5\",E,\"5\"\"\n\",60,\"50\"\n"
                "E,5,30,60,50\n",
                "radius,pcd,type,eccentricity,angle,straight," + kResultHeader +
                    "\r\n"
                    "30 ,\"1220,5\",E,\"5\"\"\n\",60,50," +
                    kTrueCircleRow +
                    "\r\n"
                    "E,5,30,60,50,,\"the row has 5 cells, the header 6 cells\",,,,,\r\n",
                "liner-calc: line 2: pcd \"1220,5\" read as 1220\n"
                "liner-calc: line 2: eccentricity \"5\\x22\\x0A\" read as 5\n"
                "liner-calc: line 4: the row has 5 cells, the header 6 cells\n",
                1},
        CsvCase{"LongRowCutBlankLinesSkippedLastLineUnended",
                "\xEF\xBB\xBFradius,straight\n"
                "\n"
                "30,50,7\n"
                "\r\n"
                "30,50",
                "radius,straight," + kResultHeader +
                    "\r\n"
                    "30,50,\"the row has 3 cells, the header 2 cells\",,,,,\r\n"
                    "30,50,60,208.384,1142.000,0,0,-571\r\n",
                "liner-calc: line 3: the row has 3 cells, the header 2 cells\n", 1},
        CsvCase{"BadQuotingDropsTheRestOfItsLine",
                "type,eccentricity,radius,angle,straight\n"
                "E,5,3\"0,60,50\n"
                "H,5,30,60,50\n",
                "type,eccentricity,radius,angle,straight," + kResultHeader +
                    "\r\n"
                    "E,5,,,,\"" +
                    kBadQuoting +
                    "\",,,,,\r\n"
                    "H,5,30,60,50," +
                    kEccentricRow + "\r\n",
                "liner-calc: line 2: " + kBadQuoting + "\n", 1},
        CsvCase{"QuoteOpenAtTheEnd",
                "type,eccentricity,radius,angle,straight\n"
                "E,5,30,60,50\n"
                "H,5,\"30,60,50\n",
                "type,eccentricity,radius,angle,straight," + kResultHeader +
                    "\r\n"
                    "E,5,30,60,50," +
                    kTrueCircleRow +
                    "\r\n"
                    "H,5,,,,a quoted cell is not closed at the end of the input,,,,,\r\n",
                "liner-calc: line 3: a quoted cell is not closed at the end of the input\n", 1},
        // Radii measured for one row do not reach the next, which measures nothing.
        CsvCase{"EachRowStartsAsAFreshWindow",
                "type,eccentricity,radius,angle,straight\n"
                "E,5,30,60,50\n"
                "E,5,30,60,\n",
                "type,eccentricity,radius,angle,straight," + kResultHeader +
                    "\r\n"
                    "E,5,30,60,50," +
                    kTrueCircleRow +
                    "\r\n"
                    "E,5,30,60,,51.961,72.256,1152.000,0,0,-576\r\n",
                "", 0},
        CsvCase{"HeaderOnly", "type,pcd\r\n", "type,pcd," + kResultHeader + "\r\n", "", 0},
        CsvCase{"UnknownColumn", "type,size\nE,1\n", "",
                "liner-calc: line 1: unknown column \"size\" (the columns are " + kColumns + ")\n",
                2},
        CsvCase{"RepeatedColumn", "radius,straight,radius\n30,50,30\n", "",
                "liner-calc: line 1: column \"radius\" appears twice\n", 2},
        CsvCase{"BadQuotingInTheHeader", "ra\"dius\n30\n", "",
                "liner-calc: line 1: " + kBadQuoting + "\n", 2},
        CsvCase{"NoInput", "", "",
                "liner-calc: no header row: the first row names the columns (" + kColumns + ")\n",
                2}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row is a fresh window with the zoom applied to it: it matches the design run alone.
TEST(LinerCalcCsv, EachRowIsTheDesignRunAlone) {
  const QStringList zoom{"--zoom", "+-+"};
  const auto alone = [&](const char* type) {
    const std::vector<std::string> texts =
        Texts(LinerCalc(Args({"--type", type}) + kWorkedInputs + zoom).out);
    std::string row;
    for (const std::string& text : texts) row += "," + text;
    return row;
  };
  const std::string e = alone("E"), h = alone("H");
  const Result run = LinerCalc(Args({"--csv"}) + zoom,
                               "type,eccentricity,radius,angle,straight\n"
                               "E,5,30,60,50\nH,5,30,60,50\nE,5,30,60,50\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "type,eccentricity,radius,angle,straight," + kResultHeader + "\r\n" +
                         "E,5,30,60,50" + e + "\r\nH,5,30,60,50" + h + "\r\nE,5,30,60,50" + e +
                         "\r\n");
}

// A row's result is out before the input ends: the table streams, it is not read in whole.
TEST(LinerCalcCsv, ResultsFollowTheRowsAsTheyArrive) {
  QProcess process;
  process.start(QStringLiteral(LINER_CALC_PATH), Args({"--csv"}));
  ASSERT_TRUE(process.waitForStarted());
  QByteArray out;
  const auto readLines = [&](int lines) {
    while (out.count('\n') < lines && process.waitForReadyRead(60000)) out += process.readAll();
    return out.count('\n') >= lines;
  };
  process.write("type,eccentricity,radius,angle,straight\nE,5,30,60,50\n");
  EXPECT_TRUE(readLines(2)) << "no result while the input is open: " << out.toStdString();
  process.write("H,5,30,60,50\n");
  EXPECT_TRUE(readLines(3)) << out.toStdString();
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(-1));
  out += process.readAll();
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_EQ(out.toStdString(), "type,eccentricity,radius,angle,straight," + kResultHeader +
                                   "\r\nE,5,30,60,50," + kTrueCircleRow + "\r\nH,5,30,60,50," +
                                   kEccentricRow + "\r\n");
}

// The threads of a process, from the kernel's status of it; 0 when it cannot be read.
int ThreadsOf(qint64 pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("Threads:")) return std::stoi(line.substr(8));
  return 0;
}

// Without --jobs a table runs on as many threads as there are CPUs the program may use (its
// affinity, as taskset sets it), not as the machine has: on two CPUs, two beside its own.
TEST(LinerCalcCsv, ItsThreadsAreTheCpusItMayUse) {
  cpu_set_t own;
  CPU_ZERO(&own);
  if (sched_getaffinity(0, sizeof own, &own) != 0 || CPU_COUNT(&own) < 2)
    GTEST_SKIP() << "this test may run on fewer than two CPUs (or on more than " << CPU_SETSIZE
                 << "), so it cannot give liner-calc two of them";
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu)
    if (CPU_ISSET(cpu, &own)) CPU_SET(cpu, &two);
  QProcess process;
  process.setChildProcessModifier([two] { sched_setaffinity(0, sizeof two, &two); });
  process.start(QStringLiteral(LINER_CALC_PATH), Args({"--csv"}));
  ASSERT_TRUE(process.waitForStarted());
  // Once the first row's result is out, the threads have started.
  process.write("type,eccentricity,radius,angle,straight\nE,5,30,60,50\n");
  QByteArray out;
  while (out.count('\n') < 2 && process.waitForReadyRead(60000)) out += process.readAll();
  EXPECT_EQ(ThreadsOf(process.processId()), 3) << "the program's own thread and two workers";
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(-1));
  EXPECT_EQ(process.exitCode(), 0);
}

// Standard output on a full device: the results, a table, a PDF too large for the stream's
// buffer (written at once, so the final flush has nothing left to try), and a file named by a
// link to standard output (as /dev/stdout is) all say why. The device and the link are the
// test's own, in a private mount namespace.
TEST(LinerCalcOutput, AFullStandardOutputIsAnError) {
  const std::string inside = liner::testing::PrivateMountScratch();
  if (inside.empty()) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    return liner::testing::RunCurrentTestInPrivateMount(scratch.path().toStdString(),
                                                        "a full device of its own");
  }
  liner::testing::MountScratch(inside, 1 << 20);
  const std::string full = inside + "/full", link = inside + "/stdout";
  liner::testing::MakeFullDevice(full);
  ASSERT_EQ(symlink("/proc/self/fd/1", link.c_str()), 0);
  for (const QStringList& args :
       {QStringList(), Args({"--csv"}), kWorkedInputs + Args({"--pdf", "-"}),
        kWorkedInputs + QStringList{"--svg", QString::fromStdString(link)}}) {
    QProcess process;
    process.setProcessEnvironment(
        liner::testing::LocaleEnvironment(liner::testing::kEnglishLocale));
    process.setStandardOutputFile(QString::fromStdString(full));
    process.start(QStringLiteral(LINER_CALC_PATH), args + Args({"--quiet"}));
    ASSERT_TRUE(process.waitForStarted());
    process.write("radius\n30\n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 1) << args.join(' ').toStdString();
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              "liner-calc: cannot write standard output: No space left on device\n")
        << args.join(' ').toStdString();
  }
}

// ---- images -----------------------------------------------------------------------------

// True when `image` has a pixel that `matches` within one pixel of the twips point (x, y),
// on the plot area whose corner is (3600, 500) at 15 twips per pixel.
template <typename Match>
bool PixelNear(const QImage& image, double x, double y, Match matches) {
  const int px = static_cast<int>((x - 3600) / 15), py = static_cast<int>((y - 500) / 15);
  for (int dy = -1; dy <= 2; ++dy)
    for (int dx = -1; dx <= 2; ++dx)
      if (image.valid(px + dx, py + dy) && matches(image.pixel(px + dx, py + dy))) return true;
  return false;
}

bool ColourNear(const QImage& image, double x, double y, QRgb colour) {
  return PixelNear(image, x, y, [&](QRgb pixel) { return pixel == colour; });
}

// The SVG renderer smooths its lines, so the outline's red comes out blended: brighter than
// the dark red (128, 0, 0) of the arcs around the sprocket centre, with little else in it.
bool BrightRedNear(const QImage& image, double x, double y) {
  return PixelNear(image, x, y, [](QRgb pixel) {
    return qRed(pixel) >= 180 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
  });
}

struct CornerCase {
  const char* name;
  QStringList type;
  double q2x, q2y;  // far end of the left leg's outer face, twips
  double q6x, q6y;  // and of the right leg's
};

class ImageTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(ImageTest, PngAndSvgShowTheProfile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath("profile.png"), svg = dir.filePath("profile.svg");
  const Result run =
      LinerCalc(GetParam().type + kWorkedInputs + QStringList{"--png", png, "--svg", svg});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Texts(run.out).size(), 6u);

  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(321, 241));
  const QRgb red = qRgb(255, 0, 0);
  EXPECT_TRUE(ColourNear(image, GetParam().q2x, GetParam().q2y, red));
  EXPECT_TRUE(ColourNear(image, GetParam().q6x, GetParam().q6y, red));
  EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0)) << "background between the grid lines";

  // The SVG is at true scale, in millimetres of the plate: rendered at 4 pixels per millimetre
  // of its view box, the outline passes through the legs' far corners.
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  const QRectF box = renderer.viewBoxF();
  QImage rendered((box.size() * 4).toSize(), QImage::Format_RGB32);
  rendered.fill(Qt::white);
  QPainter painter(&rendered);
  renderer.render(&painter);
  painter.end();
  const auto at = [&](double xTwips, double yTwips) {
    // Twips of the unzoomed window to SVG millimetres (y downwards from the drawing origin),
    // then to pixels of the rendered image, kept at the 3600 / 500 corner that
    // BrightRedNear takes them from.
    const double x = ((xTwips - 6000) / 20 - box.x()) * 4, y = ((yTwips - 2100) / 20 - box.y()) * 4;
    return std::pair{3600 + x * 15, 500 + y * 15};
  };
  const auto [q2x, q2y] = at(GetParam().q2x, GetParam().q2y);
  const auto [q6x, q6y] = at(GetParam().q6x, GetParam().q6y);
  EXPECT_TRUE(BrightRedNear(rendered, q2x, q2y));
  EXPECT_TRUE(BrightRedNear(rendered, q6x, q6y));
  EXPECT_EQ(rendered.pixel(2, 2), qRgb(255, 255, 255)) << "no background: paper stays white";
}

INSTANTIATE_TEST_SUITE_P(
    LinerCalc, ImageTest,
    ::testing::Values(CornerCase{"TrueCircle", {}, 4824.5002, 1523.9746, 7175.4998, 1523.9746},
                      CornerCase{"Eccentric", Args({"--type", "H"}), 4724.5002, 1623.9746,
                                 7275.4998, 1623.9746}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
  const char* name;
  std::string zoom;
  QSize size;
};

class ImageSizeTest : public ::testing::TestWithParam<SizeCase> {};

// The image is the final view's plot area with its far edges, and no side is longer than
// 4096 pixels.
TEST_P(ImageSizeTest, FollowsThePlotArea) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath("z.png"), svg = dir.filePath("z.svg");
  const Result run =
      LinerCalc(kWorkedInputs + QStringList{"--zoom", QString::fromStdString(GetParam().zoom),
                                            "--png", png, "--svg", svg});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(QImageReader(png).size(), GetParam().size);
  // The SVG shows millimetres of the plate, whatever the zoom.
  const Result unzoomed = LinerCalc(kWorkedInputs + QStringList{"--svg", "-"});
  EXPECT_EQ(ReadAll(svg), unzoomed.out);
}

INSTANTIATE_TEST_SUITE_P(
    LinerCalc, ImageSizeTest,
    ::testing::Values(SizeCase{"Unzoomed", "", {321, 241}}, SizeCase{"ZoomedIn", "+", {401, 301}},
                      SizeCase{"ZoomedOut", "-", {241, 181}},
                      // 4800 x 3600 twips times 1.25^12 is 4656.6 x 3492.5 pixels.
                      SizeCase{"WidthCut", std::string(12, '+'), {4096, 3493}},
                      SizeCase{"BothCut", std::string(40, '+'), {4096, 4096}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cut keeps the upper-left part at 15 twips per pixel, it does not scale: after twelve
// zooms in the vertical axis (green) stays at its own pixel column.
TEST(LinerCalcImage, ACutImageKeepsTheScale) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath("cut.png");
  ASSERT_EQ(
      LinerCalc(kWorkedInputs + QStringList{"--zoom", QString(12, '+'), "--png", png}).exitCode, 0);
  const QImage image(png);
  ASSERT_EQ(image.width(), 4096);
  const double scale = std::pow(1.25, 12);
  const double axisX = 3600 + (6000 - 3600) * scale;  // twips, at 2328 pixels
  EXPECT_TRUE(ColourNear(image, axisX, 500 + 10 * 15, qRgb(0, 128, 0)));
}

TEST(LinerCalcImage, FileNamesAreTakenLiterally) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QStringList names{"a b;c.png", "$(touch pwned)`touch pwned`.svg", ":colon.png",
                          "-dash.svg"};
  for (const QString& name : names) {
    const QString option = name.endsWith(".png") ? "--png" : "--svg";
    const Result run = LinerCalc(kWorkedInputs + QStringList{option, name}, {}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << name.toStdString();
    EXPECT_EQ(run.err, "");
    // Not dir.filePath(): Qt takes ":colon.png" for a resource path there.
    EXPECT_GT(QFileInfo(dir.path() + '/' + name).size(), 0) << name.toStdString();
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), names.size());
}

// ---- the report page as PDF ----------------------------------------------------------------

bool IsPdf(const std::string& bytes) {
  return bytes.starts_with("%PDF-") && bytes.find("%%EOF") != std::string::npos;
}

// The first page of `pdf` rendered by Debian's pdftoppm (poppler-utils) in grey at `dpi`.
QImage Rendered(const QString& pdf, int dpi) {
  QProcess pdftoppm;
  const QString prefix = pdf + QStringLiteral(".page");
  pdftoppm.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
  EXPECT_TRUE(pdftoppm.waitForStarted()) << "pdftoppm (poppler-utils) is missing";
  EXPECT_TRUE(pdftoppm.waitForFinished(-1));
  EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
  return QImage(prefix + QStringLiteral(".png"));
}

// The dark run of row `y` through column `x`, in pixels (a pixel counts as dark below half grey).
int DarkRunThrough(const QImage& image, int x, int y) {
  const auto dark = [&](int at) { return qGray(image.pixel(at, y)) < 128; };
  if (!dark(x)) return 0;
  int left = x, right = x;
  while (left > 0 && dark(left - 1)) --left;
  while (right + 1 < image.width() && dark(right + 1)) ++right;
  return right - left + 1;
}

// The centres of the dark runs of row `y` from column `from` to column `to`, in pixels.
std::vector<double> DarkRunCentres(const QImage& image, int from, int to, int y) {
  std::vector<double> centres;
  for (int x = from; x < to; ++x) {
    if (qGray(image.pixel(x, y)) >= 128) continue;
    const int start = x;
    while (x + 1 < to && qGray(image.pixel(x + 1, y)) < 128) ++x;
    centres.push_back((start + x) / 2.0);
  }
  return centres;
}

// The value of `field` ("Title", "Creator") in what Debian's pdfinfo (poppler-utils) says of
// `pdf`.
std::string PdfInfo(const QString& pdf, const std::string& field) {
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(pdfinfo.waitForFinished(-1));
  std::istringstream lines(pdfinfo.readAllStandardOutput().toStdString());
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(field + ":")) continue;
    const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  return {};
}

struct PdfCase {
  const char* name;
  QStringList args;
  const char* title;  // how the PDF's title starts
};

void PrintTo(const PdfCase& c, std::ostream* os) { *os << c.name; }

class PdfTest : public ::testing::TestWithParam<PdfCase> {};

// The scale bar is 100 mm on paper: rendered at 254 dpi (10 pixels to the millimetre) its dark
// run is 1000 pixels, give or take half a millimetre, and the end ticks that cross it are 1000
// pixels apart, give or take one. A4 landscape is 297 by 210 mm; the bar is 1 mm thick about
// the line 180 mm from the top, from 15 to 115 mm; its ticks hang from that line, and only the
// end ticks rise above it, so a row a quarter millimetre above the line meets the bar, one
// 1.5 mm above it the end ticks alone. The document names the design and the program.
TEST_P(PdfTest, ScaleBarMeasuresAHundredMillimetres) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
  const Result run = LinerCalc(GetParam().args + QStringList{"--pdf", pdf});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Texts(run.out).size(), 6u) << "the results are printed as well";
  ASSERT_TRUE(IsPdf(ReadAll(pdf)));

  constexpr int kDpi = 254;
  constexpr double kPixelsPerMm = kDpi / 25.4;
  const QImage page = Rendered(pdf, kDpi);
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width() / kPixelsPerMm, 297, 0.5);
  EXPECT_NEAR(page.height() / kPixelsPerMm, 210, 0.5);
  const int run100 = DarkRunThrough(page, static_cast<int>(65 * kPixelsPerMm),
                                    static_cast<int>(179.75 * kPixelsPerMm));
  const double mm = run100 / kPixelsPerMm;
  EXPECT_NEAR(mm, 100.0, 0.5);
  const std::vector<double> ends =
      DarkRunCentres(page, static_cast<int>(12 * kPixelsPerMm),
                     static_cast<int>(120 * kPixelsPerMm), static_cast<int>(178.5 * kPixelsPerMm));
  ASSERT_EQ(ends.size(), 2u) << "the two end ticks";
  std::printf("scale bar (%s): %d px at %d dpi = %.2f mm; end ticks %.1f px apart\n",
              GetParam().name, run100, kDpi, mm, ends[1] - ends[0]);
  EXPECT_NEAR(ends[1] - ends[0], 1000, 1);

  EXPECT_EQ(PdfInfo(pdf, "Creator"), "liner-calc " LINER_VERSION);
  EXPECT_EQ(PdfInfo(pdf, "Title").rfind(GetParam().title, 0), 0u) << PdfInfo(pdf, "Title");
}

INSTANTIATE_TEST_SUITE_P(
    Designs, PdfTest,
    ::testing::Values(
        PdfCase{"E", kWorkedInputs + Args({"--type", "E"}),
                "スプロケット歯先ライナー 真円_E 偏芯量 5 半径R 30 角度 60 ライナー厚 9.0 "
                "直線部 50 PCD 1220.0"},
        PdfCase{"H", kWorkedInputs + Args({"--type", "H", "--blank-width", "40"}),
                "スプロケット歯先ライナー 横偏芯_H"},
        PdfCase{"Large",
                Args({"--eccentricity", "20", "--radius", "300", "--angle", "120", "--straight",
                      "400", "--pcd", "3000", "--blank-width", "100"}),
                "スプロケット歯先ライナー 真円_E 偏芯量 20 半径R 300"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinerCalcPdf, DashWritesThePdfAloneToStandardOutput) {
  const Result run = LinerCalc(kWorkedInputs + QStringList{"--pdf", "-"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsPdf(run.out));
  EXPECT_EQ(run.out.find("中立軸\t"), std::string::npos);
}

TEST(LinerCalcPdf, ADrawingThatDoesNotFitStillMakesThePage) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("huge.pdf"));
  const Result run =
      LinerCalc(Args({"--radius", "99999", "--angle", "60", "--straight", "50", "--pdf"}) << pdf);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsPdf(ReadAll(pdf)));
}

TEST(LinerCalcPdf, AFileThatCannotBeWrittenLeavesNothing) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("no/such/report.pdf"));
  const Result run = LinerCalc(kWorkedInputs + QStringList{"--pdf", pdf});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.rfind("liner-calc: cannot write \"" + pdf.toStdString() + "\": ", 0), 0u)
      << run.err;
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(LinerCalcImage, AFileThatCannotBeWrittenIsReported) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string missing = dir.filePath("no/such/dir.png").toStdString();
  const Result png =
      LinerCalc(kWorkedInputs + QStringList{"--png", QString::fromStdString(missing)});
  EXPECT_EQ(png.exitCode, 1);
  EXPECT_EQ(png.out, SixLines(kTrueCircleWorked)) << "the results are still printed";
  EXPECT_EQ(png.err.rfind("liner-calc: cannot write \"" + missing + "\": ", 0), 0u) << png.err;

  const Result svg = LinerCalc(kWorkedInputs + QStringList{"--svg", dir.path()});  // a directory
  EXPECT_EQ(svg.exitCode, 1);
  EXPECT_EQ(svg.err.rfind("liner-calc: cannot write \"" + dir.path().toStdString() + "\": ", 0), 0u)
      << svg.err;
}

// ---- DXF and true-scale SVG ----------------------------------------------------------

using liner::testing::DxfReader;

DxfReader ReadDxfFile(const std::string& text) {
  DxfReader reader;
  EXPECT_TRUE(liner::testing::ReadDxf(text, reader));
  return reader;
}

struct DxfCase {
  const char* name;
  QStringList type;
  std::size_t construction;  // the inner circles and the radius lines
  std::size_t bends;         // bend lines of the flat blank
};

class DxfFileTest : public ::testing::TestWithParam<DxfCase> {};

TEST_P(DxfFileTest, WritesTheDrawingInMillimetresByLayer) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString dxf = dir.filePath("plate.dxf");
  const Result run = LinerCalc(GetParam().type + kWorkedInputs + QStringList{"--dxf", dxf});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Texts(run.out).size(), 6u);
  const DxfReader read = ReadDxfFile(ReadAll(dxf));
  EXPECT_EQ(read.intVariables.at("$INSUNITS"), 4);
  ASSERT_EQ(read.On("PROFILE").size(), 1u);
  EXPECT_TRUE(read.On("PROFILE")[0].closed);
  EXPECT_EQ(read.On("CONSTRUCTION").size(), GetParam().construction);
  EXPECT_EQ(read.On("PITCH").size(), 1u);
  EXPECT_EQ(read.On("OD").size(), 2u);
  EXPECT_EQ(read.On("CIRCLE").size(), 1u);
  EXPECT_EQ(read.On("AXES").size(), 2u);
  EXPECT_EQ(read.On("GRID").size(), 0u);
  ASSERT_EQ(read.On("CUT").size(), 1u);
  EXPECT_FALSE(read.On("CUT")[0].closed) << "without a width, the developed length alone";
  EXPECT_EQ(read.On("BEND").size(), GetParam().bends);
  EXPECT_EQ(read.On("TEXT").size(), 4u);

  // With the grid and a blank width, zoomed: the blank is a closed outline to cut, and the zoom
  // changes none of the millimetres.
  const Result more =
      LinerCalc(GetParam().type + kWorkedInputs +
                Args({"--zoom", "++-", "--grid", "--blank-width", "40", "--dxf", "-"}));
  EXPECT_EQ(more.exitCode, 0);
  EXPECT_EQ(more.err, "");
  const DxfReader withGrid = ReadDxfFile(more.out);
  EXPECT_EQ(withGrid.On("GRID").size(), 19u + 25u);
  ASSERT_EQ(withGrid.On("CUT").size(), 1u);
  EXPECT_TRUE(withGrid.On("CUT")[0].closed);
  EXPECT_EQ(withGrid.On("CUT")[0].vertices.size(), 4u);
  EXPECT_EQ(withGrid.On("BEND").size(), GetParam().bends);
  ASSERT_EQ(withGrid.On("CONSTRUCTION").size(), GetParam().construction);
  EXPECT_NEAR(withGrid.On("CONSTRUCTION")[0].radius, 30, 1e-9) << "the inner face, R";

  // Ticks at both edges, or no bend lines at all.
  for (const auto& [bendLines, count] :
       {std::pair{"ticks", 2 * GetParam().bends}, std::pair{"none", std::size_t{0}}}) {
    const Result marked =
        LinerCalc(GetParam().type + kWorkedInputs +
                  Args({"--blank-width", "40", "--bend-lines", bendLines, "--dxf", "-"}));
    EXPECT_EQ(marked.exitCode, 0);
    EXPECT_EQ(ReadDxfFile(marked.out).On("BEND").size(), count) << bendLines;
  }
}

INSTANTIATE_TEST_SUITE_P(LinerCalc, DxfFileTest,
                         ::testing::Values(DxfCase{"TrueCircle", {}, 3, 2},
                                           DxfCase{"Eccentric", Args({"--type", "H"}), 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinerCalcCad, StandardOutputTakesTheFileInsteadOfTheResults) {
  const Result dxf = LinerCalc(kWorkedInputs + Args({"--dxf", "-"}));
  EXPECT_EQ(dxf.exitCode, 0);
  EXPECT_EQ(dxf.err, "");
  EXPECT_NE(dxf.out.find("  0\nSECTION\n  2\nHEADER\n"), std::string::npos);
  EXPECT_EQ(dxf.out.find("中立軸"), std::string::npos);

  const Result svg = LinerCalc(kWorkedInputs + Args({"--svg", "-"}));
  EXPECT_EQ(svg.exitCode, 0);
  EXPECT_EQ(svg.out.rfind("<?xml", 0), 0u) << svg.out;
  // Width and height in millimetres, the same as the view box's size.
  const auto attribute = [&](const std::string& name) {
    const std::size_t at = svg.out.find(" " + name + "=\"");
    const std::size_t from = at + name.size() + 3;
    return svg.out.substr(from, svg.out.find('"', from) - from);
  };
  const std::string width = attribute("width"), height = attribute("height");
  ASSERT_TRUE(width.ends_with("mm") && height.ends_with("mm")) << width << " " << height;
  const std::string box = attribute("viewBox");
  EXPECT_TRUE(box.ends_with(" " + width.substr(0, width.size() - 2) + " " +
                            height.substr(0, height.size() - 2)))
      << box;
  for (const char* group :
       {"CONSTRUCTION", "PROFILE", "PITCH", "OD", "CIRCLE", "AXES", "CUT", "BEND", "TEXT"}) {
    const std::string start = std::string("<g id=\"") + group + "\"";
    const std::size_t at = svg.out.find(start);
    ASSERT_NE(at, std::string::npos) << group;
    // An Inkscape layer of that name.
    const std::string tag = svg.out.substr(at, svg.out.find('>', at) - at);
    EXPECT_NE(
        tag.find(std::string(" inkscape:groupmode=\"layer\" inkscape:label=\"") + group + "\""),
        std::string::npos)
        << tag;
  }
  EXPECT_NE(svg.out.find("xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""),
            std::string::npos);
  EXPECT_EQ(svg.out.find("<g id=\"GRID\""), std::string::npos);
}

// A number too long for a short buffer is still written whole: a blank 10^60 mm wide makes
// the drawing that high, in 60 digits (the double nearest 10^60 lies just below it).
TEST(LinerCalcCad, SvgNumbersAreWrittenInFull) {
  const Result run =
      LinerCalc(kWorkedInputs + QStringList{"--blank-width", "1" + QString(60, '0'), "--svg", "-"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  const std::size_t at = run.out.find(" height=\"") + 9;
  const std::string height = run.out.substr(at, run.out.find('"', at) - at);
  ASSERT_TRUE(height.ends_with("mm")) << height;
  const std::string number = height.substr(0, height.size() - 2);
  EXPECT_GE(std::strtod(number.c_str(), nullptr), 1e60) << height;
  EXPECT_EQ(number.size(), 60u) << height;
  EXPECT_NE(run.out.find(" " + number + "\">"), std::string::npos) << "the view box's height";
}

TEST(LinerCalcCad, AFileThatCannotBeWrittenLeavesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string missing = dir.filePath("no/such.dxf").toStdString();
  const Result run =
      LinerCalc(kWorkedInputs + QStringList{"--dxf", QString::fromStdString(missing)});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, SixLines(kTrueCircleWorked));
  EXPECT_EQ(run.err, "liner-calc: cannot write \"" + missing + "\": No such file or directory\n");

  // A directory in the way: the rename fails, and no temporary file stays behind.
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.svg"));
  const Result taken = LinerCalc(kWorkedInputs + Args({"--svg", "taken.svg"}), {}, dir.path());
  EXPECT_EQ(taken.exitCode, 1);
  EXPECT_EQ(taken.err, "liner-calc: cannot write \"taken.svg\": Is a directory\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"taken.svg"});
}

TEST(LinerCalcCad, GeometryThatIsNotFiniteIsLeftOutAndReported) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A radius of 10^400 mm is read as infinity: the section, its circle and radius lines, the
  // circle about the origin, the arcs about the sprocket centre and the blank cannot be drawn;
  // the axes, the pitch circle and the note can.
  const QString huge = "1" + QString(400, '0');
  const Result run = LinerCalc(
      QStringList{"--radius", huge, "--angle", "60", "--straight", "50", "--dxf", "big.dxf"}, {},
      dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "liner-calc: \"big.dxf\": 8 parts of the drawing not finite, left out\n");
  const DxfReader read = ReadDxfFile(ReadAll(dir.filePath("big.dxf")));
  EXPECT_EQ(read.On("PROFILE").size(), 0u);
  EXPECT_EQ(read.On("AXES").size(), 2u);
  EXPECT_EQ(read.On("PITCH").size(), 1u);
  EXPECT_EQ(read.On("TEXT").size(), 4u);
  // 10^40 mm, beyond single precision, is finite in double: all of it is drawn.
  const Result large = LinerCalc(QStringList{"--radius", "1" + QString(40, '0'), "--angle", "60",
                                             "--straight", "50", "--dxf", "-"});
  EXPECT_EQ(large.exitCode, 0) << large.err;
  EXPECT_EQ(ReadDxfFile(large.out).On("PROFILE").size(), 1u);
  for (const auto& e : read.entities)
    for (const double v : {e.x1, e.y1, e.x2, e.y2, e.cx, e.cy, e.radius})
      EXPECT_TRUE(std::isfinite(v));
}

TEST(LinerCalcCad, TableWritesOneDxfPerRowAndKeepsExistingFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray table =
      "type,eccentricity,radius,angle,straight\nE,5,30,60,50\nX,5,30,60,50\n\nH,5,30,60,50\n";
  const QStringList args = Args({"--csv", "--dxf-dir"}) + QStringList{dir.path()};
  const Result first = LinerCalc(args, table);
  EXPECT_EQ(first.exitCode, 1) << "the unreadable row";
  EXPECT_EQ(first.err, "liner-calc: line 3: type must be E or H, not \"X\"\n");
  // Named by the row's number among the rows (the blank line is none) and its type.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"1-E.dxf", "3-H.dxf"}));
  EXPECT_EQ(ReadDxfFile(ReadAll(dir.filePath("3-H.dxf"))).On("CONSTRUCTION").size(), 4u)
      << "the eccentric type's two inner circles and two radius lines";

  // Again: the files are there, so each computed row fails and leaves its file alone.
  QFile mark(dir.filePath("1-E.dxf"));
  ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
  mark.write("kept");
  mark.close();
  const Result again = LinerCalc(args, table);
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_EQ(again.out, first.out) << "the results are still written";
  const std::string prefix = "liner-calc: line 2: cannot write \"" +
                             dir.filePath("1-E.dxf").toStdString() + "\": File exists\n";
  EXPECT_EQ(again.err.rfind(prefix, 0), 0u) << again.err;
  EXPECT_EQ(ReadAll(dir.filePath("1-E.dxf")), "kept");

  const Result forced = LinerCalc(args + Args({"--force"}), table);
  EXPECT_EQ(forced.err, "liner-calc: line 3: type must be E or H, not \"X\"\n");
  EXPECT_EQ(ReadDxfFile(ReadAll(dir.filePath("1-E.dxf"))).On("CONSTRUCTION").size(), 3u);
  EXPECT_EQ(
      QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);

  const Result noDir = LinerCalc(Args({"--csv", "--dxf-dir", "/nonexistent-dir"}), table);
  EXPECT_EQ(noDir.exitCode, 1);
  EXPECT_EQ(noDir.out, "");
  EXPECT_EQ(noDir.err,
            "liner-calc: cannot write \"/nonexistent-dir\": No such file or directory\n");
}

// A row that cannot be read counts among the rows whatever its fault, also a quote left open
// at the end of a file: the next file's rows are numbered after it.
TEST(LinerCalcCad, ARowLeftOpenAtTheEndOfAFileCountsAmongTheRows) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto write = [&](const char* name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  write("a.csv", "type\nE\n\"E");
  write("b.csv", "type\nH\n");
  ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
  const Result run =
      LinerCalc(Args({"--csv", "a.csv", "b.csv", "--dxf-dir", "out"}), {}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "liner-calc: \"a.csv\" line 3: a quoted cell is not closed at the end of the input\n");
  EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files), (QStringList{"1-E.dxf", "3-H.dxf"}));
}

std::vector<std::string> WorkedInputs() {
  std::vector<std::string> args;
  for (const QString& arg : kWorkedInputs) args.push_back(arg.toStdString());
  return args;
}

// The names in a folder, hidden ones (a temporary file) included.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const QString& name : QDir(QString::fromStdString(folder))
                                 .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
    names.push_back(name.toStdString());
  return names;
}

class FailedWriteTest : public ::testing::TestWithParam<const char*> {};

// Under a file size limit far below the image (the PNG is about 3 KB, the SVG about 20 KB), the
// write fails with the operating system's reason, in one line, and the file that was there stays
// as it was, with no temporary file left beside it.
TEST_P(FailedWriteTest, KeepsTheOldFileAndSaysWhy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string root = dir.path().toStdString(), name = GetParam();
  const std::string option = name.ends_with(".png") ? "--png" : "--svg";
  ASSERT_EQ(mkdir((root + "/work").c_str(), 0700), 0);
  {
    std::ofstream old(root + "/work/" + name, std::ios::binary);
    old << "the old file";
  }
  std::vector<std::string> args = WorkedInputs();
  args.insert(args.end(), {option, name});
  liner::testing::RawRun limited;
  limited.fileSizeLimit = 1000;
  const Result run = LinerCalcRaw(args, root, limited);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, SixLines(kTrueCircleWorked));
  EXPECT_EQ(run.err, "liner-calc: cannot write \"" + name + "\": File too large\n");
  EXPECT_EQ(FileBytes(root + "/work/" + name), "the old file");
  EXPECT_EQ(Entries(root + "/work"), std::vector<std::string>{name});

  // Without the limit the same command replaces the old file whole.
  const Result free = LinerCalcRaw(args, root);
  EXPECT_EQ(free.exitCode, 0);
  EXPECT_EQ(free.err, "");
  const QByteArray bytes = QByteArray::fromStdString(FileBytes(root + "/work/" + name));
  if (option == "--png")
    EXPECT_FALSE(QImage::fromData(bytes, "PNG").isNull());
  else
    EXPECT_TRUE(QSvgRenderer(bytes).isValid());
  EXPECT_EQ(Entries(root + "/work"), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(LinerCalcImage, FailedWriteTest,
                         ::testing::Values("drawing.png", "drawing.svg"),
                         [](const auto& info) { return std::string(info.param).substr(8); });

// A file the user may write in a folder the user may not: a shell's redirect would write it in
// place, but files are replaced whole, which the folder does not let be done; the message says
// so, in either language, and the old file stays as it was. Run as a user who is not root (as
// root, as the user nobody), so that the modes count.
TEST(LinerCalcFiles, AFolderThatDoesNotLetAFileBeReplacedWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string root = dir.path().toStdString();
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((root + "/work").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((root + "/work/shared").c_str(), 0755), 0);
  {
    std::ofstream old(root + "/work/shared/plate.dxf", std::ios::binary);
    old << "the old drawing";
  }
  ASSERT_EQ(chmod((root + "/work/shared/plate.dxf").c_str(), 0666), 0);
  ASSERT_EQ(chmod((root + "/work/shared").c_str(), 0555), 0);
  std::vector<std::string> args = WorkedInputs();
  args.insert(args.end(), {"--dxf", "shared/plate.dxf"});
  liner::testing::RawRun how;
  if (geteuid() == 0) how.user = 65534;
  how.locale = "C.UTF-8";
  const Result english = LinerCalcRaw(args, root, how);
  how.locale = "ja_JP.UTF-8";
  const Result japanese = LinerCalcRaw(args, root, how);
  ASSERT_EQ(chmod((root + "/work/shared").c_str(), 0755), 0);
  EXPECT_EQ(english.exitCode, 1);
  EXPECT_EQ(english.out, SixLines(kTrueCircleWorked));
  EXPECT_EQ(english.err,
            "liner-calc: cannot write \"shared/plate.dxf\": the folder does not let the file be "
            "replaced whole\n");
  EXPECT_EQ(japanese.exitCode, 1);
  EXPECT_EQ(japanese.err,
            "liner-calc: \"shared/plate.dxf\" に書き込めません: フォルダーに書き込めないので、"
            "ファイルをまるごと置き換えられません\n");
  EXPECT_EQ(FileBytes(root + "/work/shared/plate.dxf"), "the old drawing");
  EXPECT_EQ(Entries(root + "/work/shared"), std::vector<std::string>{"plate.dxf"});
}

// A name is the bytes given: one that is not UTF-8 is written under exactly those bytes, and a
// message quotes it with the bytes escaped.
TEST(LinerCalcImage, ANameThatIsNotUtf8IsKeptByteForByte) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string root = dir.path().toStdString();
  const std::string name = "\xff\xfe drawing \x80.png";
  std::vector<std::string> args = WorkedInputs();
  args.insert(args.end(), {"--png", name});
  const Result run = LinerCalcRaw(args, root);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  std::vector<std::string> names;
  if (DIR* folder = opendir((root + "/work").c_str())) {
    while (const dirent* entry = readdir(folder))
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    closedir(folder);
  }
  EXPECT_EQ(names, std::vector<std::string>{name});

  args.back() = "missing/" + name;
  const Result failed = LinerCalcRaw(args, root);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err,
            "liner-calc: cannot write \"missing/\\xFF\\xFE drawing \\x80.png\": "
            "No such file or directory\n");
  // By its bytes: the temporary folder's own removal decodes names and would leave it.
  EXPECT_EQ(std::remove((root + "/work/" + name).c_str()), 0);
}

// An empty name is our one line and nothing of Qt's.
TEST(LinerCalcImage, AnEmptyNameIsOneLine) {
  for (const char* option : {"--png", "--svg"}) {
    const Result run = LinerCalc(kWorkedInputs + QStringList{option, ""});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "liner-calc: cannot write \"\": No such file or directory\n") << option;
  }
}

// Qt's own messages (here its plug-in loader's, switched on by the environment) stay off
// standard error unless --verbose asks for them, and then each is one line of ours.
TEST(LinerCalcMessages, QtWarningsOnlyWithVerbose) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QStringList args = kWorkedInputs + QStringList{"--png", dir.filePath("a.png")};
  qputenv("QT_LOGGING_RULES", "*=true");
  const Result quiet = LinerCalc(args);
  const Result verbose = LinerCalc(args + QStringList{"--verbose"});
  qunsetenv("QT_LOGGING_RULES");
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(verbose.exitCode, 0);
  EXPECT_EQ(verbose.out, quiet.out);
  ASSERT_NE(verbose.err, "");
  std::istringstream lines(verbose.err);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("liner-calc: Qt: ", 0), 0u) << line;
  EXPECT_EQ(verbose.err.back(), '\n');
}

// ---- what is there when a file is written -------------------------------------------------

// A name that is standard output itself, by a link to /proc/self/fd/1 (as /dev/stdout is) or by
// the redirected file's own name, is written as "-" is: through standard output, in place of
// the results, and the file under the redirect is never replaced by another. The link is the
// test's own, so that a writer that missed it would replace nothing of the machine's.
TEST(LinerCalcFiles, StandardOutputByAnyNameIsWrittenAsDash) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString out = dir.filePath("out.txt"), link = dir.filePath("stdout");
  ASSERT_EQ(symlink("/proc/self/fd/1", link.toLocal8Bit().constData()), 0);
  for (const QString& name : {link, out}) {
    QProcess process;
    process.setStandardOutputFile(out);
    process.start(QStringLiteral(LINER_CALC_PATH), kWorkedInputs + QStringList{"--svg", name});
    ASSERT_TRUE(process.waitForStarted());
    struct stat before {};
    ASSERT_EQ(stat(out.toLocal8Bit().constData(), &before), 0);
    ASSERT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << name.toStdString();
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    struct stat after {};
    ASSERT_EQ(stat(out.toLocal8Bit().constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not one renamed over it";
    const std::string written = ReadAll(out);
    EXPECT_EQ(written.rfind("<?xml", 0), 0u) << name.toStdString();
    EXPECT_TRUE(written.ends_with("</svg>\n"));
  }
  // Two names for standard output are two files "-".
  QProcess both;
  both.setStandardOutputFile(out);
  both.start(QStringLiteral(LINER_CALC_PATH),
             kWorkedInputs + QStringList{"--svg", link, "--dxf", "-"});
  ASSERT_TRUE(both.waitForFinished(-1));
  EXPECT_EQ(both.exitCode(), 2);
  EXPECT_EQ(both.readAllStandardError().toStdString().rfind(
                "liner-calc: only one file can be \"-\", standard output\n", 0),
            0u);
}

// Standard output and standard error are known by the file they are, whatever the name: with
// both pipes (as QProcess gives them), /proc/self/fd/1 is standard output for every file, the
// design file too, and two such are two "-"; /proc/self/fd/2 and /dev/stderr would put a file
// among the messages, and are refused as a usage error.
TEST(LinerCalcFiles, StandardOutputAndErrorByAnyName) {
  const Result design = LinerCalc(kWorkedInputs + Args({"--save-design", "/proc/self/fd/1"}));
  EXPECT_EQ(design.exitCode, 0);
  EXPECT_EQ(design.err, "");
  EXPECT_EQ(design.out, LinerCalc(kWorkedInputs + Args({"--format", "json"})).out)
      << "the design in place of the results";
  const Result two =
      LinerCalc(kWorkedInputs + Args({"--save-design", "/proc/self/fd/1", "--pdf", "-"}));
  EXPECT_EQ(two.exitCode, 2);
  EXPECT_EQ(two.out, "");
  EXPECT_EQ(two.err,
            "liner-calc: only one file can be \"-\", standard output\nTry 'liner-calc --help'\n");
  for (const char* option : {"--save-design", "--dxf", "--svg", "--png", "--pdf"}) {
    for (const char* name : {"/proc/self/fd/2", "/dev/stderr"}) {
      const Result run = LinerCalc(kWorkedInputs + Args({option, name}));
      EXPECT_EQ(run.exitCode, 2) << option << " " << name;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "liner-calc: " + std::string(option) + " \"" + name +
                             "\" is standard error: no file is written among the messages\n"
                             "Try 'liner-calc --help'\n");
    }
  }
  const Result manifest =
      LinerCalc(Args({"--csv", "--dxf-dir", ".", "--manifest", "/proc/self/fd/2"}), "E,5,30,60\n");
  EXPECT_EQ(manifest.exitCode, 2);
}

// A table of `rows` copies of the worked example.
std::string WorkedTable(int rows) {
  std::string table = "type,eccentricity,radius,angle,straight\n";
  for (int i = 0; i < rows; ++i) table += "E,5,30,60,50\n";
  return table;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Where --dxf-dir's folder itself fails (a file size limit, a full disk), the first failure is
// said on its row and the rest once, with their count; the results are all written.
struct FolderFailure {
  const char* name;
  bool needsRoot;  // a small full tmpfs in a private mount namespace
  const char* reason;
};

void PrintTo(const FolderFailure& f, std::ostream* os) { *os << f.name; }

class FolderFailureTest : public ::testing::TestWithParam<FolderFailure> {};

TEST_P(FolderFailureTest, IsSaidOnceWithTheRowsItLeavesWithoutAFile) {
  constexpr int kRows = 40;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::string root = dir.path().toStdString();
  const std::string inside = liner::testing::PrivateMountScratch();
  if (GetParam().needsRoot && inside.empty())
    return liner::testing::RunCurrentTestInPrivateMount(root, "a small full tmpfs of its own");
  if (!inside.empty()) root = inside;
  ASSERT_EQ(mkdir((root + "/work").c_str(), 0700), 0);
  {
    std::ofstream table(root + "/table.csv");
    table << WorkedTable(kRows);
  }
  std::optional<rlim_t> limit;
  if (GetParam().needsRoot) {
    // Room for a few DXF files of about 9 KB, on the folder the files go to.
    liner::testing::MountScratch(root + "/work", 64L * 1024);
  } else {
    limit = 8192;  // below one DXF file, above the results and the messages
  }
  liner::testing::RawRun how;
  how.fileSizeLimit = limit;
  const Result run = LinerCalcRaw({"--csv", root + "/table.csv", "--dxf-dir", "."}, root, how);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Lines(run.out).size(), std::size_t{kRows + 1}) << "every row's results";
  const std::vector<std::string> err = Lines(run.err);
  ASSERT_EQ(err.size(), 2u) << run.err;
  // "liner-calc: "TABLE" line N: cannot write "./R-E.dxf": REASON", for the first row that
  // fails.
  const std::string label = "liner-calc: \"" + root + "/table.csv\" line ";
  ASSERT_EQ(err[0].rfind(label, 0), 0u) << err[0];
  const int line = std::atoi(err[0].c_str() + label.size());
  const int row = line - 1;
  EXPECT_EQ(err[0], label + std::to_string(line) + ": cannot write \"./" + std::to_string(row) +
                        "-E.dxf\": " + GetParam().reason);
  EXPECT_EQ(err[1], "liner-calc: cannot write \".\": " + std::string(GetParam().reason) + "; " +
                        std::to_string(kRows - row) + " more rows have no DXF file");
  const std::vector<std::string> files = Entries(root + "/work");
  EXPECT_EQ(files.size(), static_cast<std::size_t>(row - 1)) << "the rows before it, no more";
  for (const std::string& name : files) EXPECT_TRUE(name.ends_with("-E.dxf")) << name;
}

INSTANTIATE_TEST_SUITE_P(LinerCalcCad, FolderFailureTest,
                         ::testing::Values(FolderFailure{"FileSizeLimit", false, "File too large"},
                                           FolderFailure{"FullDisk", true,
                                                         "No space left on device"}),
                         [](const auto& info) { return std::string(info.param.name); });

// INT, TERM or HUP in the middle of a table: the temporary file of the DXF being written goes,
// and the program ends with that signal. Nearly all of such a run is spent writing and
// flushing files, so most signals meet a temporary file.
TEST(LinerCalcSignals, ATableStoppedBySignalLeavesNoTemporaryFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string table = dir.filePath("table.csv").toStdString();
  {
    std::ofstream out(table);
    out << WorkedTable(20000);
  }
  int run = 0;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (int attempt = 0; attempt < 3; ++attempt, ++run) {
      const std::string folder = dir.filePath(QString::number(run)).toStdString();
      ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
      std::vector<std::string> all{LINER_CALC_PATH, "--csv", table, "--dxf-dir", folder};
      std::vector<char*> argv;
      for (std::string& arg : all) argv.push_back(arg.data());
      argv.push_back(nullptr);
      // No input; the results to a file beside the folder.
      const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
      const int results =
          open((folder + ".csv").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      ASSERT_GE(in, 0);
      ASSERT_GE(results, 0);
      const pid_t pid = fork();
      if (pid == 0) {
        // The signals at their default, whatever the test runner left them at.
        for (const int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
        dup2(in, 0), dup2(results, 1);
        execv(argv[0], argv.data());
        _exit(127);
      }
      close(in);
      close(results);
      // Once a few files are there, at a different moment each time.
      const std::string third = folder + "/3-E.dxf";
      struct stat st {};
      for (int wait = 0; wait < 20000 && stat(third.c_str(), &st) != 0; ++wait) usleep(500);
      usleep(static_cast<useconds_t>(1000 * (run % 5)));
      ASSERT_EQ(kill(pid, signal), 0);
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
          << strsignal(signal) << ": status " << status;
      for (const std::string& name : Entries(folder))
        EXPECT_TRUE(name.ends_with("-E.dxf")) << strsignal(signal) << ": " << name << " is left";
    }
  }
}

}  // namespace
