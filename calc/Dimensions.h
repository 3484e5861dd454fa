// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six results of each profile type, as the texts the window's result labels show.
#include <string>

namespace liner {

// The inputs of one calculation, all in double precision: e, R, t, L, P in millimetres, A in
// radians, s (the drawing scale `xb`) in twips per millimetre, rrr and rrrr in twips (0 until a
// drawing has measured them), K the bend's K-factor: its neutral line lies K * t from the inner
// face (0.5: the middle of the plate, t/2).
struct CalcInputs {
  double e = 0, R = 0, t = 0, L = 0, P = 0;
  double A = 0;
  double s = 20;
  double rrr = 0, rrrr = 0;
  double K = 0.5;
};

// The six caption texts, in the order the labels are written.
struct Dimensions {
  std::string 幅, 中立軸, 底径, 最大外径, 本体外径, 底丈寸法;
  friend bool operator==(const Dimensions&, const Dimensions&) = default;
};

// Shown instead of a number when a result is infinite or not a number, or when its value times
// 1000 exceeds 2^53 in magnitude (too large to floor to exact thousandths).
inline constexpr const char* kOverflowText = "オーバーフロー";

// The six results of the true-circle type (真円計算) and of the horizontal-eccentric type
// (偏芯計算), each floored to thousandths (never rounded to nearest) and written as text: the
// root diameter with Format "##.000", the others with the plain conversion Str. The eccentric
// type adds e to the width and neutral-axis sums; the true-circle type adds e to the root radius.
// The neutral-axis (developed) length is measured on the neutral line, R + K * t from the bend
// centre; at K = 0.5 that is R + t/2, the very same double (0.5 * t and t / 2 are one rounding
// of the same value).
Dimensions 真円計算(const CalcInputs& in);
Dimensions 偏芯計算(const CalcInputs& in);

// The six results' captions, English names and units, in the order the window shows them, are
// listed in cycle/Fields.h (kResultColumns).

}  // namespace liner
