// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears of the window beyond Qt's own: each result label is named by its
// caption, value and unit ("底径 1152.000 mm"), labelled by its caption label (and the caption
// labels it), and described by its note (the K it was measured with, warnings); the window gains
// a child that stands for the plot area (the graph paper the profile is drawn on), named,
// described by profile type and scale, and placed where the area is.
// The input fields need nothing here: their caption labels are their buddies.

namespace liner {

// Installs the interfaces once per process; later calls do nothing.
void InstallWindowAccessibility();

}  // namespace liner
