// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/table/RecordScanner.h"

#include <cstdint>
#include <cstring>

namespace liner::cli {
namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// True for the bytes that matter between cells: a quote and a line break.
bool QuoteOrLineBreak(unsigned char c) { return c == '"' || c == '\r' || c == '\n'; }

// The first byte at or after `i` that is a quote or a line break, or `n`: eight bytes at a
// time where none of them is one.
std::size_t SkipToQuoteOrLineBreak(const unsigned char* bytes, std::size_t i, std::size_t n) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  const auto hasByte = [](std::uint64_t word, unsigned char c) {
    const std::uint64_t v = word ^ (kOnes * c);
    return ((v - kOnes) & ~v & kHighs) != 0;  // a byte of v is zero
  };
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    if (hasByte(word, '"') || hasByte(word, '\r') || hasByte(word, '\n')) break;
  }
  while (i < n && !QuoteOrLineBreak(bytes[i])) ++i;
  return i;
}

}  // namespace

void RecordScanner::CountLine(char c) {
  if (c == '\r' || !previousCr_) ++line_;  // the LF of a CR LF adds no line
  previousCr_ = c == '\r';
}

std::size_t RecordScanner::Scan(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    if (state_ == State::QuoteInQuoted) {
      const char c = static_cast<char>(bytes[i++]);
      if (IsLineBreak(c)) {
        CountLine(c);
        state_ = State::RecordStart;
        return i;
      }
      previousCr_ = false;
      state_ = c == ',' ? State::CellStart : c == '"' ? State::Quoted : State::RestOfLine;
      continue;
    }
    // Elsewhere only quotes and line breaks matter, and a comma just before a quote.
    const std::size_t start = i;
    i = SkipToQuoteOrLineBreak(bytes, i, n);
    if (i > start) {
      previousCr_ = false;
      if (state_ != State::Quoted && state_ != State::RestOfLine)
        state_ = bytes[i - 1] == ',' ? State::CellStart : State::Unquoted;
    }
    if (i == n) break;
    const char c = static_cast<char>(bytes[i++]);
    if (c == '"') {
      previousCr_ = false;
      if (state_ == State::Quoted)
        state_ = State::QuoteInQuoted;
      else if (state_ != State::RestOfLine)
        state_ = state_ == State::Unquoted ? State::RestOfLine : State::Quoted;
      continue;
    }
    CountLine(c);
    if (state_ == State::Quoted) continue;  // a line break inside a quoted cell
    state_ = State::RecordStart;
    return i;
  }
  return n;
}

}  // namespace liner::cli
