// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-line diagnostics of liner-calc. Input quoted in a message (an argument, a cell, a file
// name) goes through Quote (platform/Quote.h), so that a message is always one line of plain
// text: no control character reaches the terminal, and no input, however long, makes the line
// unreadable.
#include <cstdio>
#include <string>
#include <string_view>

#include "liner-calc/messages/Translation.h"
#include "platform/Quote.h"

namespace liner::cli {

using liner::kMaxQuoted;
using liner::kMaxQuotedNameStart;
using liner::Quote;
using liner::QuoteName;
using liner::Utf8Length;

// Writes `text` to `stream` as it is (the help, the version, a design's lines, a table's rows).
// fwrite takes no null pointer, not even for no bytes, and an empty view may hold one.
inline void Print(std::FILE* stream, std::string_view text) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
}

// Writes "liner-calc: " + message + "\n" to `stream` in one write; a NUL or line break inside
// `message` (which should have come through Quote) is written as \xNN.
void Report(std::FILE* stream, std::string_view message);

// A reason from the system or the file services in the user's language: strerror's follows the
// locale already, the file services' own (as "Is a block device") are in the catalogue.
std::string Reason(const std::string& reason);

// "cannot write NAME: REASON", NAME shown by QuoteName.
std::string CannotWrite(std::string_view name, const std::string& reason);

}  // namespace liner::cli
