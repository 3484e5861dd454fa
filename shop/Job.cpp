// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/Job.h"

#include <cmath>

#include "platform/Quote.h"
#include "platform/Text.h"
#include "shop/Records.h"

namespace liner {

// Works out what a set of plates weighs, costs and needs in cutting, and reads the counts and
// prices given for it as text. JobOf builds its figures in order: quantity, then area and cut
// length from the blank, then mass from the area, then cost from mass, cut length and bends. An
// input that is absent or unusable leaves the figures that depend on it empty instead of zero.
// ReadCount and ReadPrice keep no state, and each fills either its value or the kind of its
// problem.
long long QuantityOf(const SetInputs& set, int teeth) {
  if (set.quantity) return *set.quantity;
  // 16 teeth on 2 sprockets give 32. The product is worked out in long long, since `sprockets` is
  // one.
  if (teeth > 0) return teeth * set.sprockets;
  return 1;
}

JobFigures JobOf(const SetInputs& set, const PlateOfSet& plate) {
  JobFigures job;
  job.quantity = QuantityOf(set, plate.teeth);
  job.spares = set.spares;
  job.bends = plate.trueCircle || plate.e == 0 ? 1 : 2;
  // Every plate of the set is cut, spares and all.
  const double plates = static_cast<double>(job.quantity + job.spares);
  const bool blank = std::isfinite(plate.blankLength) && plate.blankLength > 0 &&
                     std::isfinite(plate.blankWidth) && plate.blankWidth > 0;
  // A blank of 200 x 50 mm has an area of 10 000 mm² and a cut of 500 mm; at 6 mm and 7850 kg/m³
  // it weighs 0.471 kg.
  if (blank) {
    job.blankArea = plate.blankLength * plate.blankWidth;
    job.cutLength = 2 * (plate.blankLength + plate.blankWidth);
    job.setCutLength = *job.cutLength * plates;
    if (std::isfinite(plate.t) && plate.t > 0) {
      // mm³ to m³: 10^-9.
      job.mass = *job.blankArea * plate.t * 1e-9 * plate.density;
      job.setMass = *job.mass * plates;
    }
  }
  const Prices& prices = set.prices;
  // Each price needs its figure, or a partial sum would pass for the whole cost; this test also
  // makes the dereferences below valid. A price per bend alone gives a cost even without a blank.
  if (prices.Any() && (!prices.perKg || job.mass) && (!prices.perCutMetre || job.cutLength)) {
    double cost = 0;
    if (prices.perKg) cost += *job.mass * *prices.perKg;
    if (prices.perCutMetre) cost += *job.cutLength / 1000 * *prices.perCutMetre;
    if (prices.perBend) cost += job.bends * *prices.perBend;
    job.cost = cost;
    job.setCost = cost * plates;
  }
  return job;
}

CountReading ReadCount(std::string_view text, std::string_view what, long long least) {
  CountReading reading;
  reading.problem.what = std::string(what);
  reading.problem.text = Quote(text);
  // The range is filled in before the text is judged, so whichever problem follows can state it.
  reading.problem.count = static_cast<std::size_t>(least);
  reading.problem.limit = static_cast<std::size_t>(kMaxCount);
  // Wholly a number, and a whole one ("150", "150.0"; not "2.5").
  const std::optional<double> number = StrictVal(TrimBlanks(text));
  if (const auto problem = NumberProblem(number)) {
    reading.problem.kind = *problem;
  } else if (std::trunc(*number) != *number) {
    reading.problem.kind = ShopProblem::Kind::CountNotWhole;
  } else if (*number < static_cast<double>(least) || *number > static_cast<double>(kMaxCount)) {
    reading.problem.kind = ShopProblem::Kind::CountOutOfRange;
  } else {
    // The range was compared as doubles first, so this conversion cannot overflow.
    reading.count = static_cast<long long>(*number);
  }
  return reading;
}

PriceReading ReadPrice(std::string_view text, std::string_view what) {
  PriceReading reading;
  reading.problem.what = std::string(what);
  reading.problem.text = Quote(text);
  const std::optional<double> price = StrictVal(TrimBlanks(text));
  if (const auto problem = NumberProblem(price)) {
    reading.problem.kind = *problem;
    return reading;
  }
  // A -0 is not below 0, so it passes this test and loses its sign below.
  if (*price < 0) {
    reading.problem.kind = ShopProblem::Kind::Negative;
    return reading;
  }
  reading.price = *price + 0.0;  // no -0
  return reading;
}

}  // namespace liner
