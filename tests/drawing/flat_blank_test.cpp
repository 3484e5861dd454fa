// SPDX-License-Identifier: GPL-3.0-or-later
// The flat blank: its length is the developed length the window shows (before the floor), and
// its bend lines lie where the legs, the bends and the flat bottom meet.
#include "drawing/FlatBlank.h"

#include <gtest/gtest.h>

#include "calc/Dimensions.h"
#include "platform/Pi.h"
#include "platform/Text.h"

namespace liner {
namespace {

ProfileInputs WorkedExample() {
  ProfileInputs in;
  in.e = 5;
  in.R = 30;
  in.t = 9;
  in.L = 50;
  in.P = 1220;
  in.A = kPi * (60.0 / 180);
  return in;
}

TEST(FlatBlank, TrueCircleWorkedExample) {
  const FlatBlank blank = FlatBlankOf(true, WorkedExample());
  // The bend's arc on the neutral axis: (pi - A) * (R + t/2) = 2/3 pi * 34.5.
  const double arc = 2 * ((kPi / 2 - kPi * (60.0 / 180) / 2) * 34.5);
  EXPECT_NEAR(blank.length, 172.2566, 1e-4);
  ASSERT_EQ(blank.bendLines.size(), 2u);
  EXPECT_EQ(blank.bendLines[0], 50);
  EXPECT_DOUBLE_EQ(blank.bendLines[1], 50 + arc);
  EXPECT_DOUBLE_EQ(blank.length - blank.bendLines[1], 50);
}

TEST(FlatBlank, EccentricWorkedExampleHasAFlatBottomOfTwiceE) {
  const FlatBlank blank = FlatBlankOf(false, WorkedExample());
  ASSERT_EQ(blank.bendLines.size(), 4u);
  const auto& b = blank.bendLines;
  EXPECT_EQ(b[0], 50);
  EXPECT_DOUBLE_EQ(b[2] - b[1], 10);           // the flat bottom, 2e
  EXPECT_DOUBLE_EQ(b[1] - b[0], b[3] - b[2]);  // the two half bends
  EXPECT_DOUBLE_EQ(blank.length - b[3], 50);   // the right leg
  EXPECT_NEAR(blank.length, 182.2566, 1e-4);
}

// Floored to thousandths, the length is the neutral-axis text of either type, over a grid.
TEST(FlatBlank, LengthIsTheNeutralAxisResultUnfloored) {
  for (const bool trueCircle : {true, false}) {
    for (double degrees : {0.0, 30.0, 60.0, 90.0, 179.0}) {
      for (double R : {0.0, 1.001, 30.0, 250.5}) {
        ProfileInputs in = WorkedExample();
        in.R = R;
        in.A = kPi * (degrees / 180);
        CalcInputs c{.e = in.e, .R = in.R, .t = in.t, .L = in.L, .P = in.P, .A = in.A};
        const Dimensions d = trueCircle ? 真円計算(c) : 偏芯計算(c);
        const double floored = Int(FlatBlankOf(trueCircle, in).length * 1000) / 1000;
        EXPECT_EQ(Str(floored), d.中立軸) << trueCircle << " " << degrees << " " << R;
      }
    }
  }
}

}  // namespace
}  // namespace liner
