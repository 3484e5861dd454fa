// SPDX-License-Identifier: GPL-3.0-or-later
// The six result texts of both profile types: worked values, the floor to thousandths, the two
// text shapes, overflow, and the differences between the types over a grid of inputs.
#include "calc/Dimensions.h"
#include "platform/Pi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace liner {

// Readable failure output: the six texts in caption order.
void PrintTo(const Dimensions& d, std::ostream* os) {
  *os << "{" << d.幅 << " | " << d.中立軸 << " | " << d.底径 << " | " << d.最大外径 << " | "
      << d.本体外径 << " | " << d.底丈寸法 << "}";
}

namespace {

const double kAngle60 = kPi * (60.0 / 180);  // 60 degrees as the window converts it
const std::string kOvf = kOverflowText;

enum class Type { TrueCircle, Eccentric };

struct Case {
  std::string name;
  Type type;
  CalcInputs in;
  Dimensions want;
};

// Rows whose inputs give the same six texts for both types (e = 0 and the same radii).
void AddForBoth(std::vector<Case>& rows, const std::string& name, const CalcInputs& in,
                const Dimensions& want) {
  rows.push_back({name + "_TrueCircle", Type::TrueCircle, in, want});
  rows.push_back({name + "_Eccentric", Type::Eccentric, in, want});
}

std::vector<Case> Rows() {
  // clang-format off
  std::vector<Case> rows = {
      // 60 degrees, e = 5, R = 30, t = 9, L = 50, P = 1220 at scale 20, with the radii each
      // drawing measures for these inputs.
      {"WorkedExample_TrueCircle", Type::TrueCircle,
       {.e = 5, .R = 30, .t = 9, .L = 50, .P = 1220, .A = kAngle60, .s = 20,
        .rrr = 12906.36373840843, .rrrr = 12829.98928099312},
       {"101.961", "172.256", "1152.000", "1290.636", "1282.998", "65.499"}},
      {"WorkedExample_Eccentric", Type::Eccentric,
       {.e = 5, .R = 30, .t = 9, .L = 50, .P = 1220, .A = kAngle60, .s = 20,
        .rrr = 12815.028010722861, .rrrr = 12740.03610012288},
       {"111.961", "182.256", "1142.000", "1281.502", "1274.003", "66.001"}},
      // A = 0: the width is 2R (+2e), the bend is half a turn of pi.
      {"ZeroAngle_TrueCircle", Type::TrueCircle,
       {.e = 5, .R = 30, .t = 9, .L = 50, .P = 1220},
       {"60", "208.384", "1152.000", "0", "0", "-576"}},
      {"ZeroAngle_Eccentric", Type::Eccentric,
       {.e = 5, .R = 30, .t = 9, .L = 50, .P = 1220},
       {"70", "218.384", "1142.000", "0", "0", "-571"}},
      // 2*1.001*1000 is just below 2002, so the width floors to 2.001; the root height 1.001
      // likewise floors to 1.
      {"FloorBelowWhole_TrueCircle", Type::TrueCircle, {.R = 1.001},
       {"2.001", "3.144", "-2.002", "0", "0", "1"}},
      // The root radius is taken from P/2 step by step (+e, -R, -t): 2*609.7 evaluates just
      // below 1219.4. Summing R + t first would give 1219.400.
      {"RootRadiusStepByStep_TrueCircle", Type::TrueCircle,
       {.e = 0.1, .R = 0.2, .t = 0.2, .P = 1220},
       {"0.4", "0.942", "1219.399", "0", "0", "-609.7"}},
      {"RootRadiusStepByStep_Eccentric", Type::Eccentric,
       {.e = 0.1, .R = 0.2, .t = 0.2, .P = 1220},
       {"0.6", "1.142", "1219.199", "0", "0", "-609.6"}},
  };
  // clang-format on

  // No radii measured yet: the outer diameters are 0 and the root height is minus the root
  // radius. 2*50*sin(30 degrees) with the short pi lies just below 50.
  AddForBoth(rows, "NoRadii", {.t = 9, .L = 50, .P = 1220, .A = kAngle60},
             {"49.999", "109.424", "1202.000", "0", "0", "-601"});
  AddForBoth(rows, "OnlyThicknessAndPitch", {.t = 9, .P = 1220},
             {"0", "14.137", "1202.000", "0", "0", "-601"});
  AddForBoth(rows, "AllZero", {}, {"0", "0", ".000", "0", "0", "0"});
  // A pitch of -0 (Val reads "-0" so) carries through the root diameter as -0: no sign shown.
  AddForBoth(rows, "NegativeZeroPitch", {.P = -0.0}, {"0", "0", ".000", "0", "0", "0"});
  // One half: plain "0.5", root diameter ".500" with no digit before the point.
  AddForBoth(rows, "OneHalf", {.P = 0.5, .rrr = 5, .rrrr = 10},
             {"0", "0", ".500", "0.5", "1", "0.25"});
  AddForBoth(rows, "WholeResults", {.t = 9, .P = 1220, .rrr = 12020, .rrrr = 12020},
             {"0", "14.137", "1202.000", "1202", "1202", "0"});
  // Negative results keep their sign and floor away from zero.
  AddForBoth(rows, "NegativeRootDiameter", {.t = 0.25}, {"0", "0.392", "-.500", "0", "0", "0.25"});
  AddForBoth(rows, "RootHeightJustBelowZero", {.P = 0.0008},
             {"0", "0", ".000", "0", "0", "-0.001"});
  // The neutral axis uses the given pi: with the full-precision constant it would floor to
  // 3141.593 instead.
  AddForBoth(rows, "ShortPi", {.R = 1000, .L = 0.0001745},
             {"2000", "3141.592", "-2000.000", "0", "0", "1000"});

  // The neutral radius R + t/2 = 80000 is formed before the product with the bend angle, which
  // gives exactly 251327.412; multiplying R and t/2 separately would floor to 251327.411.
  AddForBoth(rows, "NeutralRadiusFirst", {.R = 79999.9, .t = 0.2},
             {"159999.8", "251327.412", "-160000.200", "0", "0", "80000.099"});

  // Overflow. 9e15 thousandths is still exact; 9.008e15 is past 2^53.
  AddForBoth(rows, "LargestExact", {.R = 4.5e12},
             {"9000000000000", kOvf, "-9000000000000.000", "0", "0", "4500000000000"});
  AddForBoth(rows, "PastExact", {.R = 4.504e12}, {kOvf, kOvf, kOvf, "0", "0", "4504000000000"});
  AddForBoth(rows, "HugeFinite", {.R = 1e300}, {kOvf, kOvf, kOvf, "0", "0", kOvf});
  AddForBoth(rows, "ProductInfinite", {.R = 1e306}, {kOvf, kOvf, kOvf, "0", "0", kOvf});
  // A text of a thousand digits reads as +infinity.
  AddForBoth(rows, "InfiniteRadius", {.R = Val(std::string(1000, '9'))},
             {kOvf, kOvf, kOvf, "0", "0", kOvf});
  // inf - inf in the root radius is NaN; 0 * inf in the width too.
  AddForBoth(rows, "NotANumber", {.R = HUGE_VAL, .P = HUGE_VAL},
             {kOvf, kOvf, kOvf, "0", "0", kOvf});
  AddForBoth(rows, "ZeroTimesInfinity", {.L = HUGE_VAL}, {kOvf, kOvf, ".000", "0", "0", "0"});
  // A scale of 0 makes the radii 0/0.
  AddForBoth(rows, "ZeroScale", {.s = 0}, {"0", "0", ".000", kOvf, kOvf, kOvf});
  return rows;
}

class DimensionsTable : public testing::TestWithParam<Case> {};

TEST_P(DimensionsTable, SixTexts) {
  const Case& c = GetParam();
  const Dimensions got = c.type == Type::TrueCircle ? 真円計算(c.in) : 偏芯計算(c.in);
  EXPECT_EQ(got, c.want);
}

INSTANTIATE_TEST_SUITE_P(Rows, DimensionsTable, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Over a grid of inputs: with e = 0 the two types agree in every text; with e a multiple of one
// half (2e whole, so no thousandths are lost by adding it) the eccentric width and neutral axis
// exceed the true-circle ones by 2e, the true-circle root diameter exceeds the eccentric one by
// 2e and its root height falls short by e. Each result is floored separately, so the texts may
// differ by one thousandth more or less than that.
TEST(DimensionsSweep, TypesDifferByTheEccentricity) {
  const double rrr = 12906.36373840843, rrrr = 12829.98928099312;
  constexpr double kTolerance = 0.001 + 1e-9;
  for (double e : {0.0, 0.5, 1.0, 2.5, 5.0, 12.0})
    for (double R : {0.0, 1.001, 7.3, 30.0, 125.25})
      for (double L : {0.0, 3.3, 50.0, 210.7})
        for (double degrees : {0.0, 15.0, 60.0, 90.0, 137.5, 180.0})
          for (double t : {0.0, 3.2, 9.0}) {
            const CalcInputs in{.e = e,
                                .R = R,
                                .t = t,
                                .L = L,
                                .P = 1220,
                                .A = kPi * (degrees / 180),
                                .s = 20,
                                .rrr = rrr,
                                .rrrr = rrrr};
            const Dimensions tc = 真円計算(in);
            const Dimensions ec = 偏芯計算(in);
            SCOPED_TRACE(testing::Message() << "e=" << e << " R=" << R << " L=" << L
                                            << " angle=" << degrees << " t=" << t);
            if (e == 0) {
              EXPECT_EQ(tc, ec);
              continue;
            }
            EXPECT_NEAR(Val(ec.幅) - Val(tc.幅), 2 * e, kTolerance);
            EXPECT_NEAR(Val(ec.中立軸) - Val(tc.中立軸), 2 * e, kTolerance);
            EXPECT_NEAR(Val(tc.底径) - Val(ec.底径), 2 * e, kTolerance);
            EXPECT_EQ(tc.最大外径, ec.最大外径);
            EXPECT_EQ(tc.本体外径, ec.本体外径);
            EXPECT_NEAR(Val(ec.底丈寸法) - Val(tc.底丈寸法), e, kTolerance);
          }
}

}  // namespace
}  // namespace liner
