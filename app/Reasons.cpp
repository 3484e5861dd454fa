// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Reasons.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/Quote.h"

namespace liner {

// The whole text must match an entry exactly; a reason with anything added comes back unchanged.
// The English here has to change together with the place that gives the reason, since a mismatch
// raises no error.
std::string JapaneseReason(const std::string& reason) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kReasons{{
      {"Is a block device", "ブロックデバイスです"},
      {"Is the program's standard output", "このプログラムの標準出力です"},
      {"Is the program's standard error", "このプログラムの標準エラー出力です"},
      {"the folder does not let the file be replaced whole",
       "フォルダーに書き込めないので、ファイルをまるごと置き換えられません"},
      {"the old file's access control list cannot be kept",
       "元のファイルのアクセス制御リスト (ACL) を引き継げません"},
      {"an extended attribute of the old file cannot be kept",
       "元のファイルの拡張属性を引き継げません"},
      {"the PDF could not be started", "PDF を作り始められませんでした"},
      {"the PDF could not be finished", "PDF を仕上げられませんでした"},
  }};
  for (const auto& [english, japanese] : kReasons)
    if (reason == english) return std::string(japanese);
  return reason;
}

// The reason goes in as given, so a caller that wants it in Japanese passes it through
// JapaneseReason() first.
std::string CannotWriteText(const std::string& path, const std::string& reason) {
  return "「" + Escaped(path) + "」に書き込めません: " + reason;
}

}  // namespace liner
