// SPDX-License-Identifier: GPL-3.0-or-later
// The developed length on the neutral line R + K * t: hand-worked lengths for a table of K, t,
// R, A, L and e (K = 0.5 against the texts the calculator has always shown), and a sweep over
// random designs that holds K = 0.5 to the form R + t/2 it replaced, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "calc/Dimensions.h"
#include "platform/Pi.h"
#include "platform/Text.h"

namespace liner {
namespace {

struct Worked {
  std::string name;
  bool eccentric;
  double K, t, R, degrees, L, e;
  std::string want;  // the text of 中立軸, as worked by hand below
};

class DevelopedLength : public ::testing::TestWithParam<Worked> {};

TEST_P(DevelopedLength, IsTwiceTheLegAndHalfTheBendOnTheNeutralLine) {
  const Worked& c = GetParam();
  CalcInputs in;
  in.e = c.e, in.R = c.R, in.t = c.t, in.L = c.L, in.P = 1220;
  in.A = kPi * (c.degrees / 180);
  in.K = c.K;
  const Dimensions d = c.eccentric ? 偏芯計算(in) : 真円計算(in);
  EXPECT_EQ(d.中立軸, c.want);
}

// Each by hand: the bend's arc on the neutral line is (pi - A) * (R + K t), the legs 2 L, the
// eccentric type's flat bottom 2 e; floored to thousandths.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Hand, DevelopedLength, ::testing::Values(
    // The worked examples at K = 0.5, as the window shows them: (pi - pi/3) * (30 + 4.5)
    // = 72.2566, + 100 = 172.2566; type H + 10 = 182.2566.
    Worked{"WorkedExampleE", false, 0.5, 9, 30, 60, 50, 5, "172.256"},
    Worked{"WorkedExampleH", true, 0.5, 9, 30, 60, 50, 5, "182.256"},
    // K = 0.42: R + K t = 30 + 3.78 = 33.78; 2/3 pi * 33.78 = 70.7487, + 100 = 170.7487.
    Worked{"K042E", false, 0.42, 9, 30, 60, 50, 5, "170.748"},
    Worked{"K042H", true, 0.42, 9, 30, 60, 50, 5, "180.748"},
    // The 12 mm plate at R 20: 20 + 3.96 = 23.96, 2/3 pi * 23.96 = 50.1817, + 100 = 150.1817,
    // 4.27 mm shorter than at K = 0.5 (20 + 6 = 26, 54.4543 + 100 = 154.4543).
    Worked{"TightBendK033", false, 0.33, 12, 20, 60, 50, 0, "150.181"},
    Worked{"TightBendK05", false, 0.5, 12, 20, 60, 50, 0, "154.454"},
    // 90 degrees: pi/2 * (15 + 2.4) = 27.3319, + 80 + 20 = 127.3319.
    Worked{"RightAngleH", true, 0.4, 6, 15, 90, 40, 10, "127.331"},
    // K = 1, the outer face: 2/3 pi * 39 = 81.6814, + 100.
    Worked{"OuterFaceK1", false, 1, 9, 30, 60, 50, 5, "181.681"},
    // A = 180 degrees: no bend, the legs alone, whatever K.
    Worked{"NoBend", false, 0.42, 9, 30, 180, 50, 5, "100"},
    // A = 0, half a turn: pi * (40 + 7.04) = 147.7805, + 200.
    Worked{"HalfATurn", false, 0.44, 16, 40, 0, 100, 0, "347.78"},
    // 45 degrees, a thin plate: 3/4 pi * (4 + 0.8) = 11.3097, + 50.
    Worked{"ThinPlate", false, 0.25, 3.2, 4, 45, 25, 0, "61.309"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(DevelopedLength, TheDefaultKIsOneHalf) { EXPECT_EQ(CalcInputs{}.K, 0.5); }

// The neutral line at half the thickness written out: R + t/2, in the same order of operations
// otherwise, floored the same way.
std::string AtHalfTheThickness(const CalcInputs& in, bool eccentric) {
  const double h = in.R + (in.t / 2);
  const double q = (kPi / 2) - (in.A / 2);
  double k = in.L + q * h;
  if (eccentric) k = k + in.e;
  k = 2 * k;
  k = k * 1000;
  const double whole = Int(k);
  if (!std::isfinite(k) || std::fabs(whole) > 9007199254740992.0) return kOverflowText;
  return StrThousandths(whole);
}

TEST(DevelopedLength, AtOneHalfEveryDesignGivesTheTextsOfRPlusHalfT) {
  std::mt19937_64 random(24);
  // Decimal texts as a person types them: up to three decimals, magnitudes from a hundredth to
  // ten thousand, thicknesses that are odd in the last bit too.
  std::uniform_int_distribution<int> digits(0, 9999999);
  std::uniform_int_distribution<int> decimals(0, 3);
  const auto typed = [&] { return Val(Str(digits(random) / std::pow(10.0, decimals(random)))); };
  for (int i = 0; i < 100000; ++i) {
    CalcInputs in;
    in.e = typed(), in.R = typed(), in.t = typed(), in.L = typed(), in.P = typed();
    in.A = kPi * (typed() / 180);
    in.rrr = typed(), in.rrrr = typed();
    ASSERT_EQ(in.R + (0.5 * in.t), in.R + (in.t / 2));
    for (const bool eccentric : {false, true}) {
      const Dimensions d = eccentric ? 偏芯計算(in) : 真円計算(in);
      ASSERT_EQ(d.中立軸, AtHalfTheThickness(in, eccentric))
          << "e " << in.e << " R " << in.R << " t " << in.t << " L " << in.L << " A " << in.A;
    }
  }
}

}  // namespace
}  // namespace liner
