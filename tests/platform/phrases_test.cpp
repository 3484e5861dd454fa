// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's Japanese texts break across lines: between phrases only, never inside a
// formula, a quantity or a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Phrases.h"

namespace liner {
namespace {

// Splits each text with Phrases and compares the pieces, in order, with a list written out by
// hand. Cut copies every piece into a std::string so that the result can be compared with that
// list. One parameterized test body serves the whole table of cases, so a new text needs only a
// new entry there.
std::vector<std::string> Cut(std::string_view text) {
  std::vector<std::string> out;
  for (const std::string_view phrase : Phrases(text)) out.emplace_back(phrase);
  return out;
}

struct PhraseCase {
  const char* name;
  const char* text;
  std::vector<std::string> phrases;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PhraseCase.
void PrintTo(const PhraseCase& c, std::ostream* os) { *os << c.name; }

class PhrasesOf : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(PhrasesOf, BreakOnlyBetweenPhrases) {
  const PhraseCase& c = GetParam();
  const std::vector<std::string> phrases = Cut(c.text);
  EXPECT_EQ(phrases, c.phrases);
  // Joining the pieces again catches a dropped or doubled byte even where the expected list has
  // the same mistake.
  std::string joined;
  for (const std::string& phrase : phrases) joined += phrase;
  EXPECT_EQ(joined, c.text) << "the phrases are the whole text";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, PhrasesOf, ::testing::Values(
    PhraseCase{"BeforeAndAfterBrackets",
               "設計を設計ファイルに保存します（まだファイルがなければ名前を聞きます）",
               {"設計を設計ファイルに保存します", "（まだファイルがなければ名前を聞きます）"}},
    PhraseCase{"AfterCommasAndFullStops", "拡大します。縮小、終了",
               {"拡大します。", "縮小、", "終了"}},
    PhraseCase{"FormulasAndNumbersWithTheirWordsHoldTogether",
               "R/t = 0.667 は曲げ表 shop.csv の t = 9 の最小 R/t 1（2 行）より小さい曲げです",
               {"R/t = 0.667 は曲げ表 ", "shop.csv ", "の ", "t = 9 の最小 ", "R/t 1", "（2 行）",
                "より小さい曲げです"}},
    PhraseCase{"AQuantityWithItsUnitAndCount", "チェーン p 12.7 mm × 16 歯",
               {"チェーン ", "p 12.7 mm × 16 歯"}},
    PhraseCase{"ABlankBetweenWordsOfTwoScripts", "設計ファイル (.liner) を開きます",
               {"設計ファイル ", "(.liner) ", "を開きます"}},
    PhraseCase{"FullWidthBlank", "保存　開く", {"保存　", "開く"}},
    PhraseCase{"LeadingAndTrailingBlanksStay", " 終了 ", {" 終了 "}},
    PhraseCase{"Empty", "", {}},
    PhraseCase{"BrokenUtf8KeptByteForByte", "a\xE3\x81 b", {"a\xE3\x81 ", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace liner
