// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Quote.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

namespace liner {
namespace {

void AppendHex(std::string& out, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

// A code point as \uXXXX, or \UXXXXXXXX beyond U+FFFF.
void AppendCodePoint(std::string& out, char32_t code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const int digits = code > 0xFFFF ? 8 : 4;
  out += digits == 8 ? "\\U" : "\\u";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 0xF];
}

// The characters that control or format text rather than show (Unicode's categories Cc beyond
// ASCII, Cf, Zl and Zp): a byte order mark, a zero width space or joiner, the marks of
// direction and their embeddings, overrides and isolates, the line and paragraph separators.
// Shown as they are, a message would hide them or be turned about by them.
constexpr std::pair<char32_t, char32_t> kInvisible[] = {
    {0x0080, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},
    {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool Invisible(char32_t code) {
  return std::any_of(std::begin(kInvisible), std::end(kInvisible), [&](const auto& range) {
    return code >= range.first && code <= range.second;
  });
}

// The bytes of the character at the start of `text` (not empty): a valid UTF-8 sequence, or one
// byte that is not.
std::size_t CharacterLength(std::string_view text);

// Appends the character at the start of `text` as a message shows it; returns its bytes.
std::size_t AppendCharacter(std::string& out, std::string_view text) {
  const Utf8Character character = Utf8CharacterAt(text);
  const auto byte = static_cast<unsigned char>(text[0]);
  if (character.length == 0 || byte < 0x20 || byte == 0x7F || byte == '\\' || byte == '"') {
    AppendHex(out, byte);
    return 1;
  }
  if (Invisible(character.code))
    AppendCodePoint(out, character.code);
  else
    out.append(text.substr(0, character.length));
  return character.length;
}

// Appends the whole characters of `text` up to `limit` bytes; returns the bytes taken.
std::size_t AppendUpTo(std::string& out, std::string_view text, std::size_t limit) {
  std::size_t taken = 0;
  while (taken < text.size() && taken + CharacterLength(text.substr(taken)) <= limit)
    taken += AppendCharacter(out, text.substr(taken));
  return taken;
}

// The escaped bytes of `text`, at most `limit` of them shown; "…" where the rest was cut.
std::string EscapedUpTo(std::string_view text, std::size_t limit) {
  std::string out;
  if (AppendUpTo(out, text, limit) < text.size()) out += "…";
  return out;
}

std::size_t CharacterLength(std::string_view text) {
  return std::max<std::size_t>(Utf8Length(text), 1);
}

}  // namespace

Utf8Character Utf8CharacterAt(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (b0 < 0x80) return {1, b0};
  if (b0 >= 0xC2 && b0 <= 0xDF)
    length = 2, min = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF)
    length = 3, min = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4)
    length = 4, min = 0x10000;
  else
    return {};
  if (s.size() < length) return {};
  std::uint32_t code = b0 & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return {};
    code = (code << 6) | (b & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {length, code};
}

std::size_t Utf8Length(std::string_view s) { return Utf8CharacterAt(s).length; }

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = Utf8Length(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string Quote(std::string_view text) { return '"' + EscapedUpTo(text, kMaxQuoted) + '"'; }

std::string QuoteName(std::string_view name) {
  if (name.size() <= kMaxQuoted) return Quote(name);
  std::string out = "\"";
  const std::size_t head = AppendUpTo(out, name, kMaxQuotedNameStart);
  out += "…";
  // The end from the first character that leaves at most the rest of the bytes to show.
  std::size_t at = head;
  while (name.size() - at > kMaxQuoted - head) at += CharacterLength(name.substr(at));
  AppendUpTo(out, name.substr(at), name.size() - at);
  out += '"';
  return out;
}

std::string Escaped(std::string_view text) {
  return EscapedUpTo(text, std::numeric_limits<std::size_t>::max());
}

std::string EscapeMarkup(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void AppendCsvCell(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace liner
