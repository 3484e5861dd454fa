// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flat blank of the plate: the strip that is bent into the profile, measured along the
// neutral line of the bend (K * t from the inner face, R + K * t from each bend centre; the
// middle of the thickness, t/2, at K = 0.5), in millimetres.
#include <string>
#include <vector>

#include "drawing/Profiles.h"

namespace liner {

struct FlatBlank {
  // The developed length: 2 * (L + (pi/2 - A/2) * (R + K * t) [+ e]), formed in the same
  // order as the neutral-axis result, but not floored.
  double length = 0;
  // The bend lines, as distances from the left end, in order: where each bend begins and ends.
  // True-circle type: L, then L plus the bend's arc on the neutral axis. Eccentric type: the
  // left bend, the flat bottom of 2e, the right bend: L, L + arc, L + arc + 2e, L + 2 arc + 2e,
  // each arc being half the bend, (pi/2 - A/2) * (R + K * t).
  std::vector<double> bendLines;
  friend bool operator==(const FlatBlank&, const FlatBlank&) = default;
};

// What the bend lines of a blank with a width are, in the CAD files: lines across it, ticks at
// both edges (for laser marking), or nothing (for cutting only). A blank without a width always
// has its marks, but for None.
enum class BendLines { Full, Ticks, None };

// e, R, t, L and A of `in` (millimetres and radians) and the K-factor K; P and Pc are not used.
FlatBlank FlatBlankOf(bool trueCircle, const ProfileInputs& in, double K = 0.5);

// The rule the developed length is measured by at the default K, as the report page and the
// CAD drawing's note print it: the neutral line at K = 0.5 of the thickness, t/2 from the inner
// face. A design with a K of the shop's own prints its own (shop/Bend.h: NeutralLineRule).
std::string NeutralLineRuleText();

}  // namespace liner
