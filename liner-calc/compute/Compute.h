// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One design as liner-calc computes it: the texts and the profile type of a fresh window, run
// through the recalculation cycle of cycle/ (liner::計算), the one the window runs, once after
// the texts are set, then once more after each zoom the view accepts.
#include <optional>
#include <string>
#include <string_view>

#include "cycle/Cycle.h"
#include "cycle/Fields.h"
#include "design-file/Figures.h"
#include "liner-calc/messages/Translation.h"
#include "platform/Text.h"
#include "shop/Bend.h"
#include "shop/Chain.h"
#include "shop/Job.h"
#include "shop/Process.h"
#include "shop/Tolerance.h"

namespace liner::cli {

struct Design {
  bool trueCircle = true;      // type E; false for the horizontal-eccentric type H
  FieldTexts texts;            // the window's design texts unless given
  BendSetting bend;            // K = 0.5 unless given, or a bend table
  std::optional<Chain> chain;  // the chain the PCD text came from, if it did
  // The set of plates and the tolerance classes, where they were asked for.
  std::optional<SetInputs> set;
  std::optional<ToleranceClasses> tolerance;
  std::string name;  // the part's name (a table's column "name"), or ""
  // The material (none: steel's density for the mass, and no process) and the press for the
  // press brake, and the blank's width (mm; 0 for none) the force is over.
  ProcessSetting process;
  double blankWidth = 0;
};

// The input fields and the six results are the window's, listed once in cycle/Fields.h with
// their names, captions, members and lengths; they go by the same names here.
using liner::InputField;
using liner::kInputFields;
using liner::kResultColumns;
using liner::ResultColumn;

// The input field or the result named `name`: its English name in any case, or its caption,
// both less surrounding blanks. Null when there is none of that name.
const InputField* InputFieldNamed(std::string_view name);
const ResultColumn* ResultNamed(std::string_view name);

// Names are matched as platform/Text.h's TrimBlanks and EqualIgnoringCase match them.
using liner::EqualIgnoringCase;
using liner::TrimBlanks;

// The number the window reads from `text` (Val) as this program writes it in a message:
// Str's digits, or "infinity" / "-infinity" beyond the double range.
std::string ReadAs(std::string_view text);

// True when the window reads `text` as it stands: wholly one number, or empty (a field left
// blank, which is 0; blanks and line breaks alone count as empty). Any other text is read
// through its leading number, and liner-calc says so.
bool ReadAsWritten(std::string_view text);

// The warning that the sprockets counted for nothing: a set without a quantity of its own and
// without a chain's teeth is one plate.
inline constexpr const char* kSprocketsWithoutTeeth = Marked(
    "the sprockets count only with the chain's teeth (--pitch and --teeth, or the "
    "columns pitch and teeth): without them or a quantity the set is 1 plate");

// The end of the message that fails a design under --strict, after the name and the quoted text.
inline constexpr const char* kNotWhollyANumber = Marked("%1 is not wholly a number (--strict)");

// "E" is the true-circle type, "H" the horizontal-eccentric one; nothing else is a type.
std::optional<bool> TrueCircleOf(std::string_view type);

// A zoom sequence is made of "+" (zoom in) and "-" (zoom out) only; "" is no zoom.
bool IsZoomSequence(std::string_view zoom);

struct Outcome {
  Dimensions results;  // of the last cycle
  CycleState state;    // as the last cycle left it: the final view, 角度, the radii and K
  BendOutcome bend;    // the design's K and its source, and the warnings about its bend
  // With a material: the process at the press brake, or why there is none.
  std::optional<ProcessOutcome> process;
};

// What a fresh window shows (角度 from the angle text, the radii 0) after one cycle and then,
// for each character of `zoom`, the zoom and, when the view accepts it, another cycle. The
// zooms are applied to the view first and the cycle is run once, at the end: the results and
// the state are those of a cycle after each zoom, and the time grows with the texts' length
// plus the steps, not with their product.
Outcome Compute(const Design& design, std::string_view zoom);

// The same for a table's row, whose texts are read once as they arrive: InputsOf gives the
// inputs of the cycle read from a design's texts (the angle in radians), ReadInput reads one
// field's text into them as the cycle reads that field (and tells whether the text is read as
// written, ReadAsWritten), and Compute on them gives what Compute of the texts gives.
ProfileInputs InputsOf(const FieldTexts& texts);
bool ReadInput(const InputField& field, std::string_view text, ProfileInputs& in);
// `bend` gives the design's K from its thickness and radius (BendFor).
Outcome Compute(bool trueCircle, const ProfileInputs& in, std::string_view zoom,
                const BendSetting& bend = {});

// The set's figures and the tolerances of a design computed (the job where it has a set, the
// tolerances where it has a class, in `table`), with the blank `blankWidth` mm wide (0: none).
DesignFigures FiguresOf(const Design& design, const ProfileInputs& in, const Outcome& outcome,
                        double blankWidth, const ToleranceTable* table);
// What the press brake needs of a design computed: its type and the inputs as the cycle read
// them, the angle between the legs in degrees as its text reads (Val), the K the developed
// length was measured with and the blank's width.
ProcessDesign ProcessDesignOf(bool trueCircle, const ProfileInputs& in, double angleDegrees,
                              double k, double blankWidth);

// The view of a fresh window after `zoom`: the zooms depend on nothing of the design, so a
// table works the sequence out once and computes every row at that view, with what Compute
// of the sequence gives.
ViewState ViewAfter(std::string_view zoom);
Outcome Compute(bool trueCircle, const ProfileInputs& in, const ViewState& view,
                const BendSetting& bend = {});

}  // namespace liner::cli
