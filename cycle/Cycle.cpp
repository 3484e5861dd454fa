// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycle/Cycle.h"

#include "platform/Pi.h"
#include "platform/Text.h"

namespace liner {

std::string InitialFieldText(std::string_view designValue) {
  if (designValue.empty()) return {};
  return std::string(designValue) + "\r\n";
}

double AngleOf(double degrees) { return kPi * (degrees / 180); }

double AngleFromText(std::string_view text) { return AngleOf(Val(text)); }

namespace {

// The five lengths both kinds of input read through Val, in millimetres.
template <class Inputs>
void ReadLengths(const FieldTexts& texts, Inputs& in) {
  in.e = Val(texts.偏芯量);
  in.R = Val(texts.半径R);
  in.t = Val(texts.ライナー厚);
  in.L = Val(texts.直線部);
  in.P = Val(texts.PCD);
}

}  // namespace

ProfileInputs ProfileInputsOf(const FieldTexts& texts, double angle) {
  ProfileInputs in;
  ReadLengths(texts, in);
  in.Pc = PitchCircleDiameter(texts.PCD);
  in.A = angle;
  return in;
}

namespace {

// The calculation's inputs besides the five lengths: the angle, the scale and the radii as the
// cycle's state holds them.
void TakeState(const CycleState& state, CalcInputs& in) {
  in.A = state.角度;
  in.s = state.view.xb;
  in.rrr = state.radii.rrr;
  in.rrrr = state.radii.rrrr;
  in.K = state.K;
}

}  // namespace

CalcInputs CalcInputsOf(const FieldTexts& texts, const CycleState& state) {
  CalcInputs in;
  ReadLengths(texts, in);
  TakeState(state, in);
  return in;
}

void 描画(Surface& surface, bool trueCircle, const FieldTexts& texts, CycleState& state) {
  surface.Cls();
  const ProfileInputs in = ProfileInputsOf(texts, state.角度);
  const auto measured =
      trueCircle ? 真円描画(surface, state.view, in) : 偏芯描画(surface, state.view, in);
  if (measured) state.radii = *measured;
}

Dimensions 計算(Surface& surface, bool trueCircle, const FieldTexts& texts, CycleState& state) {
  描画(surface, trueCircle, texts, state);
  const CalcInputs in = CalcInputsOf(texts, state);
  return trueCircle ? 真円計算(in) : 偏芯計算(in);
}

Dimensions 計算(bool trueCircle, const FieldTexts& texts, CycleState& state) {
  return 計算(trueCircle, ProfileInputsOf(texts, state.角度), state);
}

Dimensions 計算(bool trueCircle, const ProfileInputs& profile, CycleState& state) {
  const auto measured = trueCircle ? 真円測定(state.view, profile) : 偏芯測定(state.view, profile);
  if (measured) state.radii = *measured;
  // The lengths as read once for the measurement: Val gives the same value for the same text.
  CalcInputs in{.e = profile.e, .R = profile.R, .t = profile.t, .L = profile.L, .P = profile.P};
  TakeState(state, in);
  return trueCircle ? 真円計算(in) : 偏芯計算(in);
}

}  // namespace liner
