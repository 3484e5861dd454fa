// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/FlatBlank.h"

#include "platform/Pi.h"

namespace liner {

FlatBlank FlatBlankOf(bool trueCircle, const ProfileInputs& in, double K) {
  // The same steps as the neutral-axis result: h, q, m = q * h (half the bend's arc), k.
  const double h = in.R + (K * in.t);
  const double q = (kPi / 2) - (in.A / 2);
  const double m = q * h;
  double k = in.L + m;
  if (!trueCircle) k = k + in.e;
  k = 2 * k;

  FlatBlank blank;
  blank.length = k;
  if (trueCircle) {
    blank.bendLines = {in.L, in.L + (m + m)};
  } else {
    const double leftEnd = in.L + m;
    const double rightStart = leftEnd + (in.e + in.e);
    blank.bendLines = {in.L, leftEnd, rightStart, rightStart + m};
  }
  return blank;
}

std::string NeutralLineRuleText() { return "中立軸 K = 0.5 (t/2)"; }

}  // namespace liner
