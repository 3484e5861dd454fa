// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc with the set of plates, its general tolerances and the nesting batch, run as a
// user runs it: the worked example's figures and deviations in TSV and JSON (the JSON a design
// file that --design reads back, its "job" and "tolerances" passed over), a table's columns
// and figures, every bad value with its message and status, a manifest and its files for a
// small table, the names of --dxf-name refused before any file is written, --cut-only and
// Release 12 files.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LinerCalcRun.h"
#include "tests/cad/DxfReader.h"

namespace {

using liner::testing::Args;
using liner::testing::kWorkedInputs;
using liner::testing::LinerCalc;
using liner::testing::Result;

// In the table of bad values below, the messages that end with this line go with exit status 2,
// the ones about how the options are used. Those with status 1, an unknown class and a faulty
// tolerance table, end without it.
const std::string kTryHelp = "Try 'liner-calc --help'\n";

// The worked example on a chain of pitch 50.8 with 75 teeth (PCD 1213.115), two sprockets on the
// shaft, a blank 40 mm wide, the part held to ISO 2768-1 m and the blank to c.
const QStringList kOrder =
    kWorkedInputs + Args({"--blank-width", "40", "--pitch", "50.8", "--teeth", "75", "--sprockets",
                          "2", "--tolerance", "m", "--blank-tolerance", "c"});

// Each test gets a folder of its own. Relative names in a run's arguments and in Write mean that
// folder, which is why the expected messages can quote "parts.csv" without a path.
class SetRun : public liner::testing::InFolder {
 protected:
  // Gives bare names sorted by name, without subfolders, so the joined list can be compared as one
  // string. A folder that does not exist gives an empty list too, so the tests that expect no
  // files first create the folder.
  QStringList Files(const QString& folder) const {
    return QDir(Path(folder)).entryList(QDir::Files, QDir::Name);
  }
};

// By hand: the developed length 2 (50 + (pi/2 - pi/6)(30 + 4.5)) = 172.2566 mm (172.25663095
// with the calculator's pi), the blank 172.25663095 x 40 = 6890.2652 mm², a plate 6890.2652 x 9
// x 7850e-9 = 0.48680 kg, 75 teeth x 2 sprockets = 150 plates, 73.0196 kg; the cut 2 (172.25663
// + 40) = 424.5133 mm, 63676.99 mm for the set. m: 幅 101.961 (over 30 up to 120) ±0.3, the angle
// by its leg of 50 (over 10 up to 50) ±0°30'; c: 中立軸 172.256 (over 120 up to 400) ±1.2, the
// width 40 (over 30 up to 120) ±0.8.
TEST_F(SetRun, TheWorkedExamplesSetAndTolerancesAfterTheSixResults) {
  const Result run = Run(kOrder);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The six results are cut down to the thousandth (172.25663 shows as 172.256), while the set's
  // figures are rounded (0.48680 kg shows as 0.487, 73.0196 kg as 73.020). The two price lines
  // stay, with empty values, since kOrder gives no price.
  EXPECT_EQ(run.out,
            "幅\t101.961\n中立軸\t172.256\n底径\t1145.115\n本体外径\t1276.143\n最大外径\t1283.773\n"
            "底丈寸法\t65.514\n"
            "数量\t150\n予備\t0\n展開面積\t6890.265\n質量\t0.487\n総質量\t73.020\n切断長\t424.513\n"
            "総切断長\t63676.989\n曲げ数\t1\n単価\t\n総額\t\n"
            "幅 公差+\t0.300\n幅 公差-\t0.300\n角度 公差+\t0.500\n角度 公差-\t0.500\n"
            "中立軸 公差+\t1.200\n中立軸 公差-\t1.200\n板幅 公差+\t0.800\n板幅 公差-\t0.800\n");
}

// Goes from options to JSON and back: the figures are checked unrounded, then the output serves as
// the --design of a second run.
TEST_F(SetRun, JsonHasTheFiguresUnroundedAndReadsBackAsADesignFile) {
  // The 2 spares come on top of the 150 plates of the chain, so the set's mass and cost below are
  // those of 152 plates, while "quantity" stays 150.
  const Result run = Run(kOrder + Args({"--spares", "2", "--price-kg", "320", "--price-cut-m", "40",
                                        "--price-bend", "150", "--format", "json"}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const QJsonObject file = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
  const QJsonObject job = file.value("job").toObject();
  EXPECT_EQ(job.value("quantity").toInt(), 150);
  EXPECT_EQ(job.value("spares").toInt(), 2);
  EXPECT_EQ(job.value("bends").toInt(), 1);
  // The length must be the one from the calculator's pi: 100 + 23 x 3.14159265 is exactly
  // 172.25663095. A fuller pi adds about 8e-8 mm, which moves the mass by some 2e-10 kg and would
  // fail the 1e-12 allowed here.
  const double mass = 172.25663095 * 40 * 9 * 7850e-9;
  EXPECT_NEAR(job.value("mass_kg").toDouble(), mass, 1e-12);
  EXPECT_NEAR(job.value("set_mass_kg").toDouble(), mass * 152, 1e-10);
  EXPECT_NEAR(job.value("cut_length_mm").toDouble(), 2 * (172.25663095 + 40), 1e-9);
  // One plate costs its mass, its cut in metres and its one bend: 155.775 + 16.981 + 150 =
  // 322.756. The set's cost takes that unrounded figure 152 times, hence the wider margin there.
  const double cost = mass * 320 + 2 * (172.25663095 + 40) / 1000 * 40 + 150;
  EXPECT_NEAR(job.value("cost").toDouble(), cost, 1e-9);
  EXPECT_NEAR(job.value("set_cost").toDouble(), cost * 152, 1e-7);
  const QJsonObject tolerances = file.value("tolerances").toObject();
  // QJsonObject keeps its keys sorted, so "minus" comes before "plus" in the compact text. The
  // angle's 0°30' is given in decimal degrees.
  EXPECT_EQ(QJsonDocument(tolerances.value("angle").toObject()).toJson(QJsonDocument::Compact),
            R"({"class":"m","minus":0.5,"plus":0.5})");
  // The developed length takes the blank's class c, ±1.2, and not the part's m, which holds for
  // the angle above.
  EXPECT_EQ(tolerances.value("developed_length").toObject().value("plus").toDouble(), 1.2);
  // The inputs stand here as given: 2 sprockets and 2 spares, not the 150 plates worked out from
  // them. The text is compared raw, so the order of members and the indentation count as well.
  EXPECT_NE(run.out.find(R"("set": {
    "sprockets": 2,
    "spares": 2,
    "prices": {
      "per_kg": 320,
      "per_cut_m": 40,
      "per_bend": 150
    }
  },
  "tolerance": {
    "part": "m",
    "blank": "c"
  },)"),
            std::string::npos)
      << run.out;

  // Read back: the same object, figures and all, from the file's inputs alone.
  Write("order.liner", run.out);
  const Result again = Run(Args({"--design", "order.liner", "--format", "json"}));
  EXPECT_EQ(again.exitCode, 0) << again.err;
  // The file carries the computed "job" and "tolerances" too. An empty standard error shows that
  // they are passed over without a warning.
  EXPECT_EQ(again.err, "");
  EXPECT_EQ(again.out, run.out);
}

TEST_F(SetRun, WithoutTheSetOrAClassTheOutputIsAsBefore) {
  const Result plain = Run(kWorkedInputs + Args({"--blank-width", "40", "--format", "json"}));
  // The quotes belong to the search: "tolerance" with its closing quote does not match
  // "tolerances", so both must be listed.
  for (const char* member : {"\"set\"", "\"tolerance\"", "\"job\"", "\"tolerances\""})
    EXPECT_EQ(plain.out.find(member), std::string::npos) << member;
  const Result lines = Run(kWorkedInputs + Args({"--blank-width", "40"}));
  // Without --pitch and --teeth the PCD is not the chain's, so 底径 is 1152.000 here against
  // 1145.115 for kOrder.
  EXPECT_EQ(lines.out,
            "幅\t101.961\n中立軸\t172.256\n底径\t1152.000\n本体外径\t1282.998\n最大外径\t1290.636\n"
            "底丈寸法\t65.499\n");
}

TEST_F(SetRun, SprocketsWithoutTeethAndAnUncoveredLengthAreWarnedOf) {
  // Class B has a deviation for the width but none for angles, so one run brings out both
  // warnings.
  const Result run =
      Run(kWorkedInputs + Args({"--blank-width", "40", "--sprockets", "3", "--tolerance", "B"}));
  EXPECT_EQ(run.exitCode, 0);
  // Three sprockets without teeth give 1 plate, not 3: the sprockets multiply the teeth, and there
  // are none to multiply.
  EXPECT_NE(run.out.find("数量\t1\n"), std::string::npos);
  EXPECT_NE(run.out.find("幅 公差+\t0.800\n"), std::string::npos);  // JIS B: over 30 up to 120
  // The lines of a missing deviation are still printed, with empty values.
  EXPECT_NE(run.out.find("角度 公差+\t\n角度 公差-\t\n"), std::string::npos);
  EXPECT_EQ(run.err,
            "liner-calc: angle (its shorter leg 50 mm): tolerance class \"B\" has no angles: no "
            "tolerance\n"
            "liner-calc: the sprockets count only with the chain's teeth (--pitch and --teeth, or "
            "the columns pitch and teeth): without them or a quantity the set is 1 plate\n");
  // --quiet drops the warning about the sprockets, the one these inputs would give.
  EXPECT_EQ(Run(kWorkedInputs + Args({"--sprockets", "3", "--quiet"})).err, "");
}

TEST_F(SetRun, ATableTakesItsRowsQuantitiesClassesAndNames) {
  Write("parts.csv",
        "type,eccentricity,radius,angle,straight,name,quantity,tolerance\n"
        "E,5,30,60,50,A-1,150,\n"
        "H,5,30,60,50,B-2,,c\n"
        "H,0,30,60,50,C-3,4,m\n"
        "E,5,30,60,50,D-4,0,\n");
  const Result run = Run(Args({"--csv", "parts.csv", "--blank-width", "40", "--spares", "2",
                               "--price-kg", "320", "--blank-tolerance", "m", "--names", "en"}));
  // One bad row makes the status 1, yet the other rows still get their results.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "liner-calc: \"parts.csv\" line 5: quantity \"0\" must be from 1 to 1000000000\n");
  // With 2 spares A-1 comes to 152 plates, B-2 to 3 and C-3 to 6. The set's cost is multiplied
  // before rounding: 155.77512 x 152 = 23677.82, where 155.78 x 152 would give 23678.56. The H
  // with eccentricity 5 has two bends, the H with 0 has one and the same blank as E. The bad row
  // carries its message in the first result column, quotes doubled as CSV asks, and commas fill
  // the rest.
  EXPECT_EQ(
      run.out,
      "type,eccentricity,radius,angle,straight,name,quantity,tolerance,width,developed_length,"
      "root_diameter,body_outer_diameter,max_outer_diameter,root_height,quantity,spares,"
      "blank_area_mm2,mass_kg,set_mass_kg,cut_length_mm,set_cut_length_mm,bends,cost,set_cost,"
      "width_plus,width_minus,angle_plus,angle_minus,developed_length_plus,"
      "developed_length_minus,blank_width_plus,blank_width_minus\r\n"
      "E,5,30,60,50,A-1,150,,101.961,172.256,1152.000,1282.998,1290.636,65.499,150,2,6890.265,"
      "0.487,73.993,424.513,64526.016,1,155.78,23677.82,,,,,0.500,0.500,0.300,0.300\r\n"
      "H,5,30,60,50,B-2,,c,111.961,182.256,1142.000,1274.003,1281.502,66.001,1,2,7290.265,0.515,"
      "1.545,444.513,1333.540,2,164.82,494.45,0.800,0.800,1.000,1.000,0.500,0.500,0.300,0.300\r\n"
      "H,0,30,60,50,C-3,4,m,101.961,172.256,1142.000,1273.041,1280.667,65.52,4,2,6890.265,0.487,"
      "2.921,424.513,2547.080,1,155.78,934.65,0.300,0.300,0.500,0.500,0.500,0.500,0.300,0.300\r\n"
      "E,5,30,60,50,D-4,0,,\"quantity \"\"0\"\" must be from 1 to "
      "1000000000\",,,,,,,,,,,,,,,,,,,,,,"
      ",\r\n");
}

struct BadRun {
  std::string name;
  QStringList args;
  int exitCode;
  std::string err;
};
// GoogleTest calls this to print the parameter of a failing case. Without it the struct would be
// shown as raw bytes.
void PrintTo(const BadRun& c, std::ostream* os) { *os << c.name; }

// SetRun is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring a second ::testing::Test base.
class BadSetValues : public SetRun, public ::testing::WithParamInterface<BadRun> {};

TEST_P(BadSetValues, OneMessageAndNothingWritten) {
  const BadRun& c = GetParam();
  Write("gap.csv", "class,length_min,length_max,plus,minus\nk,0,6,0.1,0.1\nk,10,30,0.2,0.2\n");
  // A sound table: in the case that uses it, the lack of a tolerance class is the one fault.
  Write("shop.csv", "class,length_min,length_max,plus,minus\nk,0,6,0.1,0.1\n");
  Write("one.csv", "type,eccentricity,radius,angle,straight\nE,5,30,60,50\n");
  // The folder must exist, so that a case naming out/x.dxf fails for its bad value and not for
  // want of a place to write.
  ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
  const Result run = Run(c.args);
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(Files("out").isEmpty()) << Files("out").join(' ').toStdString();
}

// Each case adds one fault to inputs that are otherwise complete, so the whole standard error can
// be compared. "M" is refused although "m" is a class: case counts, as c and C are two classes.
// The case's name becomes part of the test's name, so it must be unique and hold no spaces or
// hyphens.
INSTANTIATE_TEST_SUITE_P(
    Values, BadSetValues,
    ::testing::Values(
        BadRun{"QuantityZero", kWorkedInputs + Args({"--quantity", "0"}), 2,
               "liner-calc: --quantity \"0\" must be from 1 to 1000000000\n" + kTryHelp},
        BadRun{"QuantityNotWhole", kWorkedInputs + Args({"--quantity", "2.5"}), 2,
               "liner-calc: --quantity \"2.5\" must be a whole number\n" + kTryHelp},
        BadRun{"SparesNegative", kWorkedInputs + Args({"--spares", "-1"}), 2,
               "liner-calc: --spares \"-1\" must be from 0 to 1000000000\n" + kTryHelp},
        BadRun{"SprocketsNoNumber", kWorkedInputs + Args({"--sprockets", "two"}), 2,
               "liner-calc: --sprockets \"two\" is not a number\n" + kTryHelp},
        BadRun{"NegativePrice", kWorkedInputs + Args({"--price-bend", "-5"}), 2,
               "liner-calc: --price-bend \"-5\" must not be negative\n" + kTryHelp},
        BadRun{"UnknownClass", kWorkedInputs + Args({"--tolerance", "M", "--dxf", "out/x.dxf"}), 1,
               "liner-calc: --tolerance \"M\" is no tolerance class of the table (the classes "
               "are f, m, c, v, B, C)\n"},
        BadRun{"TableWithAGap",
               kWorkedInputs + Args({"--tolerance", "k", "--tolerance-table", "gap.csv"}), 1,
               "liner-calc: \"gap.csv\" line 3: class \"k\" has a gap over 6 up to 10 between this "
               "row and line 2\n"},
        BadRun{"TableWithoutAClass", kWorkedInputs + Args({"--tolerance-table", "shop.csv"}), 2,
               "liner-calc: --tolerance-table goes with --tolerance or --blank-tolerance\n" +
                   kTryHelp},
        BadRun{"MaskFieldUnknown",
               Args({"--csv", "one.csv", "--dxf-dir", "out", "--dxf-name", "{row}-{kind}"}), 2,
               "liner-calc: --dxf-name \"{row}-{kind}\": there is no field \"{kind}\" (the fields "
               "are {row}, {name}, {type}, {material}, {t}, {qty})\n" +
                   kTryHelp},
        BadRun{"MaskNotClosed",
               Args({"--csv", "one.csv", "--dxf-dir", "out", "--dxf-name", "{row"}), 2,
               "liner-calc: --dxf-name \"{row\": a \"{\" is not closed\n" + kTryHelp},
        BadRun{"ManifestWithoutAFolder", Args({"--csv", "one.csv", "--manifest", "m.csv"}), 2,
               "liner-calc: --manifest goes with --csv and --dxf-dir\n" + kTryHelp},
        BadRun{"CutOnlyWithoutAWidth", kWorkedInputs + Args({"--cut-only", "--dxf", "out/x.dxf"}),
               2,
               "liner-calc: --cut-only needs --blank-width: without a width the blank has no "
               "outline to cut\n" +
                   kTryHelp},
        BadRun{"DxfVersionUnknown",
               kWorkedInputs + Args({"--dxf", "out/x.dxf", "--dxf-version", "r14"}), 2,
               "liner-calc: --dxf-version must be 2000 or r12, not \"r14\"\n" + kTryHelp}),
    [](const auto& info) { return info.param.name; });

TEST_F(SetRun, AManifestFollowsTheRulesOfEveryFile) {
  Write("one.csv", "type,eccentricity,radius,angle,straight\nE,5,30,60,50\n");
  // mkpath makes "out" and the folder inside it in one go. The inner one takes the manifest's
  // name, so writing the manifest must fail.
  ASSERT_TRUE(QDir(dir.path()).mkpath("out/folder"));
  const Result folder = Run(Args(
      {"--csv", "one.csv", "--dxf-dir", "out", "--blank-width", "40", "--manifest", "out/folder"}));
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_EQ(folder.err, "liner-calc: cannot write \"out/folder\": Is a directory\n");
  // "-": the manifest in place of the rows' results.
  const Result out = Run(Args({"--csv", "one.csv", "--dxf-dir", "out", "--force", "--blank-width",
                               "40", "--manifest", "-"}));
  EXPECT_EQ(out.exitCode, 0) << out.err;
  // Without --dxf-name the file is called by row number and type. The blank's length is rounded
  // here, 172.257, where the results cut it to 172.256.
  EXPECT_EQ(out.out,
            "name,material,thickness,quantity,blank_length_mm,blank_width_mm,mass_kg,dxf\r\n"
            ",,9.0,1,172.257,40.000,0.487,1-E.dxf\r\n");
}

// A small table's parts for a nesting program: every file named by the mask, the manifest
// naming each with its material, thickness, plates to cut (the chain's teeth and the spares),
// blank and mass; each CUT outline one closed polyline of four vertices at the origin, with
// nothing else on the layer and its bend lines apart.
TEST_F(SetRun, AManifestAndItsFilesForASmallTable) {
  // 16 teeth on one sprocket and the one spare make the 17 plates in the names and the manifest.
  Write("parts.csv",
        "type,eccentricity,radius,angle,straight,name,pitch,teeth\n"
        "E,5,30,60,50,top,12.7,16\n"
        "H,5,30,60,50,bottom,12.7,16\n"
        "H,0,30,60,50,flat,12.7,16\n");
  ASSERT_TRUE(QDir(dir.path()).mkdir("nest"));
  const Result run =
      Run(Args({"--csv", "parts.csv", "--dxf-dir", "nest", "--blank-width", "40", "--spares", "1",
                "--manifest", "nest/manifest.csv", "--dxf-name", "{name}-{type}-t{t}-x{qty}",
                "--cut-only", "--bend-lines", "ticks"}));
  // Standard error is not compared: a chain this small makes the sprocket too small for the plate,
  // which is a warning and leaves the status 0.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The complete listing also shows that nothing else was written to the folder.
  EXPECT_EQ(Files("nest").join(' ').toStdString(),
            "bottom-H-t9.0-x17.dxf flat-H-t9.0-x17.dxf manifest.csv top-E-t9.0-x17.dxf");
  // The H with eccentricity 5 has a flat bottom of 2 x 5 mm, so its blank is 10 mm longer than the
  // other two.
  EXPECT_EQ(Read("nest/manifest.csv"),
            "name,material,thickness,quantity,blank_length_mm,blank_width_mm,mass_kg,dxf\r\n"
            "top,,9.0,17,172.257,40.000,0.487,top-E-t9.0-x17.dxf\r\n"
            "bottom,,9.0,17,182.257,40.000,0.515,bottom-H-t9.0-x17.dxf\r\n"
            "flat,,9.0,17,172.257,40.000,0.487,flat-H-t9.0-x17.dxf\r\n");
  for (const char* name : {"top-E-t9.0-x17.dxf", "bottom-H-t9.0-x17.dxf", "flat-H-t9.0-x17.dxf"}) {
    liner::testing::DxfReader dxf;
    ASSERT_TRUE(liner::testing::ReadDxf(Read(QString("nest/") + name), dxf)) << name;
    int outlines = 0, bends = 0, others = 0;
    for (const liner::testing::ReadEntity& e : dxf.entities) {
      if (e.layer == "CUT" && e.kind == "POLYLINE") {
        ++outlines;
        EXPECT_TRUE(e.closed) << name;
        // ASSERT, as the next lines index the first vertex.
        ASSERT_EQ(e.vertices.size(), 4u) << name;
        EXPECT_EQ(e.vertices[0].x, 0);
        EXPECT_EQ(e.vertices[0].y, 0);
      } else if (e.layer == "BEND" && e.kind == "LINE") {
        ++bends;
        EXPECT_NE(e.y1, e.y2) << name;  // no line of length 0
      } else {
        // Takes an entity of another layer as well as a stray one on CUT or BEND, so the count of
        // 0 below covers --cut-only too.
        ++others;
      }
    }
    EXPECT_EQ(outlines, 1) << name;
    EXPECT_EQ(others, 0) << name;
    // Ticks at both edges of each bend line: E's two lines, H's four, H with e = 0 E's two.
    EXPECT_EQ(bends, std::string(name).starts_with("bottom") ? 8 : 4) << name;
  }
}

TEST_F(SetRun, AMaskThatGivesTwoRowsOneNameWritesNoFile) {
  // Rows 1 and 3 share the name A but differ in angle, so one file would hide a different part.
  Write("parts.csv",
        "type,eccentricity,radius,angle,straight,name\n"
        "E,5,30,60,50,A\n"
        "H,5,30,60,50,B\n"
        "E,5,30,70,50,A\n");
  ASSERT_TRUE(QDir(dir.path()).mkdir("nest"));
  const Result run =
      Run(Args({"--csv", "parts.csv", "--dxf-dir", "nest", "--blank-width", "40", "--manifest",
                "nest/manifest.csv", "--dxf-name", "{name}", "--design-dir", "nest"}));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "liner-calc: --dxf-name: rows 1 (\"parts.csv\" line 2) and 3 (\"parts.csv\" line 4) "
            "would both be written to \"A.dxf\"; no file is written\n");
  // The names are checked before writing starts: row 2, whose name is unique, gets no file either,
  // nor do the manifest and the designs.
  EXPECT_TRUE(Files("nest").isEmpty()) << Files("nest").join(' ').toStdString();
  EXPECT_NE(run.out.find("\r\nE,5,30,70,50,A,"), std::string::npos);  // the results still come

  // In "1/../../A.dxf" the first ".." cancels the folder "1" and the second climbs out of "nest".
  const Result outside =
      Run(Args({"--csv", "parts.csv", "--dxf-dir", "nest", "--dxf-name", "{row}/../../{name}"}));
  EXPECT_EQ(outside.exitCode, 1);
  EXPECT_EQ(
      outside.err,
      "liner-calc: --dxf-name: row 1 (\"parts.csv\" line 2): its file \"1/../../A.dxf\" would "
      "lie outside the folder; no file is written\n");
  // A slash may stand in the mask but not in a field's value, even where, as with a/b, the path
  // would stay inside the folder.
  Write("slash.csv", "type,name\nE,a/b\n");
  const Result slash =
      Run(Args({"--csv", "slash.csv", "--dxf-dir", "nest", "--dxf-name", "{name}"}));
  EXPECT_EQ(slash.err,
            "liner-calc: --dxf-name: row 1 (\"slash.csv\" line 2): the field {name} holds a \"/\" "
            "(\"a/b\"): a field names no folder; no file is written\n");
  EXPECT_TRUE(Files("nest").isEmpty());
}

TEST_F(SetRun, ARelease12FileKeepsItsPolylinesClosed) {
  const Result run = Run(kWorkedInputs + Args({"--blank-width", "40", "--dxf", "r12.dxf",
                                               "--dxf-version", "r12", "--cut-only"}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string dxf = Read("r12.dxf");
  // AC1009 is the version code of Release 12.
  EXPECT_NE(dxf.find("  9\n$ACADVER\n  1\nAC1009\n"), std::string::npos);
  // Release 12 has no LWPOLYLINE, so the outline must be written as the older POLYLINE with
  // separate vertices.
  EXPECT_EQ(dxf.find("LWPOLYLINE"), std::string::npos);
  // Group 66 set to 1 says that vertices follow, and group 70 set to 1 marks the polyline closed.
  // The point 0, 0, 0 is the placeholder the entity requires, not a corner of the blank.
  EXPECT_NE(dxf.find("  0\nPOLYLINE\n  8\nCUT\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n1\n"),
            std::string::npos)
      << dxf;
  // SEQEND ends the list of vertices; without it a reader cannot tell where the polyline stops.
  EXPECT_NE(dxf.find("  0\nSEQEND\n  8\nCUT\n"), std::string::npos);
}

}  // namespace
