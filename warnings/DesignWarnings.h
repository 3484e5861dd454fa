// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design's warnings: what a design is still computed with but no plate is made from as it
// stands, each said in words with its reason, in English (liner-calc) and in Japanese (the
// window's status line, the report page, liner-calc under a Japanese locale). They are found
// once, here, below both programs, by the checks of one table, kDesignChecks, each row a check
// of its own and the warnings in the table's order:
//
//   bend      what the bend table said of the design's bend: its R/t below the least the shop
//             bends at, or no row for its thickness and R/t (K stays 0.5);
//   sprocket  底径 ≤ 0 with a PCD given: the sprocket is too small for the plate;
//   plate     幅 ≤ 0 or 中立軸 ≤ 0 with R, the angle and the straight part given: no plate has
//             these dimensions;
//   angle     an angle of 180° or more: the legs open flat or past it, and no bend is left;
//   process   what the press brake's process said of a design with a material: a tool radius
//             the bend floats past, a flange shorter than the die holds, a force over the
//             press's capacity.
//
// A later check is a row of the table with its function.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/Dimensions.h"
#include "cycle/Cycle.h"
#include "shop/Bend.h"
#include "shop/Process.h"

namespace liner {

// What the checks read of one design: the inputs as the cycle reads them (Val), which of them
// were given (a text that is not empty, blanks and line breaks aside), the six results as they
// are shown, the bend's outcome and the process at the press brake (none without a material).
// The results, the bend and the process are the caller's, referred to.
struct DesignFacts {
  double radius = 0, angle = 0, straight = 0, pcd = 0;  // mm, and the angle in degrees
  bool radiusGiven = false, angleGiven = false, straightGiven = false, pcdGiven = false;
  const Dimensions& results;
  const BendOutcome& bend;
  const ProcessSheet* process = nullptr;
};

// The facts of a design whose fields hold `texts`.
DesignFacts FactsOf(const FieldTexts& texts, const Dimensions& results, const BendOutcome& bend,
                    const ProcessSheet* process = nullptr);

// Whether a field's text gives its value: anything but blanks and line breaks.
bool Given(std::string_view text);

// One warning: the check that found it (its row's name) and what it says.
struct DesignWarning {
  std::string_view check;
  std::string english, japanese;
  friend bool operator==(const DesignWarning&, const DesignWarning&) = default;
};
inline const std::string& EnglishText(const DesignWarning& warning) { return warning.english; }
inline const std::string& JapaneseText(const DesignWarning& warning) { return warning.japanese; }

// A row of the table: its name, and the warnings it finds in a design, appended to `found`
// (DesignWarnings names the row in each).
struct DesignCheck {
  std::string_view name;
  void (*find)(const DesignFacts& facts, std::vector<DesignWarning>& found);
};

void FindBendWarnings(const DesignFacts& facts, std::vector<DesignWarning>& found);
void FindSprocketTooSmall(const DesignFacts& facts, std::vector<DesignWarning>& found);
void FindNoPlate(const DesignFacts& facts, std::vector<DesignWarning>& found);
void FindAngleTooLarge(const DesignFacts& facts, std::vector<DesignWarning>& found);
void FindProcessWarnings(const DesignFacts& facts, std::vector<DesignWarning>& found);

inline constexpr std::array<DesignCheck, 5> kDesignChecks{{
    {"bend", FindBendWarnings},
    {"sprocket", FindSprocketTooSmall},
    {"plate", FindNoPlate},
    {"angle", FindAngleTooLarge},
    {"process", FindProcessWarnings},
}};

// Every warning of the design, in the table's order; none for a design no plate needs a word on.
std::vector<DesignWarning> DesignWarnings(const DesignFacts& facts);

}  // namespace liner
