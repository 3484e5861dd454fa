// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A zoom of as many steps as a test wants, every one of them accepted by the view: in where the
// scale is at most the starting one, out where it is above, so the scale stays between 15 and
// 25 twips per millimetre however long the zoom, far inside the bounds of the scale
// (drawing/View.h), where every step is accepted. Header only, for tests that link no drawing.
#include <cstddef>
#include <string>

#include "drawing/View.h"

namespace liner {

inline std::string AcceptedSteps(std::size_t count) {
  std::string steps;
  steps.reserve(count);
  const double start = ViewState{}.xb;
  double scale = start;
  while (steps.size() < count) {
    const bool in = scale <= start;
    scale *= in ? kZoomInFactor : kZoomOutFactor;
    steps += in ? '+' : '-';
  }
  return steps;
}

}  // namespace liner
