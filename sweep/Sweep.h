// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sweep: one input of a design (a field's text, the bend's K, or the teeth of the chain its
// PCD comes from) taken from LO to HI in N steps, everything else as the design has it, each
// step recalculated as the window recalculates a design, at the design's view. The window's
// スイープ… and liner-calc's --sweep both run it from here.
//
// The steps are LO + i (HI - LO) / (N - 1) for i = 0 ... N - 1, worked out exactly from the
// decimal texts of LO and HI and rounded half up to 0.001 (the teeth to whole numbers), each
// written as a field would hold it: its digits, a point and the decimals it needs ("20",
// "20.5", "0.125"). A sweep is refused, with the step named, where two steps round to the same
// text, where a step's text is longer than its field takes, or where its value is not one the
// design takes (a K outside 0 < K <= 1, teeth outside 3 to 10 000, a PCD too long for its
// field); LO and HI themselves must be texts of a field's characters, digits and one point.
//
// How a sweep runs:
//   SweepRequest request;
//   if (auto problem = ReadSweepRequest("radius", "20", "40", "21", request)) ...;
//   const SweepPlanning planning = PlanSweep(request, design);   // the steps, or why not
//   Sweeper sweeper(design, *planning.plan, start);              // start: the view and radii
//   SweepStep step;
//   for (long i = 0; i < planning.plan->steps; ++i) sweeper.Run(i, step);   // step.results ...
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/Dimensions.h"
#include "cycle/Cycle.h"
#include "cycle/Fields.h"
#include "shop/Bend.h"
#include "shop/Chain.h"
#include "shop/Problem.h"
#include "warnings/DesignWarnings.h"

namespace liner {

inline constexpr long kMinSweepSteps = 2;
inline constexpr long kMaxSweepSteps = 1000000;
// A bound is at most this many digits before its point (the longest field, the PCD's 9
// characters, holds no more) and this many after it.
inline constexpr std::size_t kMaxBoundDigits = 9;
inline constexpr std::size_t kMaxBoundDecimals = 18;

enum class SweepKind { Field, KFactor, Teeth };

// What a sweep may vary.
struct SweepVariable {
  std::string_view name;     // liner-calc's VAR and the table's column: a field's English name
  std::string_view caption;  // the window's and the chart's: a field's caption, "K", "歯数"
  std::string_view unit;     // "mm", "度"; "" for K and the teeth
  SweepKind kind;
  const InputField* field;  // Field: the field swept
  int decimals;             // a step is rounded to this many decimals: 3, or 0 for the teeth
};

inline constexpr std::array<SweepVariable, 8> kSweepVariables{{
    {"eccentricity", "偏芯量", "mm", SweepKind::Field, &kInputFields[0], 3},
    {"radius", "半径R", "mm", SweepKind::Field, &kInputFields[1], 3},
    {"angle", "角度", "度", SweepKind::Field, &kInputFields[2], 3},
    {"thickness", "ﾗｲﾅｰ厚", "mm", SweepKind::Field, &kInputFields[3], 3},
    {"straight", "直線部", "mm", SweepKind::Field, &kInputFields[4], 3},
    {"pcd", "PCD", "mm", SweepKind::Field, &kInputFields[5], 3},
    {"k_factor", "K", "", SweepKind::KFactor, nullptr, 3},
    {"teeth", "歯数", "", SweepKind::Teeth, nullptr, 0},
}};

// The variable of that English name (in any case, blanks around it left out), or null.
const SweepVariable* SweepVariableNamed(std::string_view name);

// The design a sweep starts from, as the window or liner-calc holds it: the type, the six
// texts, the bend's setting and the chain its PCD came from, if it did.
struct SweepDesign {
  bool trueCircle = true;
  FieldTexts texts;
  BendSetting bend;
  std::optional<Chain> chain;
};

// Why a sweep cannot run. The first four are faults of the request's form (liner-calc's usage
// errors); the others of its steps.
struct SweepProblem {
  enum class Kind {
    UnknownVariable,  // text: the name given
    NotANumber,       // what: "LO" or "HI", text
    StepCount,        // text: N as given
    Order,            // text: LO, detail: HI
    NotFieldText,     // what, text: a bound with characters no field takes, or too many digits
    Pitch,            // shop: what is wrong with the chain's pitch (teeth)
    SameSteps,        // step, otherStep, text: two steps round to one text
    TooLong,          // step, text, count, limit: a step's text is longer than its field
    StepValue,        // step, shop: a value the design does not take (K, teeth, the PCD)
  };
  Kind kind = Kind::UnknownVariable;
  const SweepVariable* variable = nullptr;
  std::string what, text, detail;
  long step = 0, otherStep = 0;
  std::size_t count = 0, limit = 0;
  ShopProblem shop;
  // True for the faults of the request's form.
  bool OfTheForm() const { return kind <= Kind::Order; }
};

// "step 7 gives radius "1234.568", 8 characters; the field takes 6", and in the window's
// Japanese, the variable by its caption.
std::string EnglishText(const SweepProblem& problem);
std::string JapaneseText(const SweepProblem& problem);

// The variables as a message lists them: "eccentricity, radius, ..., k_factor or teeth".
std::string SweepVariableList(std::string_view last = " or ");

// A sweep asked for: its variable, LO and HI as given, and N.
struct SweepRequest {
  const SweepVariable* variable = nullptr;
  std::string low, high;
  long steps = 0;
};

// Reads a request's parts: the variable's name, LO and HI (numbers, LO < HI) and N (a whole
// number from kMinSweepSteps to kMaxSweepSteps). The first fault of its form, or none.
std::optional<SweepProblem> ReadSweepRequest(std::string_view variable, std::string_view low,
                                             std::string_view high, std::string_view steps,
                                             SweepRequest& request);

// The exact arithmetic of the steps: GCC's and Clang's 128-bit integers.
__extension__ typedef __int128 SweepWide;

// The steps of a request, worked out exactly: LO and HI in units of 10^-scale.
struct SweepPlan {
  const SweepVariable* variable = nullptr;
  long steps = 0;
  SweepWide low = 0, high = 0;
  int scale = 0;
  std::string pitch;  // a sweep of the teeth: the chain's pitch, as given

  // Step i rounded, in units of 10^-decimals (thousandths, or whole teeth).
  std::int64_t Units(long i) const;
  // Step i as its field holds it.
  std::string Text(long i) const;
};

struct SweepPlanning {
  std::optional<SweepPlan> plan;
  SweepProblem problem;
};

// The steps of `request` for `design`, or the first step that cannot be one. A sweep of the
// teeth takes the chain's `pitch` (the design's chain's where it is empty); `pitchWhat` names
// it in a problem.
SweepPlanning PlanSweep(const SweepRequest& request, const SweepDesign& design,
                        std::string_view pitch = {}, std::string_view pitchWhat = "pitch");

// The units of a step as its text: digits, and a point with the decimals it needs.
std::string UnitsText(std::int64_t units, int decimals);

// One step as the window would show it: the variable's text, the six texts, K and the chain
// the step gives the design, the results and the bend's outcome of its cycle, and the design's
// warnings (warnings/) as the window's status line and liner-calc say them for that design.
struct SweepStep {
  long index = 0;
  std::string text;
  FieldTexts texts;
  std::optional<Chain> chain;
  Dimensions results;
  BendOutcome bend;
  std::vector<DesignWarning> warnings;
  // Whether a warning applies to the step: the bend table's, a sprocket too small, no plate,
  // an angle of 180° or more.
  bool Warned() const { return !warnings.empty(); }
};

// Whether a result text is a number (every text but the overflow's).
bool IsResultNumber(std::string_view text);

// Runs the steps of a plan for a design. Each step is the cycle the window runs once the
// field holds the step's text: from `start` (the view, and the radii the window held, which a
// drawing that measures nothing keeps; a fresh window's are 0), with the angle in radians of
// the angle's text and the design's K (or the step's) for its thickness and radius.
class Sweeper {
 public:
  Sweeper(const SweepDesign& design, const SweepPlan& plan, const CycleState& start);
  // Step i into `step`, whose buffers are reused.
  void Run(long i, SweepStep& step) const;

 private:
  const SweepDesign& design_;
  const SweepPlan& plan_;
  CycleState start_;
  ProfileInputs inputs_;  // the design's, read once
  // What the warnings read of the design besides the lengths above: its angle in degrees and
  // which of the fields they look at are given (a step's own text always is).
  double degrees_ = 0;
  bool radiusGiven_ = false, angleGiven_ = false, straightGiven_ = false, pcdGiven_ = false;
};

// The design's own value of the variable, where it has one: the field's value (Val), its K,
// or the teeth of its chain where the sweep's pitch is the chain's.
std::optional<double> CurrentValue(const SweepDesign& design, const SweepPlan& plan);

}  // namespace liner
