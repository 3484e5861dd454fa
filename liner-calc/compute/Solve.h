// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// liner-calc --solve: the input text for which one result, as the window shows it, equals a
// target to the thousandth, found on the very same cycle the window runs (drawing included, as
// three results depend on the radii it measures).
#include <optional>
#include <string>
#include <string_view>

#include "liner-calc/compute/Compute.h"

namespace liner::cli {

// The range is scanned at this many equal steps (kScanSteps + 1 designs), each interval where
// the result crosses the target is bisected at most kBisections times, and at most
// kCandidateDecimals + 1 numbers of decimals are tried for its shortest text (two texts each).
// The scan stops at the second interval that holds a solution, so a solve computes at most
// 1001 + 1000 * (100 + 18) designs, whatever the input.
inline constexpr int kScanSteps = 1000;
inline constexpr int kBisections = 100;
inline constexpr int kCandidateDecimals = 8;

struct SolveRange {
  double low = 0, high = 0;
};

// The range searched when none is given: from 0 (the fields take no sign) to a length no plate
// reaches, in millimetres, or to 180 degrees for the angle between the legs.
SolveRange DefaultRange(const InputField& variable);

// The variables a solve may look for: eccentricity, radius, angle, thickness and straight.
bool IsSolveVariable(const InputField& field);

struct Solution {
  enum class Kind { Found, NotFound, Independent } kind = Kind::NotFound;
  std::string text;          // Found: the input text, the shortest that gives the target
  Outcome outcome;           // Found: the cycle run with it
  bool othersExist = false;  // Found: another solution lies further up the range
  // Independent: the result shows one text, not the target, for every value of the range.
  std::string low, high;  // NotFound, Independent: the result texts seen, lowest and highest
};

// Looks for the smallest text of `variable` in `range` for which `result` of `design` (its
// other texts and type as given), after `zoom`, shows `target` rounded to three decimals.
Solution Solve(const Design& design, std::string_view zoom, const InputField& variable,
               const ResultColumn& result, double target, SolveRange range);

}  // namespace liner::cli
