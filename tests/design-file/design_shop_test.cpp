// SPDX-License-Identifier: GPL-3.0-or-later
// The design file's members of the shop's numbers: "bend" (K, its source, a table's name and
// row) and "chain" (the pitch and teeth the PCD came from) written where they are not the
// defaults and read back; a file without them is at K = 0.5 with no chain; every wrong value
// refused with its message in both languages.
#include <gtest/gtest.h>

#include <string>

#include "cycle/Cycle.h"
#include "design-file/DesignFile.h"
#include "tests/support/WorkedExample.h"

namespace liner {
namespace {

DesignFile Worked() {
  DesignFile design;
  design.texts = WorkedExampleTexts();
  CycleState state;
  state.角度 = AngleFromText(design.texts.角度);
  design.results = 計算(true, design.texts, state);
  return design;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(DesignFileShop, AFileWithoutTheMembersIsAtOneHalfWithoutAChain) {
  const DesignFile design = Worked();
  const std::string json = DesignJson(design, JsonLayout::OneLine);
  EXPECT_EQ(json.find("\"bend\""), std::string::npos);
  EXPECT_EQ(json.find("\"chain\""), std::string::npos);
  const DesignReading read = ParseDesign(json);
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  EXPECT_EQ(read.design->bend, BendData{});
  EXPECT_FALSE(read.design->chain);
}

TEST(DesignFileShop, KItsSourceAndTheChainAreWrittenAndReadBack) {
  DesignFile design = Worked();
  design.texts.PCD = "65.098";
  design.chain = Chain{"12.7", 16};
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
    EXPECT_EQ(DesignJson(*read.design), json);
  }
  design.bend = {0.38, KSource::Table, "shop.csv", 3};
  EXPECT_NE(DesignJson(design, JsonLayout::OneLine)
                .find(R"("bend":{"k_factor":0.38,"source":"table","table":"shop.csv","line":3},)"
                      R"("chain":{"pitch":"12.7","teeth":16},"view")"),
            std::string::npos);
  // Another K or another chain is another design.
  DesignFile other = design;
  other.bend.k = 0.39;
  EXPECT_FALSE(SameDesign(other, design));
  other = design;
  other.chain->teeth = 17;
  EXPECT_FALSE(SameDesign(other, design));
}

struct BadMember {
  std::string name, from, to, english, japanese;
};

class BadShopMember : public ::testing::TestWithParam<BadMember> {};

TEST_P(BadShopMember, IsRefusedWithTheFirstThingWrong) {
  DesignFile design = Worked();
  design.texts.PCD = "65.098";
  design.chain = Chain{"12.7", 16};
  design.bend = {0.42, KSource::Typed, {}, 0};
  const std::string file =
      Replaced(DesignJson(design, JsonLayout::OneLine), GetParam().from, GetParam().to);
  const DesignReading read = ParseDesign(file);
  ASSERT_FALSE(read.design) << file;
  EXPECT_EQ(EnglishText(read.problem), GetParam().english);
  EXPECT_EQ(JapaneseText(read.problem), GetParam().japanese);
}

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

}  // namespace
}  // namespace liner
