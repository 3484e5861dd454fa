// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input quoted in a message (an argument, a cell, a file name, a member of a design file), so
// that a message is always one line of plain text: no control character reaches the terminal or
// the message box, and no input, however long, makes the line unreadable. liner-calc's
// messages and the design file's take their quoted texts from here; text put inside HTML or
// XML takes its entities from here too, and a CSV cell its quotes.
#include <cstddef>
#include <string>
#include <string_view>

namespace liner {

// At most this many bytes of a quoted text are shown; a longer one is cut and ends in "…".
inline constexpr std::size_t kMaxQuoted = 80;

// The valid UTF-8 sequence at the start of `s` (not empty): its length in bytes and its code
// point; a length of 0 where it is not one (a stray byte, an overlong form, a surrogate, beyond
// U+10FFFF, or cut short).
struct Utf8Character {
  std::size_t length = 0;
  char32_t code = 0;
};
Utf8Character Utf8CharacterAt(std::string_view s);

// Its length alone.
std::size_t Utf8Length(std::string_view s);

// True when the whole of `text` is valid UTF-8.
bool IsUtf8(std::string_view text);

// `text` in double quotes: a control byte (below 0x20, and 0x7F), a backslash and a double
// quote are written as \xNN, and after kMaxQuoted bytes the rest is replaced by "…" (cut at a
// UTF-8 character boundary). Bytes that are not valid UTF-8 are written as \xNN as well. A
// character that controls or formats text rather than shows (a byte order mark, a zero width
// space, a mark of direction, a line separator, a control character beyond ASCII) is written as
// its code point, \uFEFF (\UXXXXXXXX beyond U+FFFF), so that a message shows it.
std::string Quote(std::string_view text);

// A file's first bytes kept when QuoteName cuts its name.
inline constexpr std::size_t kMaxQuotedNameStart = 24;

// A file name as Quote shows it, but cut in the middle: a name longer than kMaxQuoted bytes
// keeps its first kMaxQuotedNameStart bytes and its end, "…" between, at most kMaxQuoted bytes
// in all, so the names of one deep folder stay apart ("/srv/…/designs/2024/17-E.dxf").
std::string QuoteName(std::string_view name);

// The same escapes without the quotes and without a cut: a file name as a message shows it
// whole ("a\xFF.liner").
std::string Escaped(std::string_view text);

// `text` inside HTML or XML (an element's text or an attribute's value in double quotes): "&",
// "<", ">" and '"' as their entities, every other byte as it is. The report's copy text and the
// SVG take their texts from here.
std::string EscapeMarkup(std::string_view text);

// A CSV cell (RFC 4180), written at the end of `out`: quoted, inner quotes doubled, only where
// it holds a comma, a quote or a line break. liner-calc's tables and the window's CSV files
// take their cells from here.
void AppendCsvCell(std::string& out, std::string_view text);

}  // namespace liner
