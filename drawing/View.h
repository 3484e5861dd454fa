// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view state that places and scales the drawing, the zoom, and the plot area's graph paper
// and axes.
#include "platform/Surface.h"

namespace liner {

// Twips of the window's drawing surface; xb is the scale in twips per millimetre.
struct ViewState {
  double zrx = 6000, zry = 2100;  // drawing origin
  double xb = 20;                 // scale s
  double gxl = 3600, gxr = 8400;  // left and right edges of the plot area
  double gyb = 500, gyt = 4100;   // upper (smaller y) and lower edges
  friend bool operator==(const ViewState&, const ViewState&) = default;
};

inline constexpr double kZoomInFactor = 1.25;
inline constexpr double kZoomOutFactor = 0.75;

// The bounds of the zoom, in twips per millimetre. Each zoom multiplies the scale, the plot
// area's size and the origin's offset from the corner (gxl, gyb) by the same factor, so the scale
// alone tells how far a view has been zoomed.
//
// kMinScale: a 10 mm grid square is then 0.1 twip and the default plot area a couple of twips,
// less than one pixel. Below a step of one twip the one-twip margin of the grid admits about
// 1 / step extra lines, so down to this scale the grid keeps fewer than 19 + 11 horizontal and
// 25 + 11 vertical lines. 26 zoom-outs from the default scale of 20 stay above it.
inline constexpr double kMinScale = 0.01;
// kMaxScale: one millimetre is then 10^6 twips (about 67 000 pixels), a grid step of 10^7 twips;
// 48 zoom-ins from the default scale stay below it. The plot area then reaches about 2.4e8
// twips, where a single-precision coordinate is still good to about half a pixel, and a 999 999
// mm input is about 1e12 twips, far inside the single-precision range.
inline constexpr double kMaxScale = 1e6;

// The graph paper draws at most this many lines in each direction, whatever the view: a view
// handed over directly (a step of 0, a negative or NaN step, an infinite or huge extent, a start
// too large for the step to advance it) would otherwise never end its loop. Every view the zoom
// allows stays far below it.
inline constexpr int kMaxGridLinesPerDirection = 1000;

// Zooms about the corner (gxl, gyb) by `factor`: xb, gxr, gyt, zrx and zry in this order, each
// from the values current at that step. Returns false and leaves the view unchanged where the
// zoomed scale would lie outside [kMinScale, kMaxScale] or an edge or the origin would not be
// finite.
bool Zoom(ViewState& view, double factor);

// The strict four-sided test on the plot area: gxl < x < gxr and gyb < y < gyt.
bool InPlotArea(const ViewState& view, double x, double y);

// The 10 mm grid in QBColor(1): horizontal lines from y = gyb while y <= gyt + 1, then vertical
// lines from x = gxl while x <= gxr + 1, the variable advanced by 10 * xb twips each pass.
void 方眼紙(Surface& surface, const ViewState& view);
// The axes through the origin in QBColor(2): (gxl, zry) to (gxr, zry), then (zrx, gyt) to
// (zrx, gyb).
void xy軸(Surface& surface, const ViewState& view);

}  // namespace liner
