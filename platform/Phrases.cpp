// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Phrases.h"

#include <cstddef>
#include <string_view>

namespace liner {

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// The characters of formulas and quantities, which a blank between two of them holds together.
bool IsFormula(char32_t c) {
  return (c > 0x20 && c < 0x7F) ||
         std::u32string_view(U"×≤≥−°").find(c) != std::u32string_view::npos;
}

// The last character of a number or of a quantity without a word for its unit ("300°", "5%").
bool EndsANumber(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'°' || c == U'%'; }

// The code point that starts at `text[at]`, and its length in bytes; a byte that starts no
// well-formed sequence stands for itself.
char32_t CodePointAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = static_cast<unsigned char>(text[at]);
  const std::size_t n = byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  length = 1;
  if (n == 1 || at + n > text.size()) return byte;
  char32_t c = byte & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return byte;
    c = (c << 6) | (next & 0x3F);
  }
  length = n;
  return c;
}

// Whether a line may break at a run of blanks between `before` and `after`.
bool BlankBreaks(char32_t before, char32_t after) {
  if (IsFormula(before) && IsFormula(after)) return false;
  return !(EndsANumber(before) && !IsFormula(after));
}

// Whether a line may break between the characters `before` and `after`, neither a blank.
bool Breaks(char32_t before, char32_t after) {
  return std::u32string_view(U"、。）」").find(before) != std::u32string_view::npos ||
         std::u32string_view(U"（「").find(after) != std::u32string_view::npos;
}

}  // namespace

std::vector<std::string_view> Phrases(std::string_view text) {
  std::vector<std::string_view> phrases;
  std::size_t start = 0, at = 0;
  char32_t previous = 0;     // the last character that is not a blank, 0 for none yet
  bool afterBlanks = false;  // blanks stand between `previous` and the character at `at`
  while (at < text.size()) {
    std::size_t length = 1;
    const char32_t c = CodePointAt(text, at, length);
    if (IsBlank(c)) {
      afterBlanks = previous != 0;
    } else {
      if (previous != 0 && (afterBlanks ? BlankBreaks(previous, c) : Breaks(previous, c))) {
        phrases.push_back(text.substr(start, at - start));
        start = at;
      }
      previous = c;
      afterBlanks = false;
    }
    at += length;
  }
  if (start < text.size()) phrases.push_back(text.substr(start));
  return phrases;
}

}  // namespace liner
