#pragma once
// The output forms of liner-calc, for people and for programs: TSV and CSV with the window's
// captions or English names, JSON and JSON Lines with English keys. Every value is the exact
// text the window shows (a string, so "オーバーフロー" and ".000" come through as they are);
// JSON adds the number where the text is one.
#include <optional>
#include <string>
#include <string_view>

#include "calc/Dimensions.h"

namespace liner::cli {

enum class OutputFormat { Tsv, Csv, Json, Jsonl };
enum class Names { Japanese, English };

// "tsv", "csv", "json" or "jsonl"; nothing else.
std::optional<OutputFormat> OutputFormatOf(std::string_view name);

// A CSV cell (RFC 4180): quoted, inner quotes doubled, only where it holds a comma, a quote
// or a line break.
std::string CsvCell(std::string_view text);
// A TSV cell: a tab, a line break and a backslash are written \t, \n, \r and \\.
std::string TsvCell(std::string_view text);
// The same cells, written at the end of `out`.
void AppendCsvCell(std::string& out, std::string_view text);
void AppendTsvCell(std::string& out, std::string_view text);
// A JSON string: quoted and escaped; bytes that are not UTF-8 become U+FFFD, since JSON text
// is UTF-8 throughout.
std::string JsonString(std::string_view text);
// The JSON number of a numeric text (IsNumeric): the value Val reads, in Str's digits
// (".000" gives 0, "-601" -601). None for any other text (or one beyond the double range).
std::optional<std::string> JsonNumber(std::string_view text);
// The two JSON members of a design's results, "results": {name: text} and "numbers":
// {name: number} (the texts that are numbers), by English name in the window's order.
std::string JsonResultMembers(const Dimensions& results);

}  // namespace liner::cli
