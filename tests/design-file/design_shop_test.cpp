// SPDX-License-Identifier: GPL-3.0-or-later
// The design file's members of the shop's numbers: "bend" (K, its source, a table's name and
// row) and "chain" (the pitch and teeth the PCD came from) written where they are not the
// defaults and read back; a file without them is at K = 0.5 with no chain; "set" (the quantity
// where given, the sprockets, the spares, the prices given) and "tolerance" (the classes, the
// shop's table) written where the design has them and read back, and "job" and "tolerances",
// what they give, written after the results and passed over when read; every wrong value
// refused with its message in both languages.
#include <gtest/gtest.h>

#include <string>

#include "cycle/Cycle.h"
#include "design-file/DesignFile.h"
#include "tests/support/WorkedDesignFile.h"

namespace liner {
namespace {

// The first match is the one replaced, so a short "from" such as 0.42 works only while no earlier
// member of the file holds the same characters. A text that is not found fails the test and leaves
// the file as it was.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // An EXPECT and not an ASSERT, since the function has to return a text; the condition on the
  // next line then keeps npos away from replace.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Missing members must read as the defaults and not as an error, and a design at the defaults must
// be written without them.
TEST(DesignFileShop, AFileWithoutTheMembersIsAtOneHalfWithoutAChain) {
  const DesignFile design = WorkedDesign(true);
  const std::string json = DesignJson(design, JsonLayout::OneLine);
  EXPECT_EQ(json.find("\"bend\""), std::string::npos);
  EXPECT_EQ(json.find("\"chain\""), std::string::npos);
  const DesignReading read = ParseDesign(json);
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  // The defaults are K = 0.5 with the source "default", the only K that source allows, as the case
  // DefaultWithAnotherK shows.
  EXPECT_EQ(read.design->bend, BendData{});
  EXPECT_FALSE(read.design->chain);
}

// Sends three bends through writing and reading with the same chain, then fixes the exact text of
// one, and last shows that K and the chain count when designs are compared.
TEST(DesignFileShop, KItsSourceAndTheChainAreWrittenAndReadBack) {
  DesignFile design = WorkedDesign(true);
  // The PCD has to be the one the chain gives, or the reader refuses the file: 12.7 / sin(180/16
  // degrees) = 12.7 / 0.19509 = 65.098.
  design.texts.PCD = "65.098";
  // The pitch is kept as the text that was entered and the teeth as a number, and they are written
  // that way: "12.7" in quotes, 16 without.
  design.chain = Chain{"12.7", 16};
  // A typed K without a table, a K from a table with its name and row, and K = 1, the largest
  // value allowed.
  for (const BendData& bend :
       {BendData{0.42, KSource::Typed, {}, 0}, BendData{0.38, KSource::Table, "shop floor.csv", 12},
        BendData{1, KSource::Typed, {}, 0}}) {
    design.bend = bend;
    const std::string json = DesignJson(design);
    const DesignReading read = ParseDesign(json);
    ASSERT_TRUE(read.design) << EnglishText(read.problem) << json;
    EXPECT_EQ(read.design->bend, bend);
    EXPECT_EQ(read.design->chain, design.chain);
    EXPECT_TRUE(SameDesign(*read.design, design));
    // The table and the line must be written again when the source is a table and stay out when K
    // was typed, so the texts are equal for all three.
    EXPECT_EQ(DesignJson(*read.design), json);
  }
  // A K from a table carries the table's name and a row counted from 1, so that the row can be
  // found again.
  design.bend = {0.38, KSource::Table, "shop.csv", 3};
  // The text ends at "view" to fix the order: bend, chain, view. A K of 0.38 is written as it is,
  // without more digits.
  EXPECT_NE(DesignJson(design, JsonLayout::OneLine)
                .find(R"("bend":{"k_factor":0.38,"source":"table","table":"shop.csv","line":3},)"
                      R"("chain":{"pitch":"12.7","teeth":16},"view")"),
            std::string::npos);
  // Another K or another chain is another design.
  DesignFile other = design;
  // Only K moves, from 0.38 to 0.39, while the source, table and line stay. The number alone must
  // be enough to make another design.
  other.bend.k = 0.39;
  EXPECT_FALSE(SameDesign(other, design));
  // Starting again from the first design undoes the change of K, so that the teeth are the only
  // difference left.
  other = design;
  other.chain->teeth = 17;
  EXPECT_FALSE(SameDesign(other, design));
}

// Shared by both lists of wrong values in this file. The bend and chain cases always compare both
// languages; in the set cases an empty Japanese text means it is not compared.
struct BadMember {
  std::string name, from, to, english, japanese;
};

class BadShopMember : public ::testing::TestWithParam<BadMember> {};

// Starts from a file that has both a bend and a chain, since the cases spoil either one. With each
// edit the reader must stop at the one problem named.
TEST_P(BadShopMember, IsRefusedWithTheFirstThingWrong) {
  DesignFile design = WorkedDesign(true);
  // The PCD matches the chain set below, so that the file is good before the edit. Otherwise a
  // case such as KZero could be refused for its PCD instead.
  design.texts.PCD = "65.098";
  design.chain = Chain{"12.7", 16};
  // A K other than 0.5 is needed: DefaultWithAnotherK changes only the source to "default", and
  // the file is then wrong because K is still 0.42.
  design.bend = {0.42, KSource::Typed, {}, 0};
  // Some edits add members through the value they replace: "typed" becomes
  // "table","table":"shop.csv", which makes a table source without a line and brings the message
  // that bend.line is missing.
  const std::string file =
      Replaced(DesignJson(design, JsonLayout::OneLine), GetParam().from, GetParam().to);
  const DesignReading read = ParseDesign(file);
  // The edited file is printed when it is accepted by mistake, as the case's name alone does not
  // show what was read.
  ASSERT_FALSE(read.design) << file;
  EXPECT_EQ(EnglishText(read.problem), GetParam().english);
  EXPECT_EQ(JapaneseText(read.problem), GetParam().japanese);
}

// The whole member as the writer puts it out for the bend in the test above. A change of that K or
// its source has to be made here too, or the case that searches for it finds nothing.
const std::string kBend = R"("bend":{"k_factor":0.42,"source":"typed"})";
const std::string kChain = R"("chain":{"pitch":"12.7","teeth":16})";

// clang-format off
INSTANTIATE_TEST_SUITE_P(DesignFile, BadShopMember, ::testing::Values(
    BadMember{"KZero", "0.42", "0",
              "\"bend.k_factor\" must be greater than 0 and at most 1, not 0",
              "\"bend.k_factor\" は 0 より大きく 1 以下でなければなりません（0）"},
    BadMember{"KAboveOne", "0.42", "1.5",
              "\"bend.k_factor\" must be greater than 0 and at most 1, not 1.5",
              "\"bend.k_factor\" は 0 より大きく 1 以下でなければなりません（1.5）"},
    BadMember{"KNegative", "0.42", "-0.4",
              "\"bend.k_factor\" must be greater than 0 and at most 1, not -0.4",
              "\"bend.k_factor\" は 0 より大きく 1 以下でなければなりません（-0.4）"},
    BadMember{"KAString", "0.42", "\"0.42\"",
              "\"bend.k_factor\" must be a number, not \"0.42\"",
              "\"bend.k_factor\" は数値でなければなりません（\"0.42\"）"},
    BadMember{"UnknownSource", "\"typed\"", "\"guessed\"",
              "\"bend.source\" must be \"default\", \"typed\" or \"table\", not \"guessed\"",
              "\"bend.source\" は \"default\"、\"typed\"、\"table\" のどれかでなければなりません（\"guessed\"）"},
    BadMember{"DefaultWithAnotherK", "\"typed\"", "\"default\"",
              "\"bend.k_factor\" 0.42 is not the default 0.5 that \"source\": \"default\" says",
              "\"bend.source\" が \"default\" なのに \"bend.k_factor\" が 0.5 ではなく 0.42 です"},
    BadMember{"TableWithoutItsLine", "\"typed\"", "\"table\",\"table\":\"shop.csv\"",
              "missing member \"bend.line\"", "\"bend.line\" がありません"},
    BadMember{"TableLineZero", "\"typed\"", "\"table\",\"table\":\"shop.csv\",\"line\":0",
              "\"bend.line\" must be a line of the table (a whole number from 1), not 0",
              "\"bend.line\" は表の行（1 からの整数）でなければなりません（0）"},
    BadMember{"LineWithoutATable", "\"typed\"", "\"typed\",\"line\":3",
              "\"bend.line\" goes only with \"source\": \"table\"",
              "\"bend.line\" は \"source\": \"table\" のときだけのものです"},
    BadMember{"TeethTwo", "\"teeth\":16", "\"teeth\":2",
              "\"chain.teeth\" 2: the number of teeth must be from 3 to 10000",
              "\"chain.teeth\" の 2: 歯数は 3 から 10000 まででなければなりません"},
    BadMember{"PitchZero", "\"12.7\"", "\"0\"",
              "\"chain.pitch\" \"0\": the pitch must be greater than 0",
              "\"chain.pitch\" の \"0\": ピッチは 0 より大きくなければなりません"},
    BadMember{"PcdNotTheChains", "\"pcd\":\"65.098\"", "\"pcd\":\"65.1\"",
              "\"input.pcd\" \"65.1\" is not the PCD \"65.098\" of the chain",
              "\"input.pcd\" の \"65.1\" はチェーンから求めた PCD \"65.098\" ではありません"},
    BadMember{"BendWithAnotherMember", kBend, R"("bend":{"k_factor":0.42,"source":"typed","r":1})",
              "unknown member \"bend.r\"", "知らない項目 \"bend.r\" があります"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(DesignFileSet, AFileWithoutTheMembersHasNone) {
  // One line or many makes no difference to this search, as the names are looked for with their
  // quotes and no spaces.
  const std::string json = DesignJson(WorkedDesign(true), JsonLayout::OneLine);
  // With its closing quote "tolerance" does not match inside "tolerances", so a failure names the
  // member that was really written.
  for (const char* member : {"\"set\"", "\"tolerance\"", "\"job\"", "\"tolerances\""})
    EXPECT_EQ(json.find(member), std::string::npos) << member;
  const DesignReading read = ParseDesign(json);
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  // Absent is not the same as default: a file without a set gives no set at all, while one with an
  // empty SetInputs is written with sprockets 1 and spares 0.
  EXPECT_FALSE(read.design->set);
  EXPECT_FALSE(read.design->tolerance);
}

// Takes the set and the classes through two round trips, one with nearly everything given and one
// with as little as the format allows.
TEST(DesignFileSet, TheSetAndTheClassesAreWrittenInTheirPlaceAndReadBack) {
  DesignFile design = WorkedDesign(true);
  // The set and the tolerance come after the blank when there is one, so the design needs a blank
  // for the text below to match.
  design.blank = BlankSettings{"40", BendLines::Full};
  SetInputs set;
  set.quantity = 150;
  set.sprockets = 2;
  set.spares = 3;
  // The prices are separate optional values. The two given are written in their order under
  // "prices", and when none is given the whole "prices" object is left out, as the second half
  // shows.
  set.prices.perKg = 320.5;
  set.prices.perBend = 150;
  design.set = set;
  design.tolerance = ToleranceClasses{"m", "c", "shop tolerances.csv"};
  const std::string json = DesignJson(design, JsonLayout::OneLine);
  // One run of text from the blank to the results: a member moved, renamed or put in between
  // breaks the match.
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
  // The comparison of texts covers what the two above it do not, such as the blank and the
  // results.
  EXPECT_EQ(DesignJson(*read.design, JsonLayout::OneLine), json);
  EXPECT_TRUE(SameDesign(*read.design, design));  // no result changes with them

  // Without a quantity of its own, with neither prices nor a table of the shop's.
  design.set = SetInputs{};
  // A tolerance needs at least one of its two classes. With only the blank's given it is valid,
  // and the part's is written as "".
  design.tolerance = ToleranceClasses{"", "c", ""};
  const std::string plain = DesignJson(design, JsonLayout::OneLine);
  // The table is left out when it is empty, unlike the part, so the two kinds of empty text are
  // treated differently in the file.
  EXPECT_NE(plain.find(R"("set":{"sprockets":1,"spares":0},"tolerance":{"part":"","blank":"c"},)"),
            std::string::npos)
      << plain;
  // Reading must not fill in a quantity: a set without one of its own has to stay so.
  EXPECT_EQ(ParseDesign(plain).design->set, SetInputs{});
}

// Puts figures straight into the design, writes them, and checks that reading brings none of them
// back and does not mind what they contain.
TEST(DesignFileSet, WhatTheyGiveIsWrittenAfterTheResultsAndPassedOverWhenRead) {
  DesignFile design = WorkedDesign(true);
  // The figures left unset have to appear as null and not be dropped, so every job object has the
  // same members: for instance "cost":null when no price was given.
  JobFigures job;
  job.quantity = 150;
  job.blankArea = 6890.265238;
  // All digits must come out again, so the mass has more of them than any display would show.
  job.mass = 0.48679723929802926;
  design.job = job;
  Tolerances tolerances;
  // Written as {"plus":0.3,"minus":0.3,"class":"m"}; the 33 that is held beside them is not put in
  // the file.
  tolerances.width = DimensionTolerance{{0.3, 0.3, 33}, "m"};
  tolerances.angle = DimensionTolerance{{0.5, 0.5, 39}, "m"};
  design.tolerances = tolerances;
  const std::string json = DesignJson(design, JsonLayout::OneLine);
  // "root_height" closes the results, so the match shows the job straight after them and the
  // tolerances last. The two dimensions without a tolerance are written as null.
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
  // Nothing is kept of the figures, so values changed by hand in a file cannot pass for computed
  // ones once it is open.
  EXPECT_FALSE(read.design->job);
  EXPECT_FALSE(read.design->tolerances);
  // Whatever they hold: a program's own figures are no business of the reader's.
  EXPECT_TRUE(ParseDesign(Replaced(json, R"("bends":1)", R"("bends":"one","extra":[1,2])")).design);
}

// Uses the BadMember declared for the bend and chain cases, but is a fixture of its own because it
// starts from a different file and may skip the Japanese message.
class BadSetMember : public ::testing::TestWithParam<BadMember> {};

// The design written here has a set and a tolerance but no bend or chain, and each case changes
// one place of it.
TEST_P(BadSetMember, IsRefusedWithTheFirstThingWrong) {
  const BadMember& c = GetParam();
  DesignFile design = WorkedDesign(true);
  SetInputs set;
  set.quantity = 150;
  // A whole price is written 320 and not 320.0, which the price cases rely on: PricesNotAnObject
  // replaces {"per_kg":320} with 5.
  set.prices.perKg = 320;
  design.set = set;
  // Both classes are given so that NoClass can empty the two in one edit; emptying one alone would
  // leave a valid tolerance.
  design.tolerance = ToleranceClasses{"m", "c", ""};
  // JobNotAnObject inserts its member in front of "numbers", far from where the writer would put a
  // job, so the reader has to check the kind wherever the member stands.
  const std::string json = Replaced(DesignJson(design, JsonLayout::OneLine), c.from, c.to);
  const DesignReading read = ParseDesign(json);
  ASSERT_FALSE(read.design) << json;
  // The message quotes the value as the file has it, 1.5 or "2" with its quotes, so the English
  // text also shows that the right member was looked at.
  EXPECT_EQ(EnglishText(read.problem), c.english);
  // A case without a Japanese text still has to be refused with the exact English one.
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

// The limits hold before a file is written as well as after it is read: the spares of -1 bring the
// same words as in the case SparesNegative.
TEST(DesignFileSet, SavingChecksTheSetAsReadingDoes) {
  DesignFile design = WorkedDesign(true);
  SetInputs set;
  set.spares = -1;
  design.set = set;
  // Stops the test when no problem is found, because the next statement reads the problem through
  // the optional.
  ASSERT_TRUE(CheckDesign(design));
  EXPECT_EQ(EnglishText(*CheckDesign(design)),
            "\"set.spares\" must be a whole number from 0 to 1000000000, not -1");
  // The set is made valid again before the tolerance is spoiled, so the second check cannot report
  // the spares.
  design.set = SetInputs{};
  design.tolerance = ToleranceClasses{};
  // A tolerance with neither class is refused as a whole, with a kind of its own and not as a
  // fault of one member.
  EXPECT_EQ(CheckDesign(design)->kind, DesignProblem::Kind::NoClass);
}

}  // namespace
}  // namespace liner
