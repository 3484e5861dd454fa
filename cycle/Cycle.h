// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recalculation cycle, the one sequence the window, liner-calc and the benchmark all run:
// clear the surface, draw the selected profile (which may measure the radii), then compute the
// six result texts from the inputs and the radii as last measured.
#include <string>

#include "calc/Dimensions.h"
#include "drawing/Profiles.h"
#include "drawing/View.h"
#include "platform/Surface.h"

namespace liner {

// The design values of the plate thickness and of the pitch circle diameter: the startup
// dialogue offers them as its default answers, and the fields are created holding them.
inline constexpr const char* kDesignThickness = "9.0";
inline constexpr const char* kDesignPcd = "1220.0";

// The text a field holds when the window is created: its design value followed by a line break
// (CR LF, which Val ignores), or empty for a field without one.
std::string InitialFieldText(std::string_view designValue);

// The six input texts exactly as the fields hold them, with the window's design texts.
struct FieldTexts {
  std::string 偏芯量, 半径R, 角度;
  std::string ライナー厚 = InitialFieldText(kDesignThickness);
  std::string 直線部;
  std::string PCD = InitialFieldText(kDesignPcd);
};

// The angle field's text in radians: pi * (Val(text) / 180), the quotient formed first;
// AngleOf from the number already read.
double AngleFromText(std::string_view text);
double AngleOf(double degrees);

// The state a cycle reads and leaves behind besides the picture: the radii as last measured
// (0 until a drawing measures them), and the K-factor of the design's bend that the
// developed length is measured with (set by the caller from the design's bend data).
struct CycleState {
  ViewState view;
  double 角度 = 0;
  MeasuredRadii radii;
  double K = 0.5;
};

// The inputs of the drawings and of the calculations, read from the texts through Val.
ProfileInputs ProfileInputsOf(const FieldTexts& texts, double angle);
CalcInputs CalcInputsOf(const FieldTexts& texts, const CycleState& state);

// Clears `surface` and draws the selected type (true circle when `trueCircle`), storing the
// radii in `state` only when the drawing measures them.
void 描画(Surface& surface, bool trueCircle, const FieldTexts& texts, CycleState& state);
// 描画, then the calculation of the selected type.
Dimensions 計算(Surface& surface, bool trueCircle, const FieldTexts& texts, CycleState& state);
// The same cycle without a picture: the radii measured without drawing (真円測定, 偏芯測定),
// the same state and results as 計算 on any surface.
Dimensions 計算(bool trueCircle, const FieldTexts& texts, CycleState& state);
// The same on the inputs as read from the texts (ProfileInputsOf(texts, state.角度)), for a
// caller that has read them already.
Dimensions 計算(bool trueCircle, const ProfileInputs& profile, CycleState& state);

}  // namespace liner
