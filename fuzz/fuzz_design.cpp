// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the design file's reader with its invariants:
// - Reading never fails other than by a problem, told in one line in English and in Japanese.
// - A design that reads is one the fields could hold (CheckDesign finds nothing), and written
//   again, in either layout, it reads back as the same design with the same results and blank
//   settings, the written bytes a fixed point (so with no "not_a_design", which the reader
//   refuses).
// - A file that reads is read to its last byte: blanks after it still read as the same design,
//   and a byte planted after it (a NUL, or anything but a blank) is refused at its place.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "design-file/DesignFile.h"
#include "fuzz/Invariant.h"

using liner::fuzz::Check;
using liner::fuzz::OneLine;

namespace {

// The line and the column (in UTF-8 characters, from 1) of the byte at `at`.
std::pair<std::size_t, std::size_t> PlaceOf(std::string_view bytes, std::size_t at) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (bytes[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return {line, column};
}

// `bytes`, which read as `design`, with `planted` after them.
void CheckPlanted(std::string_view bytes, const liner::DesignFile& design, char planted) {
  const std::string file = std::string(bytes) + planted;
  const liner::DesignReading read = liner::ParseDesign(file);
  if (planted == ' ' || planted == '\n' || planted == '\r' || planted == '\t') {
    Check(read.design && liner::SameDesign(*read.design, design), "blanks after it change nothing");
    return;
  }
  Check(!read.design, "a byte planted after the design is refused");
  Check(read.problem.kind == (planted == '\0' ? liner::DesignProblem::Kind::NulByte
                                              : liner::DesignProblem::Kind::TextAfter),
        "a planted byte is a NUL or text after the design");
  const auto [line, column] = PlaceOf(file, bytes.size());
  Check(read.problem.line == line && read.problem.column == column,
        "the planted byte is refused at its place");
  Check(OneLine(liner::EnglishText(read.problem)), "the English message is one line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const liner::DesignReading read = liner::ParseDesign(bytes);
  if (!read.design) {
    Check(OneLine(liner::EnglishText(read.problem)), "the English message is one line");
    Check(OneLine(liner::JapaneseText(read.problem)), "the Japanese message is one line");
    return 0;
  }
  const liner::DesignFile& design = *read.design;
  Check(!liner::CheckDesign(design), "a design read is one the fields could hold");
  for (const liner::JsonLayout layout : {liner::JsonLayout::Pretty, liner::JsonLayout::OneLine}) {
    const std::string written = liner::DesignJson(design, layout);
    const liner::DesignReading again = liner::ParseDesign(written);
    Check(again.design.has_value(), "a design written reads back");
    Check(liner::SameDesign(*again.design, design), "the same type, texts and zoom");
    Check(again.design->results == design.results, "the same results");
    Check(again.design->blank == design.blank, "the same blank settings");
    Check(liner::DesignJson(*again.design, layout) == written, "the written bytes a fixed point");
  }
  // The input's own first byte planted, besides a NUL, a letter, a brace and a blank.
  for (const char planted : {bytes.front(), '\0', 'x', '}', '\xFF', ' '})
    CheckPlanted(bytes, design, planted);
  return 0;
}
