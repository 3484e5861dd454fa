// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: the check that stops the run on a broken invariant, the test
// that a message is one line, and the lines of a table's bytes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace liner::fuzz {

// Aborts, naming the invariant, when `ok` is false: libFuzzer keeps the input that did it.
inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// A message told in one line: not empty, with no line break of either kind.
inline bool OneLine(const std::string& text) {
  return !text.empty() && text.find('\n') == std::string::npos &&
         text.find('\r') == std::string::npos;
}

// The lines of `bytes` as the shop's tables count them: ended by LF, CR LF or a bare CR.
inline long Lines(std::string_view bytes) {
  long lines = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
      ++lines;
  return lines;
}

// A reader's problem with `bytes`: told in one line in English and in Japanese (its
// EnglishText and JapaneseText), at a line of the input when it names one.
template <class Problem>
void CheckRefusal(const Problem& problem, std::string_view bytes) {
  Check(OneLine(EnglishText(problem)), "the English message is one line");
  Check(OneLine(JapaneseText(problem)), "the Japanese message is one line");
  Check(problem.line >= 0 && problem.line <= Lines(bytes), "the line is the input's");
}

}  // namespace liner::fuzz
