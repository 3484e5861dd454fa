// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/View.h"

#include <cmath>

namespace liner {

bool Zoom(ViewState& view, double factor) {
  // The five assignments in their order, each from the values current at that step; the bounds
  // (kMinScale, kMaxScale) and why they lie where they do are in View.h.
  ViewState next = view;
  next.xb = factor * next.xb;
  next.gxr = next.gxl + factor * (next.gxr - next.gxl);
  next.gyt = next.gyb + factor * (next.gyt - next.gyb);
  next.zrx = next.gxl + factor * (next.zrx - next.gxl);
  next.zry = next.gyb + factor * (next.zry - next.gyb);

  const bool scaleInBounds = next.xb >= kMinScale && next.xb <= kMaxScale;
  const bool finite = std::isfinite(next.gxr) && std::isfinite(next.gyt) &&
                      std::isfinite(next.zrx) && std::isfinite(next.zry);
  if (!scaleInBounds || !finite) return false;
  view = next;
  return true;
}

bool InPlotArea(const ViewState& view, double x, double y) {
  return view.gxl < x && x < view.gxr && view.gyb < y && y < view.gyt;
}

void 方眼紙(Surface& surface, const ViewState& view) {
  const Rgb color = QBColor(1);
  surface.SetLayer(Layer::Grid);
  // Start, limit (the far edge plus one twip) and step are fixed when each loop starts; the
  // variable is advanced by adding the step, so rounding accumulates from line to line.
  const double step = 10 * view.xb;  // 10 mm in twips

  const double yLimit = view.gyt + 1;
  int lines = 0;
  for (double y = view.gyb; y <= yLimit && lines < kMaxGridLinesPerDirection; y += step) {
    surface.Line(static_cast<float>(view.gxl), static_cast<float>(y), static_cast<float>(view.gxr),
                 static_cast<float>(y), color);
    ++lines;
  }

  const double xLimit = view.gxr + 1;
  lines = 0;
  for (double x = view.gxl; x <= xLimit && lines < kMaxGridLinesPerDirection; x += step) {
    surface.Line(static_cast<float>(x), static_cast<float>(view.gyb), static_cast<float>(x),
                 static_cast<float>(view.gyt), color);
    ++lines;
  }
}

void xy軸(Surface& surface, const ViewState& view) {
  const Rgb color = QBColor(2);
  surface.SetLayer(Layer::Axes);
  // The horizontal axis left to right at the origin's height, then the vertical axis upwards
  // from the lower edge.
  surface.Line(static_cast<float>(view.gxl), static_cast<float>(view.zry),
               static_cast<float>(view.gxr), static_cast<float>(view.zry), color);
  surface.Line(static_cast<float>(view.zrx), static_cast<float>(view.gyt),
               static_cast<float>(view.zrx), static_cast<float>(view.gyb), color);
}

}  // namespace liner
