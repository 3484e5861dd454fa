#include "tools/liner-calc/Design.h"

#include <algorithm>

#include "drawing/View.h"

namespace liner::cli {
namespace {

// The results need no picture, only the radii the drawing measures on its way.
class DiscardingSurface final : public Surface {
 protected:
  void Paint(const SurfaceOp&) override {}
};

}  // namespace

std::optional<bool> TrueCircleOf(std::string_view type) {
  if (type == "E") return true;
  if (type == "H") return false;
  return std::nullopt;
}

bool IsZoomSequence(std::string_view zoom) {
  return std::all_of(zoom.begin(), zoom.end(), [](char c) { return c == '+' || c == '-'; });
}

Outcome Compute(const Design& design, std::string_view zoom) {
  Outcome outcome;
  outcome.state.角度 = AngleFromText(design.texts.角度);
  // A cycle leaves nothing behind that the next one reads but the radii, and whether the
  // drawing measures them depends on the texts alone (the angle and the straight part), not on
  // the view; so the cycle after the last accepted zoom gives what a cycle after every step
  // would have given. The zooms go to the view first, and the texts are read once, in the one
  // cycle. A zoom the view refuses at its bounds changes nothing.
  for (const char step : zoom)
    Zoom(outcome.state.view, step == '+' ? kZoomInFactor : kZoomOutFactor);
  DiscardingSurface surface;
  outcome.results = 計算(surface, design.trueCircle, design.texts, outcome.state);
  return outcome;
}

}  // namespace liner::cli
