#pragma once
// The recalculation cycle without the window: clear the surface, draw the selected profile
// (which may measure the radii), then compute the six result texts from the inputs and the
// radii as last measured. The window runs it on every change; liner-calc runs it for a design.
#include <string>

#include "calc/Dimensions.h"
#include "drawing/Profiles.h"
#include "drawing/View.h"
#include "platform/Surface.h"

namespace liner {

// The value of pi every formula uses: this eight-decimal value, not the full-precision one.
inline constexpr double kPi = 3.14159265;

// The six input texts exactly as the fields hold them, with the window's design texts.
struct FieldTexts {
  std::string 偏芯量, 半径R, 角度, ライナー厚 = "9.0\r\n", 直線部, PCD = "1220.0\r\n";
};

// The angle field's text in radians: pi * (Val(text) / 180), the quotient formed first.
double AngleFromText(std::string_view text);

// The state a cycle reads and leaves behind besides the picture: the radii as last measured
// (0 until a drawing measures them).
struct CycleState {
  ViewState view;
  double 角度 = 0;
  MeasuredRadii radii;
};

// The inputs of the drawings and of the calculations, read from the texts through Val.
ProfileInputs ProfileInputsOf(const FieldTexts& texts, double angle);
CalcInputs CalcInputsOf(const FieldTexts& texts, const CycleState& state);

// Clears `surface` and draws the selected type (true circle when `trueCircle`), storing the
// radii in `state` only when the drawing measures them.
void 描画(Surface& surface, bool trueCircle, const FieldTexts& texts, CycleState& state);
// 描画, then the calculation of the selected type.
Dimensions 計算(Surface& surface, bool trueCircle, const FieldTexts& texts, CycleState& state);

}  // namespace liner
