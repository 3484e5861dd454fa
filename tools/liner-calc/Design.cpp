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
  DiscardingSurface surface;
  Outcome outcome;
  outcome.state.角度 = AngleFromText(design.texts.角度);
  outcome.results = 計算(surface, design.trueCircle, design.texts, outcome.state);
  for (const char step : zoom) {
    // A zoom the view refuses at its bounds changes nothing, so a cycle after it would only
    // repeat the last one's results.
    if (Zoom(outcome.state.view, step == '+' ? kZoomInFactor : kZoomOutFactor))
      outcome.results = 計算(surface, design.trueCircle, design.texts, outcome.state);
  }
  return outcome;
}

}  // namespace liner::cli
