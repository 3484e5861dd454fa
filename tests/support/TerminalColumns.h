// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How wide a text is on a terminal: each line's columns as wcwidth gives them under C.UTF-8,
// so that a Japanese character takes two, as `wc -L` counts them.
#include <locale.h>
#include <clocale>
#include <cwchar>
#include <string>
#include <string_view>

namespace liner {

// The columns of the widest line of `text`; -1 where it is not UTF-8 or holds a character
// that a terminal cannot show (a control character other than the line break).
inline int WidestLine(std::string_view text) {
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8 == static_cast<locale_t>(nullptr)) return -1;
  const locale_t before = uselocale(utf8);
  int widest = 0, line = 0;
  std::mbstate_t state{};
  for (std::size_t at = 0; at < text.size();) {
    wchar_t c = 0;
    const std::size_t length = std::mbrtowc(&c, text.data() + at, text.size() - at, &state);
    if (length == 0 || length > text.size() - at) {
      widest = -1;
      break;
    }
    at += length;
    if (c == L'\n') {
      line = 0;
      continue;
    }
    const int columns = wcwidth(c);
    if (columns < 0) {
      widest = -1;
      break;
    }
    line += columns;
    if (line > widest) widest = line;
  }
  uselocale(before);
  freelocale(utf8);
  return widest;
}

}  // namespace liner
