// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worked example as the window's fields hold it once typed (e = 5, R = 30, 60 degrees,
// L = 50; the thickness 9.0 and the PCD 1220.0 left as the design texts), for tests and
// benchmarks.
#include "cycle/Cycle.h"

namespace liner {

inline FieldTexts WorkedExampleTexts() {
  FieldTexts texts;
  texts.偏芯量 = "5";
  texts.半径R = "30";
  texts.角度 = "60";
  texts.直線部 = "50";
  return texts;
}

}  // namespace liner
