/*
 * Turns result texts into the cells and members of the output formats. The two Append functions
 * write at the end of a caller's string, and CsvCell and TsvCell wrap them for callers that want
 * one cell alone. JsonResultMembers walks kResultColumns once, putting every text through
 * JsonString and, where JsonNumber accepts it, adding the number under the same key.
 */
#include "tools/liner-calc/Formats.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "tools/liner-calc/Design.h"
#include "tools/liner-calc/Message.h"

namespace liner::cli {
std::optional<OutputFormat> OutputFormatOf(std::string_view name) {
  if (name == "tsv") return OutputFormat::Tsv;
  if (name == "csv") return OutputFormat::Csv;
  if (name == "json") return OutputFormat::Json;
  if (name == "jsonl") return OutputFormat::Jsonl;
  return std::nullopt;
}

void AppendCsvCell(std::string& out, std::string_view text) {
  const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
  // Empty text passes this test too and adds nothing, not even quotes. The text 6" becomes "6""",
  // its quote doubled inside the outer pair.
  if (std::none_of(text.begin(), text.end(), special)) {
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

void AppendTsvCell(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      // Escaping the backslash itself keeps a typed backslash and t apart from a real tab.
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
}

std::string CsvCell(std::string_view text) {
  std::string cell;
  AppendCsvCell(cell, text);
  return cell;
}

std::string TsvCell(std::string_view text) {
  std::string cell;
  AppendTsvCell(cell, text);
  return cell;
}

std::string JsonString(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "\"";
  while (!text.empty()) {
    const std::size_t length = Utf8Length(text);
    const auto byte = static_cast<unsigned char>(text[0]);
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      // Dropping a single byte keeps the loop moving and judges the next byte afresh: a three-byte
      // character cut to two bytes gives two U+FFFD.
      text.remove_prefix(1);
      continue;
    }
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\u00";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out + '"';
}

std::optional<std::string> JsonNumber(std::string_view text) {
  const std::optional<double> value = StrictVal(text);
  // JSON has no way to write infinity or NaN.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return Str(*value);
}

std::string JsonResultMembers(const Dimensions& results) {
  std::string texts, numbers;
  for (const ResultColumn& result : kResultColumns) {
    const std::string& text = results.*result.text;
    const std::string key = JsonString(result.english) + ':';
    texts += (texts.empty() ? "" : ",") + key + JsonString(text);
    // The comma depends on numbers itself, not on the loop's position, so a skipped first text
    // leaves no leading comma.
    if (const auto number = JsonNumber(text))
      numbers += (numbers.empty() ? "" : ",") + key + *number;
  }
  return "\"results\":{" + texts + "},\"numbers\":{" + numbers + "}";
}

}  // namespace liner::cli
