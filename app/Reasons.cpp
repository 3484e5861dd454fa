// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Reasons.h"

#include <array>
#include <string_view>
#include <utility>

namespace liner {

std::string JapaneseReason(const std::string& reason) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kReasons{{
      {"Is a block device", "ブロックデバイスです"},
      {"Is the program's standard output", "このプログラムの標準出力です"},
      {"Is the program's standard error", "このプログラムの標準エラー出力です"},
      {"the PDF could not be started", "PDF を作り始められませんでした"},
      {"the PDF could not be finished", "PDF を仕上げられませんでした"},
  }};
  // The whole string must match, case included: "Is a block device" is translated, but the same
  // words with a file name in front match no row and come back unchanged.
  for (const auto& [english, japanese] : kReasons)
    if (reason == english) return std::string(japanese);
  return reason;
}

}  // namespace liner
