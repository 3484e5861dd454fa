// Quoted input in liner-calc's messages: one line of plain text, whatever the input holds.
#include "tools/liner-calc/Message.h"

#include <gtest/gtest.h>

#include <string>

namespace liner::cli {
namespace {

// Runs Quote over a table of inputs and compares the whole result. Control bytes, quote marks,
// backslashes and bytes that are not valid UTF-8 come out as \x and two hex digits, while other
// characters pass unchanged.
struct QuoteRow {
  std::string name, text, quoted;
};

class QuoteTest : public ::testing::TestWithParam<QuoteRow> {};

TEST_P(QuoteTest, EscapesAndCuts) { EXPECT_EQ(Quote(GetParam().text), GetParam().quoted); }

// Exactly fills the limit, which counts bytes but cuts between characters: after 79 letters, the
// three bytes of 幅 would end at 82, so the whole character gives way to the ellipsis.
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
        QuoteRow{"ExactlyTheLimit", k80, "\"" + k80 + "\""},
        QuoteRow{"CutAfterTheLimit", k80 + "b", "\"" + k80 + "…\""},
        QuoteRow{"CutAtACharacter", std::string(79, 'a') + "幅", "\"" + std::string(79, 'a') + "…\""}),
    [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace liner::cli
