// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/compute/Compute.h"

#include <algorithm>
#include <cmath>

#include "drawing/View.h"
#include "platform/Text.h"

namespace liner::cli {

const InputField* InputFieldNamed(std::string_view name) {
  name = TrimBlanks(name);
  for (const InputField& field : kInputFields)
    if (EqualIgnoringCase(name, field.name) || name == field.caption) return &field;
  return nullptr;
}

const ResultColumn* ResultNamed(std::string_view name) {
  name = TrimBlanks(name);
  for (const ResultColumn& result : kResultColumns)
    if (EqualIgnoringCase(name, result.english) || name == result.caption) return &result;
  return nullptr;
}

std::string ReadAs(std::string_view text) {
  const double value = Val(text);
  if (std::isinf(value)) return value > 0 ? "infinity" : "-infinity";
  return Str(value);
}

namespace {
bool OnlyBlanks(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}
}  // namespace

bool ReadAsWritten(std::string_view text) { return IsNumeric(text) || OnlyBlanks(text); }

std::optional<bool> TrueCircleOf(std::string_view type) {
  if (type == "E") return true;
  if (type == "H") return false;
  return std::nullopt;
}

bool IsZoomSequence(std::string_view zoom) {
  return std::all_of(zoom.begin(), zoom.end(), [](char c) { return c == '+' || c == '-'; });
}

ProfileInputs InputsOf(const FieldTexts& texts) {
  return ProfileInputsOf(texts, AngleFromText(texts.角度));
}

bool ReadInput(const InputField& field, std::string_view text, ProfileInputs& in) {
  const Number number = ReadNumber(text);
  const double value = number.value;
  if (field.text == &FieldTexts::偏芯量) in.e = value;
  if (field.text == &FieldTexts::半径R) in.R = value;
  if (field.text == &FieldTexts::角度) in.A = AngleOf(value);
  if (field.text == &FieldTexts::ライナー厚) in.t = value;
  if (field.text == &FieldTexts::直線部) in.L = value;
  // The pitch-circle arc's diameter is the strict value of a text wholly a number and Val's
  // of any other (PitchCircleDiameter): Val's value either way.
  if (field.text == &FieldTexts::PCD) in.P = in.Pc = value;
  return number.whole || OnlyBlanks(text);
}

Outcome Compute(const Design& design, std::string_view zoom) {
  const ProfileInputs in = InputsOf(design.texts);
  Outcome outcome = Compute(design.trueCircle, in, zoom, design.bend);
  if (design.process.HasMaterial())
    outcome.process =
        ProcessFor(design.process, ProcessDesignOf(design.trueCircle, in, Val(design.texts.角度),
                                                   outcome.bend.bend.k, design.blankWidth));
  return outcome;
}

ProcessDesign ProcessDesignOf(bool trueCircle, const ProfileInputs& in, double angleDegrees,
                              double k, double blankWidth) {
  return {trueCircle, in.e, in.R, angleDegrees, in.t, in.L, k, blankWidth};
}

DesignFigures FiguresOf(const Design& design, const ProfileInputs& in, const Outcome& outcome,
                        double blankWidth, const ToleranceTable* table) {
  FiguredDesign figured;
  figured.trueCircle = design.trueCircle;
  figured.in = in;
  figured.k = outcome.state.K;
  figured.results = outcome.results;
  figured.teeth = design.chain ? design.chain->teeth : 0;
  figured.blankWidth = blankWidth;
  figured.density = DensityFor(design.process, in.t);
  return liner::FiguresOf(figured, design.set, design.tolerance, table);
}

ViewState ViewAfter(std::string_view zoom) {
  // A zoom the view refuses at its bounds changes nothing.
  ViewState view;
  for (const char step : zoom) Zoom(view, step == '+' ? kZoomInFactor : kZoomOutFactor);
  return view;
}

Outcome Compute(bool trueCircle, const ProfileInputs& in, std::string_view zoom,
                const BendSetting& bend) {
  return Compute(trueCircle, in, ViewAfter(zoom), bend);
}

// The results need no picture, only the radii the drawing would measure: the cycle runs
// without one.
Outcome Compute(bool trueCircle, const ProfileInputs& in, const ViewState& view,
                const BendSetting& bend) {
  BendOutcome shop = BendFor(bend, in.t, in.R);
  CycleState state;
  state.角度 = in.A;
  state.K = shop.bend.k;
  // A cycle leaves nothing behind that the next one reads but the radii, and whether the
  // drawing measures them depends on the texts alone (the angle and the straight part), not on
  // the view; so the cycle after the last accepted zoom gives what a cycle after every step
  // would have given. The zooms go to the view first, and the texts are read once, in the one
  // cycle.
  state.view = view;
  // The results are made in their place; the state is taken once the cycle has left it.
  Outcome outcome{計算(trueCircle, in, state), state, std::move(shop), std::nullopt};
  return outcome;
}

}  // namespace liner::cli
