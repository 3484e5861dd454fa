// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/Chain.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/Quote.h"
#include "platform/Text.h"
#include "shop/Records.h"

namespace liner {

// With pi to the double's precision: the PCD is new to the calculator and owes nothing to the
// results' historical value of pi (platform/Pi.h), which would move it by a millionth of a mm
// per metre.
double PitchCircleDiameterOf(double pitch, int teeth) {
  // For pitch 12.7 and 16 teeth the angle is 11.25°, its sine 0.19509, and the result 65.098. The
  // teeth have to be checked first: from kMinTeeth up the angle is at most 60° and the sine stays
  // above 0, while 0 teeth would ask for the sine of infinity and give NaN.
  return pitch / std::sin(std::numbers::pi / teeth);
}

// to_chars takes no notice of the locale, so the decimal separator is a point whatever the user's
// settings. The largest double has 309 digits before the point; with a sign, the point and three
// decimals that is 314 characters, within the buffer.
std::string PcdText(double pcd) {
  char buffer[400];  // the largest double in fixed notation
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, pcd, std::chars_format::fixed, 3);
  return std::string(buffer, end.ptr);
}

namespace {

// Sets only the kind and the two texts; a caller that knows a line, a count or a limit adds it to
// the problem it gets back.
ShopProblem ValueProblem(ShopProblem::Kind kind, std::string_view what, std::string text) {
  ShopProblem p;
  p.kind = kind;
  p.what = std::string(what);
  p.text = std::move(text);
  return p;
}

// The pitch: wholly a number above 0.
std::optional<ShopProblem> CheckPitch(std::string_view pitch, std::string_view what,
                                      double& value) {
  // A number longer than a pitch is written has more digits than it takes.
  std::optional<double> number = StrictVal(TrimBlanks(pitch));
  // The number is swapped for HUGE_VAL so that an overlong text goes through NumberProblem like
  // other numbers, not through a check of its own.
  if (number && pitch.size() > kMaxPitchText) number = HUGE_VAL;
  if (const auto problem = NumberProblem(number)) return ValueProblem(*problem, what, Quote(pitch));
  // Written as a negated comparison so that NaN would be refused along with 0 and negative
  // numbers. `value` is set only after this test, so a caller may use it only when no problem
  // comes back.
  if (!(*number > 0)) return ValueProblem(ShopProblem::Kind::PitchNotPositive, what, Quote(pitch));
  value = *number;
  return std::nullopt;
}

// The caller supplies `text` because the count may come from a typed text or from a stored int,
// and the problem should show it as it was given.
std::optional<ShopProblem> CheckTeeth(long long teeth, std::string_view what, std::string text) {
  if (teeth < kMinTeeth || teeth > kMaxTeeth) {
    ShopProblem p = ValueProblem(ShopProblem::Kind::TeethOutOfRange, what, std::move(text));
    p.limit = kMaxTeeth;
    return p;
  }
  return std::nullopt;
}

// The PCD text of a checked pitch and teeth, if it fits.
ChainReading Finish(Chain chain, double pitch, std::size_t maxPcd) {
  ChainReading reading;
  reading.pcd = PcdText(PitchCircleDiameterOf(pitch, chain.teeth));
  // The length counts the point and the decimals: "65.098" fits a maxPcd of 6, "100.000" does not.
  // The PCD moves into the problem's text and is cleared from the reading, so a failed reading
  // carries neither a chain nor a PCD.
  if (reading.pcd.size() > maxPcd) {
    reading.problem.kind = ShopProblem::Kind::PcdTooLong;
    reading.problem.text = reading.pcd;
    reading.problem.count = reading.pcd.size();
    reading.problem.limit = maxPcd;
    reading.pcd.clear();
    return reading;
  }
  reading.chain = std::move(chain);
  return reading;
}

}  // namespace

ChainReading ReadChain(std::string_view pitch, std::string_view teeth, std::size_t maxPcd,
                       std::string_view pitchWhat, std::string_view teethWhat) {
  ChainReading reading;
  double p = 0;
  // The pitch is checked before the teeth, so when both are wrong only the pitch is reported.
  if (auto problem = CheckPitch(pitch, pitchWhat, p)) {
    reading.problem = *problem;
    return reading;
  }
  // The teeth: wholly a number, and a whole one ("16", "16.0"; not "16.5").
  const std::optional<double> n = StrictVal(TrimBlanks(teeth));
  if (const auto problem = NumberProblem(n)) {
    reading.problem = ValueProblem(*problem, teethWhat, Quote(teeth));
    return reading;
  }
  if (std::trunc(*n) != *n) {
    reading.problem = ValueProblem(ShopProblem::Kind::TeethNotWhole, teethWhat, Quote(teeth));
    return reading;
  }
  // The number is brought near the limits before it becomes an integer, since converting a double
  // outside long long's range is undefined. 1e30 becomes 10001 and is refused, as is 2, which
  // becomes 0; the problem still quotes the text as given.
  if (auto problem = CheckTeeth(*n < kMinTeeth   ? 0
                                : *n > kMaxTeeth ? kMaxTeeth + 1LL
                                                 : static_cast<long long>(*n),
                                teethWhat, Quote(teeth))) {
    reading.problem = *problem;
    return reading;
  }
  // The cast to int cannot overflow here, because CheckTeeth has kept the count within kMaxTeeth.
  // The chain stores the pitch as text without its blanks, not as the parsed number, so the digits
  // stay as typed.
  return Finish(Chain{std::string(TrimBlanks(pitch)), static_cast<int>(*n)}, p, maxPcd);
}

// Runs the same pitch, teeth and length checks as ReadChain, so a stored chain meets the same
// rules as a typed one. The chain that comes back is an unchanged copy of the one given.
ChainReading CheckChain(const Chain& chain, std::size_t maxPcd) {
  ChainReading reading;
  double p = 0;
  if (auto problem = CheckPitch(chain.pitch, "pitch", p)) {
    reading.problem = *problem;
    return reading;
  }
  if (auto problem = CheckTeeth(chain.teeth, "teeth", std::to_string(chain.teeth))) {
    reading.problem = *problem;
    return reading;
  }
  return Finish(chain, p, maxPcd);
}

ChainList ParseChainList(std::string_view bytes) {
  ChainList list;
  // Each holds the cell index of its column once the header is read. They live outside the lambda
  // because the header's record sets them and the later records use them.
  std::optional<std::size_t> designation, standard, pitch, japanese;
  bool header = false;
  std::size_t columns = 0;
  list.problem = ForEachRecord(bytes, [&](const CsvRecord& record) -> std::optional<ShopProblem> {
    ShopProblem p;
    p.line = record.line;
    if (!header) {
      for (std::size_t i = 0; i < record.cells.size(); ++i) {
        const std::string_view name = TrimBlanks(record.cells[i]);
        // Column names are matched after trimming but with their case, so "Pitch_mm" is an unknown
        // column.
        std::optional<std::size_t>* slot = name == "designation"   ? &designation
                                           : name == "standard"    ? &standard
                                           : name == "pitch_mm"    ? &pitch
                                           : name == "standard_ja" ? &japanese
                                                                   : nullptr;
        if (!slot) {
          p.kind = ShopProblem::Kind::UnknownColumn;
          p.text = Quote(record.cells[i]);
          p.detail = "designation, standard, pitch_mm, standard_ja";
          return p;
        }
        if (*slot) {
          p.kind = ShopProblem::Kind::RepeatedColumn;
          p.text = Quote(record.cells[i]);
          return p;
        }
        *slot = i;
      }
      // standard_ja is left out of this loop because it is optional; the three listed here are
      // dereferenced for each row without a further test.
      for (const auto& [slot, name] :
           {std::pair{&designation, "designation"}, std::pair{&standard, "standard"},
            std::pair{&pitch, "pitch_mm"}}) {
        if (!*slot) {
          p.kind = ShopProblem::Kind::MissingColumn;
          p.text = Quote(name);
          return p;
        }
      }
      header = true;
      columns = record.cells.size();
      return std::nullopt;
    }
    // Has to come before the cells are picked: equal counts keep the column indexes, taken from
    // the header, within this record.
    if (record.cells.size() != columns) {
      p.kind = ShopProblem::Kind::CellCount;
      p.count = record.cells.size();
      p.limit = columns;
      return p;
    }
    ChainPitch row{std::string(TrimBlanks(record.cells[*designation])),
                   std::string(TrimBlanks(record.cells[*standard])),
                   std::string(TrimBlanks(record.cells[*pitch])),
                   japanese ? std::string(TrimBlanks(record.cells[*japanese])) : std::string()};
    double value = 0;
    // The parsed value is dropped, since the row keeps the pitch as text. CheckPitch knows nothing
    // of lines, so the line is added to its problem here.
    if (auto problem = CheckPitch(row.pitch, "pitch_mm", value)) {
      problem->line = record.line;
      return problem;
    }
    // Rows taken before a faulty one stay in the list, so a caller should look at `problem` before
    // it uses `chains`.
    list.chains.push_back(std::move(row));
    return std::nullopt;
  });
  // Reached with no header when no record came at all. A header without rows is no problem and
  // gives an empty list.
  if (!list.problem && !header) {
    ShopProblem p;
    p.kind = ShopProblem::Kind::NoHeader;
    list.problem = p;
  }
  return list;
}

}  // namespace liner
