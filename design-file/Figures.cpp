// SPDX-License-Identifier: GPL-3.0-or-later
#include "design-file/Figures.h"

#include <cmath>

#include "drawing/FlatBlank.h"
#include "platform/Text.h"

namespace liner {

DesignFigures FiguresOf(const FiguredDesign& design, const std::optional<SetInputs>& set,
                        const std::optional<ToleranceClasses>& classes,
                        const ToleranceTable* table) {
  DesignFigures figures;
  if (set) {
    PlateOfSet plate;
    plate.trueCircle = design.trueCircle;
    plate.e = design.in.e;
    plate.t = design.in.t;
    plate.blankLength = FlatBlankOf(design.trueCircle, design.in, design.k).length;
    plate.blankWidth = design.blankWidth;
    plate.density = design.density;
    plate.teeth = design.teeth;
    figures.job = JobOf(*set, plate);
  }
  if (classes && classes->Any() && table) {
    // The dimensions as the drawing gives them: the result texts' values; a text that is no
    // number (an overflow) has nothing to hold.
    const auto value = [](const std::string& text) {
      return StrictVal(text).value_or(std::nan(""));
    };
    figures.tolerances = TolerancesOf(
        *table, *classes,
        {value(design.results.幅), design.in.L, value(design.results.中立軸), design.blankWidth});
  }
  return figures;
}

}  // namespace liner
