// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc with the shop's own numbers, run as a user runs it: --k-factor, --bend-table and
// its warnings on standard error, --pitch with --teeth in place of --pcd, each bad value with
// its message and exit 1, --solve at the design's K, the table's columns k_factor, pitch and
// teeth, and the flat blank of the DXF on the neutral line the developed length is measured on.
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LinerCalcRun.h"

#include "platform/Text.h"
#include "tests/cad/DxfReader.h"

namespace {

using liner::testing::Args;
using liner::testing::DxfReader;
using liner::testing::kWorkedInputs;
using liner::testing::LinerCalc;
using liner::testing::ReadEntity;
using liner::testing::ReadVertex;
using liner::testing::Result;

// The shop's table: thin plates in three R/t ranges (the tightest bent from R/t 1), thick ones
// in two (from R/t 1.5).
const char* const kShopTable =
    "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,min_r_over_t\n"
    "0,10,0,2,0.38,1\n"
    "0,10,2,5,0.42,\n"
    "0,10,5,1000,0.5,\n"
    "10,25,1,3,0.40,1.5\n"
    "10,25,3,1000,0.45,\n";

std::string Write(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
  return liner::testing::WriteInto(dir.path(), name, bytes);
}

DxfReader ReadDxfFile(const std::string& text) {
  DxfReader reader;
  EXPECT_TRUE(liner::testing::ReadDxf(text, reader));
  return reader;
}

std::string Lines(const std::vector<std::string>& six) {
  static const char* const captions[] = {"幅",       "中立軸",   "底径",
                                         "本体外径", "最大外径", "底丈寸法"};
  std::string out;
  for (std::size_t i = 0; i < six.size(); ++i)
    out += std::string(captions[i]) + '\t' + six[i] + '\n';
  return out;
}

struct ShopRun {
  std::string name;
  std::vector<const char*> args;  // after the worked example's inputs; "TABLE" is the table's path
  int exitCode;
  std::string out, err;
};

class LinerCalcShop : public ::testing::TestWithParam<ShopRun> {};

TEST_P(LinerCalcShop, PrintsTheResultsOrSaysWhy) {
  const ShopRun& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string table = Write(dir, "shop.csv", kShopTable);
  QStringList args = kWorkedInputs;
  for (const char* arg : c.args)
    args << (std::string(arg) == "TABLE" ? QString::fromStdString(table) : QString::fromUtf8(arg));
  const Result run = LinerCalc(args);
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

const std::string kWorkedE =
    Lines({"101.961", "172.256", "1152.000", "1282.998", "1290.636", "65.499"});
const std::string kWorkedH =
    Lines({"111.961", "182.256", "1142.000", "1274.003", "1281.502", "66.001"});

// clang-format off
INSTANTIATE_TEST_SUITE_P(LinerCalc, LinerCalcShop, ::testing::Values(
    // K = 0.5 given is the default: the worked examples' six texts unchanged.
    ShopRun{"HalfIsTheWorkedExampleE", {"--k-factor", "0.5"}, 0, kWorkedE, ""},
    ShopRun{"HalfIsTheWorkedExampleH", {"--type", "H", "--k-factor", "0.5"}, 0, kWorkedH, ""},
    // 2 * (50 + (pi/2 - pi/6) * (30 + 0.42 * 9)) = 170.7487; the other five stay.
    ShopRun{"K042E", {"--k-factor", "0.42"}, 0,
            Lines({"101.961", "170.748", "1152.000", "1282.998", "1290.636", "65.499"}), ""},
    ShopRun{"K042H", {"--type", "H", "--k-factor", "0.42"}, 0,
            Lines({"111.961", "180.748", "1142.000", "1274.003", "1281.502", "66.001"}), ""},
    // t 9, R 30: R/t 3.333, the table's line 3, K 0.42.
    ShopRun{"TableGivesK", {"--bend-table", "TABLE"}, 0,
            Lines({"101.961", "170.748", "1152.000", "1282.998", "1290.636", "65.499"}), ""},
    // R 6: R/t 0.667, line 2's K 0.38, below its least R/t 1: computed, and said.
    ShopRun{"BelowTheLeastRt", {"--radius", "6", "--bend-table", "TABLE"}, 0,
            Lines({"60.392", "119.729", "1200.000", "1303.818", "1311.993", "51.909"}),
            "liner-calc: R/t = 0.667 is below the least R/t 1 the bend table \"shop.csv\" bends "
            "at for t = 9 (line 2)\n"},
    ShopRun{"BelowTheLeastRtQuiet", {"--radius", "6", "--bend-table", "TABLE", "--quiet"}, 0,
            Lines({"60.392", "119.729", "1200.000", "1303.818", "1311.993", "51.909"}), ""},
    // t 30: no row; K stays 0.5 (100 + 2/3 pi * (30 + 15) = 194.2477).
    ShopRun{"NoRow", {"--thickness", "30", "--bend-table", "TABLE"}, 0,
            Lines({"101.961", "194.247", "1110.000", "1265.994", "1290.636", "77.997"}),
            "liner-calc: no row of the bend table \"shop.csv\" holds t = 30 and R/t = 1: K stays "
            "0.5\n"},
    // 08B with 16 teeth is too small a sprocket for the worked example's plate: computed, and
    // said.
    ShopRun{"PitchAndTeeth", {"--pitch", "12.7", "--teeth", "16"}, 0,
            Lines({"101.961", "172.256", "-2.903", "169.921", "166.556", "86.411"}),
            "liner-calc: the sprocket is too small for the plate: 底径 is -2.903 mm with PCD "
            "65.098 (it must be above 0)\n"},
    ShopRun{"KZero", {"--k-factor", "0"}, 1, "",
            "liner-calc: --k-factor \"0\": K must be greater than 0 and at most 1\n"},
    ShopRun{"KAboveOne", {"--k-factor", "1.01"}, 1, "",
            "liner-calc: --k-factor \"1.01\": K must be greater than 0 and at most 1\n"},
    ShopRun{"KNaN", {"--k-factor", "nan"}, 1, "", "liner-calc: --k-factor \"nan\" is not a number\n"},
    ShopRun{"KWord", {"--k-factor", "half"}, 1, "",
            "liner-calc: --k-factor \"half\" is not a number\n"},
    ShopRun{"TwoTeeth", {"--pitch", "12.7", "--teeth", "2"}, 1, "",
            "liner-calc: --teeth \"2\": the number of teeth must be from 3 to 10000\n"},
    ShopRun{"HalfATooth", {"--pitch", "12.7", "--teeth", "16.5"}, 1, "",
            "liner-calc: --teeth \"16.5\": the number of teeth must be a whole number\n"},
    ShopRun{"PitchZero", {"--pitch", "0", "--teeth", "16"}, 1, "",
            "liner-calc: --pitch \"0\": the pitch must be greater than 0\n"},
    ShopRun{"PcdTooLong", {"--pitch", "100000", "--teeth", "10000"}, 1, "",
            "liner-calc: the PCD 318309891.420 has 13 characters; the field takes 9\n"},
    ShopRun{"PcdAndChain", {"--pcd", "100", "--pitch", "12.7", "--teeth", "16"}, 2, "",
            "liner-calc: --pitch and --teeth give the PCD: leave out --pcd\n"
            "Try 'liner-calc --help'\n"},
    ShopRun{"PitchAlone", {"--pitch", "12.7"}, 2, "",
            "liner-calc: --pitch and --teeth go together\nTry 'liner-calc --help'\n"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

struct BadTable {
  std::string name, bytes, err;
};

class LinerCalcBadTable : public ::testing::TestWithParam<BadTable> {};

TEST_P(LinerCalcBadTable, ExitsOneWithTheFilesLine) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = Write(dir, "shop.csv", GetParam().bytes);
  const Result run =
      LinerCalc(kWorkedInputs + QStringList{"--bend-table", QString::fromStdString(path)});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "liner-calc: \"" + path + "\" " + GetParam().err + "\n");
}

const std::string kHeader = "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(LinerCalc, LinerCalcBadTable, ::testing::Values(
    BadTable{"MissingColumn", "thickness_min,thickness_max,r_over_t_min,k\n0,6,0,1,0.4\n",
             "line 1: no column \"r_over_t_max\""},
    BadTable{"Overlap", kHeader + "0,10,0,3,0.4\n5,20,2,6,0.45\n",
             "line 3: its ranges overlap those of line 2"},
    BadTable{"EmptyRange", kHeader + "6,6,0,3,0.4\n",
             "line 2: the thickness range 6 to 6 is empty (thickness_max must be greater than "
             "thickness_min)"},
    BadTable{"NotANumber", "\xEF\xBB\xBF" + kHeader + "0,6,0,3,0.4\r\n6,x,0,3,0.4\r\n",
             "line 3: thickness_max \"x\" is not a number"},
    BadTable{"KOutOfRange", kHeader + "0,6,0,3,1.4\n",
             "line 2: k \"1.4\": K must be greater than 0 and at most 1"},
    BadTable{"NoRows", kHeader, "line 1: no rows after the header"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(LinerCalcShopTable, ABomAndCrLfReadAsThePlainTable) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::string messy = "\xEF\xBB\xBF";
  for (const char* c = kShopTable; *c; ++c)
    messy += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
  const std::string plain = Write(dir, "plain.csv", kShopTable),
                    crlf = Write(dir, "crlf.csv", messy);
  for (const char* radius : {"6", "30", "80"}) {
    const Result a = LinerCalc(kWorkedInputs + Args({"--radius", radius, "--bend-table"}) +
                               QStringList{QString::fromStdString(plain)});
    const Result b = LinerCalc(kWorkedInputs + Args({"--radius", radius, "--bend-table"}) +
                               QStringList{QString::fromStdString(crlf)});
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.out, b.out) << radius;
  }
}

// --solve finds the text that gives the target at the design's K: the straight part 50 gives
// 170.748 at K = 0.42, where at K = 0.5 it takes 49.246.
TEST(LinerCalcShopSolve, SolvesAtTheDesignsK) {
  const QStringList design = Args({"--solve", "straight", "--target", "developed_length=170.748",
                                   "--eccentricity", "5", "--radius", "30", "--angle", "60"});
  const Result atK = LinerCalc(design + Args({"--k-factor", "0.42"}));
  EXPECT_EQ(atK.exitCode, 0);
  EXPECT_EQ(atK.out.substr(0, atK.out.find('\n')), "直線部\t50");
  const Result atHalf = LinerCalc(design);
  EXPECT_EQ(atHalf.exitCode, 0);
  EXPECT_EQ(atHalf.out.substr(0, atHalf.out.find('\n')), "直線部\t49.246");
}

TEST(LinerCalcShopCsv, RowsTakeTheirOwnKAndChain) {
  const QByteArray table =
      "type,eccentricity,radius,angle,thickness,straight,k_factor,pitch,teeth\n"
      "E,5,30,60,9,50,,12.7,16\n"
      "E,5,30,60,9,50,0.42,12.7,16\n"
      "H,5,30,60,9,50,,15.875,16\n"
      "E,5,30,60,9,50,,12.7,2\n";
  const Result run = LinerCalc(Args({"--csv", "--k-factor", "0.44"}), table);
  EXPECT_EQ(run.exitCode, 1);
  // In CSV's CR LF. 0.44: 100 + 2/3 pi * (30 + 3.96) = 171.1256; the row's own 0.42 wins over the
  // option's.
  EXPECT_EQ(run.out,
            "type,eccentricity,radius,angle,thickness,straight,k_factor,pitch,teeth,"
            "幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n"
            "E,5,30,60,9,50,,12.7,16,101.961,171.125,-2.903,169.921,166.556,86.411\r\n"
            "E,5,30,60,9,50,0.42,12.7,16,101.961,170.748,-2.903,169.921,166.556,86.411\r\n"
            "H,5,30,60,9,50,,15.875,16,111.961,181.125,3.373,181.393,177.686,89.01\r\n"
            "E,5,30,60,9,50,,12.7,2,\"teeth \"\"2\"\": the number of teeth must be from 3 to "
            "10000\",,,,,\r\n");
  EXPECT_EQ(run.err,
            "liner-calc: line 2: the sprocket is too small for the plate: 底径 is -2.903 mm with "
            "PCD 65.098 (it must be above 0)\n"
            "liner-calc: line 3: the sprocket is too small for the plate: 底径 is -2.903 mm with "
            "PCD 65.098 (it must be above 0)\n"
            "liner-calc: line 5: teeth \"2\": the number of teeth must be from 3 to 10000\n");
}

TEST(LinerCalcShopJson, CarriesKItsSourceAndTheChain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string table = Write(dir, "shop.csv", kShopTable);
  const Result run =
      LinerCalc(kWorkedInputs +
                Args({"--pitch", "12.7", "--teeth", "16", "--format", "json", "--bend-table"}) +
                QStringList{QString::fromStdString(table)});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("  \"bend\": {\n    \"k_factor\": 0.42,\n    \"source\": \"table\",\n"
                         "    \"table\": \"shop.csv\",\n    \"line\": 3\n  },\n"
                         "  \"chain\": {\n    \"pitch\": \"12.7\",\n    \"teeth\": 16\n  },\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\"pcd\": \"65.098\""), std::string::npos);
  // Read back as a design, the same K, chain and results.
  const std::string design = Write(dir, "d.liner", run.out);
  const Result again = LinerCalc(Args({"--format", "json", "--design"}) +
                                 QStringList{QString::fromStdString(design)});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, run.out);
  // At the default K and without a chain, neither member is written.
  const Result plain = LinerCalc(kWorkedInputs + Args({"--format", "json"}));
  EXPECT_EQ(plain.out.find("\"bend\""), std::string::npos);
  EXPECT_EQ(plain.out.find("\"chain\""), std::string::npos);
}

// The blank's centre line in the DXF (and the SVG) is the developed length itself (to the
// thousandth the result floors to), and its bend lines lie the legs' length in from its ends, at K
// = 0.42 as at 0.5.
TEST(LinerCalcShopDxf, TheBlankIsTheDevelopedLengthAtTheDesignsK) {
  for (const char* k : {"0.5", "0.42", "0.33", "1"}) {
    for (const char* type : {"E", "H"}) {
      const Result text = LinerCalc(kWorkedInputs + Args({"--type", type, "--k-factor", k}));
      const std::string out = text.out;
      const std::size_t at = out.find("中立軸\t") + std::string("中立軸\t").size();
      const std::string shown = out.substr(at, out.find('\n', at) - at);
      const Result dxf =
          LinerCalc(kWorkedInputs + Args({"--type", type, "--k-factor", k, "--dxf", "-"}));
      ASSERT_EQ(dxf.exitCode, 0) << dxf.err;
      const DxfReader read = ReadDxfFile(dxf.out);
      ASSERT_EQ(read.On("CUT").size(), 1u);
      const std::vector<ReadVertex> v = read.On("CUT")[0].vertices;
      ASSERT_EQ(v.size(), 2u);
      const double length = std::fabs(v[1].x - v[0].x);
      EXPECT_EQ(liner::StrThousandths(liner::Int(length * 1000)), shown) << k << " " << type;
      // The legs: 50 mm from each end to its bend line (for H the flat bottom 2e lies between
      // the bends' halves, so the outer bend lines are still the legs' length in).
      double outer = 0;
      for (const ReadEntity& bend : read.On("BEND")) outer = std::max(outer, std::fabs(bend.x1));
      EXPECT_NEAR(length / 2 - outer, 50, 1e-9) << k << " " << type;
      // The SVG's CUT layer is the same line, "M -x y L x y", in its own digits.
      const Result svg =
          LinerCalc(kWorkedInputs + Args({"--type", type, "--k-factor", k, "--svg", "-"}));
      ASSERT_EQ(svg.exitCode, 0) << svg.err;
      const std::size_t layer = svg.out.find("<g id=\"CUT\"");
      ASSERT_NE(layer, std::string::npos);
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      ASSERT_EQ(std::sscanf(svg.out.c_str() + svg.out.find("<path d=\"", layer),
                            "<path d=\"M %lf %lf L %lf %lf", &x0, &y0, &x1, &y1),
                4);
      EXPECT_NEAR(x1 - x0, length, 1e-3) << k << " " << type;
    }
  }
}

}  // namespace
