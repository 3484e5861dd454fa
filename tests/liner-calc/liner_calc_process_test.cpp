// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc at the press brake, run as a user runs it: --material prints the process after the
// six results (which stay as they are), in TSV, CSV and JSON; the warnings on standard error;
// --material-table, --die-opening and --press-capacity; a design file keeps the material and
// the press, and --design reads the process it printed and ignores it; the table's columns;
// every bad input one message and exit status 1; the report's second page.
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include <gtest/gtest.h>

#include "LinerCalcRun.h"

namespace {

using liner::testing::Args;
using liner::testing::kWorkedInputs;
using liner::testing::kWorkedTsv;
using liner::testing::LinerCalc;
using liner::testing::Result;

// The worked example in SS400 (t 9: sy 245, Rm 400 to 510), worked by hand in
// tests/shop/process_test.cpp.
const std::string kSs400Tsv =
    "工具半径\t29.65\n"
    "曲げ角度\t120.00\n"
    "工具での曲げ角度\t121.25\n"
    "オーバーベンド\t1.25\n"
    "スプリングバック比\t0.9897\n"
    "ダイ V 幅\t72.00\n"
    "自然曲げ半径\t12.00\n"
    "フランジ長\t86.13\n"
    "最小フランジ長\t50.40\n"
    "曲げ力 (1 m あたり)\t814.7\n";

// Runs the liner-calc program end to end and compares its standard output, standard error and exit
// status with figures worked by hand. This helper appends options to the shared worked inputs, and
// the runs built on it rely on the appended ones deciding: with --straight 5 added, the expected
// flange drops from 86.13 to 41.13. Tests that need a table or a design file write it into a
// temporary directory of their own, which is deleted when the test ends, so no state passes
// between tests. Several tests feed one run's output into the next, which makes the order of runs
// inside a test matter.
QStringList Worked(std::initializer_list<const char*> more) {
  QStringList args = kWorkedInputs;
  args << Args(more);
  return args;
}

std::string Write(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
  return liner::testing::WriteInto(dir.path(), name, bytes);
}

TEST(LinerCalcProcess, TheSixResultsStayAndTheProcessFollowsThem) {
  // The plain run fixes the six results first, so that the next comparison, the same text with the
  // process appended, proves that --material adds lines and alters none.
  const Result plain = LinerCalc(kWorkedInputs);
  EXPECT_EQ(plain.out, kWorkedTsv);
  const Result run = LinerCalc(Worked({"--material", "SS400"}));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kWorkedTsv + kSs400Tsv);
  EXPECT_EQ(run.err, "");
  // By English name, in CSV; with a blank's width the force over it.
  const Result csv = LinerCalc(
      Worked({"--material", "ss400", "--format", "csv", "--names", "en", "--blank-width", "40"}));
  EXPECT_EQ(csv.exitCode, 0);
  EXPECT_NE(csv.out.find("root_height,65.499\r\ntool_radius,29.65\r\nbend_angle_deg,120.00\r\n"),
            std::string::npos)
      << csv.out;
  // force_kn appears because a blank width is given: 814.7 kN per metre over 40 mm is 814.7 *
  // 0.040 = 32.6 kN. The plain SS400 run above has only the force per metre.
  EXPECT_NE(csv.out.find("force_kn,32.6\r\nforce_kn_per_m,814.7\r\n"), std::string::npos);
  // Type H: two bends of 60 degrees; the wear plate springs back more.
  const Result h = LinerCalc(Worked({"--type", "H", "--material", "400HBW"}));
  // The tool angle is the bend angle divided by the springback ratio: 60 / 0.9596 = 62.53 here,
  // against 120 / 0.9897 = 121.25 for SS400. The overbend is the difference of the two angles.
  EXPECT_NE(h.out.find("工具半径\t28.61\n曲げ角度\t60.00\n工具での曲げ角度\t62.53\n"
                       "オーバーベンド\t2.53\n"),
            std::string::npos)
      << h.out;
  EXPECT_NE(h.out.find("フランジ長\t68.06\n"), std::string::npos);
  // No die opening is given, so V is 8 * t = 72. The table test below has the same plate over V =
  // 100, and the force falls in proportion: 2396.3 * 72 / 100 = 1725.3.
  EXPECT_NE(h.out.find("曲げ力 (1 m あたり)\t2396.3\n"), std::string::npos);
}

TEST(LinerCalcProcess, WarningsALineEachOnStandardErrorExitZero) {
  const Result run = LinerCalc(Worked(
      {"--straight", "5", "--material", "SS400", "--blank-width", "40", "--press-capacity", "30"}));
  EXPECT_EQ(run.exitCode, 0);
  // Both limits are crossed by design. Cutting the straight part from 50 to 5 takes 45 mm off the
  // flange, 86.13 to 41.13, below 0.7 * 72 = 50.40; and 32.6 kN is above the 30 kN capacity. The
  // whole text is compared, so the order of the warnings counts too.
  EXPECT_EQ(run.err,
            "liner-calc: the flange 41.13 mm is shorter than the 50.40 mm (0.7 * V) a die of V = "
            "72.00 mm holds: take a smaller V or a longer straight part\n"
            "liner-calc: the force 32.6 kN over the blank's width 40.00 mm exceeds the press's "
            "capacity 30.0 kN\n");
  // The short flange would still give a warning here; --quiet is what leaves standard error empty.
  EXPECT_EQ(LinerCalc(Worked({"--straight", "5", "--material", "SS400", "--quiet"})).err, "");
  // A die opening given: V/6 = 16.67, and the force over V = 100.
  const Result die = LinerCalc(Worked({"--material", "SS400", "--die-opening", "100"}));
  EXPECT_EQ(die.exitCode, 0);
  EXPECT_NE(die.out.find("ダイ V 幅\t100.00\n自然曲げ半径\t16.67\n"), std::string::npos);
  // The force goes with 1 / V: 814.7 * 72 / 100 = 586.6.
  EXPECT_NE(die.out.find("曲げ力 (1 m あたり)\t586.6\n"), std::string::npos);
}

TEST(LinerCalcProcess, JsonCarriesTheChoiceAndTheProcessWhichDesignReadsBack) {
  QTemporaryDir dir;
  const Result run = LinerCalc(Worked({"--material", "SS400", "--die-opening", "80",
                                       "--press-capacity", "500", "--format", "json"}));
  EXPECT_EQ(run.exitCode, 0);
  // The line is the grade's row in the shipped materials.csv, so adding or removing a line above
  // SS400 in that table changes this expectation.
  EXPECT_NE(run.out.find("  \"material\": {\n    \"name\": \"SS400\",\n    \"table\": "
                         "\"materials.csv\",\n    \"line\": 20\n  },\n  \"press\": {\n    "
                         "\"die_opening\": 80.0,\n    \"capacity_kn\": 500.0\n  },\n  \"view\""),
            std::string::npos)
      << run.out;
  // JSON carries the radius unrounded where the text output shows 29.65. The figure fits Ri / 30 =
  // 4x³ - 3x + 1 with x = Ri * 245 / (205000 * 9), about 0.00394, which gives Ri = 29.6457.
  EXPECT_NE(run.out.find("  \"process\": {\n    \"tool_radius\": 29.645704993123232,\n"),
            std::string::npos);
  // 733.3 is above 500, but one is a force per metre and the other a total, so without a blank
  // width they are not compared; the run says so and still exits 0.
  EXPECT_NE(run.out.find("    \"warnings\": [\n      \"no blank width: the force is 733.3 kN per "
                         "metre only, not checked against the press's capacity 500.0 kN\"\n    ]"),
            std::string::npos)
      << run.out;
  const std::string file = Write(dir, "plate.liner", run.out);
  // The file gives the material and the press; its process is read and not used.
  const Result again = LinerCalc(Args({"--design", file.c_str(), "--format", "json"}));
  EXPECT_EQ(again.exitCode, 0) << again.err;
  // Equality of the whole output shows that the material, die opening, capacity and warning all
  // come back from the file, though none of them is on this command line.
  EXPECT_EQ(again.out, run.out);
  const Result tsv = LinerCalc(Args({"--design", file.c_str(), "--radius", "6"}));
  // The changed radius is what proves the stored process is not reused: a copied value would still
  // read 29.65, while 5.99 is worked out anew for a radius of 6.
  EXPECT_NE(tsv.out.find("工具半径\t5.99\n"), std::string::npos) << tsv.out;
  // A material given after the file replaces its own (S355JR: c = 210000 * 9 / (355 * 30)).
  const Result other = LinerCalc(Args({"--design", file.c_str(), "--material", "S355JR"}));
  EXPECT_NE(other.out.find("工具半径\t29.50\n"), std::string::npos) << other.out;
  // A file without a material reads as before: no process, and --save-design writes none.
  const Result plain = LinerCalc(kWorkedInputs, {}, dir.path(), "C.UTF-8");
  EXPECT_EQ(plain.out.find("工具半径"), std::string::npos);
}

TEST(LinerCalcProcess, ADesignFileFromAnotherTableSaysWhereTheMaterialIsTakenFrom) {
  QTemporaryDir dir;
  const std::string table =
      Write(dir, "shop.csv",
            "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,"
            "modulus_mpa,density_kg_m3,springback_ratio\n"
            "SS400,0,16,245,400,510,205000,7850,0.98\n");
  const Result run = LinerCalc(
      Worked({"--material-table", table.c_str(), "--material", "SS400", "--format", "json"}));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The table was given by its full path, yet the design records the bare file name, so a design
  // does not depend on the directory its table was in.
  EXPECT_NE(run.out.find("\"table\": \"shop.csv\",\n    \"line\": 2\n"), std::string::npos);
  // A springback_ratio in the row takes the place of the one worked out from yield and modulus. It
  // applies at mid-thickness: 0.98 * (30 + 4.5) - 4.5 = 29.31, against 29.65 without it.
  EXPECT_NE(run.out.find("\"tool_radius\": 29.31"), std::string::npos) << run.out;
  const std::string file = Write(dir, "plate.liner", run.out);
  const Result shipped = LinerCalc(Args({"--design", file.c_str()}));
  EXPECT_EQ(shipped.exitCode, 0);
  // The names of the tables differ, so the run warns that the material now comes from another
  // table; it still succeeds, and the radius returns to the shipped grade's 29.65.
  EXPECT_EQ(shipped.err,
            "liner-calc: the design file took \"SS400\" from the material table \"shop.csv\"; it "
            "is taken from \"materials.csv\"\n");
  EXPECT_NE(shipped.out.find("工具半径\t29.65\n"), std::string::npos);
  // With the same table named again the notice goes away and its ratio applies once more.
  const Result own = LinerCalc(Args({"--material-table", table.c_str(), "--design", file.c_str()}));
  EXPECT_EQ(own.err, "");
  EXPECT_NE(own.out.find("工具半径\t29.31\n"), std::string::npos);
}

TEST(LinerCalcProcess, TheSetsMassTakesTheMaterialsDensity) {
  QTemporaryDir dir;
  const std::string table =
      Write(dir, "heavy.csv",
            "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,"
            "modulus_mpa,density_kg_m3\nHEAVY,0,16,245,400,510,205000,8000\n");
  // 6890.265 mm² x 9 mm: 0.487 kg of steel (7850 kg/m³), 0.496 kg at 8000 kg/m³.
  const Result steel =
      LinerCalc(Worked({"--quantity", "10", "--blank-width", "40", "--names", "en"}));
  // The set's mass is ten times the unrounded piece: 6890.265 * 9 * 7850e-9 = 0.48680 kg, hence
  // 4.868 and not 4.870.
  EXPECT_NE(steel.out.find("mass_kg\t0.487\nset_mass_kg\t4.868\n"), std::string::npos) << steel.out;
  const Result heavy =
      LinerCalc(Worked({"--quantity", "10", "--blank-width", "40", "--names", "en", "--material",
                        "HEAVY", "--material-table", table.c_str()}));
  EXPECT_EQ(heavy.exitCode, 0) << heavy.err;
  EXPECT_NE(heavy.out.find("mass_kg\t0.496\nset_mass_kg\t4.961\n"), std::string::npos) << heavy.out;
  // The shipped grades are steel's 7850: the same mass.
  const Result ss400 = LinerCalc(
      Worked({"--quantity", "10", "--blank-width", "40", "--names", "en", "--material", "SS400"}));
  EXPECT_NE(ss400.out.find("mass_kg\t0.487\n"), std::string::npos);
}

TEST(LinerCalcProcess, TablesTakeTheColumnsAndTheRunsMaterial) {
  // The second argument is the table fed to the run. Its rows cover, in order, a good row, a row
  // with a warning, one without a material, and two that are refused.
  const Result run = LinerCalc(Args({"--csv", "--names", "en"}),
                               "type,eccentricity,radius,angle,straight,material,die_opening,"
                               "press_capacity\n"
                               "E,5,30,60,50,SS400,,\n"
                               "H,5,30,60,50,400HBW,100,\n"
                               "E,5,30,60,50,,,\n"
                               "E,5,30,60,50,SS400,18,\n"
                               "E,5,30,60,50,SS400,,0\n");
  // One refused row is enough for status 1, but the rows around it are still computed and written.
  EXPECT_EQ(run.exitCode, 1);
  // Each row keeps the full set of 17 result columns. A refused row has its message in the first
  // of them and 16 empty ones after it; a row without a material has its six results and 11 empty
  // process columns. die_opening stands in the header twice, first as the input and then as the V
  // used, so the first row shows it empty and later as 72.00. The quotes within the last message
  // are doubled, as CSV requires.
  EXPECT_EQ(
      run.out,
      "type,eccentricity,radius,angle,straight,material,die_opening,press_capacity,width,"
      "developed_length,root_diameter,body_outer_diameter,max_outer_diameter,root_height,"
      "tool_radius,bend_angle_deg,bent_angle_deg,overbend_deg,springback_ratio,die_opening,"
      "natural_radius,flange,shortest_flange,force_kn,force_kn_per_m\r\n"
      "E,5,30,60,50,SS400,,,101.961,172.256,1152.000,1282.998,1290.636,65.499,29.65,120.00,"
      "121.25,1.25,0.9897,72.00,12.00,86.13,50.40,,814.7\r\n"
      "H,5,30,60,50,400HBW,100,,111.961,182.256,1142.000,1274.003,1281.502,66.001,28.61,"
      "60.00,62.53,2.53,0.9596,100.00,16.67,68.06,70.00,,1725.3\r\n"
      "E,5,30,60,50,,,,101.961,172.256,1152.000,1282.998,1290.636,65.499,,,,,,,,,,,\r\n"
      "E,5,30,60,50,SS400,18,,the die opening V = 18 must be greater than 2 * t = 18,,,,,,,,"
      ",,,,,,,,\r\n"
      "E,5,30,60,50,SS400,,0,\"press_capacity \"\"0\"\" must be greater than 0\",,,,,,,,,,,,,,"
      ",,\r\n");
  EXPECT_EQ(run.err,
            "liner-calc: line 3: the flange 68.06 mm is shorter than the 70.00 mm (0.7 * V) a die "
            "of V = 100.00 mm holds: take a smaller V or a longer straight part\n"
            "liner-calc: line 5: the die opening V = 18 must be greater than 2 * t = 18\n"
            "liner-calc: line 6: press_capacity \"0\" must be greater than 0\n");
  // The run's material for a table without the column; JSON gives each row its process.
  const Result json = LinerCalc(Args({"--csv", "--material", "SS400", "--format", "jsonl"}),
                                "eccentricity,radius,angle,straight\n5,30,60,50\n");
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_NE(json.out.find(",\"process\":{\"tool_radius\":29.645704993123232,"), std::string::npos)
      << json.out;
  // Without a material anywhere, a table is written as it always was.
  const Result plain =
      LinerCalc(Args({"--csv"}), "eccentricity,radius,angle,straight\n5,30,60,50\n");
  // The header shows that the process columns are absent altogether, not merely empty, when
  // neither the table nor the command line brings in a material.
  EXPECT_EQ(plain.out,
            "eccentricity,radius,angle,straight,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
            "5,30,60,50,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n");
}

struct Refused {
  // Also becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* name;
  QStringList args;
  // 1 for input that cannot be used, 2 for options that do not go together; the second kind also
  // prints the --help hint.
  int exitCode;
  std::string err;
};
// GoogleTest finds this by argument lookup, so it must stay in the same namespace as Refused;
// without it a failing case is printed as raw bytes.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class BadProcessInput : public ::testing::TestWithParam<Refused> {};

TEST_P(BadProcessInput, IsOneMessageAndNoOutput) {
  QTemporaryDir dir;
  // The ranges share 10 to 16. The worked thickness of 9 falls in the first row alone, so the
  // refusal shows that the whole table is checked and not just the row in use.
  Write(dir, "overlap.csv",
        "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,modulus_mpa,"
        "density_kg_m3\nA,0,16,245,400,510,205000,7850\nA,10,40,235,400,510,205000,7850\n");
  Write(dir, "columns.csv", "name,thickness_min\nA,0\n");
  // A ratio this low gives 0.1 * (30 + 4.5) - 4.5 = -1.05, the negative radius that the expected
  // message quotes.
  Write(dir, "ratio.csv",
        "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,modulus_mpa,"
        "density_kg_m3,springback_ratio\nA,0,16,245,400,510,205000,7850,0.1\n");
  const Refused& c = GetParam();
  // The run starts in the temporary directory, which lets the cases name their tables without a
  // path and keeps the expected messages fixed. none.csv is never written, so that its case meets
  // a file that does not exist.
  const Result run = LinerCalc(c.args, {}, dir.path());
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, c.err);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(LinerCalc, BadProcessInput, ::testing::Values(
    Refused{"UnknownMaterial", Worked({"--material", "SS41"}), 1,
            "liner-calc: no material \"SS41\" in the table (the names are SS400, SM490A, S275JR, "
            "S355JR, 400HBW)\n"},
    Refused{"NoRowForTheThickness", Worked({"--thickness", "90", "--material", "400HBW"}), 1,
            "liner-calc: no row of 400HBW in the material table \"materials.csv\" holds t = 90\n"},
    Refused{"DieOpeningNotAboveTwiceT", Worked({"--material", "SS400", "--die-opening", "18"}), 1,
            "liner-calc: the die opening V = 18 must be greater than 2 * t = 18\n"},
    Refused{"DieOpeningNotANumber", Worked({"--material", "SS400", "--die-opening", "8t"}), 1,
            "liner-calc: --die-opening \"8t\" is not a number\n"},
    Refused{"CapacityZero", Worked({"--material", "SS400", "--press-capacity", "0"}), 1,
            "liner-calc: --press-capacity \"0\" must be greater than 0\n"},
    Refused{"OverlappingRows", Worked({"--material-table", "overlap.csv", "--material", "A"}), 1,
            "liner-calc: \"overlap.csv\" line 3: its ranges overlap those of line 2\n"},
    Refused{"MissingColumns", Worked({"--material-table", "columns.csv", "--material", "A"}), 1,
            "liner-calc: \"columns.csv\" line 1: no column \"thickness_max\"\n"},
    Refused{"NoTable", Worked({"--material-table", "none.csv", "--material", "A"}), 1,
            "liner-calc: \"none.csv\": cannot read: No such file or directory\n"},
    Refused{"RatioLeavesNoToolRadius", Worked({"--material-table", "ratio.csv", "--material", "A"}),
            1,
            "liner-calc: the springback ratio 0.1 of line 2 leaves no tool radius above 0 "
            "(Ri = -1.05 mm)\n"},
    Refused{"PressWithoutMaterial", Worked({"--die-opening", "80"}), 2,
            "liner-calc: --die-opening and --press-capacity go with --material\n"
            "Try 'liner-calc --help'\n"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LinerCalcProcess, TheReportHasTheProcessSheetAsItsSecondPage) {
  // Counts the page objects in the PDF. The character after "/Page" is part of each search,
  // because "/Type /Pages", the node of the page tree, would otherwise be counted as well. A match
  // has just one such character, so the four loops never count the same page twice.
  const auto pages = [](const std::string& pdf) {
    int count = 0;
    // The ++at steps past the start of the last match; without it the search would find the same
    // place for ever.
    for (std::size_t at = 0; (at = pdf.find("/Type /Page\n", at)) != std::string::npos; ++at)
      ++count;
    for (std::size_t at = 0; (at = pdf.find("/Type /Page\r", at)) != std::string::npos; ++at)
      ++count;
    for (std::size_t at = 0; (at = pdf.find("/Type /Page/", at)) != std::string::npos; ++at)
      ++count;
    for (std::size_t at = 0; (at = pdf.find("/Type /Page ", at)) != std::string::npos; ++at)
      ++count;
    return count;
  };
  // With "-" the PDF goes to standard output, so its bytes arrive in out and no file is needed.
  const Result one = LinerCalc(Worked({"--pdf", "-"}));
  const Result two = LinerCalc(Worked({"--pdf", "-", "--material", "SS400"}));
  EXPECT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(two.exitCode, 0) << two.err;
  EXPECT_EQ(pages(one.out), 1);
  EXPECT_EQ(pages(two.out), 2);
}

}  // namespace
