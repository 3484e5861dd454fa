// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/Process.h"

#include <cmath>
#include <numbers>

#include "platform/Quote.h"
#include "platform/Text.h"

namespace liner {

// Works out how a press brake bends a design's plate, or names the first problem that prevents it.
// ProcessFor finds the grade's row in the setting's table, or in the shipped one where none is
// set, checks the press and the bend, fills a ProcessSheet and then adds warnings that compare the
// sheet's values. The warning texts and kProcessValues serve to show the result. The remaining
// functions read a positive number, format values, and give the material choice, density and press
// settings, with a fallback where the setting has no material.
const MaterialTable& ProcessSetting::Table() const { return table ? *table : *ShippedMaterials(); }

// Solves the springback equation Ri / R = 4 X^3 - 3 X + 1 with X = Ri * yield / (modulus * t), for
// the tool radius Ri that springs open to R. For R = 100, t = 10, yield 245 and modulus 205000, c
// is about 83.7, X about 0.01154 and Ri about 96.5. yield must not be 0, as c divides by it.
double ToolRadiusFor(double R, double t, double yield, double modulus) {
  if (!(R > 0)) return 0;
  // The root of h(X) = 4 X^3 - (3 + c) X + 1 in (0, 1/2): h(0) = 1, h(1/2) = -c/2, and h falls
  // throughout, so halving the interval keeps the root inside it until it holds no double
  // between its ends.
  const double c = modulus * t / (yield * R);
  // Since Ri = X * c * R, putting it into the springback equation and dividing by R gives c * X =
  // 4 X^3 - 3 X + 1, which is h(X) = 0.
  const auto h = [c](double x) { return 4 * x * x * x - (3 + c) * x + 1; };
  double low = 0, high = 0.5;
  // The count is only a backstop: from a width of 1/2, a double's range allows about 1,100
  // halvings, so the break below comes first.
  for (int i = 0; i < 2000; ++i) {
    const double middle = low + (high - low) / 2;
    // Once the midpoint rounds to an end, another step would change nothing. Until then h above 0
    // means the root lies to the right, so low moves up; otherwise high moves down.
    if (middle <= low || middle >= high) break;
    (h(middle) > 0 ? low : high) = middle;
  }
  const double x = low + (high - low) / 2;
  // Ri = Rf (4 X^3 - 3 X + 1): between 0 and R whatever c is.
  return R * (4 * x * x * x - 3 * x + 1);
}

// Gives either a value or a problem with its kind, what and text set; the caller tells them apart
// by whether value is set.
PositiveReading ReadPositive(std::string_view text, std::string_view what) {
  PositiveReading reading;
  const std::optional<double> number = StrictVal(TrimBlanks(text));
  if (number && *number > 0 && std::isfinite(*number)) {
    reading.value = number;
    return reading;
  }
  // A finite number that gets here is 0 or below, so "-5" is NotPositive and "abc" is NotANumber.
  reading.problem.kind = number && std::isfinite(*number) ? ShopProblem::Kind::NotPositive
                                                          : ShopProblem::Kind::NotANumber;
  reading.problem.what = std::string(what);
  // The text is quoted as it was given, blanks included, not as trimmed for reading.
  reading.problem.text = Quote(text);
  return reading;
}

// The factor steps up just past 12 mm: t = 12 gives V = 96, t = 12.5 gives 125.
double DefaultDieOpening(double t) { return t <= 12 ? 8 * t : 10 * t; }

// A tonne-force is 9.80665 kN, so 1000 kN is about 102 tonnes.
double TonnesForce(double kN) { return kN / 9.80665; }

std::string ShownFixed(double value, int decimals) {
  std::string pattern = "##";
  // Without decimals the pattern gets no point, so none is left hanging at the end of the number.
  if (decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
  std::string s = Format(value, pattern);
  // The "##" pattern does not force a digit before the point, so a result of ".50" is made "0.50"
  // here and "-.50" is made "-0.50" below, the zero going in after the sign.
  if (s.starts_with('.')) s.insert(0, "0");
  if (s.starts_with("-.")) s.insert(1, "0");
  return s;
}

namespace {

// A thickness, a radius or a die opening as a problem names it: to the thousandth.
std::string Plain(double x) {
  // A value that is not finite can reach a problem's text, as the checks in ProcessFor refuse such
  // values by naming them.
  if (!std::isfinite(x)) return "—";
  return Str(std::round(x * 1000) / 1000);
}

std::string Mm(double x) { return ShownFixed(x, 2); }
std::string Kn(double x) { return ShownFixed(x, 1); }

// Sets only the fields common to these problems; what, count, limit and otherLine are the caller's
// to add where the kind's text reads them.
ShopProblem Problem(ShopProblem::Kind kind, std::string text, std::string detail = {}) {
  ShopProblem p;
  p.kind = kind;
  p.text = std::move(text);
  p.detail = std::move(detail);
  return p;
}

ShopProblem UnknownMaterial(const ProcessSetting& setting) {
  const MaterialTable& table = setting.Table();
  ShopProblem p =
      Problem(ShopProblem::Kind::UnknownMaterial, Quote(setting.material), MaterialNameList(table));
  // The total goes with the limit so that the text can say how many names there are when the list
  // in detail stops early.
  p.count = table.Names().size();
  p.limit = kListedMaterials;
  return p;
}

}  // namespace

// Needs no thickness, so a name can be checked before there is a design. It gives the same problem
// as ProcessFor does for an unknown grade.
std::optional<ShopProblem> CheckMaterialName(const ProcessSetting& setting) {
  if (setting.Table().Has(setting.material)) return std::nullopt;
  return UnknownMaterial(setting);
}

// The checks run in a fixed order and the first to fail returns, so outcome.sheet is set only when
// all of them pass. Later steps rely on that: V is finite and above 2 t, and R is finite and not
// negative, before any of them is used in a formula.
ProcessOutcome ProcessFor(const ProcessSetting& setting, const ProcessDesign& design) {
  ProcessOutcome outcome;
  const MaterialTable& table = setting.Table();
  const double t = design.t, R = design.R, K = design.k;
  // The grade and its row at t: one lookup.
  const MaterialLookup found = table.Find(setting.material, t);
  if (!found.known) {
    outcome.problem = UnknownMaterial(setting);
    return outcome;
  }
  const MaterialRow* row = found.row;
  // The grade is known but no range holds t: with SS400 listed up to 40 mm, t = 45 ends here, not
  // as an unknown material.
  if (!row) {
    outcome.problem =
        Problem(ShopProblem::Kind::NoThicknessRow, Escaped(setting.material), Plain(t));
    outcome.problem.what = Quote(table.name);
    return outcome;
  }
  const double V = setting.press.dieOpening.value_or(DefaultDieOpening(t));
  // Written as !(V > 2 * t) so that a NaN is refused too, which V <= 2 * t would let through. For
  // t = 10, V = 20 is refused and 20.5 passes.
  if (!(V > 2 * t) || !std::isfinite(V)) {
    outcome.problem = Problem(ShopProblem::Kind::DieOpeningTooSmall, Plain(V), Plain(2 * t));
    return outcome;
  }
  // No capacity is allowed and just leaves the force without a limit; one that is given must be
  // above 0.
  if (setting.press.capacityKn && !(*setting.press.capacityKn > 0)) {
    outcome.problem = Problem(ShopProblem::Kind::NotPositive, Plain(*setting.press.capacityKn));
    outcome.problem.what = "capacity_kn";
    return outcome;
  }
  // Each bend's angle from flat: type E one bend; type H two alike, one where they meet (e = 0).
  const bool oneBend = design.trueCircle || design.e == 0;
  // With A = 60, one bend turns the plate through 120 degrees, and two bends share that as 60
  // each.
  const double bendDeg = oneBend ? 180 - design.A : 90 - design.A / 2;
  // R = 0 passes, a sharp bend, but A = 180 leaves no angle to bend and is refused. L is checked
  // here because the flange length is built on it.
  if (!(R >= 0) || !std::isfinite(R) || !(bendDeg > 0) || !std::isfinite(bendDeg) ||
      !std::isfinite(design.L)) {
    outcome.problem = Problem(ShopProblem::Kind::NoBend, Plain(R), Plain(bendDeg));
    return outcome;
  }

  ProcessSheet sheet;
  sheet.material = *row;
  sheet.table = table.name;
  sheet.t = t;
  sheet.R = R;
  sheet.k = K;
  sheet.bends = oneBend ? 1 : 2;
  // The neutral line's distance from the inner face; added to an inside radius, it gives the
  // radius at which the arc keeps its length.
  const double neutral = K * t;
  if (row->springbackRatio) {
    sheet.measured = true;
    sheet.springbackRatio = *row->springbackRatio;
    // The ratio is (Ri + K t) / (R + K t), solved here for Ri: R = 100, K t = 4 and a ratio of
    // 0.95 give 0.95 * 104 - 4 = 94.8.
    sheet.toolRadius = sheet.springbackRatio * (R + neutral) - neutral;
    // A small R can bring this to 0 or below: R = 0 with K t = 4 and a ratio of 0.95 gives -0.2.
    if (!(sheet.toolRadius > 0)) {
      outcome.problem = Problem(ShopProblem::Kind::NoToolRadius, Str(sheet.springbackRatio),
                                "Ri = " + Plain(sheet.toolRadius) + " mm");
      outcome.problem.otherLine = row->line;
      return outcome;
    }
  } else {
    sheet.toolRadius = ToolRadiusFor(R, t, row->yield, row->modulus);
    // The same relation the other way round: the radius is calculated and the ratio follows, so a
    // tool radius of 96.5 with R = 100 and K t = 4 gives about 0.966.
    sheet.springbackRatio = (sheet.toolRadius + neutral) / (R + neutral);
  }
  sheet.bendAngleDeg = bendDeg;
  // The neutral arc is as long before springback as after, so the angle grows as the radius
  // shrinks: 90 degrees at a ratio of 0.95 must be bent to about 94.74, an overbend of 4.74.
  sheet.bentAngleDeg = bendDeg / sheet.springbackRatio;
  sheet.overbendDeg = sheet.bentAngleDeg - bendDeg;

  sheet.dieOpening = V;
  sheet.dieOpeningGiven = setting.press.dieOpening.has_value();
  sheet.naturalRadius = V / 6;
  const double bendRadians = bendDeg * std::numbers::pi / 180;
  // The straight part plus half the bend's neutral arc, so it reaches to the middle of the bend: L
  // = 50, 90 degrees and a neutral radius of 104 give about 131.7.
  sheet.flange = design.L + bendRadians / 2 * (R + neutral);
  sheet.shortestFlange = 0.7 * V;
  // F = 1.42 Rm,max t^2 W / V newtons; per metre (W = 1000 mm) in kilonewtons.
  sheet.forceKnPerM = 1.42 * row->tensileMax * t * t / V;
  // 0 stands for no usable width; forceKn then stays empty and only the force per metre is known.
  sheet.blankWidth =
      design.blankWidth > 0 && std::isfinite(design.blankWidth) ? design.blankWidth : 0;
  // For a tensile maximum of 510, t = 10 and V = 80, the force is 905.25 kN per metre, so a blank
  // 2000 mm wide takes 1810.5 kN.
  if (sheet.blankWidth > 0) sheet.forceKn = sheet.forceKnPerM * sheet.blankWidth / 1000;
  sheet.capacityKn = setting.press.capacityKn;

  ProcessWarning base;
  base.toolRadius = sheet.toolRadius;
  base.naturalRadius = sheet.naturalRadius;
  base.dieOpening = V;
  base.twiceT = 2 * t;
  base.flange = sheet.flange;
  base.shortestFlange = sheet.shortestFlange;
  // Without a width this is the force per metre; the only force warning raised in that case,
  // CapacityUnchecked, words it so.
  base.forceKn = sheet.forceKn.value_or(sheet.forceKnPerM);
  base.capacityKn = sheet.capacityKn.value_or(0);
  base.blankWidth = sheet.blankWidth;
  // Each warning carries the values its text names; those of a kind alone are set after it.
  const auto warn = [&](ProcessWarning::Kind kind) {
    ProcessWarning warning = base;
    warning.kind = kind;
    sheet.warnings.push_back(warning);
  };
  if (sheet.toolRadius < sheet.naturalRadius) {
    warn(ProcessWarning::Kind::Floats);
    // The V at which V/6 equals the tool radius: a tool radius of 10 under V = 80 floats to 13.3,
    // and V = 60 would keep it.
    sheet.warnings.back().largestDie = 6 * sheet.toolRadius;
  }
  if (sheet.flange < sheet.shortestFlange) warn(ProcessWarning::Kind::ShortFlange);
  if (sheet.capacityKn) {
    // A force per metre cannot be compared with the press's total capacity, so this is told
    // instead of passing over the limit in silence.
    if (!sheet.forceKn)
      warn(ProcessWarning::Kind::CapacityUnchecked);
    else if (*sheet.forceKn > *sheet.capacityKn)
      warn(ProcessWarning::Kind::OverCapacity);
  }
  // An empty fromTable means there is no earlier table to compare with, so nothing is told.
  if (!setting.fromTable.empty() && setting.fromTable != table.name) {
    warn(ProcessWarning::Kind::OtherTable);
    sheet.warnings.back().material = row->name;
    sheet.warnings.back().table = table.name;
    sheet.warnings.back().fromTable = setting.fromTable;
  }
  // The sheet is moved out last, after the warnings have been added to it; it must not be used
  // below this line.
  outcome.sheet = std::move(sheet);
  return outcome;
}

MaterialChoice ChoiceOf(const ProcessSheet& sheet) {
  return {sheet.material.name, sheet.table, sheet.material.line};
}

std::optional<MaterialChoice> ChoiceOf(const ProcessSetting& setting,
                                       const std::optional<ProcessOutcome>& outcome) {
  if (!setting.HasMaterial()) return std::nullopt;
  if (outcome && outcome->sheet) return ChoiceOf(*outcome->sheet);
  return MaterialChoice{setting.material, setting.fromTable, 0};
}

// Falls back to kDefaultDensity both without a material and where the table has no row at t, so a
// caller gets a number but is not told which case it was.
double DensityFor(const ProcessSetting& setting, double t) {
  if (!setting.HasMaterial()) return kDefaultDensity;
  return MaterialDensity(setting.Table(), setting.material, t).value_or(kDefaultDensity);
}

// Press values left in a setting without a material are passed over, and default ones are given.
PressSettings PressOf(const ProcessSetting& setting) {
  return setting.HasMaterial() ? setting.press : PressSettings{};
}

std::string EnglishText(const ProcessWarning& w) {
  using Kind = ProcessWarning::Kind;
  switch (w.kind) {
    case Kind::Floats:
      // The advice depends on whether the largest V that keeps the radius is still above 2 t: with
      // t = 10, a tool radius of 10 allows V up to 60, but a radius of 3 allows only 18, below the
      // 20 a die must exceed.
      return "the tool radius " + Mm(w.toolRadius) + " mm is below the " + Mm(w.naturalRadius) +
             " mm (V/6) an air bend over V = " + Mm(w.dieOpening) +
             " mm takes by itself: the bend floats to about " + Mm(w.naturalRadius) + " mm; " +
             (w.largestDie > w.twiceT
                  ? "V at most " + Mm(w.largestDie) + " mm keeps the tool radius"
                  : "no V above 2 * t = " + Mm(w.twiceT) +
                        " mm keeps the tool radius (bottom the bend)");
    case Kind::ShortFlange:
      return "the flange " + Mm(w.flange) + " mm is shorter than the " + Mm(w.shortestFlange) +
             " mm (0.7 * V) a die of V = " + Mm(w.dieOpening) +
             " mm holds: take a smaller V or a longer straight part";
    case Kind::OverCapacity:
      return "the force " + Kn(w.forceKn) + " kN over the blank's width " + Mm(w.blankWidth) +
             " mm exceeds the press's capacity " + Kn(w.capacityKn) + " kN";
    case Kind::CapacityUnchecked:
      return "no blank width: the force is " + Kn(w.forceKn) +
             " kN per metre only, not checked against the press's capacity " + Kn(w.capacityKn) +
             " kN";
    case Kind::OtherTable:
      return "the design file took " + Quote(w.material) + " from the material table " +
             Quote(w.fromTable) + "; it is taken from " + Quote(w.table);
  }
  return {};
}

// Must choose between the two pieces of advice for a floating bend by the same test as the English
// text, or the two languages would tell the shop different things.
std::string JapaneseText(const ProcessWarning& w) {
  using Kind = ProcessWarning::Kind;
  switch (w.kind) {
    case Kind::Floats:
      return "工具半径 " + Mm(w.toolRadius) + " mm は V = " + Mm(w.dieOpening) +
             " mm の V 曲げが自然にとる半径 " + Mm(w.naturalRadius) +
             " mm (V/6) より小さく、曲げは約 " + Mm(w.naturalRadius) + " mm に浮きます。" +
             (w.largestDie > w.twiceT
                  ? "工具半径どおりに曲げるには V を " + Mm(w.largestDie) + " mm 以下にします"
                  : "2 × t = " + Mm(w.twiceT) +
                        " mm より大きい V では工具半径どおりになりません（底突き曲げにします）");
    case Kind::ShortFlange:
      return "フランジ " + Mm(w.flange) + " mm が V = " + Mm(w.dieOpening) +
             " mm のダイで支えられる最短の " + Mm(w.shortestFlange) +
             " mm (0.7 × V) より短くなっています。V を小さくするか直線部を長くします";
    case Kind::OverCapacity:
      return "板幅 " + Mm(w.blankWidth) + " mm の曲げ力 " + Kn(w.forceKn) + " kN がプレスの能力 " +
             Kn(w.capacityKn) + " kN を超えています";
    case Kind::CapacityUnchecked:
      return "板幅がないので曲げ力は 1 m あたりの " + Kn(w.forceKn) + " kN だけで、プレスの能力 " +
             Kn(w.capacityKn) + " kN とは比べていません";
    case Kind::OtherTable:
      return "設計ファイルの材料 " + Escaped(w.material) + " は材料表 " + Escaped(w.fromTable) +
             " のものでした。材料表 " + Escaped(w.table) + " から取っています";
  }
  return {};
}

namespace {

// The member is a template argument, so each instance is a plain function with no captures and its
// address can stand in the table below.
template <double ProcessSheet::*member>
std::optional<double> Value(const ProcessSheet& sheet) {
  return sheet.*member;
}

}  // namespace

// Each entry holds a key, a Japanese label, a unit, the decimals to show and a function that reads
// the value. force_kn has its own function because the sheet's value is already optional; it gives
// none where the blank has no width, and a reader must allow for that.
const std::array<ProcessValue, 11> kProcessValues{{
    {"tool_radius", "工具半径", "mm", 2, &Value<&ProcessSheet::toolRadius>},
    {"bend_angle_deg", "曲げ角度", "°", 2, &Value<&ProcessSheet::bendAngleDeg>},
    {"bent_angle_deg", "工具での曲げ角度", "°", 2, &Value<&ProcessSheet::bentAngleDeg>},
    {"overbend_deg", "オーバーベンド", "°", 2, &Value<&ProcessSheet::overbendDeg>},
    {"springback_ratio", "スプリングバック比", "", 4, &Value<&ProcessSheet::springbackRatio>},
    {"die_opening", "ダイ V 幅", "mm", 2, &Value<&ProcessSheet::dieOpening>},
    {"natural_radius", "自然曲げ半径", "mm", 2, &Value<&ProcessSheet::naturalRadius>},
    {"flange", "フランジ長", "mm", 2, &Value<&ProcessSheet::flange>},
    {"shortest_flange", "最小フランジ長", "mm", 2, &Value<&ProcessSheet::shortestFlange>},
    {"force_kn", "曲げ力", "kN", 1, [](const ProcessSheet& sheet) { return sheet.forceKn; }},
    {"force_kn_per_m", "曲げ力 (1 m あたり)", "kN/m", 1, &Value<&ProcessSheet::forceKnPerM>},
}};

// Names the row by its line in the table, which tells apart the rows of one grade that differ only
// in thickness.
std::string MaterialSource(const ProcessSheet& sheet) {
  return sheet.material.name + "（材料表 " + sheet.table + " " +
         std::to_string(sheet.material.line) + " 行）";
}

}  // namespace liner
