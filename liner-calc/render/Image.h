// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing of a design as a PNG image: the plot area of the final view, from its corner
// (gxl, gyb) to (gxr, gyt), at 15 twips per pixel (the window's 96 pixels per inch), on black.
#include <QSize>
#include <string>

#include "liner-calc/compute/Compute.h"

namespace liner::cli {

// No image side is longer than this. Each zoom in makes the plot area 1.25 times as large, so
// without a bound a few dozen zooms would ask for an image of gigabytes. A larger plot area is
// cut, not scaled: the image keeps its upper-left 4096 x 4096 pixels, just as the window shows
// only the part of an enlarged plot area that lies on the screen. 4096 x 4096 RGB32 is 64 MiB.
inline constexpr int kMaxImageSide = 4096;

// The image size for `view`, in pixels: the plot area with its far edges included (the line on
// the right edge x = gxr falls on pixel (gxr - gxl) / 15, one past the span), at least 1 and at
// most kMaxImageSide per side.
QSize ImageSize(const ViewState& view);

// The PNG file of the picture of the cycle that left `finalState`, in `png`. Returns false,
// with the reason in `error`, when it cannot be made.
bool PngOf(const Design& design, const CycleState& finalState, std::string& png,
           std::string& error);

}  // namespace liner::cli
