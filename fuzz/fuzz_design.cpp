// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the design file's reader with its invariants:
// - Reading never fails other than by a problem, told in one line in English and in Japanese.
// - A design that reads is one the fields could hold (CheckDesign finds nothing), and written
//   again, in either layout, it reads back as the same design with the same results and blank
//   settings, the written bytes a fixed point.
#include <cstdint>
#include <string>
#include <string_view>

#include "design-file/DesignFile.h"
#include "fuzz/Invariant.h"

using liner::fuzz::Check;
using liner::fuzz::OneLine;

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
  return 0;
}
