// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep: its steps worked out exactly and refused where a field could not hold them, and
// each step's texts and warnings the very texts and warnings of the same design given to
// liner-calc on its own.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "liner-calc/compute/Compute.h"
#include "platform/Text.h"
#include "shop/BendTable.h"
#include "sweep/Sweep.h"
#include "tests/support/WorkedExample.h"
#include "warnings/DesignWarnings.h"

namespace liner::testing {
namespace {

// Plans sweeps over the worked example and checks their step texts, their refusals and their
// results. Four texts become a SweepRequest, PlanSweep turns that and a design into either a plan
// or a problem, and a Sweeper built from design, plan and a starting CycleState fills a SweepStep
// for each index given to Run. The parameterised tests at the centre build the design of each step
// a second time, by hand, and compare what cli::Compute makes of it with what Run gave. Messages
// are compared word for word, so rewording one means changing it here too.
SweepDesign WorkedExample(bool trueCircle = true) {
  SweepDesign design;
  design.trueCircle = trueCircle;
  design.texts = WorkedExampleTexts();
  return design;
}

// Only the form is checked here. A range that reads well but that the design cannot take still
// comes back as a request, and is left for PlanSweep to refuse.
SweepRequest Request(const char* variable, const char* low, const char* high, const char* steps) {
  SweepRequest request;
  const auto problem = ReadSweepRequest(variable, low, high, steps, request);
  // The message after << is evaluated only when the expectation fails, which is just when there is
  // a problem to dereference.
  EXPECT_FALSE(problem) << EnglishText(*problem);
  return request;
}

// Plans without running a step, so these tests see the texts alone. When planning fails the list
// comes back empty, and the caller's comparison fails as well.
std::vector<std::string> StepTexts(const char* variable, const char* low, const char* high,
                                   const char* steps, const char* pitch = "") {
  const SweepPlanning planning =
      PlanSweep(Request(variable, low, high, steps), WorkedExample(), pitch);
  EXPECT_TRUE(planning.plan) << EnglishText(planning.problem);
  std::vector<std::string> texts;
  if (planning.plan)
    for (long i = 0; i < planning.plan->steps; ++i) texts.push_back(planning.plan->Text(i));
  return texts;
}

using Texts = std::vector<std::string>;

TEST(SweepSteps, AreRoundedHalfUpToThousandthsAndWrittenAsAFieldHoldsThem) {
  // N counts both ends, so the spacing is (40 - 20) / (5 - 1) = 5.
  EXPECT_EQ(StepTexts("radius", "20", "40", "5"), (Texts{"20", "25", "30", "35", "40"}));
  // The thirds are rounded one by one from their exact values: 0.3333 goes down to 0.333 and
  // 0.6667 up to 0.667.
  EXPECT_EQ(StepTexts("straight", "0", "1", "4"), (Texts{"0", "0.333", "0.667", "1"}));
  // Trailing zeros and a bare point are dropped: the second step is "1", not "1.000".
  EXPECT_EQ(StepTexts("thickness", "0.5", "2", "4"), (Texts{"0.5", "1", "1.5", "2"}));
  // Half a thousandth goes up, worked out from the decimal texts: 1.0005 is no double.
  EXPECT_EQ(StepTexts("angle", "0.0005", "1.0005", "2"), (Texts{"0.001", "1.001"}));
  // Both ends lie just under half a thousandth, 0.00049999 and 1.00049, and so go down.
  EXPECT_EQ(StepTexts("angle", "0.00049999", "1.00049", "2"), (Texts{"0", "1"}));
  // The carry may run through every digit: 99999.9999 becomes 100000, with no point left.
  EXPECT_EQ(StepTexts("pcd", "99999.1234", "99999.9999", "2"), (Texts{"99999.123", "100000"}));
  EXPECT_EQ(StepTexts("k_factor", "0.3", "0.5", "3"), (Texts{"0.3", "0.4", "0.5"}));
}

TEST(SweepSteps, TeethAreWholeNumbersRoundedHalfUp) {
  // Halves go up, not to the even number, which would give 2, 4, 4, 6. The pitch is needed because
  // a design without a chain has no other to take a PCD from.
  EXPECT_EQ(StepTexts("teeth", "2.5", "5.5", "4", "12.7"), (Texts{"3", "4", "5", "6"}));
  EXPECT_EQ(StepTexts("teeth", "12", "40", "8", "12.7"),
            (Texts{"12", "16", "20", "24", "28", "32", "36", "40"}));
}

TEST(SweepSteps, TheLastStepIsHighItself) {
  // 1000 steps of 1/999 each: the last is 1, not the sum of the steps.
  const Texts texts = StepTexts("straight", "0", "1", "1000");
  // Fatal, since the lines below index into the list.
  ASSERT_EQ(texts.size(), 1000u);
  EXPECT_EQ(texts[1], "0.001");
  // Step 998 is 998/999 = 0.998999, which rounds to 0.999. The spacing is a little over a
  // thousandth, so neighbouring steps still get different texts.
  EXPECT_EQ(texts[998], "0.999");
  EXPECT_EQ(texts.back(), "1");
}

// A request whose form is wrong, as liner-calc's usage error says it.
struct FormCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and made of
  // letters and digits.
  const char* name;
  const char* variable;
  const char* low;
  const char* high;
  const char* steps;
  SweepProblem::Kind kind;
  // The whole message, compared exactly.
  const char* english;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class SweepForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(SweepForm, IsRefusedWithItsReason) {
  const FormCase& c = GetParam();
  SweepRequest request;
  const auto problem = ReadSweepRequest(c.variable, c.low, c.high, c.steps, request);
  // Fatal, because every line after it dereferences the problem.
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, c.kind);
  // Tells a request that is wrong in itself from one that only the design or a field refuses;
  // SweepRefused expects the opposite.
  EXPECT_TRUE(problem->OfTheForm());
  EXPECT_EQ(EnglishText(*problem), c.english);
  EXPECT_FALSE(JapaneseText(*problem).empty());
}

// The step counts 1 and 1000001 stand just outside the accepted 2 to 1000000. LO and HI are
// compared as numbers, so 20 and 20.0 are equal and refused, yet the message repeats each as it
// was typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepForm,
    ::testing::Values(
        FormCase{"UnknownVariable", "width", "1", "2", "3", SweepProblem::Kind::UnknownVariable,
                 "unknown variable \"width\" (the variables are eccentricity, radius, angle, "
                 "thickness, straight, pcd, k_factor or teeth)"},
        FormCase{"LowNotANumber", "radius", "abc", "2", "3", SweepProblem::Kind::NotANumber,
                 "LO \"abc\" is not a number"},
        FormCase{"HighEmpty", "radius", "1", "", "3", SweepProblem::Kind::NotANumber,
                 "HI \"\" is not a number"},
        FormCase{"OneStep", "radius", "1", "2", "1", SweepProblem::Kind::StepCount,
                 "N \"1\" must be a whole number from 2 to 1000000"},
        FormCase{"TooManySteps", "radius", "1", "2", "1000001", SweepProblem::Kind::StepCount,
                 "N \"1000001\" must be a whole number from 2 to 1000000"},
        FormCase{"StepsNotWhole", "radius", "1", "2", "2.5", SweepProblem::Kind::StepCount,
                 "N \"2.5\" must be a whole number from 2 to 1000000"},
        FormCase{"LowAboveHigh", "radius", "40", "20", "3", SweepProblem::Kind::Order,
                 "LO 40 must be less than HI 20"},
        FormCase{"LowIsHigh", "radius", "20", "20.0", "3", SweepProblem::Kind::Order,
                 "LO 20 must be less than HI 20.0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterised cases are registered as Cases/SweepForm, so this plain test of the same name
// makes a suite of its own. Dropping the Cases prefix would make the two clash.
TEST(SweepForm, TakesEveryVariableByItsNameInAnyCase) {
  for (const SweepVariable& variable : kSweepVariables) {
    SweepRequest request;
    // 3 to 40 is good form even for k_factor, whose values may not pass 1: that limit is checked
    // when the sweep is planned.
    EXPECT_FALSE(ReadSweepRequest(variable.name, "3", "40", "2", request)) << variable.name;
    // The request points at the entry of kSweepVariables itself, so the addresses are compared.
    EXPECT_EQ(request.variable, &variable);
  }
  SweepRequest request;
  // Spaces around a text are dropped and an exponent is read as a number here, though PlanSweep
  // refuses one in a radius (the case AnExponent).
  EXPECT_FALSE(ReadSweepRequest(" Radius ", " 1e1 ", "20", " 2 ", request));
  // The bound is kept as trimmed text, not as a number, so that steps can be worked out from its
  // decimals.
  EXPECT_EQ(request.low, "1e1");
}

// Steps a field cannot hold or the design does not take.
struct StepCase {
  const char* name;
  const char* variable;
  const char* low;
  const char* high;
  const char* steps;
  // Left empty where the variable is not teeth; in NoPitch the empty text is itself what gets
  // refused.
  const char* pitch;
  SweepProblem::Kind kind;
  const char* english;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class SweepRefused : public ::testing::TestWithParam<StepCase> {};

TEST_P(SweepRefused, NamesTheStep) {
  const StepCase& c = GetParam();
  // Request expects good form, so each of these cases must pass the reading and fail only in the
  // planning. The last argument is the name by which messages call the pitch.
  const SweepPlanning planning =
      PlanSweep(Request(c.variable, c.low, c.high, c.steps), WorkedExample(), c.pitch, "--pitch");
  ASSERT_FALSE(planning.plan);
  EXPECT_EQ(planning.problem.kind, c.kind);
  EXPECT_FALSE(planning.problem.OfTheForm());
  EXPECT_EQ(EnglishText(planning.problem), c.english);
  EXPECT_FALSE(JapaneseText(planning.problem).empty());
}

// The step named is the first at fault. 1000 to 1001 in 8 steps has a spacing of 1/7, so step 1 is
// 1000.143, two characters too long. 1 to 2 in 2000 steps has 1/1999 = 0.00050025, so steps 1 and
// 2 are 1.00050025 and 1.0010005, both 1.001. Teeth 12, 12.5 and 13 round to 12, 13, 13. K runs
// 0.5, 1, 1.5, and 1 is still accepted. Twelve teeth at pitch 50000 give 50000 / sin 15° =
// 193185.165.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepRefused,
    ::testing::Values(
        StepCase{"ASign", "radius", "-5", "5", "3", "", SweepProblem::Kind::NotFieldText,
                 "LO \"-5\" is not a text a field takes: digits and at most one \".\", 9 digits "
                 "before it and 18 after it"},
        StepCase{"AnExponent", "radius", "1", "1e2", "3", "", SweepProblem::Kind::NotFieldText,
                 "HI \"1e2\" is not a text a field takes: digits and at most one \".\", 9 digits "
                 "before it and 18 after it"},
        StepCase{"TenDigits", "pcd", "1", "1234567890", "3", "", SweepProblem::Kind::NotFieldText,
                 "HI \"1234567890\" is not a text a field takes: digits and at most one \".\", 9 "
                 "digits before it and 18 after it"},
        StepCase{"TooLongForItsField", "radius", "999990", "1000000", "3", "",
                 SweepProblem::Kind::TooLong,
                 "step 2 gives radius \"1000000\", 7 characters; the field takes 6"},
        StepCase{"DecimalsTooLong", "radius", "1000", "1001", "8", "", SweepProblem::Kind::TooLong,
                 "step 1 gives radius \"1000.143\", 8 characters; the field takes 6"},
        StepCase{"TheSameText", "straight", "1", "2", "2000", "", SweepProblem::Kind::SameSteps,
                 "steps 1 and 2 both give straight 1.001: give fewer steps or a wider range"},
        StepCase{"TheSameTeeth", "teeth", "12", "13", "3", "12.7", SweepProblem::Kind::SameSteps,
                 "steps 1 and 2 both give teeth 13: give fewer steps or a wider range"},
        StepCase{"KZero", "k_factor", "0", "1", "3", "", SweepProblem::Kind::StepValue,
                 "step 0: k_factor \"0\": K must be greater than 0 and at most 1"},
        StepCase{"KAboveOne", "k_factor", "0.5", "2", "4", "", SweepProblem::Kind::StepValue,
                 "step 2: k_factor \"1.5\": K must be greater than 0 and at most 1"},
        StepCase{"TwoTeeth", "teeth", "2", "10", "9", "12.7", SweepProblem::Kind::StepValue,
                 "step 0: teeth \"2\": the number of teeth must be from 3 to 10000"},
        StepCase{"PcdTooLong", "teeth", "12", "40", "2", "50000", SweepProblem::Kind::StepValue,
                 "step 0: the PCD 193185.165 has 10 characters; the field takes 9"},
        StepCase{"NoPitch", "teeth", "12", "40", "2", "", SweepProblem::Kind::Pitch,
                 "--pitch \"\" is not a number"},
        StepCase{"PitchZero", "teeth", "12", "40", "2", "0", SweepProblem::Kind::Pitch,
                 "--pitch \"0\": the pitch must be greater than 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Each step as the same design on its own ------------------------------------------------

struct SweepCase {
  const char* name;
  bool trueCircle;
  const char* variable;
  const char* low;
  const char* high;
  const char* steps;
  // Zoom steps as a string of + and -, applied in order before anything is computed.
  const char* zoom = "";
  const char* pitch = "";
  bool bendTable = false;
  // A value other than the default is set on the design as a typed K; the default leaves the
  // design's bend setting alone.
  double k = kDefaultKFactor;
};

// The shop's bend table of the README.
std::shared_ptr<const BendTable> ShopTable() {
  // Parsed at the first call and kept, so the cases share one table. The second row leaves its
  // last field blank and so sets no least R/t.
  static const BendTableReading reading = ParseBendTable(
      "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,min_r_over_t\n"
      "0,10,0,2,0.38,1\n"
      "0,10,2,5,0.42,\n"
      "10,25,1,3,0.40,1.5\n",
      "shop.csv");
  return reading.table;
}

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class SweepAsDesigns : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepAsDesigns, EachStepGivesTheTextsOfItsDesignComputedOnItsOwn) {
  const SweepCase& c = GetParam();
  SweepDesign design = WorkedExample(c.trueCircle);
  if (c.bendTable) design.bend.table = ShopTable();
  if (c.k != kDefaultKFactor) design.bend.fixed = BendData{c.k, KSource::Typed, {}, 0};
  const SweepPlanning planning =
      PlanSweep(Request(c.variable, c.low, c.high, c.steps), design, c.pitch);
  ASSERT_TRUE(planning.plan) << EnglishText(planning.problem);
  const SweepPlan& plan = *planning.plan;
  CycleState start;
  // cli::Compute is given the same zoom text below, so both sides start from the same view.
  start.view = cli::ViewAfter(c.zoom);
  const Sweeper sweeper(design, plan, start);
  // One step is reused for the whole sweep, so a value that Run left over from the step before
  // would show up as a difference.
  SweepStep step;
  for (long i = 0; i < plan.steps; ++i) {
    sweeper.Run(i, step);
    // The design liner-calc computes with the step's text on its command line.
    cli::Design alone;
    alone.trueCircle = design.trueCircle;
    alone.texts = design.texts;
    alone.bend = design.bend;
    alone.chain = design.chain;
    const SweepVariable& v = *plan.variable;
    if (v.kind == SweepKind::Field) {
      alone.texts.*v.field->text = plan.Text(i);
      // A PCD that is swept no longer comes from the chain, so the design on its own must not have
      // one.
      if (v.field->text == &FieldTexts::PCD) alone.chain.reset();
    } else if (v.kind == SweepKind::KFactor) {
      // The whole bend setting is replaced, table included: a swept K takes precedence over the
      // shop's table, as KFactorOverATableH checks.
      alone.bend = BendSetting{BendData{Val(plan.Text(i)), KSource::Typed, {}, 0}, nullptr};
    } else {
      // Teeth change two things at once, the chain and the PCD worked out from it, whose text must
      // fit the PCD field.
      const ChainReading chain =
          ReadChain(c.pitch, plan.Text(i), InputFieldOf(&FieldTexts::PCD).maxLength);
      ASSERT_TRUE(chain.chain);
      alone.texts.PCD = chain.pcd;
      alone.chain = chain.chain;
    }
    const cli::Outcome outcome = cli::Compute(alone, c.zoom);
    // Fatal, so a sweep that goes wrong reports its first differing step and not hundreds.
    ASSERT_EQ(step.results, outcome.results) << "step " << i;
    ASSERT_EQ(step.bend, outcome.bend) << "step " << i;
    ASSERT_EQ(step.texts.PCD, alone.texts.PCD) << "step " << i;
    ASSERT_EQ(step.chain, alone.chain) << "step " << i;
    // The expected warnings are worked out from the facts of the separate design, not taken from
    // the sweep.
    ASSERT_EQ(step.warnings, DesignWarnings(FactsOf(alone.texts, outcome.results, outcome.bend)))
        << "step " << i;
  }
}

// The steps a design warning applies to, by the check that finds it: each step's own, not
// the design's it was swept from (the worked example has none).
TEST(SweepSteps, CarryTheWarningsOfTheirOwnDesigns) {
  // Gives the names of the checks that warn, by step. A step without warnings gets no entry,
  // because found[i] is created only inside the loop over them.
  const auto checks = [](const char* variable, const char* low, const char* high, const char* steps,
                         const char* pitch) {
    const SweepDesign design = WorkedExample();
    const SweepPlanning planning = PlanSweep(Request(variable, low, high, steps), design, pitch);
    std::map<long, std::vector<std::string>> found;
    if (!planning.plan) return found;
    const Sweeper sweeper(design, *planning.plan, CycleState{});
    SweepStep step;
    for (long i = 0; i < planning.plan->steps; ++i) {
      sweeper.Run(i, step);
      EXPECT_EQ(step.Warned(), !step.warnings.empty());
      for (const DesignWarning& warning : step.warnings) {
        found[i].emplace_back(warning.check);
        // Only the teeth sweep reaches this, at 12 teeth: 12.7 / sin 15° = 49.069, the PCD in the
        // message.
        if (i == 0 && warning.check == "sprocket") {
          EXPECT_EQ(warning.english,
                    "the sprocket is too small for the plate: 底径 is -18.931 mm with PCD 49.069 "
                    "(it must be above 0)");
        }
      }
    }
    return found;
  };
  using Found = std::map<long, std::vector<std::string>>;
  // 08B with 12 to 16 teeth: 底径 -18.931 to -2.903.
  EXPECT_EQ(checks("teeth", "12", "40", "29", "12.7"), (Found{{0, {"sprocket"}},
                                                              {1, {"sprocket"}},
                                                              {2, {"sprocket"}},
                                                              {3, {"sprocket"}},
                                                              {4, {"sprocket"}}}));
  // The steps are 170, 180, 190 and 200; 180 itself already warns.
  EXPECT_EQ(checks("angle", "170", "200", "4", ""),
            (Found{{1, {"angle"}}, {2, {"angle"}}, {3, {"angle"}}}));
  EXPECT_EQ(checks("radius", "20", "40", "21", ""), Found{});
}

// Several ranges do not divide evenly, which shows that a step is computed from its rounded text:
// thickness 1 to 20 in 7 steps has 1 + 19/6 = 4.1667 at step 1, computed as 4.167. The teeth start
// at 3, the fewest accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepAsDesigns,
    ::testing::Values(
        SweepCase{"RadiusE", true, "radius", "20", "40", "21"},
        SweepCase{"RadiusH", false, "radius", "0", "100", "101"},
        SweepCase{"EccentricityH", false, "eccentricity", "0", "10", "11"},
        // From 0 the drawing measures nothing (an angle below 0.01 rad): the radii stay 0.
        SweepCase{"AngleE", true, "angle", "0", "180", "37"},
        SweepCase{"AngleHZoomed", false, "angle", "0.5", "179.5", "359", "++-+"},
        SweepCase{"ThicknessE", true, "thickness", "1", "20", "7"},
        SweepCase{"StraightH", false, "straight", "0", "1", "4"},
        SweepCase{"PcdE", true, "pcd", "0", "2000", "9"},
        SweepCase{"PcdHZoomedOut", false, "pcd", "500", "1500.5", "17", "---"},
        SweepCase{"KFactorE", true, "k_factor", "0.3", "0.5", "5"},
        SweepCase{"KFactorOverATableH", false, "k_factor", "0.01", "1", "12", "", "", true},
        SweepCase{"RadiusThroughTheTableE", true, "radius", "0", "60", "13", "", "", true},
        SweepCase{"ThicknessAtATypedK", false, "thickness", "2", "30", "8", "", "", false, 0.42},
        SweepCase{"TeethE", true, "teeth", "12", "40", "29", "", "12.7"},
        SweepCase{"TeethHZoomed", false, "teeth", "3", "300", "12", "+", "15.875"}),
    [](const auto& info) { return std::string(info.param.name); });

// A window's radii stay where a step's drawing measures nothing, as they do when a text is
// typed there.
TEST(Sweeper, StartsEachStepFromTheRadiiItWasGiven) {
  const SweepDesign design = WorkedExample();
  const SweepPlanning planning = PlanSweep(Request("straight", "0", "50", "2"), design);
  ASSERT_TRUE(planning.plan);
  CycleState start;
  start.radii = MeasuredRadii{12815.028010722861, 12740.03610012288};
  const Sweeper sweeper(design, *planning.plan, start);
  SweepStep step;
  sweeper.Run(0, step);  // L = 0: nothing measured
  // A copy, because the second Run writes into the same step.
  const Dimensions kept = step.results;
  CycleState fresh;
  const Sweeper freshSweeper(design, *planning.plan, fresh);
  freshSweeper.Run(0, step);
  // Both sweepers share design and plan and differ only in the starting radii, so the difference
  // can come from nowhere else.
  EXPECT_NE(kept.本体外径, step.results.本体外径);
  EXPECT_EQ(step.results.本体外径, "0");
}

TEST(CurrentValue, IsTheDesignsOwnValueOfTheVariable) {
  SweepDesign design = WorkedExample();
  design.chain = Chain{"12.7", 16};
  const auto current = [&](const char* variable, const char* pitch = "") {
    const SweepPlanning planning = PlanSweep(Request(variable, "0.5", "40", "2"), design, pitch);
    // -1 marks a sweep that could not be planned. It equals no expected value and differs from
    // nullopt, which means that the design has no value of its own.
    return planning.plan ? CurrentValue(design, *planning.plan) : std::optional<double>(-1);
  };
  EXPECT_EQ(current("radius"), 30);
  // K and teeth need ranges of their own: of the helper's 0.5 to 40, K may not pass 1, and 0.5
  // teeth would round to 1, below the least of 3.
  SweepRequest k = Request("k_factor", "0.1", "1", "2");
  EXPECT_EQ(CurrentValue(design, *PlanSweep(k, design).plan), 0.5);
  design.bend.fixed = BendData{0.42, KSource::Typed, {}, 0};
  EXPECT_EQ(CurrentValue(design, *PlanSweep(k, design).plan), 0.42);
  SweepRequest teeth = Request("teeth", "12", "40", "2");
  // No pitch is given, so the plan takes the 12.7 of the design's chain, and its 16 teeth count as
  // the current value.
  EXPECT_EQ(CurrentValue(design, *PlanSweep(teeth, design).plan), 16);
  // Another chain's pitch.
  EXPECT_EQ(CurrentValue(design, *PlanSweep(teeth, design, "15.875").plan), std::nullopt);
}

}  // namespace
}  // namespace liner::testing
