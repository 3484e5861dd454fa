// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a design's set and tolerance classes give, the design file's "job" and "tolerances": the
// set's figures from the flat blank the CAD files cut (its developed length at the design's K,
// unfloored, and the blank's width) and the tolerances of the design's width, angle, developed
// length and blank width. The window and liner-calc both work them out here, from the inputs
// as the cycle read them and the results it gave.
#include <memory>
#include <optional>

#include "calc/Dimensions.h"
#include "drawing/Profiles.h"
#include "shop/Job.h"
#include "shop/Tolerance.h"

namespace liner {

struct DesignFigures {
  std::optional<JobFigures> job;         // where the design has a set
  std::optional<Tolerances> tolerances;  // where it has a class
};

// What the figures are worked out from besides the set and the classes.
struct FiguredDesign {
  bool trueCircle = true;
  ProfileInputs in;    // as the cycle read the texts (the angle in radians)
  double k = 0.5;      // the K the developed length was measured with
  Dimensions results;  // the cycle's
  int teeth = 0;       // the chain's, 0 for none
  double blankWidth = 0;
  double density = kDefaultDensity;
};

// The figures of `design`: the job where `set` is given, the tolerances where `classes` is,
// looked up in `table` (which must hold the classes; none: no tolerances).
DesignFigures FiguresOf(const FiguredDesign& design, const std::optional<SetInputs>& set,
                        const std::optional<ToleranceClasses>& classes,
                        const ToleranceTable* table);

}  // namespace liner
