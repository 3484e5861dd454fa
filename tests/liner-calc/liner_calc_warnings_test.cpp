// SPDX-License-Identifier: GPL-3.0-or-later
// The design's warnings through the built liner-calc: one line each on standard error with the
// results printed and exit status 0, none with --quiet, and with --fatal-warnings an error that
// fails the design (nothing printed, no file written) or, in a table, its row; --strict keeps
// its own meaning. One design for each warning of the README's list.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "LinerCalcRun.h"

namespace liner::testing {
namespace {

struct WarningRun {
  const char* name;
  QStringList args;
  std::string firstResult;  // the 幅 line of the results
  std::string warnings;     // standard error
};
void PrintTo(const WarningRun& c, std::ostream* os) { *os << c.name; }

// The bend table of the README: R 6 with t 9 lies below line 2's least R/t.
const QByteArray kShopTable =
    "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,min_r_over_t\n"
    "0,10,0,2,0.38,1\n"
    "0,10,2,5,0.42,\n"
    "10,25,1,3,0.40,1.5\n";

class Warned : public ::testing::TestWithParam<WarningRun> {
 protected:
  void SetUp() override {
    QFile table(dir_.filePath(QStringLiteral("shop.csv")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(kShopTable);
  }
  Result Run(const QStringList& extra) const {
    return LinerCalc(GetParam().args + extra, {}, dir_.path());
  }
  QTemporaryDir dir_;
};

TEST_P(Warned, OneLineEachTheResultsPrintedExitZero) {
  const WarningRun& c = GetParam();
  const Result run = Run({});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, c.warnings);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.firstResult);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 6) << "the six results";
}

TEST_P(Warned, QuietLeavesThemOut) {
  const Result run = Run({"--quiet"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, Run({}).out);
}

// --strict is about texts that are not wholly numbers: a warning stays a warning.
TEST_P(Warned, StrictKeepsItsMeaning) {
  const Result run = Run({"--strict"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, GetParam().warnings);
}

TEST_P(Warned, FatalWarningsFailTheDesignAndWriteNothing) {
  for (const char* quiet : {"", "--quiet"}) {
    SCOPED_TRACE(quiet);
    QStringList extra{QStringLiteral("--fatal-warnings"), QStringLiteral("--dxf"),
                      QStringLiteral("plate.dxf")};
    if (*quiet) extra << QString::fromLatin1(quiet);
    const Result run = Run(extra);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().warnings) << "said even with --quiet: it is an error now";
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("plate.dxf"))));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Designs, Warned, ::testing::Values(
    WarningRun{"BendBelowTheLeastRt",
               Args({"--eccentricity", "5", "--radius", "6", "--angle", "60", "--straight", "50",
                     "--bend-table", "shop.csv"}),
               "幅\t60.392",
               "liner-calc: R/t = 0.667 is below the least R/t 1 the bend table \"shop.csv\" bends "
               "at for t = 9 (line 2)\n"},
    WarningRun{"SprocketTooSmall",
               Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--straight", "50",
                     "--pcd", "40.592"}),
               "幅\t101.961",
               "liner-calc: the sprocket is too small for the plate: 底径 is -27.408 mm with PCD "
               "40.592 (it must be above 0)\n"},
    WarningRun{"NoPlate", Args({"--radius", "0", "--angle", "0", "--straight", "0"}), "幅\t0",
               "liner-calc: no plate has these dimensions: 幅 is 0 mm (it must be above 0)\n"},
    WarningRun{"AngleOf180OrMore",
               Args({"--eccentricity", "5", "--radius", "30", "--angle", "200", "--straight",
                     "50"}),
               "幅\t88.061",
               "liner-calc: the angle 200° is 180° or more: the legs open into a straight line or "
               "past it, and no bend is left\n"},
    WarningRun{"SeveralInTheTablesOrder",
               Args({"--eccentricity", "5", "--radius", "30", "--angle", "300", "--straight",
                     "50", "--pcd", "40.592"}),
               "幅\t-1.962",
               "liner-calc: the sprocket is too small for the plate: 底径 is -27.408 mm with PCD "
               "40.592 (it must be above 0)\n"
               "liner-calc: no plate has these dimensions: 幅 is -1.962 mm (it must be above 0)\n"
               "liner-calc: the angle 300° is 180° or more: the legs open into a straight line or "
               "past it, and no bend is left\n"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LinerCalcWarnings, TheWorkedExampleAndTheEmptyDesignHaveNone) {
  const Result worked = LinerCalc(kWorkedInputs);
  EXPECT_EQ(worked.exitCode, 0);
  EXPECT_EQ(worked.err, "");
  const Result empty = LinerCalc(Args({"--fatal-warnings", "--quiet"}));
  EXPECT_EQ(empty.exitCode, 0) << empty.err;
  EXPECT_EQ(empty.err, "");
}

// In a table, each row's warnings on its line; with --fatal-warnings the row fails as a row that
// cannot be read does, the first warning in its 幅 column, and the other rows are computed.
TEST(LinerCalcWarnings, TableRowsWarnOrFail) {
  const QByteArray table =
      "type,eccentricity,radius,angle,straight,pcd\n"
      "E,5,30,60,50,1220\n"
      "E,5,30,200,50,40.592\n"
      "H,5,30,60,50,1220\n";
  const Result warned = LinerCalc(Args({"--csv"}), table);
  EXPECT_EQ(warned.exitCode, 0);
  EXPECT_EQ(warned.err,
            "liner-calc: line 3: the sprocket is too small for the plate: 底径 is -27.408 mm with "
            "PCD 40.592 (it must be above 0)\n"
            "liner-calc: line 3: the angle 200° is 180° or more: the legs open into a straight "
            "line or past it, and no bend is left\n");
  EXPECT_NE(warned.out.find("E,5,30,200,50,40.592,88.061,"), std::string::npos) << warned.out;

  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(jobs);
    const Result failed =
        LinerCalc(Args({"--csv", "--fatal-warnings", "--quiet", "--jobs", jobs}), table);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, warned.err);
    EXPECT_EQ(failed.out,
              "type,eccentricity,radius,angle,straight,pcd,幅,中立軸,底径,本体外径,最大外径,"
              "底丈寸法\r\n"
              "E,5,30,60,50,1220,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n"
              "E,5,30,200,50,40.592,the sprocket is too small for the plate: 底径 is -27.408 mm "
              "with PCD 40.592 (it must be above 0),,,,,\r\n"
              "H,5,30,60,50,1220,111.961,182.256,1142.000,1274.003,1281.502,66.001\r\n");
  }
}

TEST(LinerCalcWarnings, TheSolvedDesignIsChecked) {
  const QStringList solve = Args({"--eccentricity", "5", "--radius", "30", "--straight", "50",
                                  "--pcd", "40.592", "--solve", "angle", "--target", "幅=101.961"});
  const Result run = LinerCalc(solve);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err,
            "liner-calc: more than one angle in 0:180 gives 幅 = 101.961; this is the smallest\n"
            "liner-calc: the sprocket is too small for the plate: 底径 is -27.408 mm with PCD "
            "40.592 (it must be above 0)\n");
  const Result fatal = LinerCalc(solve + Args({"--fatal-warnings"}));
  EXPECT_EQ(fatal.exitCode, 1);
  EXPECT_EQ(fatal.out, "");
}

}  // namespace
}  // namespace liner::testing
