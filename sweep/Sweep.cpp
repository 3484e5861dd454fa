// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/Sweep.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "drawing/Profiles.h"
#include "platform/Quote.h"
#include "platform/Text.h"

namespace liner {
namespace {

using Kind = SweepProblem::Kind;

// Gives 1 for an n of 0 or less. The powers asked for here stay at 10^18 or below, as no bound has
// more than kMaxBoundDecimals decimals, so the product fits SweepWide easily.
SweepWide PowerOfTen(int n) {
  SweepWide p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// A bound as a field's text holds it, exactly: digits and at most one point, kMaxBoundDigits
// before the point (leading zeros aside) and kMaxBoundDecimals after it. Its digits as a whole
// number and the count of its decimals; none for any other text.
struct ExactBound {
  SweepWide digits = 0;
  int decimals = 0;
};
// Splits at the first point and requires digits alone on both sides, so a second point lands in
// the fraction and is refused there, as are signs and exponents. ".5" and "5." pass; an empty text
// or a lone "." does not. "007.50" gives digits 750 and decimals 2: leading zeros are dropped,
// while trailing ones count towards the limit of decimals.
std::optional<ExactBound> ReadExact(std::string_view text) {
  text = TrimBlanks(text);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction)) return {};
  // A whole part of zeros alone, or an empty one, makes the search return npos; the min turns that
  // into its full length, so that nothing is left to count or read.
  const std::size_t leading = std::min(whole.find_first_not_of('0'), whole.size());
  if (whole.size() - leading > kMaxBoundDigits || fraction.size() > kMaxBoundDecimals) return {};
  ExactBound bound;
  for (const char c : whole.substr(leading)) bound.digits = bound.digits * 10 + (c - '0');
  for (const char c : fraction) bound.digits = bound.digits * 10 + (c - '0');
  bound.decimals = static_cast<int>(fraction.size());
  return bound;
}

SweepProblem Problem(Kind kind, const SweepVariable* variable) {
  SweepProblem p;
  p.kind = kind;
  p.variable = variable;
  return p;
}

}  // namespace

const SweepVariable* SweepVariableNamed(std::string_view name) {
  name = TrimBlanks(name);
  // The loop must bind by reference: the address returned is that of the entry in kSweepVariables,
  // which lives as long as the program, so requests, plans and problems can all keep the pointer.
  for (const SweepVariable& variable : kSweepVariables)
    if (EqualIgnoringCase(name, variable.name)) return &variable;
  return nullptr;
}

std::string SweepVariableList(std::string_view last) {
  std::string list;
  for (std::size_t i = 0; i < kSweepVariables.size(); ++i) {
    if (i > 0) list += i + 1 == kSweepVariables.size() ? std::string(last) : std::string(", ");
    list += kSweepVariables[i].name;
  }
  return list;
}

// Checks in a fixed order, the variable, LO, HI, N and then LO against HI, and stops at the first
// fault. By then request.variable has already been overwritten (with null for an unknown name),
// but the bounds and the count are stored only once everything has passed.
std::optional<SweepProblem> ReadSweepRequest(std::string_view variable, std::string_view low,
                                             std::string_view high, std::string_view steps,
                                             SweepRequest& request) {
  request.variable = SweepVariableNamed(variable);
  if (!request.variable) {
    SweepProblem p = Problem(Kind::UnknownVariable, nullptr);
    p.text = Quote(variable);
    return p;
  }
  const SweepVariable* v = request.variable;
  std::optional<double> bounds[2];
  const std::string_view texts[2] = {low, high};
  for (int i = 0; i < 2; ++i) {
    bounds[i] = DecimalNumber(TrimBlanks(texts[i]));
    if (!bounds[i]) {
      SweepProblem p = Problem(Kind::NotANumber, v);
      p.what = i == 0 ? "LO" : "HI";
      p.text = Quote(texts[i]);
      return p;
    }
  }
  const std::string_view n = TrimBlanks(steps);
  long count = 0;
  // from_chars skips no blanks and stops at the first character it can't use, so the test of `end`
  // is what refuses "21x" or "2.5", and `error` covers a number too large for a long.
  const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), count);
  if (n.empty() || error != std::errc() || end != n.data() + n.size() || count < kMinSweepSteps ||
      count > kMaxSweepSteps) {
    SweepProblem p = Problem(Kind::StepCount, v);
    p.text = Quote(steps);
    return p;
  }
  // Written as a negation so that equal bounds are refused too. The comparison is of doubles:
  // bounds that differ only beyond a double's precision, such as 20 and 20.000000000000000001,
  // count as equal.
  if (!(*bounds[0] < *bounds[1])) {
    SweepProblem p = Problem(Kind::Order, v);
    p.text = std::string(TrimBlanks(low));
    p.detail = std::string(TrimBlanks(high));
    return p;
  }
  // The texts are kept rather than the doubles, because PlanSweep reads them again digit by digit
  // for its exact arithmetic.
  request.low = std::string(TrimBlanks(low));
  request.high = std::string(TrimBlanks(high));
  request.steps = count;
  return std::nullopt;
}

// Expects units of 0 or more, which holds for a plan's steps since ReadExact takes no sign. With 3
// decimals, 20500 splits into 20 and 500 and, its trailing zeros dropped, becomes "20.5"; 20000
// loses its whole fraction and the point with it.
std::string UnitsText(std::int64_t units, int decimals) {
  if (decimals <= 0) return std::to_string(units);
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::string text = std::to_string(units / scale);
  std::string fraction = std::to_string(units % scale);
  // The remainder has lost its leading zeros: 20005 leaves "5", which must become "005" to give
  // "20.005" and not "20.5".
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

std::int64_t SweepPlan::Units(long i) const {
  // LO + i (HI - LO) / (N - 1) = numerator / denominator in units of 10^-scale, rounded half
  // up to units of 10^-decimals: floor(x + 1/2) = floor((2 numerator + d) / 2d), where d is
  // the denominator in the rounded units. Every bound is below 10^27 units, so the numerator
  // stays below 10^34.
  const SweepWide denominator = steps - 1;
  // Needs at least two steps, or the denominator is 0, and LO below HI, which keeps the numerator
  // from going negative so that the division's truncation is a floor. For LO 0, HI 1 and 4 steps,
  // step 2 has numerator 2 and denominator 3; with scale 0 and 3 decimals the numerator becomes
  // 2000, and (4000 + 3) / 6 gives 667, written "0.667".
  SweepWide numerator = low * denominator + static_cast<SweepWide>(i) * (high - low);
  SweepWide d = denominator;
  const int decimals = variable->decimals;
  if (scale >= decimals)
    d *= PowerOfTen(scale - decimals);
  else
    numerator *= PowerOfTen(decimals - scale);
  return static_cast<std::int64_t>((2 * numerator + d) / (2 * d));
}

std::string SweepPlan::Text(long i) const { return UnitsText(Units(i), variable->decimals); }

// Walks every step once before handing out a plan, so that Run can take each step's text without
// checking it again. It relies on ReadSweepRequest for a variable that is not null, LO below HI
// and the range of N.
SweepPlanning PlanSweep(const SweepRequest& request, const SweepDesign& design,
                        std::string_view pitch, std::string_view pitchWhat) {
  SweepPlanning planning;
  const SweepVariable* v = request.variable;
  SweepPlan plan;
  plan.variable = v;
  plan.steps = request.steps;
  std::optional<ExactBound> bounds[2];
  const std::string* texts[2] = {&request.low, &request.high};
  for (int i = 0; i < 2; ++i) {
    bounds[i] = ReadExact(*texts[i]);
    if (!bounds[i]) {
      planning.problem = Problem(Kind::NotFieldText, v);
      planning.problem.what = i == 0 ? "LO" : "HI";
      planning.problem.text = Quote(*texts[i]);
      return planning;
    }
  }
  // Both bounds are brought to the finer of their two scales so that they can be subtracted as
  // whole numbers: "20.5" and "40" give scale 1, low 205 and high 400.
  plan.scale = std::max(bounds[0]->decimals, bounds[1]->decimals);
  plan.low = bounds[0]->digits * PowerOfTen(plan.scale - bounds[0]->decimals);
  plan.high = bounds[1]->digits * PowerOfTen(plan.scale - bounds[1]->decimals);
  const std::size_t pcdLength = InputFieldOf(&FieldTexts::PCD).maxLength;
  if (v->kind == SweepKind::Teeth) {
    // A pitch passed in wins over the design's chain's; with neither, the empty text goes to
    // ReadChain like any other.
    plan.pitch = !pitch.empty() ? std::string(pitch) : design.chain ? design.chain->pitch : "";
    // The pitch alone, with teeth any chain has.
    const ChainReading reading =
        ReadChain(plan.pitch, std::to_string(kMinTeeth), std::string::npos, pitchWhat);
    if (!reading.chain) {
      planning.problem = Problem(Kind::Pitch, v);
      planning.problem.shop = reading.problem;
      return planning;
    }
    // Keeps the pitch as the reading gives it, since CurrentValue compares it as text with the
    // pitch of the design's chain.
    plan.pitch = reading.chain->pitch;
  }
  std::int64_t previous = 0;
  for (long i = 0; i < plan.steps; ++i) {
    const std::int64_t units = plan.Units(i);
    const std::string text = UnitsText(units, v->decimals);
    // Comparing neighbours is enough, because the units never fall as i grows. From 0 to 0.001 in
    // 3 steps, the middle 0.0005 rounds up to 0.001 and meets the last step, so steps 1 and 2 are
    // reported.
    if (i > 0 && units == previous) {
      planning.problem = Problem(Kind::SameSteps, v);
      planning.problem.step = i - 1;
      planning.problem.otherStep = i;
      planning.problem.text = text;
      return planning;
    }
    previous = units;
    std::optional<ShopProblem> value;
    switch (v->kind) {
      case SweepKind::Field:
        if (text.size() > v->field->maxLength) {
          planning.problem = Problem(Kind::TooLong, v);
          planning.problem.step = i;
          planning.problem.text = Quote(text);
          planning.problem.count = text.size();
          planning.problem.limit = v->field->maxLength;
          return planning;
        }
        break;
      case SweepKind::KFactor:
        if (const KReading k = ReadKFactor(text, v->name); !k.k) value = k.problem;
        break;
      case SweepKind::Teeth:
        // Here the PCD that these teeth give must fit the PCD field, a limit the reading of the
        // pitch alone left out with npos.
        if (const ChainReading chain = ReadChain(plan.pitch, text, pcdLength, pitchWhat, v->name);
            !chain.chain)
          value = chain.problem;
        break;
    }
    if (value) {
      planning.problem = Problem(Kind::StepValue, v);
      planning.problem.step = i;
      planning.problem.shop = *value;
      return planning;
    }
  }
  // Set only after the last step has passed, so a plan being present is the sign of success;
  // `problem` then holds just its defaults and means nothing.
  planning.plan = std::move(plan);
  return planning;
}

bool IsResultNumber(std::string_view text) { return StrictVal(text).has_value(); }

// Keeps references to the design and the plan, so both must outlive the Sweeper and stay
// unchanged, as the inputs and flags read here are not read again. The starting state is copied.
Sweeper::Sweeper(const SweepDesign& design, const SweepPlan& plan, const CycleState& start)
    : design_(design),
      plan_(plan),
      start_(start),
      inputs_(ProfileInputsOf(design.texts, AngleFromText(design.texts.角度))),
      degrees_(Val(design.texts.角度)),
      radiusGiven_(Given(design.texts.半径R)),
      angleGiven_(Given(design.texts.角度)),
      straightGiven_(Given(design.texts.直線部)),
      pcdGiven_(Given(design.texts.PCD)) {}

// Starts from the design's values, replaces what the swept variable touches, then runs the cycle
// and the warnings. Nothing in the Sweeper changes, so a step does not depend on those run before
// it.
void Sweeper::Run(long i, SweepStep& step) const {
  const SweepVariable& v = *plan_.variable;
  step.index = i;
  step.text = plan_.Text(i);
  // `step` is reused and may still hold the previous step's PCD or chain, so the texts and the
  // chain are put back to the design's before the switch changes them.
  step.texts = design_.texts;
  step.chain = design_.chain;
  ProfileInputs in = inputs_;
  double degrees = degrees_;
  bool radiusGiven = radiusGiven_, angleGiven = angleGiven_, straightGiven = straightGiven_,
       pcdGiven = pcdGiven_;
  const BendSetting* bend = &design_.bend;
  // Declared outside the switch because `bend` may point to it until BendFor has read it below.
  BendSetting typed;
  // The PCD's text as the field holds it: the step's, or the chain's of the step's teeth.
  const auto setPcd = [&](const std::string& text) {
    step.texts.PCD = text;
    in.P = Val(text);
    in.Pc = PitchCircleDiameter(text);
    pcdGiven = true;
  };
  switch (v.kind) {
    case SweepKind::Field: {
      // The pointer to member tells which field is swept. Each input has its own line below, so a
      // new swept field needs one too: without it the text would change and the results would not.
      std::string FieldTexts::*const member = v.field->text;
      if (member == &FieldTexts::PCD) {
        setPcd(step.text);
        step.chain.reset();  // a PCD typed is no chain's
        break;
      }
      step.texts.*member = step.text;
      const double value = Val(step.text);
      if (member == &FieldTexts::偏芯量) in.e = value;
      if (member == &FieldTexts::半径R) {
        in.R = value;
        radiusGiven = true;
      }
      if (member == &FieldTexts::角度) {
        // The same angle goes to two places: the cycle takes it converted by AngleOf, the warnings
        // take it in degrees.
        in.A = AngleOf(value);
        degrees = value;
        angleGiven = true;
      }
      if (member == &FieldTexts::ライナー厚) in.t = value;
      if (member == &FieldTexts::直線部) {
        in.L = value;
        straightGiven = true;
      }
      break;
    }
    case SweepKind::KFactor:
      typed.fixed = BendData{Val(step.text), KSource::Typed, {}, 0};
      bend = &typed;
      break;
    case SweepKind::Teeth: {
      // Read with no limit of length, as PlanSweep has already held each step's PCD to its field.
      const ChainReading chain = ReadChain(plan_.pitch, step.text, std::string::npos);
      setPcd(chain.pcd);
      step.chain = chain.chain;
      break;
    }
  }
  // Has to follow the switch: the thickness or the radius may be the swept value, and the bend is
  // worked out from both.
  step.bend = BendFor(*bend, in.t, in.R);
  // A fresh copy for each step, so that whatever the cycle leaves in the state does not carry over
  // into the next one.
  CycleState state = start_;
  state.角度 = in.A;
  state.K = step.bend.bend.k;
  step.results = 計算(design_.trueCircle, in, state);
  // The facts FactsOf would read from the step's texts, from the values read above.
  step.warnings = DesignWarnings(DesignFacts{in.R, degrees, in.L, in.P, radiusGiven, angleGiven,
                                             straightGiven, pcdGiven, step.results, step.bend});
}

// Reads the design and not a step, so the value may lie outside LO to HI; ChartOptions marks it
// only within the range. For the teeth there is none when the design has no chain or its pitch is
// not the sweep's.
std::optional<double> CurrentValue(const SweepDesign& design, const SweepPlan& plan) {
  const SweepVariable& v = *plan.variable;
  switch (v.kind) {
    case SweepKind::Field: return Val(design.texts.*v.field->text);
    case SweepKind::KFactor:
      return BendFor(design.bend, Val(design.texts.ライナー厚), Val(design.texts.半径R)).bend.k;
    case SweepKind::Teeth:
      if (design.chain && design.chain->pitch == plan.pitch) return design.chain->teeth;
      return std::nullopt;
  }
  return std::nullopt;
}

// ---- The problems in words -------------------------------------------------------------------

namespace {

std::string N(long n) { return std::to_string(n); }

// Empty where the problem has no variable, as with an unknown name.
std::string EnglishName(const SweepProblem& p) {
  return p.variable ? std::string(p.variable->name) : std::string();
}
// The window names a field by its caption, K and the teeth by theirs.
std::string JapaneseName(const SweepProblem& p) {
  return p.variable ? std::string(p.variable->caption) : std::string();
}

}  // namespace

// Inserts the texts as they stand: the places that build a problem have already quoted those meant
// to be quoted. JapaneseText has the same cases over the same members, so a new Kind needs a case
// in both.
std::string EnglishText(const SweepProblem& p) {
  switch (p.kind) {
    case Kind::UnknownVariable:
      return "unknown variable " + p.text + " (the variables are " + SweepVariableList() + ")";
    case Kind::NotANumber: return p.what + " " + p.text + " is not a number";
    case Kind::StepCount:
      return "N " + p.text + " must be a whole number from " + N(kMinSweepSteps) + " to " +
             N(kMaxSweepSteps);
    case Kind::Order: return "LO " + p.text + " must be less than HI " + p.detail;
    case Kind::NotFieldText:
      return p.what + " " + p.text +
             " is not a text a field takes: digits and at most one \".\", " + N(kMaxBoundDigits) +
             " digits before it and " + N(kMaxBoundDecimals) + " after it";
    // The problem inside is a ShopProblem, so this calls another overload and does not recurse.
    case Kind::Pitch: return EnglishText(p.shop);
    case Kind::SameSteps:
      return "steps " + N(p.step) + " and " + N(p.otherStep) + " both give " + EnglishName(p) +
             " " + p.text + ": give fewer steps or a wider range";
    case Kind::TooLong:
      return "step " + N(p.step) + " gives " + EnglishName(p) + " " + p.text + ", " + N(p.count) +
             " characters; the field takes " + N(p.limit);
    case Kind::StepValue: return "step " + N(p.step) + ": " + EnglishText(p.shop);
  }
  // The switch has no default, which lets a compiler warn about a Kind left out; this return only
  // serves a value outside the enum.
  return {};
}

std::string JapaneseText(const SweepProblem& p) {
  switch (p.kind) {
    case Kind::UnknownVariable:
      return "変える値 " + p.text + " はありません（" + SweepVariableList("、") + " のどれかです）";
    case Kind::NotANumber: return p.what + " の " + p.text + " は数値ではありません";
    case Kind::StepCount:
      return "ステップ数 " + p.text + " は " + N(kMinSweepSteps) + " から " + N(kMaxSweepSteps) +
             " までの整数でなければなりません";
    case Kind::Order:
      return "LO " + p.text + " は HI " + p.detail + " より小さくなければなりません";
    case Kind::NotFieldText:
      return p.what + " の " + p.text +
             " は入力欄の文字ではありません（数字と \".\" ひとつ、\".\" の前は " +
             N(kMaxBoundDigits) + " 桁、後は " + N(kMaxBoundDecimals) + " 桁まで）";
    case Kind::Pitch: return JapaneseText(p.shop);
    case Kind::SameSteps:
      // The steps are numbered from 0 here as in the English text, so both name the same step as
      // SweepStep's index.
      return "ステップ " + N(p.step) + " と " + N(p.otherStep) + " がどちらも " + JapaneseName(p) +
             " " + p.text + " になります（ステップを減らすか、範囲を広げてください）";
    case Kind::TooLong:
      return "ステップ " + N(p.step) + " の " + JapaneseName(p) + " " + p.text + " は " +
             N(p.count) + " 文字で、入力欄の " + N(p.limit) + " 文字に収まりません";
    case Kind::StepValue: return "ステップ " + N(p.step) + ": " + JapaneseText(p.shop);
  }
  return {};
}

}  // namespace liner
