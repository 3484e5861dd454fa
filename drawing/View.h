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

// Zooms about the corner (gxl, gyb) by `factor`; returns false and leaves the view unchanged
// where the zoom would leave the bounds that keep drawing and calculation sound.
bool Zoom(ViewState& view, double factor);

// The strict four-sided test on the plot area: gxl < x < gxr and gyb < y < gyt.
bool InPlotArea(const ViewState& view, double x, double y);

void 方眼紙(Surface& surface, const ViewState& view);
void xy軸(Surface& surface, const ViewState& view);

}  // namespace liner
