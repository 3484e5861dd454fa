// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: the check that stops the run on a broken invariant, and the test
// that a message is one line.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace liner::fuzz
