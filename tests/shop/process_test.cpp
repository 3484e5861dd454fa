// SPDX-License-Identifier: GPL-3.0-or-later
// A design's process at the press brake, against hand-worked cases: the tool radius from the
// elastic-plastic rule (or a measured springback ratio), the angles at the tool, the die, the
// flange and the force, shown to 0.01 mm, 0.01 degree and 0.1 kN; the warnings and the problems
// in both languages. The rule's root is held to its own equation over a sweep.
#include "shop/Process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace liner {
namespace {

// The worked example: R 30, A 60 degrees, t 9, straight part 50, e 5.
ProcessDesign Example(bool trueCircle = true) {
  ProcessDesign d;
  d.trueCircle = trueCircle;
  d.e = 5;
  d.R = 30;
  d.A = 60;
  d.t = 9;
  d.L = 50;
  return d;
}

// A grade of its own with a measured ratio, in a table of the shop's.
std::shared_ptr<const MaterialTable> Measured(const std::string& ratio) {
  const MaterialTableReading read = ParseMaterialTable(
      "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,modulus_mpa,"
      "density_kg_m3,springback_ratio\n"
      "SS400,0,16,245,400,510,205000,7850," +
          ratio + "\n",
      "shop.csv");
  EXPECT_TRUE(read.table) << EnglishText(read.problem);
  return read.table;
}

// The sheet's values as shown: Ri, a_f, a_i, over-bend, V, V/6, flange, 0.7 V, force per metre,
// force over W ("" without), and the warnings in English.
struct HandWorked {
  std::string name;
  std::string material;
  ProcessDesign design;
  PressSettings press;
  std::shared_ptr<const MaterialTable> table;
  std::string toolRadius, bendAngle, bentAngle, overbend, die, natural, flange, shortest, forcePerM,
      force;
  std::vector<std::string> warnings;
};

void PrintTo(const HandWorked& c, std::ostream* os) { *os << c.name; }

class HandWorkedCase : public ::testing::TestWithParam<HandWorked> {};

TEST_P(HandWorkedCase, ShowsTheHandCalculationsDigits) {
  const HandWorked& c = GetParam();
  const ProcessOutcome outcome = ProcessFor({c.material, c.table, {}, c.press}, c.design);
  ASSERT_TRUE(outcome.sheet) << EnglishText(outcome.problem);
  const ProcessSheet& s = *outcome.sheet;
  EXPECT_EQ(ShownFixed(s.toolRadius, 2), c.toolRadius);
  EXPECT_EQ(ShownFixed(s.bendAngleDeg, 2), c.bendAngle);
  EXPECT_EQ(ShownFixed(s.bentAngleDeg, 2), c.bentAngle);
  EXPECT_EQ(ShownFixed(s.overbendDeg, 2), c.overbend);
  EXPECT_EQ(ShownFixed(s.dieOpening, 2), c.die);
  EXPECT_EQ(ShownFixed(s.naturalRadius, 2), c.natural);
  EXPECT_EQ(ShownFixed(s.flange, 2), c.flange);
  EXPECT_EQ(ShownFixed(s.shortestFlange, 2), c.shortest);
  EXPECT_EQ(ShownFixed(s.forceKnPerM, 1), c.forcePerM);
  EXPECT_EQ(s.forceKn ? ShownFixed(*s.forceKn, 1) : "", c.force);
  std::vector<std::string> warnings;
  for (const ProcessWarning& w : s.warnings) warnings.push_back(EnglishText(w));
  EXPECT_EQ(warnings, c.warnings);
  // K_s as the rule gives it: the neutral line's length kept.
  if (!s.measured) {
    EXPECT_DOUBLE_EQ(s.springbackRatio, (s.toolRadius + s.k * s.t) / (s.R + s.k * s.t));
  }
  EXPECT_DOUBLE_EQ(s.bentAngleDeg * s.springbackRatio, s.bendAngleDeg);
}

ProcessDesign With(ProcessDesign d, double ProcessDesign::*member, double value) {
  d.*member = value;
  return d;
}

// Worked by hand (the cubic's closed form, not the program's bisection): SS400 at t 9 has
// sy 245, Rm,max 510, E 205000, so c = E t / (sy R) = 251.0204 and X = 0.0039367, Ri = 29.6457;
// K_s = (29.6457 + 4.5) / (30 + 4.5) = 0.989731; a_i = 120 / K_s = 121.2451. V = 8 t = 72,
// V/6 = 12, flange 50 + (pi/3) 34.5 = 86.1283, 0.7 V = 50.4, F = 1.42 510 81 / 72 = 814.725 kN/m
// (its double 814.72499999999991 shows 814.7). 400HBW: sy 1000, Rm,max 1500, c = 61.5,
// X = 0.0155041, Ri = 28.6051, a_i = 125.0563; F = 2396.25 kN/m exactly, half up 2396.3.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Shop, HandWorkedCase, ::testing::Values(
    HandWorked{"SS400TypeE", "SS400", Example(), {}, nullptr,
               "29.65", "120.00", "121.25", "1.25", "72.00", "12.00", "86.13", "50.40", "814.7", "", {}},
    HandWorked{"SS400TypeHTwoBends", "SS400", Example(false), {}, nullptr,
               "29.65", "60.00", "60.62", "0.62", "72.00", "12.00", "68.06", "50.40", "814.7", "", {}},
    HandWorked{"SS400TypeHWithoutEccentricityOneBend", "SS400",
               With(Example(false), &ProcessDesign::e, 0), {}, nullptr,
               "29.65", "120.00", "121.25", "1.25", "72.00", "12.00", "86.13", "50.40", "814.7", "", {}},
    HandWorked{"WearPlateTypeE", "400HBW", Example(), {}, nullptr,
               "28.61", "120.00", "125.06", "5.06", "72.00", "12.00", "86.13", "50.40", "2396.3", "", {}},
    HandWorked{"WearPlateTypeH", "400HBW", Example(false), {}, nullptr,
               "28.61", "60.00", "62.53", "2.53", "72.00", "12.00", "68.06", "50.40", "2396.3", "", {}},
    // K 0.42: K_s = (29.6457 + 3.78) / (30 + 3.78) = 0.989512, flange 50 + (pi/3) 33.78.
    HandWorked{"NeutralLineAtK042", "SS400", With(Example(), &ProcessDesign::k, 0.42), {}, nullptr,
               "29.65", "120.00", "121.27", "1.27", "72.00", "12.00", "85.37", "50.40", "814.7", "", {}},
    // Measured K_s 0.98: Ri = 0.98 * 34.5 - 4.5 = 29.31, a_i = 120 / 0.98 = 122.449.
    HandWorked{"MeasuredRatio", "SS400", Example(), {}, Measured("0.98"),
               "29.31", "120.00", "122.45", "2.45", "72.00", "12.00", "86.13", "50.40", "814.7", "", {}},
    // W 40: 814.725 * 0.04 = 32.589 kN, over a press of 30 kN.
    HandWorked{"ForceOverTheBlankWidthAgainstThePress", "SS400",
               With(Example(), &ProcessDesign::blankWidth, 40), {std::nullopt, 30}, nullptr,
               "29.65", "120.00", "121.25", "1.25", "72.00", "12.00", "86.13", "50.40", "814.7",
               "32.6",
               {"the force 32.6 kN over the blank's width 40.00 mm exceeds the press's capacity "
                "30.0 kN"}},
    HandWorked{"ForceWithinThePress", "SS400",
               With(Example(), &ProcessDesign::blankWidth, 40), {std::nullopt, 32.6}, nullptr,
               "29.65", "120.00", "121.25", "1.25", "72.00", "12.00", "86.13", "50.40", "814.7",
               "32.6", {}},
    HandWorked{"CapacityWithoutABlankWidth", "SS400", Example(), {std::nullopt, 500}, nullptr,
               "29.65", "120.00", "121.25", "1.25", "72.00", "12.00", "86.13", "50.40", "814.7", "",
               {"no blank width: the force is 814.7 kN per metre only, not checked against the "
                "press's capacity 500.0 kN"}},
    // L 5: the flange 5 + 36.1283 = 41.13 stands short of 0.7 V.
    HandWorked{"FlangeShorterThanTheDieHolds", "SS400", With(Example(), &ProcessDesign::L, 5), {},
               nullptr,
               "29.65", "120.00", "121.25", "1.25", "72.00", "12.00", "41.13", "50.40", "814.7", "",
               {"the flange 41.13 mm is shorter than the 50.40 mm (0.7 * V) a die of V = 72.00 mm "
                "holds: take a smaller V or a longer straight part"}},
    // R 6: c = 1255.102, Ri = 5.9857 below V/6 = 12; 6 Ri = 35.91 keeps it.
    HandWorked{"ToolRadiusBelowTheNaturalRadius", "SS400", With(Example(), &ProcessDesign::R, 6),
               {}, nullptr,
               "5.99", "120.00", "120.16", "0.16", "72.00", "12.00", "61.00", "50.40", "814.7", "",
               {"the tool radius 5.99 mm is below the 12.00 mm (V/6) an air bend over V = 72.00 mm "
                "takes by itself: the bend floats to about 12.00 mm; V at most 35.91 mm keeps the "
                "tool radius"}},
    // V given as 100: V/6 16.67, 0.7 V 70, F = 1.42 510 81 / 100 = 586.602.
    HandWorked{"DieOpeningGiven", "SS400", Example(), {100, std::nullopt}, nullptr,
               "29.65", "120.00", "121.25", "1.25", "100.00", "16.67", "86.13", "70.00", "586.6", "", {}},
    // t 20: above 12 mm V = 10 t = 200; SS400's second row, sy 235.
    HandWorked{"ThickPlateTakesTenTimesT", "SS400", With(Example(), &ProcessDesign::t, 20), {},
               nullptr,
               "29.85", "120.00", "120.46", "0.46", "200.00", "33.33", "91.89", "140.00", "1448.4",
               "",
               {"the tool radius 29.85 mm is below the 33.33 mm (V/6) an air bend over V = 200.00 "
                "mm takes by itself: the bend floats to about 33.33 mm; V at most 179.08 mm keeps "
                "the tool radius",
                "the flange 91.89 mm is shorter than the 140.00 mm (0.7 * V) a die of V = 200.00 "
                "mm holds: take a smaller V or a longer straight part"}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(Process, TheDefaultDieOpeningChangesAboveTwelveMillimetres) {
  EXPECT_EQ(DefaultDieOpening(12), 96);
  EXPECT_EQ(DefaultDieOpening(12.5), 125);
  EXPECT_EQ(DefaultDieOpening(9), 72);
}

TEST(Process, TheRulesToolRadiusSolvesItsEquation) {
  // Ri / R = 4 X^3 - 3 X + 1 with X = Ri sy / (E t), for thin and thick plates, soft and hard.
  for (const double R : {0.5, 6.0, 30.0, 300.0, 3000.0})
    for (const double t : {1.0, 9.0, 40.0})
      for (const double yield : {205.0, 355.0, 1000.0}) {
        const double Ri = ToolRadiusFor(R, t, yield, 205000);
        const double X = Ri * yield / (205000 * t);
        EXPECT_GT(Ri, 0);
        EXPECT_LT(Ri, R);
        EXPECT_LT(X, 0.5);
        EXPECT_NEAR(Ri / R, 4 * X * X * X - 3 * X + 1, 1e-12) << R << " " << t << " " << yield;
      }
  EXPECT_EQ(ToolRadiusFor(0, 9, 245, 205000), 0);
}

TEST(Process, WarningsInJapanese) {
  ProcessDesign d = With(Example(), &ProcessDesign::R, 6);
  d.L = 5;
  const ProcessOutcome floats = ProcessFor({"SS400", nullptr, "shop.csv", {40, 30}}, d);
  ASSERT_TRUE(floats.sheet) << EnglishText(floats.problem);
  std::vector<std::string> texts;
  for (const ProcessWarning& w : floats.sheet->warnings) texts.push_back(JapaneseText(w));
  EXPECT_EQ(texts,
            (std::vector<std::string>{
                "工具半径 5.99 mm は V = 40.00 mm の V 曲げが自然にとる半径 6.67 mm (V/6) "
                "より小さく、曲げは約 6.67 mm に浮きます。工具半径どおりに曲げるには V を "
                "35.91 mm 以下にします",
                "フランジ 16.00 mm が V = 40.00 mm のダイで支えられる最短の 28.00 mm (0.7 × V) "
                "より短くなっています。V を小さくするか直線部を長くします",
                "板幅がないので曲げ力は 1 m あたりの 1466.5 kN だけで、プレスの能力 30.0 kN "
                "とは比べていません",
                "設計ファイルの材料 SS400 は材料表 shop.csv のものでした。材料表 materials.csv "
                "から取っています"}));
  // A tool radius no V above 2 t keeps: bottom the bend.
  const ProcessOutcome tight =
      ProcessFor({"SS400", nullptr, {}, {}}, With(d, &ProcessDesign::R, 2));
  ASSERT_TRUE(tight.sheet);
  EXPECT_EQ(JapaneseText(tight.sheet->warnings.front()),
            "工具半径 2.00 mm は V = 72.00 mm の V 曲げが自然にとる半径 12.00 mm (V/6) より小さく、"
            "曲げは約 12.00 mm に浮きます。2 × t = 18.00 mm より大きい V では工具半径どおりに"
            "なりません（底突き曲げにします）");
  EXPECT_EQ(EnglishText(tight.sheet->warnings.front()),
            "the tool radius 2.00 mm is below the 12.00 mm (V/6) an air bend over V = 72.00 mm "
            "takes by itself: the bend floats to about 12.00 mm; no V above 2 * t = 18.00 mm keeps "
            "the tool radius (bottom the bend)");
}

struct Refused {
  std::string name;
  ProcessSetting setting;
  ProcessDesign design;
  std::string english, japanese;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedProcess : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedProcess, SaysOneClearMessage) {
  const Refused& c = GetParam();
  const ProcessOutcome outcome = ProcessFor(c.setting, c.design);
  ASSERT_FALSE(outcome.sheet);
  EXPECT_EQ(EnglishText(outcome.problem), c.english);
  EXPECT_EQ(JapaneseText(outcome.problem), c.japanese);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shop, RefusedProcess, ::testing::Values(
    Refused{"UnknownMaterial", {"SS41", nullptr, {}, {}}, Example(),
            "no material \"SS41\" in the table (the names are SS400, SM490A, S275JR, S355JR, "
            "400HBW)",
            "材料表に材料 \"SS41\" がありません（材料は SS400, SM490A, S275JR, S355JR, 400HBW）"},
    Refused{"NoRowForTheThickness", {"400HBW", nullptr, {}, {}},
            With(Example(), &ProcessDesign::t, 90),
            "no row of 400HBW in the material table \"materials.csv\" holds t = 90",
            "材料表 \"materials.csv\" に t = 90 の 400HBW の行がありません"},
    Refused{"NoThickness", {"SS400", nullptr, {}, {}}, With(Example(), &ProcessDesign::t, 0),
            "no row of SS400 in the material table \"materials.csv\" holds t = 0",
            "材料表 \"materials.csv\" に t = 0 の SS400 の行がありません"},
    Refused{"DieOpeningNotAboveTwiceT", {"SS400", nullptr, {}, {18, std::nullopt}}, Example(),
            "the die opening V = 18 must be greater than 2 * t = 18",
            "ダイの V 幅 18 は 2 × t = 18 より大きくなければなりません"},
    Refused{"CapacityZero", {"SS400", nullptr, {}, {std::nullopt, 0}}, Example(),
            "capacity_kn 0 must be greater than 0", "capacity_kn の 0 は 0 より大きくなければなりません"},
    Refused{"AngleOfAFlatPlate", {"SS400", nullptr, {}, {}}, With(Example(), &ProcessDesign::A, 180),
            "the design has no bend for the press brake (R = 30, the bend 0 degrees)",
            "この設計にはプレスブレーキで曲げる曲げがありません（R = 30、曲げ 0°）"},
    Refused{"NegativeRadius", {"SS400", nullptr, {}, {}}, With(Example(), &ProcessDesign::R, -5),
            "the design has no bend for the press brake (R = -5, the bend 120 degrees)",
            "この設計にはプレスブレーキで曲げる曲げがありません（R = -5、曲げ 120°）"},
    // 0.1 * 34.5 - 4.5 = -1.05: no tool gives R 30 at that ratio.
    Refused{"MeasuredRatioLeavesNoToolRadius", {"SS400", Measured("0.1"), {}, {}}, Example(),
            "the springback ratio 0.1 of line 2 leaves no tool radius above 0 (Ri = -1.05 mm)",
            "2 行目のスプリングバック比 0.1 では工具半径が 0 より大きくなりません（Ri = -1.05 mm）"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(Process, TheDensityOfTheMaterialAtItsThickness) {
  EXPECT_EQ(DensityFor({}, 9), kDefaultDensity);
  const std::shared_ptr<const MaterialTable> table = Measured("0.98");
  EXPECT_EQ(DensityFor({"SS400", table, {}, {}}, 9), 7850);
  EXPECT_EQ(DensityFor({"SS400", table, {}, {}}, 20), kDefaultDensity);  // no row for t
  const MaterialTableReading heavy = ParseMaterialTable(
      "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,modulus_mpa,"
      "density_kg_m3\nHEAVY,0,16,245,400,510,205000,8000\n",
      "heavy.csv");
  ASSERT_TRUE(heavy.table);
  EXPECT_EQ(DensityFor({"heavy", heavy.table, {}, {}}, 16), 8000);
}

TEST(Process, TheValuesListedByTheirNames) {
  const ProcessOutcome outcome =
      ProcessFor({"SS400", nullptr, {}, {}}, With(Example(), &ProcessDesign::blankWidth, 40));
  ASSERT_TRUE(outcome.sheet);
  std::string shown;
  for (const ProcessValue& value : kProcessValues) {
    const std::optional<double> v = value.of(*outcome.sheet);
    shown += std::string(value.english) + "=" + (v ? ShownFixed(*v, value.decimals) : "-") + " ";
  }
  EXPECT_EQ(shown,
            "tool_radius=29.65 bend_angle_deg=120.00 bent_angle_deg=121.25 overbend_deg=1.25 "
            "springback_ratio=0.9897 die_opening=72.00 natural_radius=12.00 flange=86.13 "
            "shortest_flange=50.40 force_kn=32.6 force_kn_per_m=814.7 ");
  EXPECT_EQ(MaterialSource(*outcome.sheet), "SS400（材料表 materials.csv 20 行）");
  EXPECT_EQ(ChoiceOf(*outcome.sheet), (MaterialChoice{"SS400", "materials.csv", 20}));
  EXPECT_EQ(ShownFixed(0.125, 2), "0.13");  // half up, not to the even digit
  EXPECT_EQ(ShownFixed(2396.25, 1), "2396.3");
  EXPECT_EQ(ShownFixed(-0.004, 2), "0.00");
}

}  // namespace
}  // namespace liner
