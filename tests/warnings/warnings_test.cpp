// SPDX-License-Identifier: GPL-3.0-or-later
// The design's warnings, each found by its row of the table from a design computed by the
// window's own cycle, in both languages and in the table's order; and the designs that need
// no word, the empty form among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cycle/Cycle.h"
#include "warnings/DesignWarnings.h"

namespace liner {
namespace {

// Runs designs from field texts to worded warnings and compares them with literal texts. Each
// parameterized case sends its texts through 計算, joins the results with hand-made bend warnings in
// FactsOf, and passes those facts to DesignWarnings. Check name, English and Japanese are then
// compared position by position, so the order of the expected list matters as much as its content.
// The press brake's row needs a process sheet as well and has its own test, while the last two
// tests check Given and the table's row names directly.
struct WarningCase {
  const char* name;
  bool trueCircle;
  FieldTexts texts;
  std::vector<BendWarning> bend;  // what the bend table said
  // Each warning as check name, English and Japanese.
  std::vector<DesignWarning> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WarningCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

// The fields of the worked example (e 5, R 30, angle 60, L 50, t 9.0, PCD 1220.0) with `change`.
FieldTexts Worked(std::string FieldTexts::*field = nullptr, const char* text = "") {
  FieldTexts texts;
  texts.偏芯量 = "5";
  texts.半径R = "30";
  texts.角度 = "60";
  texts.直線部 = "50";
  // A null member pointer leaves the worked example unchanged. The assignment copies the
  // characters into the field's string, so a caller may pass c_str() of a temporary, as the case
  // with 400 nines does. Only one field can be changed this way; cases that differ in more list
  // their fields in full.
  if (field) texts.*field = text;
  return texts;
}

class Warnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(Warnings, FoundByTheirRowsInTheTablesOrder) {
  const WarningCase& c = GetParam();
  CycleState state;
  // The angle reaches the calculation through the state as well as the texts, so both must come
  // from the same field.
  state.角度 = AngleFromText(c.texts.角度);
  const Dimensions results = 計算(c.trueCircle, c.texts, state);
  BendOutcome bend;
  // The bend warnings are set by hand, so no bend table is read and a case can pair them with any
  // radius.
  bend.warnings = c.bend;
  const std::vector<DesignWarning> found = DesignWarnings(FactsOf(c.texts, results, bend));
  // Stops the test on a different count, since the loop indexes both lists by the size of the
  // first.
  ASSERT_EQ(found.size(), c.expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].check, c.expected[i].check) << i;
    EXPECT_EQ(EnglishText(found[i]), c.expected[i].english) << i;
    EXPECT_EQ(JapaneseText(found[i]), c.expected[i].japanese) << i;
  }
}

// The ratio 6.0 / 9 is about 0.667, below the minimum of 1. EveryRowInOrder reuses this value with
// a radius of 30 and still expects 0.667, so the wording follows the warning and not the design's
// own radius.
const BendWarning kBelowMinimum{BendWarning::Kind::BelowMinimum, "shop.csv", 9, 6.0 / 9, 1, 2};

const DesignWarning kBendBelow{
    "bend",
    "R/t = 0.667 is below the least R/t 1 the bend table \"shop.csv\" bends at for t = 9 (line 2)",
    "R/t = 0.667 は曲げ表 shop.csv の t = 9 の最小 R/t 1（2 行）より小さい曲げです"};

// The diameter is 40.592 - 68 = -27.408. Cases with angles of 60 and 300 share this text, so the
// angle must not affect it.
const DesignWarning kSprocket{
    "sprocket",
    "the sprocket is too small for the plate: 底径 is -27.408 mm with "
    "PCD 40.592 (it must be above 0)",
    "スプロケットがこの板には小さすぎます: PCD 40.592 で底径が -27.408 mm "
    "です（0 より大きくなければなりません）"};

DesignWarning Angle(const char* degrees) {
  // The degrees appear as typed. The leading std::string is needed because two character pointers
  // cannot be joined with +.
  return {"angle",
          std::string("the angle ") + degrees +
              "° is 180° or more: the legs open into a straight line or past it, and no bend is "
              "left",
          std::string("角度 ") + degrees +
              "° が 180° 以上です（脚が一直線かそれ以上に開き、曲げの部分がなくなります）"};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Designs, Warnings, ::testing::Values(
    WarningCase{"WorkedExampleNone", true, Worked(), {}, {}},
    WarningCase{"EmptyFormNone", true, FieldTexts{}, {}, {}},
    WarningCase{"StartupCancelledNone", false, FieldTexts{"", "", "", "9", "", "1220"}, {}, {}},
    WarningCase{"BendBelowTheShopsMinimum", true, Worked(&FieldTexts::半径R, "6"), {kBelowMinimum},
                {kBendBelow}},
    WarningCase{"SprocketTooSmall", true, Worked(&FieldTexts::PCD, "40.592"), {}, {kSprocket}},
    WarningCase{"NoPcdNoSprocketWarning", true, Worked(&FieldTexts::PCD, ""), {}, {}},
    WarningCase{"RootDiameterZero", false, Worked(&FieldTexts::PCD, "78"), {},
                {{"sprocket",
                  "the sprocket is too small for the plate: 底径 is .000 mm with PCD 78 (it must "
                  "be above 0)",
                  "スプロケットがこの板には小さすぎます: PCD 78 で底径が .000 mm です（0 "
                  "より大きくなければなりません）"}}},
    WarningCase{"NoPlateOfZeroWidth", true, FieldTexts{"", "0", "0", "9.0\r\n", "0", "1220.0\r\n"},
                {},
                {{"plate", "no plate has these dimensions: 幅 is 0 mm (it must be above 0)",
                  "この寸法の板はできません: 幅が 0 mm です（0 より大きくなければなりません）"}}},
    WarningCase{"AngleOf180", true, Worked(&FieldTexts::角度, "180"), {}, {Angle("180")}},
    WarningCase{"AngleJustBelow180None", true, Worked(&FieldTexts::角度, "179.99"), {}, {}},
    WarningCase{"AngleOf300AlsoNoPlate", true, Worked(&FieldTexts::角度, "300"), {},
                {{"plate",
                  "no plate has these dimensions: 幅 is -1.962 mm (it must be above 0)",
                  "この寸法の板はできません: 幅が -1.962 mm です（0 より大きくなければなりません）"},
                 Angle("300")}},
    WarningCase{"WidthAndDevelopedLengthBothNotAboveZero", true,
                FieldTexts{"", "30", "540", "9.0\r\n", "0", "1220.0\r\n"}, {},
                {{"plate",
                  "no plate has these dimensions: 幅 is -0.001 mm and 中立軸 is -216.77 mm (both "
                  "must be above 0)",
                  "この寸法の板はできません: 幅が -0.001 mm、中立軸が -216.77 mm です（どちらも 0 "
                  "より大きくなければなりません）"},
                 Angle("540")}},
    WarningCase{"EveryRowInOrder", true,
                FieldTexts{"5", "30", "300", "9.0\r\n", "50", "40.592"}, {kBelowMinimum},
                {kBendBelow, kSprocket,
                 {"plate",
                  "no plate has these dimensions: 幅 is -1.962 mm (it must be above 0)",
                  "この寸法の板はできません: 幅が -1.962 mm です（0 より大きくなければなりません）"},
                 Angle("300")}},
    WarningCase{"AnOverflowIsNoNumberToWarnOf", true,
                Worked(&FieldTexts::半径R, std::string(400, '9').c_str()), {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A design with a material: the press brake's warnings are the design's too, last, by the row
// "process"; without a process there is nothing to say of it.
TEST(Warnings, TheProcessAtThePressBrakeIsTheLastRow) {
  // A straight part of 5 instead of 50 makes the flange short enough to warn: 0.7 * 72.00 = 50.40,
  // and 41.13 is less.
  const FieldTexts texts = Worked(&FieldTexts::直線部, "5");
  CycleState state;
  state.角度 = AngleFromText(texts.角度);
  const Dimensions results = 計算(true, texts, state);
  const BendOutcome bend;
  // These numbers repeat the design in texts by hand, so a change to one must be made in the
  // other.
  const ProcessOutcome process =
      ProcessFor(ProcessSetting{"SS400", nullptr, {}, {}},
                 ProcessDesign{true, 5, 30, 60, 9, 5, kDefaultKFactor, 0});
  // The sheet is dereferenced below, so the test has to stop here if there is none.
  ASSERT_TRUE(process.sheet);
  const std::vector<DesignWarning> found =
      DesignWarnings(FactsOf(texts, results, bend, &*process.sheet));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].check, "process");
  EXPECT_EQ(EnglishText(found[0]),
            "the flange 41.13 mm is shorter than the 50.40 mm (0.7 * V) a die of V = 72.00 mm "
            "holds: take a smaller V or a longer straight part");
  EXPECT_EQ(JapaneseText(found[0]),
            "フランジ 41.13 mm が V = 72.00 mm のダイで支えられる最短の 50.40 mm (0.7 × V) "
            "より短くなっています。V を小さくするか直線部を長くします");
  // The same design without the sheet gives nothing, which ties the warning above to the sheet
  // alone.
  EXPECT_TRUE(DesignWarnings(FactsOf(texts, results, bend)).empty());
  // A single warning cannot show its place in the order, so the table's last row is checked
  // directly.
  EXPECT_EQ(kDesignChecks.back().name, "process");
}

// Given does not ask for a valid number: "0" and "abc" both count, and a trailing line break does
// not undo "9.0".
TEST(Warnings, GivenIsAnythingButBlanksAndLineBreaks) {
  EXPECT_FALSE(Given(""));
  EXPECT_FALSE(Given(" \r\n\t"));
  EXPECT_TRUE(Given("0"));
  EXPECT_TRUE(Given("9.0\r\n"));
  EXPECT_TRUE(Given("abc"));
}

TEST(Warnings, EachRowNamedOnce) {
  // Starting j at i + 1 compares each pair once and never a row with itself.
  for (std::size_t i = 0; i < kDesignChecks.size(); ++i)
    for (std::size_t j = i + 1; j < kDesignChecks.size(); ++j)
      EXPECT_NE(kDesignChecks[i].name, kDesignChecks[j].name);
}

}  // namespace
}  // namespace liner
