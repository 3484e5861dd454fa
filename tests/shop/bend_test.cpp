// SPDX-License-Identifier: GPL-3.0-or-later
// A K-factor as given (by option, in a dialog, in a table's cell), and how the page, the
// window and liner-calc name K and its source.
#include "shop/Bend.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/FlatBlank.h"

namespace liner {
namespace {

// An empty english marks a text that must read: k is then compared and japanese is not used. A
// message in english marks a refusal, and then k is ignored, so those rows just hold 0.
struct KCase {
  std::string name, text;
  double k;                       // when it reads
  std::string english, japanese;  // when it does not
};

class KText : public ::testing::TestWithParam<KCase> {};

TEST_P(KText, ReadsOrSaysWhyNot) {
  const KCase& c = GetParam();
  const KReading read = ReadKFactor(c.text, "--k-factor");
  if (c.english.empty()) {
    // ASSERT rather than EXPECT, because the next line dereferences read.k and must not run when
    // there is none. On failure the problem's own text is printed.
    ASSERT_TRUE(read.k) << EnglishText(read.problem);
    // The comparison is exact, so "0.42" must read as the very double the compiler makes of the
    // literal 0.42; a result one step beside it fails.
    EXPECT_EQ(*read.k, c.k);
    return;
  }
  ASSERT_FALSE(read.k);
  // Both languages are worded from the one problem, and the name handed to ReadKFactor comes first
  // in each.
  EXPECT_EQ(EnglishText(read.problem), c.english);
  EXPECT_EQ(JapaneseText(read.problem), c.japanese);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shop, KText, ::testing::Values(
    KCase{"Typical", "0.42", 0.42, "", ""},
    KCase{"BlanksAround", " 0.33\t", 0.33, "", ""},
    KCase{"One", "1", 1, "", ""},
    KCase{"NoLeadingZero", ".45", 0.45, "", ""},
    KCase{"Tiny", "0.0001", 0.0001, "", ""},
    KCase{"Zero", "0", 0, "--k-factor \"0\": K must be greater than 0 and at most 1",
          "--k-factor の \"0\": K は 0 より大きく 1 以下でなければなりません"},
    KCase{"Negative", "-0.4", 0, "--k-factor \"-0.4\": K must be greater than 0 and at most 1",
          "--k-factor の \"-0.4\": K は 0 より大きく 1 以下でなければなりません"},
    KCase{"AboveOne", "1.0001", 0, "--k-factor \"1.0001\": K must be greater than 0 and at most 1",
          "--k-factor の \"1.0001\": K は 0 より大きく 1 以下でなければなりません"},
    KCase{"NotANumber", "abc", 0, "--k-factor \"abc\" is not a number",
          "--k-factor の \"abc\" は数値ではありません"},
    KCase{"NaN", "nan", 0, "--k-factor \"nan\" is not a number",
          "--k-factor の \"nan\" は数値ではありません"},
    KCase{"Empty", "", 0, "--k-factor \"\" is not a number",
          "--k-factor の \"\" は数値ではありません"},
    KCase{"Exponent", "4.2e-1", 0, "--k-factor \"4.2e-1\" is not a number",
          "--k-factor の \"4.2e-1\" は数値ではありません"},
    KCase{"DecimalComma", "0,42", 0, "--k-factor \"0,42\" is not a number",
          "--k-factor の \"0,42\" は数値ではありません"},
    // 400 digits: a number, but none a double holds.
    KCase{"TooManyDigits", "1" + std::string(399, '0'), 0,
          "--k-factor \"1" + std::string(79, '0') + "…\" has more digits than a number can hold",
          "--k-factor の \"1" + std::string(79, '0') + "…\" は桁が多すぎて数値として扱えません"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(NeutralLineRule, NamesKAndWhereItCameFrom) {
  // The rule for a default BendData is held to a fixed text and then to NeutralLineRuleText(), so
  // the two wordings cannot drift apart.
  EXPECT_EQ(NeutralLineRule(BendData{}), "中立軸 K = 0.5 (t/2)");
  EXPECT_EQ(NeutralLineRule(BendData{}), NeutralLineRuleText());
  EXPECT_EQ(NeutralLineRule({0.42, KSource::Typed, {}, 0}), "中立軸 K = 0.42 (指定値)");
  EXPECT_EQ(NeutralLineRule({0.42, KSource::Table, "shop.csv", 3}),
            "中立軸 K = 0.42 (曲げ表 shop.csv 3 行)");
  EXPECT_EQ(KSourceEnglish({0.42, KSource::Table, "shop.csv", 3}), "table \"shop.csv\" line 3");
  // Each source must come back from its own name. The list is written out by hand, so a new
  // KSource value is covered only once it is added here.
  for (const KSource source : {KSource::Default, KSource::Typed, KSource::Table})
    EXPECT_EQ(SourceNamed(SourceName(source)), source);
  // The enumerator's spelling in the code is not the name SourceName gives, and it must not be
  // taken for it.
  EXPECT_FALSE(SourceNamed("Typed"));
}

TEST(BendFor, AKOfItsOwnIsEveryDesignsWithoutWarnings) {
  const BendSetting typed{{0.42, KSource::Typed, {}, 0}, nullptr};
  // 0 and 1e9 are no real plate's figures: a fixed K has to come back unchanged, and without a
  // warning, whatever t is.
  for (const double t : {0.0, 9.0, 1e9}) {
    const BendOutcome outcome = BendFor(typed, t, 30);
    EXPECT_EQ(outcome.bend, typed.fixed);
    EXPECT_TRUE(outcome.warnings.empty());
  }
  EXPECT_EQ(BendFor(BendSetting{}, 9, 30), BendOutcome{});
}

}  // namespace
}  // namespace liner
