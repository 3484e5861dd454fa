// SPDX-License-Identifier: GPL-3.0-or-later
// The PCD from the chain: p / sin(180° / N) against the pitch diameters sprocket catalogues
// print, the chain's texts as the dialog and liner-calc give them (and why not), and the list of
// common chains the window offers.
#include "shop/Chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace liner {
namespace {

// The PCD field's length.
constexpr std::size_t kField = 9;

// pcd is compared as text and printed as a number. The text has a third decimal that the catalogue
// lacks, and it keeps a closing zero, as in "202.660".
struct Catalogue {
  std::string name, pitch;
  int teeth;
  double printed;   // the catalogue's pitch diameter, to 0.01 mm
  std::string pcd;  // the text written into the PCD field
};

class PcdFromChain : public ::testing::TestWithParam<Catalogue> {};

TEST_P(PcdFromChain, AgreesWithTheCatalogue) {
  const Catalogue& c = GetParam();
  // ReadChain takes both figures as texts, so the teeth are written out first and go through the
  // same reading as typed ones.
  const ChainReading read = ReadChain(c.pitch, std::to_string(c.teeth), kField);
  ASSERT_TRUE(read.chain) << EnglishText(read.problem);
  EXPECT_EQ(read.pcd, c.pcd);
  EXPECT_EQ(read.chain->teeth, c.teeth);
  // A figure printed to 0.01 mm may be off by half of that, hence 0.005. For 12.7 and 16 teeth,
  // 65.098 against 65.10 differs by 0.002.
  EXPECT_LE(std::fabs(std::stod(read.pcd) - c.printed), 0.005);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shop, PcdFromChain, ::testing::Values(
    Catalogue{"B08z16", "12.7", 16, 65.10, "65.098"},
    Catalogue{"B10z16", "15.875", 16, 81.37, "81.373"},
    Catalogue{"B06z20", "9.525", 20, 60.89, "60.888"},
    Catalogue{"B12z19", "19.05", 19, 115.74, "115.739"},
    Catalogue{"B16z25", "25.4", 25, 202.66, "202.660"},
    Catalogue{"Ansi40z12", "12.7", 12, 49.07, "49.069"},
    Catalogue{"Ansi60z15", "19.05", 15, 91.63, "91.625"},
    // Three teeth: the triangle, p / sin 60°.
    Catalogue{"ThreeTeeth", "12.7", 3, 14.66, "14.665"},
    Catalogue{"ConveyorM80z8", "100", 8, 261.31, "261.313"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(PcdFromChain, IsRoundedToTheThousandth) {
  // The values lie clearly to one side of a half thousandth: 65.0980519 goes down and 65.0985001
  // goes up. An exact half such as 65.0985 has no exact double, so its rounding would depend on
  // the stored value. A whole number still gets its three decimals.
  EXPECT_EQ(PcdText(65.0980519), "65.098");
  EXPECT_EQ(PcdText(65.0985001), "65.099");
  EXPECT_EQ(PcdText(100), "100.000");
}

// Pitch and teeth are texts as a user would give them, so a row can hold what no number type
// could, such as "16.5" teeth or 400 digits.
struct BadChain {
  std::string name, pitch, teeth;
  std::string english, japanese;
};

class ChainRefused : public ::testing::TestWithParam<BadChain> {};

TEST_P(ChainRefused, SaysWhy) {
  const BadChain& c = GetParam();
  // The last two arguments are the names that the messages put before the refused text, as in
  // --teeth "2". The message for a PCD too long for the field uses neither, as no single input is
  // to blame.
  const ChainReading read = ReadChain(c.pitch, c.teeth, kField, "--pitch", "--teeth");
  EXPECT_FALSE(read.chain);
  // A refusal leaves no PCD behind, even where one was worked out: 318309891.420 appears in the
  // message but not in pcd, so a caller cannot write it into the field by mistake.
  EXPECT_TRUE(read.pcd.empty());
  // The wording shows the order of the checks: "sixteen" is not a number, "16.5" is a number but
  // not whole, and "-16" is whole but out of range. A refused text of 44 characters is quoted in
  // full, while one of 400 is cut after 80 and closed with "…".
  EXPECT_EQ(EnglishText(read.problem), c.english);
  EXPECT_EQ(JapaneseText(read.problem), c.japanese);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shop, ChainRefused, ::testing::Values(
    BadChain{"TwoTeeth", "12.7", "2", "--teeth \"2\": the number of teeth must be from 3 to 10000",
             "--teeth の \"2\": 歯数は 3 から 10000 まででなければなりません"},
    BadChain{"NegativeTeeth", "12.7", "-16",
             "--teeth \"-16\": the number of teeth must be from 3 to 10000",
             "--teeth の \"-16\": 歯数は 3 から 10000 まででなければなりません"},
    BadChain{"TooManyTeeth", "12.7", "10001",
             "--teeth \"10001\": the number of teeth must be from 3 to 10000",
             "--teeth の \"10001\": 歯数は 3 から 10000 まででなければなりません"},
    BadChain{"HalfATooth", "12.7", "16.5",
             "--teeth \"16.5\": the number of teeth must be a whole number",
             "--teeth の \"16.5\": 歯数は整数でなければなりません"},
    BadChain{"TeethNotANumber", "12.7", "sixteen", "--teeth \"sixteen\" is not a number",
             "--teeth の \"sixteen\" は数値ではありません"},
    BadChain{"TeethNaN", "12.7", "nan", "--teeth \"nan\" is not a number",
             "--teeth の \"nan\" は数値ではありません"},
    BadChain{"ZeroPitch", "0", "16", "--pitch \"0\": the pitch must be greater than 0",
             "--pitch の \"0\": ピッチは 0 より大きくなければなりません"},
    BadChain{"NegativePitch", "-12.7", "16", "--pitch \"-12.7\": the pitch must be greater than 0",
             "--pitch の \"-12.7\": ピッチは 0 より大きくなければなりません"},
    BadChain{"PitchNotANumber", "1/2in", "16", "--pitch \"1/2in\" is not a number",
             "--pitch の \"1/2in\" は数値ではありません"},
    BadChain{"PitchNaN", "nan", "16", "--pitch \"nan\" is not a number",
             "--pitch の \"nan\" は数値ではありません"},
    BadChain{"PitchOfTooManyDigits", "12.7" + std::string(40, '0'), "16",
             "--pitch \"12.7" + std::string(40, '0') + "\" has more digits than a number can hold",
             "--pitch の \"12.7" + std::string(40, '0') + "\" は桁が多すぎて数値として扱えません"},
    BadChain{"TeethOfTooManyDigits", "12.7", std::string(400, '9'),
             "--teeth \"" + std::string(80, '9') + "…\" has more digits than a number can hold",
             "--teeth の \"" + std::string(80, '9') + "…\" は桁が多すぎて数値として扱えません"},
    // 100000 / sin(180° / 10000) = 318309891.42 mm: 13 characters.
    BadChain{"PcdTooLongForTheField", "100000", "10000",
             "the PCD 318309891.420 has 13 characters; the field takes 9",
             "PCD 318309891.420 は 13 文字で、入力欄の 9 文字に収まりません"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(PcdFromChain, NineCharactersFitTheFieldAndTenDoNot) {
  // 40000 / sin 30° = 80000.000, nine characters; 50000 gives 100000.000, ten.
  EXPECT_EQ(ReadChain("40000", "6", kField).pcd, "80000.000");
  const ChainReading read = ReadChain("50000", "6", kField);
  // One character too many refuses the whole reading; the PCD is not shortened to fewer decimals
  // to make it fit.
  EXPECT_FALSE(read.chain);
  EXPECT_EQ(EnglishText(read.problem), "the PCD 100000.000 has 10 characters; the field takes 9");
}

// CheckChain takes a chain whose pitch is a text and whose teeth are already a number. That is why
// its message writes the teeth bare, as in teeth 2, but quotes the pitch, as in pitch "x".
TEST(PcdFromChain, ADesignFilesChainIsCheckedAlike) {
  EXPECT_EQ(CheckChain({"12.7", 16}, kField).pcd, "65.098");
  EXPECT_EQ(EnglishText(CheckChain({"12.7", 2}, kField).problem),
            "teeth 2: the number of teeth must be from 3 to 10000");
  EXPECT_EQ(EnglishText(CheckChain({"x", 16}, kField).problem), "pitch \"x\" is not a number");
}

TEST(ChainList, TheInstalledListReadsWithEveryStandardNamed) {
  // Opened as binary so that the parser gets the file's bytes unchanged, line ends included.
  std::ifstream in(LINER_CHAINS_PATH, std::ios::binary);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function named bytes instead of a string.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const ChainList list = ParseChainList(bytes);
  ASSERT_FALSE(list.problem) << EnglishText(*list.problem);
  // Holds each family once however many chains it has, so a size of 4 below means that all four
  // occur in the list.
  std::set<std::string> families;
  for (const ChainPitch& chain : list.chains) {
    // Only the start of the standard is compared, so an entry may say more after it. A standard
    // that starts with none of these is passed over, not failed.
    for (const char* family : {"ISO 606 A", "ISO 606 B", "ASME B29.1", "ISO 1977"})
      if (chain.standard.starts_with(family)) families.insert(family);
    // Every pitch offered must work with 16 teeth and give a PCD that fits the field. A default
    // ShopProblem stands for no problem; the designation shows which entry failed.
    EXPECT_EQ(ReadChain(chain.pitch, "16", kField).problem, ShopProblem{}) << chain.designation;
  }
  EXPECT_EQ(families.size(), 4U);
  // Gives the pitch of the first chain with this designation. One that is missing gives an empty
  // text, so the comparison fails instead of the search.
  const auto find = [&](const std::string& designation) {
    for (const ChainPitch& chain : list.chains)
      if (chain.designation == designation) return chain.pitch;
    return std::string();
  };
  EXPECT_EQ(find("08B"), "12.7");
  EXPECT_EQ(find("10B"), "15.875");
  // The pitch is kept as text, so this expects "8" and would fail on "8.0".
  EXPECT_EQ(find("05B"), "8");
}

TEST(ChainList, AWrongListSaysItsLine) {
  EXPECT_EQ(EnglishText(*ParseChainList("designation,standard\n08B,ISO 606 B\n").problem),
            "line 1: no column \"pitch_mm\"");
  EXPECT_EQ(EnglishText(*ParseChainList("# sources\ndesignation,standard,pitch_mm\n"
                                        "08B,ISO 606 B,12.7\n10B,ISO 606 B,-1\n")
                             .problem),
            "line 4: pitch_mm \"-1\": the pitch must be greater than 0");
  EXPECT_EQ(EnglishText(*ParseChainList("designation,standard,pitch_mm\n08B,12.7\n").problem),
            "line 2: the row has 2 cells, the header 3");
  // With no header there is no line to point at, so this message is the one here without a line
  // number.
  EXPECT_EQ(EnglishText(*ParseChainList("# only a comment\n").problem), "no header row");
}

}  // namespace
}  // namespace liner
