// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From one plate to the sprocket's set. A liner is made by the set: one plate per tooth tip, for
// each sprocket of the shaft, and a few spares. With the flat blank's width the shop quotes and
// orders by what the set weighs and costs:
//
//   quantity      the plates of the set: as given, else the chain's teeth times the sprockets
//                 on the shaft (where the PCD came from a chain), else 1
//   blank area    developed length x width, mm² (the developed length unfloored, on the neutral
//                 line, as the CAD files' outline is)
//   mass          area x t x density (7 850 kg/m³, steel, without a material), kg, per plate and
//                 for the set
//   cut length    the blank's perimeter, 2 (length + width), mm, per plate and for the set
//   bends         per plate: type E one, type H two (one where e = 0, a single bend)
//   cost          mass x price per kg + cut length x price per metre + bends x price per bend,
//                 each price that is given, per plate and for the set
//
// Every figure of the set counts the spares with the quantity: (quantity + spares) x a plate's.
#include <optional>
#include <string>
#include <string_view>

#include "shop/Chain.h"
#include "shop/Problem.h"

namespace liner {

// Steel's density, kg/m³: the mass of a design without a material.
inline constexpr double kDefaultDensity = 7850;
// The most plates, sprockets or spares a count may give: far more than a shop makes.
inline constexpr long long kMaxCount = 1'000'000'000;

// The prices the cost is worked out from, each optional and not negative: per kilogram of
// plate, per metre of cut, per bend.
struct Prices {
  std::optional<double> perKg, perCutMetre, perBend;
  bool Any() const { return perKg || perCutMetre || perBend; }
  friend bool operator==(const Prices&, const Prices&) = default;
};

// What a design says of its set, the design file's "set": the quantity when it is given, the
// sprockets on the shaft, the spares and the prices.
struct SetInputs {
  std::optional<long long> quantity;  // 1 and up; none: from the chain, else 1
  long long sprockets = 1;
  long long spares = 0;
  Prices prices;
  friend bool operator==(const SetInputs&, const SetInputs&) = default;
};

// The quantity of the set: as given, else `teeth` (a chain's, 0 for none) times the sprockets,
// else 1.
long long QuantityOf(const SetInputs& set, int teeth);

// What the figures are worked out from: the type and the eccentricity (for the bends), the
// plate's thickness, the blank's developed length and width (mm; a width of 0 is none), and the
// material's density (kg/m³).
struct PlateOfSet {
  bool trueCircle = true;
  double e = 0;
  double t = 0;
  double blankLength = 0, blankWidth = 0;
  double density = kDefaultDensity;
  int teeth = 0;  // the chain's, 0 for none
};

// The set's figures, the JSON output's "job". A figure that cannot be worked out is none: the
// area, mass and cut length without a blank width (or with a blank or thickness not above 0),
// the cost without a price, or with a price of a figure that is none.
struct JobFigures {
  long long quantity = 1, spares = 0;
  int bends = 1;
  std::optional<double> blankArea;  // mm²
  std::optional<double> mass, setMass;
  std::optional<double> cutLength, setCutLength;  // mm
  std::optional<double> cost, setCost;
  friend bool operator==(const JobFigures&, const JobFigures&) = default;
};
JobFigures JobOf(const SetInputs& set, const PlateOfSet& plate);

// A count given as text: wholly a whole number (digits; blanks around it), from `least` to
// kMaxCount. `what` names it in the problem ("--quantity").
struct CountReading {
  std::optional<long long> count;
  ShopProblem problem;
};
CountReading ReadCount(std::string_view text, std::string_view what, long long least);

// A price given as text: wholly a number (digits and one point), not negative.
struct PriceReading {
  std::optional<double> price;
  ShopProblem problem;
};
PriceReading ReadPrice(std::string_view text, std::string_view what);

}  // namespace liner
