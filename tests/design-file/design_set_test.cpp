// SPDX-License-Identifier: GPL-3.0-or-later
// The design file's set and tolerance: "set" (the quantity where given, the sprockets, the
// spares, the prices given) and "tolerance" (the classes, the shop's table) written where the
// design has them and read back; "job" and "tolerances", what they give, written after the
// results and passed over when read; a file without any of them reads and writes as before;
// every wrong value refused with its message in both languages.
#include <gtest/gtest.h>

#include <string>

#include "cycle/Cycle.h"
#include "design-file/DesignFile.h"
#include "tests/support/WorkedExample.h"

namespace liner {
namespace {

// Builds the design from the example's texts without a set, tolerance, job or tolerances. The
// texts come first because both the angle and the results are worked out from them.
DesignFile Worked() {
  DesignFile design;
  design.texts = WorkedExampleTexts();
  CycleState state;
  // The angle in the state is read from the same text as the input, so the results belong to the
  // texts they are saved with.
  state.角度 = AngleFromText(design.texts.角度);
  design.results = 計算(true, design.texts, state);
  return design;
}

// Changes the first match only, in a copy of the text. When there is no match the test is marked
// as failed and the text comes back unchanged, so an outdated "from" shows up by name and not as a
// puzzling result of the reader.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // The guard is needed because std::string::replace throws std::out_of_range when given npos.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(DesignFileSet, AFileWithoutTheMembersHasNone) {
  const std::string json = DesignJson(Worked(), JsonLayout::OneLine);
  // The closing quote keeps "tolerance" and "tolerances" apart, so each of the four names is
  // tested by itself.
  for (const char* member : {"\"set\"", "\"tolerance\"", "\"job\"", "\"tolerances\""})
    EXPECT_EQ(json.find(member), std::string::npos) << member;
  const DesignReading read = ParseDesign(json);
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  EXPECT_FALSE(read.design->set);
  EXPECT_FALSE(read.design->tolerance);
}

// Writes a set with every count given, then one with defaults only, and reads both back. The first
// shows the order and form of the members, the second which of them may be left out.
TEST(DesignFileSet, TheSetAndTheClassesAreWrittenInTheirPlaceAndReadBack) {
  DesignFile design = Worked();
  // The blank is here to mark the place: the set and the tolerance must come between it and the
  // results.
  design.blank = BlankSettings{"40", BendLines::Full};
  SetInputs set;
  set.quantity = 150;
  set.sprockets = 2;
  set.spares = 3;
  // Only two prices are given, and only those two may be written. A price not given is absent,
  // which is not the same as a price of 0.
  set.prices.perKg = 320.5;
  set.prices.perBend = 150;
  design.set = set;
  design.tolerance = ToleranceClasses{"m", "c", "shop tolerances.csv"};
  const std::string json = DesignJson(design, JsonLayout::OneLine);
  // Prices are written as short as they go, 320.5 and 150, with no ".0" added to a whole value.
  EXPECT_NE(json.find(R"("blank":{"width":"40","bend_lines":"full"},)"
                      R"("set":{"quantity":150,"sprockets":2,"spares":3,)"
                      R"("prices":{"per_kg":320.5,"per_bend":150}},)"
                      R"("tolerance":{"part":"m","blank":"c","table":"shop tolerances.csv"},)"
                      R"("results")"),
            std::string::npos)
      << json;
  const DesignReading read = ParseDesign(json);
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  EXPECT_EQ(read.design->set, design.set);
  EXPECT_EQ(read.design->tolerance, design.tolerance);
  // Equal text after a second writing shows that the prices left out have not come back as zeros
  // or nulls.
  EXPECT_EQ(DesignJson(*read.design, JsonLayout::OneLine), json);
  EXPECT_TRUE(SameDesign(*read.design, design));  // no result changes with them

  // Without a quantity of its own, with neither prices nor a table of the shop's.
  design.set = SetInputs{};
  // One class is enough. The empty part is still written as "", whereas the empty table is left
  // out.
  design.tolerance = ToleranceClasses{"", "c", ""};
  const std::string plain = DesignJson(design, JsonLayout::OneLine);
  // Sprockets 1 and spares 0 are the defaults and are written all the same; the quantity and the
  // prices have no default and vanish.
  EXPECT_NE(plain.find(R"("set":{"sprockets":1,"spares":0},"tolerance":{"part":"","blank":"c"},)"),
            std::string::npos)
      << plain;
  // The missing quantity must be read as none given. If the reader put a number in its place, the
  // two sets would differ.
  EXPECT_EQ(ParseDesign(plain).design->set, SetInputs{});
}

// Fills the computed figures by hand, since only their writing and skipping is tested here. They
// need not fit the worked example.
TEST(DesignFileSet, WhatTheyGiveIsWrittenAfterTheResultsAndPassedOverWhenRead) {
  DesignFile design = Worked();
  // Three figures are set. The rest show what the writer does with defaults: spares 0 and bends 1
  // as numbers, and null for each figure that has no value.
  JobFigures job;
  job.quantity = 150;
  job.blankArea = 6890.265238;
  job.mass = 0.48679723929802926;
  design.job = job;
  Tolerances tolerances;
  // The first two numbers are written as plus and minus, and the text after them as the class. The
  // third number does not go into the file.
  tolerances.width = DimensionTolerance{{0.3, 0.3, 33}, "m"};
  tolerances.angle = DimensionTolerance{{0.5, 0.5, 39}, "m"};
  design.tolerances = tolerances;
  const std::string json = DesignJson(design, JsonLayout::OneLine);
  // The text starts at the end of the results and runs to the closing brace of the file, so it
  // fixes the order: results, job, tolerances, and nothing after them.
  EXPECT_NE(json.find(R"("root_height":65.499},"job":{"quantity":150,"spares":0,)"
                      R"("blank_area_mm2":6890.265238,"mass_kg":0.48679723929802926,)"
                      R"("set_mass_kg":null,"cut_length_mm":null,"set_cut_length_mm":null,)"
                      R"("bends":1,"cost":null,"set_cost":null},)"
                      R"("tolerances":{"width":{"plus":0.3,"minus":0.3,"class":"m"},)"
                      R"("angle":{"plus":0.5,"minus":0.5,"class":"m"},)"
                      R"("developed_length":null,"blank_width":null}})"),
            std::string::npos)
      << json;
  const DesignReading read = ParseDesign(json);
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  // The figures are not taken from the file, so whoever opens a design has to work them out anew.
  EXPECT_FALSE(read.design->job);
  EXPECT_FALSE(read.design->tolerances);
  // Whatever they hold: a program's own figures are no business of the reader's.
  EXPECT_TRUE(ParseDesign(Replaced(json, R"("bends":1)", R"("bends":"one","extra":[1,2])")).design);
}

// An edit of a good file and the messages expected. An empty Japanese text means that only the
// English one is compared, as in most of the cases below.
struct BadMember {
  std::string name, from, to, english, japanese;
};

class BadSetMember : public ::testing::TestWithParam<BadMember> {};

// The edit is made on the written text, not on the design, because many of these faults, such as a
// price given twice or a text for a number, cannot be held by a SetInputs at all.
TEST_P(BadSetMember, IsRefusedWithTheFirstThingWrong) {
  const BadMember& c = GetParam();
  DesignFile design = Worked();
  SetInputs set;
  // Only the quantity and one price are set; sprockets 1 and spares 0 come from the defaults. The
  // cases search for exactly these four values.
  set.quantity = 150;
  set.prices.perKg = 320;
  design.set = set;
  design.tolerance = ToleranceClasses{"m", "c", ""};
  // Each edit has to leave well-formed JSON, or the reader would complain about the syntax first.
  // SparesMissing therefore takes out the comma along with the member.
  const std::string json = Replaced(DesignJson(design, JsonLayout::OneLine), c.from, c.to);
  const DesignReading read = ParseDesign(json);
  ASSERT_FALSE(read.design) << json;
  EXPECT_EQ(EnglishText(read.problem), c.english);
  // Without this condition the cases that give no Japanese text would be compared with an empty
  // message and fail.
  if (!c.japanese.empty()) {
    EXPECT_EQ(JapaneseText(read.problem), c.japanese);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadSetMember,
    ::testing::Values(
        BadMember{"QuantityZero", R"("quantity":150)", R"("quantity":0)",
                  "\"set.quantity\" must be a whole number from 1 to 1000000000, not 0",
                  "\"set.quantity\" は 1 から 1000000000 までの整数でなければなりません（0）"},
        BadMember{"QuantityNotWhole", R"("quantity":150)", R"("quantity":1.5)",
                  "\"set.quantity\" must be a whole number from 1 to 1000000000, not 1.5", ""},
        BadMember{"SparesNegative", R"("spares":0)", R"("spares":-1)",
                  "\"set.spares\" must be a whole number from 0 to 1000000000, not -1", ""},
        BadMember{"SprocketsText", R"("sprockets":1)", R"("sprockets":"2")",
                  "\"set.sprockets\" must be a number, not \"2\"", ""},
        BadMember{"SparesMissing", R"(,"spares":0)", "", "missing member \"set.spares\"", ""},
        BadMember{"UnknownMember", R"("spares":0)", R"("spares":0,"colour":"red")",
                  "unknown member \"set.colour\"", ""},
        BadMember{"NegativePrice", R"("per_kg":320)", R"("per_kg":-320)",
                  "\"set.prices.per_kg\" must be a price of 0 or more, not -320",
                  "\"set.prices.per_kg\" は 0 以上の単価でなければなりません（-320）"},
        BadMember{"UnknownPrice", R"("per_kg":320)", R"("per_kg":320,"per_hour":5)",
                  "unknown member \"set.prices.per_hour\"", ""},
        BadMember{"PriceGivenTwice", R"("per_kg":320)", R"("per_kg":320,"per_kg":5)",
                  "member \"set.prices.per_kg\" given twice", ""},
        BadMember{"PricesNotAnObject", R"({"per_kg":320})", "5",
                  "\"set.prices\" must be an object, not 5", ""},
        BadMember{"NoClass", R"("part":"m","blank":"c")", R"("part":"","blank":"")",
                  "\"tolerance\" names no class: \"part\" and \"blank\" are both \"\"",
                  "\"tolerance\" に等級がありません（\"part\" も \"blank\" も \"\" です）"},
        BadMember{"ClassNotAString", R"("part":"m")", R"("part":2768)",
                  "\"tolerance.part\" must be a string, not 2768", ""},
        BadMember{"JobNotAnObject", R"("numbers":{)", R"("job":7,"numbers":{)",
                  "\"job\" must be an object, not 7", ""}),
    [](const auto& info) { return info.param.name; });

// A design can hold wrong values that no file was read for, so the same limits are tested on the
// design itself, with the same message as from a file.
TEST(DesignFileSet, SavingChecksTheSetAsReadingDoes) {
  DesignFile design = Worked();
  SetInputs set;
  set.spares = -1;
  design.set = set;
  ASSERT_TRUE(CheckDesign(design));
  EXPECT_EQ(EnglishText(*CheckDesign(design)),
            "\"set.spares\" must be a whole number from 0 to 1000000000, not -1");
  // A default set is valid, so the only thing left to refuse is the tolerance without a class.
  design.set = SetInputs{};
  design.tolerance = ToleranceClasses{};
  // The kind is enough here, as the wording of this problem is compared in the NoClass case above.
  EXPECT_EQ(CheckDesign(design)->kind, DesignProblem::Kind::NoClass);
}

}  // namespace
}  // namespace liner
