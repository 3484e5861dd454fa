#pragma once
// The one-line diagnostics of liner-calc. Input quoted in a message (an argument, a cell, a file
// name) goes through Quote, so that a message is always one line of plain text: no control
// character reaches the terminal, and no input, however long, makes the line unreadable.
#include <cstdio>
#include <string>
#include <string_view>

namespace liner::cli {

// At most this many bytes of a quoted text are shown; a longer one is cut and ends in "…".
inline constexpr std::size_t kMaxQuoted = 80;

// The length of the valid UTF-8 sequence at the start of `s` (not empty), or 0 when it is not
// one (a stray byte, an overlong form, a surrogate, beyond U+10FFFF, or cut short).
std::size_t Utf8Length(std::string_view s);

// `text` in double quotes: a control byte (below 0x20, and 0x7F), a backslash and a double
// quote are written as \xNN, and after kMaxQuoted bytes the rest is replaced by "…" (cut at a
// UTF-8 character boundary). Bytes that are not valid UTF-8 are written as \xNN as well.
std::string Quote(std::string_view text);

// A file name's first bytes kept when QuoteName cuts it.
inline constexpr std::size_t kMaxQuotedNameStart = 24;

// A file name as Quote shows it, but cut in the middle: a name longer than kMaxQuoted bytes
// keeps its first kMaxQuotedNameStart bytes and its end, "…" between, at most kMaxQuoted bytes
// in all, so the names of one deep folder stay apart ("/srv/…/designs/2024/17-E.dxf").
std::string QuoteName(std::string_view name);

// Writes "liner-calc: " + message + "\n" to `stream` in one write; a NUL or line break inside
// `message` (which should have come through Quote) is written as \xNN.
void Report(std::FILE* stream, std::string_view message);

}  // namespace liner::cli
