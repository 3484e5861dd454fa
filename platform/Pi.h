// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace liner {

// The value of pi every formula uses: the double nearest 3.14159265, this eight-decimal value,
// not the full-precision constant. The last bits of the angle and of the arc lengths, on which
// the floored results can depend, come from it.
inline constexpr double kPi = 3.14159265;

}  // namespace liner
