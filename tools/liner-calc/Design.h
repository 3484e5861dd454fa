#pragma once
// One design as liner-calc computes it: the texts and the profile type of a fresh window, run
// through the window's own recalculation cycle (liner::計算) as the window runs it after the
// texts are set and after each zoom the view accepts.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cycle/Cycle.h"

namespace liner::cli {

struct Design {
  bool trueCircle = true;  // type E; false for the horizontal-eccentric type H
  FieldTexts texts;        // the window's design texts unless given
};

// The input fields by their option and column name, in the window's order from top to bottom.
struct InputField {
  std::string_view name;
  std::string FieldTexts::*text;
};
inline constexpr std::array<InputField, 6> kInputFields{{
    {"eccentricity", &FieldTexts::偏芯量},
    {"radius", &FieldTexts::半径R},
    {"angle", &FieldTexts::角度},
    {"thickness", &FieldTexts::ライナー厚},
    {"straight", &FieldTexts::直線部},
    {"pcd", &FieldTexts::PCD},
}};

// The six results by caption, in the order the window shows them from top to bottom (which
// is not the order the calculation writes them in).
struct ResultColumn {
  std::string_view caption;
  std::string Dimensions::*text;
};
inline constexpr std::array<ResultColumn, 6> kResultColumns{{
    {"幅", &Dimensions::幅},
    {"中立軸", &Dimensions::中立軸},
    {"底径", &Dimensions::底径},
    {"本体外径", &Dimensions::本体外径},
    {"最大外径", &Dimensions::最大外径},
    {"底丈寸法", &Dimensions::底丈寸法},
}};

// "E" is the true-circle type, "H" the horizontal-eccentric one; nothing else is a type.
std::optional<bool> TrueCircleOf(std::string_view type);

// A zoom sequence is made of "+" (zoom in) and "-" (zoom out) only; "" is no zoom.
bool IsZoomSequence(std::string_view zoom);

struct Outcome {
  Dimensions results;  // of the last cycle
  CycleState state;    // as the last cycle left it: the final view, 角度 and the radii
};

// What a fresh window shows (角度 from the angle text, the radii 0) after one cycle and then,
// for each character of `zoom`, the zoom and, when the view accepts it, another cycle. The
// zooms are applied to the view first and the cycle is run once, at the end: the results and
// the state are the same, and the time no longer grows with the texts' length times the steps.
Outcome Compute(const Design& design, std::string_view zoom);

}  // namespace liner::cli
