// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From the drawing to the press brake: what a design's bend needs at the press, from its
// material (a row of the material table) and the die. Every value is an estimate by a rule of
// shop practice, named here and on the page:
//
// - Springback, the elastic-plastic rule for pure bending: a plate bent on a tool (punch) of
//   radius Ri springs back to the radius Rf with Ri / Rf = 4 X^3 - 3 X + 1, X = Ri * sy / (E * t)
//   (sy the yield, E the modulus, t the thickness). The design's R is the radius the plate keeps
//   (Rf); the tool radius is the Ri in (0, R) that gives it. With c = E * t / (sy * R) that is
//   the root of 4 X^3 - (3 + c) X + 1 = 0 in (0, 1/2), where the cubic falls from 1 to -c/2 and
//   so has exactly one root: found by bisection to the double's precision.
// - The springback ratio K_s = a_f / a_i = (Ri + K t) / (Rf + K t): the neutral line keeps its
//   length, so the angle at the tool a_i is the angle kept a_f over K_s. a_f is each bend's angle
//   measured from flat as the profile has it: type E one bend of 180 deg - A; type H two alike
//   of 90 deg - A/2, or one of 180 deg - A where e = 0. A material row's measured
//   springback_ratio is K_s and replaces the rule: Ri = K_s (R + K t) - K t.
// - The die: opening V = 8 t up to t = 12 mm and 10 t above (or as given; more than 2 t). An
//   air bend takes the radius of about V / 6 by itself: a smaller tool radius floats to it (so
//   V at most 6 Ri keeps the tool's). The flange each bend stands on, measured from the bend's
//   middle, L + (a_f / 2) (R + K t), should be at least 0.7 V, the shortest a die holds.
// - The force of an air bend, F = 1.42 * Rm,max * t^2 * W / V (N, with mm and MPa): the tensile
//   strength's maximum, so the press is never under-sized; W the blank's width. Per metre of
//   bend always, over the blank's width where it is given, against the press's capacity.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/Bend.h"
#include "shop/Job.h"
#include "shop/Material.h"
#include "shop/Problem.h"

namespace liner {

// The design's material as its design file keeps it: the grade's name, the table it was taken
// from and the line of the row that held the design's thickness (for people: the name is looked
// up again in the table at hand).
struct MaterialChoice {
  std::string name;
  std::string table;
  long line = 0;  // 0: not known
  friend bool operator==(const MaterialChoice&, const MaterialChoice&) = default;
};

// The press brake as chosen: the die opening V in mm (none: the default by thickness) and the
// press's capacity in kN (none: not checked).
struct PressSettings {
  std::optional<double> dieOpening;
  std::optional<double> capacityKn;
  bool empty() const { return !dieOpening && !capacityKn; }
  friend bool operator==(const PressSettings&, const PressSettings&) = default;
};

// What the window and liner-calc hold: the material's name (empty: none, and no process), the
// table it is looked up in (null: the shipped one), the table a design file named it from ("":
// chosen here), and the press.
struct ProcessSetting {
  std::string material;
  std::shared_ptr<const MaterialTable> table;
  std::string fromTable;
  PressSettings press;
  bool HasMaterial() const { return !material.empty(); }
  // The table it is looked up in.
  const MaterialTable& Table() const;
};

// What the press brake needs of a design: its type and dimensions as the cycle reads them (mm;
// the angle between the legs A in degrees), the bend's K and the blank's width W (0: none).
struct ProcessDesign {
  bool trueCircle = true;
  double e = 0, R = 0, A = 0, t = 0, L = 0;
  double k = kDefaultKFactor;
  double blankWidth = 0;
};

// A warning about the process; it is still computed.
struct ProcessWarning {
  enum class Kind {
    Floats,             // the tool radius is below V / 6: the bend floats to about V / 6
    ShortFlange,        // the flange is shorter than 0.7 V
    OverCapacity,       // the force over the blank's width exceeds the press's capacity
    CapacityUnchecked,  // a capacity, but no blank width to take the force over
    OtherTable,         // the design file named the material from another table
  } kind = Kind::Floats;
  double toolRadius = 0, naturalRadius = 0, dieOpening = 0, largestDie = 0, twiceT = 0;
  double flange = 0, shortestFlange = 0;
  double forceKn = 0, capacityKn = 0, blankWidth = 0;
  std::string material, table, fromTable;
  friend bool operator==(const ProcessWarning&, const ProcessWarning&) = default;
};
// One line each: "the tool radius 5.99 mm is below the 12.00 mm (V/6) an air bend over V =
// 72.00 mm takes by itself: the bend floats to about 12.00 mm; V at most 35.94 mm keeps the
// tool radius", and in Japanese.
std::string EnglishText(const ProcessWarning& warning);
std::string JapaneseText(const ProcessWarning& warning);

// The process of a design: the material's row, the tool, the angles, the die and the force,
// unrounded, with the warnings.
struct ProcessSheet {
  MaterialRow material;  // the row that holds the design's thickness
  std::string table;     // the table's name
  double t = 0, R = 0, k = kDefaultKFactor;
  bool measured = false;       // K_s is the row's measured springback ratio, not the rule's
  int bends = 1;               // 1, or 2 alike (type H with e != 0)
  double toolRadius = 0;       // Ri, mm
  double bendAngleDeg = 0;     // a_f, each bend's
  double bentAngleDeg = 0;     // a_i
  double overbendDeg = 0;      // a_i - a_f
  double springbackRatio = 1;  // K_s
  double dieOpening = 0;       // V, mm
  bool dieOpeningGiven = false;
  double naturalRadius = 0;       // V / 6
  double flange = 0;              // L + (a_f / 2) (R + K t)
  double shortestFlange = 0;      // 0.7 V
  double blankWidth = 0;          // W, mm; 0: none
  std::optional<double> forceKn;  // over W
  double forceKnPerM = 0;
  std::optional<double> capacityKn;
  std::vector<ProcessWarning> warnings;
  friend bool operator==(const ProcessSheet&, const ProcessSheet&) = default;
};

struct ProcessOutcome {
  std::optional<ProcessSheet> sheet;
  ShopProblem problem;  // when there is no sheet
  friend bool operator==(const ProcessOutcome&, const ProcessOutcome&) = default;
};

// The process of `design` under `setting` (which has a material). The first problem: the
// material not in the table (its names listed), no row of it for the thickness, V not above 2 t,
// a capacity not above 0, no bend to make (R below 0, a bend angle not above 0), a measured
// ratio that leaves no tool radius above 0.
ProcessOutcome ProcessFor(const ProcessSetting& setting, const ProcessDesign& design);
// The first of those alone, which needs no design: the material's name not in the table.
std::optional<ShopProblem> CheckMaterialName(const ProcessSetting& setting);

// The design file's record of the material a sheet was made with.
MaterialChoice ChoiceOf(const ProcessSheet& sheet);
// The record of the material of `setting`: the row its process took (`outcome`, when it made
// one), or the name alone with the table a design file named; none without a material.
std::optional<MaterialChoice> ChoiceOf(const ProcessSetting& setting,
                                       const std::optional<ProcessOutcome>& outcome);
// The press as the design file keeps it: only with a material.
PressSettings PressOf(const ProcessSetting& setting);
// The density (kg/m³) of the setting's material at the thickness t, mm: its row's, or steel's
// (kDefaultDensity) without a material or a row for t. The set's mass takes it.
double DensityFor(const ProcessSetting& setting, double t);

// A value of the press as typed (`what` names it in the problem: "--die-opening", a column, a
// field): wholly a number (digits and one point, blanks around it) above 0.
struct PositiveReading {
  std::optional<double> value;
  ShopProblem problem;
};
PositiveReading ReadPositive(std::string_view text, std::string_view what);

// The rule's tool radius Ri in (0, R) for the radius kept R, thickness t, yield sy and modulus E
// (the elastic-plastic rule above); 0 for R = 0.
double ToolRadiusFor(double R, double t, double yield, double modulus);
// The default die opening for the thickness t: 8 t up to t = 12 mm, 10 t above.
double DefaultDieOpening(double t);
// Kilonewtons in tonnes-force (9.80665 kN each).
double TonnesForce(double kN);

// A value as the sheet shows it: to `decimals` places, rounded half up on its shortest decimal
// form, with a 0 before the point ("0.62", "121.25").
std::string ShownFixed(double value, int decimals);

// The values of a sheet as the outputs list them, each with its English name (the design file's,
// JSON's and --names en's), its caption, its unit and the places it is shown to; a value that is
// not there (the force without a blank width) is none.
struct ProcessValue {
  std::string_view english, caption, unit;
  int decimals;
  std::optional<double> (*of)(const ProcessSheet& sheet);
};
extern const std::array<ProcessValue, 11> kProcessValues;

// The caption of the material on the sheet: "SS400（材料表 materials.csv 3 行）".
std::string MaterialSource(const ProcessSheet& sheet);

}  // namespace liner
