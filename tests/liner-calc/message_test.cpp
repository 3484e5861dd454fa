// SPDX-License-Identifier: GPL-3.0-or-later
// Quoted input in liner-calc's messages: one line of plain text, whatever the input holds.
#include "liner-calc/messages/Message.h"

#include <gtest/gtest.h>

#include <string>

namespace liner::cli {
namespace {

struct QuoteRow {
  std::string name, text, quoted;
};

class QuoteTest : public ::testing::TestWithParam<QuoteRow> {};

TEST_P(QuoteTest, EscapesAndCuts) { EXPECT_EQ(Quote(GetParam().text), GetParam().quoted); }

const std::string k80(80, 'a');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, QuoteTest,
    ::testing::Values(
        QuoteRow{"Plain", "30,5", "\"30,5\""},
        QuoteRow{"Empty", "", "\"\""},
        QuoteRow{"Japanese", "幅", "\"幅\""},
        QuoteRow{"LineBreaks", "a\r\nb", "\"a\\x0D\\x0Ab\""},
        QuoteRow{"Nul", std::string("a\0b", 3), "\"a\\x00b\""},
        QuoteRow{"EscapeSequence", "\x1b[2J", "\"\\x1B[2J\""},
        QuoteRow{"Delete", "\x7f", "\"\\x7F\""},
        QuoteRow{"QuoteAndBackslash", "a\"b\\", "\"a\\x22b\\x5C\""},
        QuoteRow{"InvalidUtf8", "\xff\xc3", "\"\\xFF\\xC3\""},
        QuoteRow{"Overlong", "\xc0\xaf", "\"\\xC0\\xAF\""},
        // What controls or formats text rather than shows is shown by its code point.
        QuoteRow{"ByteOrderMark", "\xEF\xBB\xBFthickness_min", "\"\\uFEFFthickness_min\""},
        QuoteRow{"ZeroWidthSpace", "5\xE2\x80\x8B" "0", "\"5\\u200B0\""},
        QuoteRow{"RightToLeftOverride", "a\xE2\x80\xAE" "cba", "\"a\\u202Ecba\""},
        QuoteRow{"LineSeparator", "a\xE2\x80\xA8" "b", "\"a\\u2028b\""},
        QuoteRow{"NextLine", "a\xC2\x85" "b", "\"a\\u0085b\""},
        QuoteRow{"SoftHyphen", "a\xC2\xAD" "b", "\"a\\u00ADb\""},
        QuoteRow{"LanguageTag", "\xF3\xA0\x80\x81x", "\"\\U000E0001x\""},
        QuoteRow{"VisibleNeighbours", "\xE2\x80\x8A\xE2\x80\x90\xEF\xBB\xBE", "\"\xE2\x80\x8A\xE2\x80\x90\xEF\xBB\xBE\""},
        QuoteRow{"ExactlyTheLimit", k80, "\"" + k80 + "\""},
        QuoteRow{"CutAfterTheLimit", k80 + "b", "\"" + k80 + "…\""},
        QuoteRow{"CutAtACharacter", std::string(79, 'a') + "幅", "\"" + std::string(79, 'a') + "…\""}),
    [](const auto& info) { return info.param.name; });
// clang-format on

// File names are cut in the middle: in a deep folder the names differ at their ends.
class QuoteNameTest : public ::testing::TestWithParam<QuoteRow> {};

TEST_P(QuoteNameTest, KeepsTheStartAndTheEnd) {
  EXPECT_EQ(QuoteName(GetParam().text), GetParam().quoted);
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

const std::string kDeep = "/srv/designs/" + std::string(100, 'd') + "/";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, QuoteNameTest,
    ::testing::Values(
        QuoteRow{"Short", "out/1-E.dxf", "\"out/1-E.dxf\""},
        QuoteRow{"ExactlyTheLimit", k80, "\"" + k80 + "\""},
        QuoteRow{"DeepFolder", kDeep + "17-E.dxf",
                 "\"/srv/designs/ddddddddddd…" + std::string(47, 'd') + "/17-E.dxf\""},
        QuoteRow{"AnotherRowStaysApart", kDeep + "18-H.dxf",
                 "\"/srv/designs/ddddddddddd…" + std::string(47, 'd') + "/18-H.dxf\""},
        // 26 characters of three bytes and 10 ASCII: 24 bytes hold 8 characters, and the end
        // starts at the first character that leaves at most 56 bytes.
        QuoteRow{"CutAtCharacters", Repeat("幅", 26) + std::string(10, 'z'),
                 "\"" + Repeat("幅", 8) + "…" + Repeat("幅", 15) + std::string(10, 'z') + "\""},
        QuoteRow{"ControlBytesEscaped", std::string(90, 'a') + "\n.dxf",
                 "\"" + std::string(24, 'a') + "…" + std::string(51, 'a') + "\\x0A.dxf\""}),
    [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace liner::cli
