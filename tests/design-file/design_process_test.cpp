// SPDX-License-Identifier: GPL-3.0-or-later
// The design file's members of the press brake: "material" and "press" written where chosen and
// read back, a file without them read as before, byte for byte; "process", the computed output,
// written unrounded after the numbers and taken but not used by the reader; every wrong value
// refused with its message in both languages.
#include <gtest/gtest.h>

#include <string>

#include "design-file/DesignFile.h"
#include "tests/support/WorkedDesignFile.h"

namespace liner {
namespace {

// Hands each test its own copy of the worked design, so members set in one test cannot reach
// another. The copy carries no material, press or process: the first test finds none of the three
// names in its JSON.
DesignFile Worked() { return WorkedDesign(true); }

// Takes the sheet from ProcessFor instead of filling it in by hand, so the figures searched for
// below are those the calculation gives. The press passed here has no die opening, only a capacity
// of 30, which is under the force that comes out, and so the sheet carries a warning to be
// written.
ProcessSheet Sheet() {
  ProcessDesign d{true, 5, 30, 60, 9, 50, kDefaultKFactor, 40};
  const ProcessOutcome outcome = ProcessFor({"SS400", nullptr, {}, {std::nullopt, 30}}, d);
  // The function returns a value, and gtest's ASSERT macros return without one, so the check has
  // to be an EXPECT.
  EXPECT_TRUE(outcome.sheet);
  return *outcome.sheet;
}

TEST(DesignFileProcess, AFileWithoutThemReadsAndWritesAsBefore) {
  const DesignFile design = Worked();
  const std::string json = DesignJson(design);
  // The quotes are part of the text searched for, so a longer name or a value that merely contains
  // one of these words does not count.
  for (const char* member : {"\"material\"", "\"press\"", "\"process\""})
    EXPECT_EQ(json.find(member), std::string::npos) << member;
  const DesignReading read = ParseDesign(json);
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  EXPECT_FALSE(read.design->material);
  EXPECT_TRUE(read.design->press.empty());
  // Comparing the whole text catches a member the reader drops or changes, and also a new member
  // the writer would add for an empty material or press.
  EXPECT_EQ(DesignJson(*read.design), json);
}

// Follows three members through one write and one read: the material and the press must come back
// equal, the process must be in the text and gone from the design read.
TEST(DesignFileProcess, TheMaterialAndThePressAreKeptTheProcessWrittenNotRead) {
  DesignFile design = Worked();
  design.material = MaterialChoice{"SS400", "materials.csv", 20};
  // The die opening comes first, then the capacity. The sheet set below was worked out for 30 kN,
  // not 1000.5, and the writer puts out both as they stand without comparing them.
  design.press = {80, 1000.5};
  design.process = Sheet();
  // One line has no breaks or indents, so runs of neighbouring members can be searched for as
  // plain text.
  const std::string json = DesignJson(design, JsonLayout::OneLine);
  EXPECT_NE(json.find(R"("input":{)"), std::string::npos);
  // The text runs on to "view", so it fixes the place of the two members as well as their content.
  // Whole values of the press keep a decimal: 80 is written 80.0.
  EXPECT_NE(json.find(R"("material":{"name":"SS400","table":"materials.csv","line":20},)"
                      R"("press":{"die_opening":80.0,"capacity_kn":1000.5},"view":)"),
            std::string::npos)
      << json;
  // Unrounded numbers, in the order of the values, the force where there is a width, and the
  // warnings in English.
  EXPECT_NE(json.find(R"("process":{"tool_radius":29.6457)"), std::string::npos) << json;
  // 120 is 180 less the 60 given in Sheet(); the bent angle is a figure of its own, 1.245 degrees
  // larger.
  EXPECT_NE(json.find(R"("bend_angle_deg":120.0,"bent_angle_deg":121.245)"), std::string::npos);
  EXPECT_NE(json.find(R"("die_opening":72.0,"natural_radius":12.0,"flange":86.128)"),
            std::string::npos);
  EXPECT_NE(json.find(R"("shortest_flange":50.4)"), std::string::npos);
  // The force per metre times the width: 814.725 kN/m over the 40 mm that ends the list in Sheet()
  // is 814.725 x 0.040 = 32.589 kN.
  EXPECT_NE(json.find(R"("force_kn":32.589)"), std::string::npos);
  // The long tail of nines is the double as it is held, which shows that the number is not rounded
  // on writing. The warning is text for people and gives the same force as 32.6.
  EXPECT_NE(json.find(R"("force_kn_per_m":814.7249999999999,"warnings":["the force 32.6 kN)"),
            std::string::npos)
      << json;
  // The bracket closes the warnings, the first brace the process and the second the file, so the
  // process is the last member and a newline ends the text.
  EXPECT_TRUE(json.ends_with("exceeds the press's capacity 30.0 kN\"]}}\n"));

  const DesignReading read = ParseDesign(json);
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  EXPECT_EQ(read.design->material, design.material);
  EXPECT_EQ(read.design->press, design.press);
  // The reader leaves the process empty although the text has one; a sheet has to be computed
  // again after a file is opened.
  EXPECT_FALSE(read.design->process);
  // They change no result: the same design, whatever the material.
  EXPECT_TRUE(SameDesign(*read.design, Worked()));

  // Only the name is needed; a press may have either value.
  DesignFile named = Worked();
  named.material = MaterialChoice{"S355JR", {}, 0};
  // The die opening stays unset and must not appear, not even as null.
  named.press.capacityKn = 200;
  const std::string short_ = DesignJson(named, JsonLayout::OneLine);
  EXPECT_NE(short_.find(R"("material":{"name":"S355JR"},"press":{"capacity_kn":200.0},)"),
            std::string::npos);
  const DesignReading again = ParseDesign(short_);
  ASSERT_TRUE(again.design);
  EXPECT_EQ(again.design->material, named.material);
  EXPECT_EQ(again.design->press, named.press);
}

// One edit of a good file and the refusal it must bring: "from" is text the writer really
// produces, "to" is what replaces it. The name becomes part of the test's name, so gtest needs it
// unique within the list and made of letters, digits and underscores.
struct BadMember {
  std::string name, from, to, english, japanese;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of BadMember.
// Failures then show the case's name instead of its raw bytes.
void PrintTo(const BadMember& c, std::ostream* os) { *os << c.name; }

class BadProcessMember : public ::testing::TestWithParam<BadMember> {};

// Writes a good design, spoils one place in the text and reads it. Since the rest of the file is
// as the writer made it, the message can only come from that edit.
TEST_P(BadProcessMember, IsRefusedWithTheFirstThingWrong) {
  DesignFile design = Worked();
  design.material = MaterialChoice{"SS400", "materials.csv", 20};
  // The cases look for "die_opening":80.0 and "capacity_kn":1000.0, so these values and the "from"
  // texts have to change together.
  design.press = {80, 1000};
  std::string json = DesignJson(design, JsonLayout::OneLine);
  const std::size_t at = json.find(GetParam().from);
  // Stops here when the writer no longer produces the text; replacing at npos would throw
  // std::out_of_range instead of naming what was missing.
  ASSERT_NE(at, std::string::npos) << GetParam().from;
  // Only the first match is replaced. For ProcessNotAnObject the match is the end of the file: one
  // brace is put back, the process added, and the file closed again.
  json.replace(at, GetParam().from.size(), GetParam().to);
  const DesignReading read = ParseDesign(json);
  ASSERT_FALSE(read.design);
  EXPECT_EQ(EnglishText(read.problem), GetParam().english);
  EXPECT_EQ(JapaneseText(read.problem), GetParam().japanese);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Members, BadProcessMember, ::testing::Values(
    BadMember{"MaterialNotAnObject", R"("material":{"name":"SS400","table":"materials.csv","line":20})",
              R"("material":"SS400")", "\"material\" must be an object, not \"SS400\"",
              "\"material\" はオブジェクトでなければなりません（\"SS400\"）"},
    BadMember{"MaterialWithoutAName", R"("name":"SS400",)", "",
              "missing member \"material.name\"", "\"material.name\" がありません"},
    BadMember{"MaterialNameEmpty", R"("name":"SS400")", R"("name":" ")",
              "\"material.name\" must name a material, not \" \"",
              "\"material.name\" は材料名でなければなりません（\" \"）"},
    BadMember{"MaterialNameANumber", R"("name":"SS400")", R"("name":400)",
              "\"material.name\" must be a string, not 400",
              "\"material.name\" は文字列でなければなりません（400）"},
    BadMember{"MaterialLineZero", R"("line":20)", R"("line":0)",
              "\"material.line\" must be a line of the table (a whole number from 1), not 0",
              "\"material.line\" は表の行（1 からの整数）でなければなりません（0）"},
    BadMember{"MaterialUnknownMember", R"("line":20)", R"("line":20,"grade":"x")",
              "unknown member \"material.grade\"", "知らない項目 \"material.grade\" があります"},
    BadMember{"DieOpeningZero", R"("die_opening":80.0)", R"("die_opening":0)",
              "\"press.die_opening\" must be greater than 0, not 0",
              "\"press.die_opening\" は 0 より大きくなければなりません（0）"},
    BadMember{"CapacityNegative", R"("capacity_kn":1000.0)", R"("capacity_kn":-5)",
              "\"press.capacity_kn\" must be greater than 0, not -5",
              "\"press.capacity_kn\" は 0 より大きくなければなりません（-5）"},
    BadMember{"CapacityAText", R"("capacity_kn":1000.0)", R"("capacity_kn":"1000")",
              "\"press.capacity_kn\" must be a number, not \"1000\"",
              "\"press.capacity_kn\" は数値でなければなりません（\"1000\"）"},
    BadMember{"ProcessNotAnObject", "}}\n", R"(},"process":[1]})",
              "\"process\" must be an object, not […]",
              "\"process\" はオブジェクトでなければなりません（[…]）"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(DesignFileProcess, AProcessOfAnyContentIsTaken) {
  std::string json = DesignJson(Worked(), JsonLayout::OneLine);
  // The last brace of the file is swapped for a process and a new closing brace. The text then
  // ends without a newline, which the reader has to accept too.
  json.replace(json.rfind("}\n"), 2,
               R"(,"process":{"tool_radius":"x","warnings":[["deep"]],"later":{}}})");
  const DesignReading read = ParseDesign(json);
  // A text for a number, a nested list and an unknown name all pass inside the process, while the
  // list [1] in its place is refused above: only the kind of the member itself is checked.
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  EXPECT_FALSE(read.design->process);
}

// CheckDesign gives the first problem of a design still in memory, or nothing, so a true value
// here means refused. The wording is the reader's, but the number is written from the double:
// -1.0, where a file's -5 is quoted as it stands.
TEST(DesignFileProcess, ASaveChecksTheMaterialAndThePress) {
  DesignFile design = Worked();
  design.press.dieOpening = -1;
  ASSERT_TRUE(CheckDesign(design));
  EXPECT_EQ(EnglishText(*CheckDesign(design)),
            "\"press.die_opening\" must be greater than 0, not -1.0");
  // The press is put right first, so that the problem reported next is the material's.
  design.press = {};
  design.material = MaterialChoice{};
  ASSERT_TRUE(CheckDesign(design));
  EXPECT_EQ(EnglishText(*CheckDesign(design)), "\"material.name\" must name a material, not \"\"");
}

}  // namespace
}  // namespace liner
