// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's Japanese texts may break across lines. Japanese has no blanks between
// words, and a text laid out by characters breaks anywhere: "保存します" would end a line as
// "保存しま", "t = 9" as "t =". A line of the help, of the report page or of a warning breaks
// only between phrases: after 、。）」, before （「, and at a blank, except a blank inside a
// formula or a quantity ("t = 9", "R/t 1", "12.7 mm × 16", "p 12.7": a blank between two of
// the formulas' characters, ASCII and × ≤ ≥ − °) and a blank between a number and the word
// after it ("16 歯", "3 行", "300° が"). Each piece between such places is a phrase, set whole
// on one line.
#include <string_view>
#include <vector>

namespace liner {

// `text` (UTF-8) cut where a line may break: the phrases in order, which joined again are the
// text. A run of blanks ends the phrase before it.
std::vector<std::string_view> Phrases(std::string_view text);

}  // namespace liner
