// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace liner {
namespace {

// The characters skipped before a number and stripped around one: blanks and line breaks. The
// same set on both sides keeps StrictVal equal to Val for every numeric text.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }  // ASCII only: a full-width digit is not one

// Where the leading number of a text lies. The parts are views into the text.
struct NumberSpan {
  bool negative = false;
  std::string_view number;    // digits and at most one point, without the sign ("12.5", ".5", "5.")
  std::string_view whole;     // the digits before the point
  std::string_view fraction;  // the digits after the point
  std::string_view rest;      // everything after the number
  bool HasDigits() const { return !whole.empty() || !fraction.empty(); }
};

std::string_view SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

std::string_view TakeDigits(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return text.substr(0, i);
}

// Scans (never converts) the longest leading number after the leading blanks. With no digit at
// all the span is empty and `rest` is the text after the blanks.
NumberSpan FindNumber(std::string_view text) {
  NumberSpan span;
  std::string_view s = SkipBlanks(text);
  std::string_view afterBlanks = s;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    span.negative = s.front() == '-';
    s.remove_prefix(1);
  }
  span.whole = TakeDigits(s);
  std::size_t length = span.whole.size();
  if (length < s.size() && s[length] == '.') {
    span.fraction = TakeDigits(s.substr(length + 1));
    length += 1 + span.fraction.size();
  }
  if (!span.HasDigits()) {
    span = NumberSpan{};
    span.rest = afterBlanks;
    return span;
  }
  span.number = s.substr(0, length);
  span.rest = s.substr(length);
  return span;
}

// The text is this number and nothing but blanks around it.
bool IsWholeText(const NumberSpan& span) {
  return span.HasDigits() && SkipBlanks(span.rest).empty();
}

double Convert(const NumberSpan& span) {
  if (!span.HasDigits()) return 0.0;
  double magnitude = 0.0;
  const char* first = span.number.data();
  const std::from_chars_result result =
      std::from_chars(first, first + span.number.size(), magnitude, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone then: a whole part that is not all zeros overflowed,
    // otherwise the number is too small for a double.
    const bool overflow = span.whole.find_first_not_of('0') != std::string_view::npos;
    magnitude = overflow ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return span.negative ? -magnitude : magnitude;
}

// A decimal number as a digit string: value = 0.d1d2d3... x 10^pointPos. `digits` has no
// leading or trailing zeros, so zero is the empty string and the layout below is unique.
struct Decimal {
  bool negative = false;
  std::string digits;
  long pointPos = 0;  // long: a text may hold more digits than an int counts safely

  bool IsZero() const { return digits.empty(); }
};

void Normalize(Decimal& d) {
  const std::size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    d.pointPos = 0;
    return;
  }
  d.digits.erase(0, first);
  d.pointPos -= static_cast<long>(first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal FromSpan(const NumberSpan& span) {
  Decimal d;
  d.negative = span.negative;
  d.digits.reserve(span.whole.size() + span.fraction.size());
  d.digits.append(span.whole).append(span.fraction);
  d.pointPos = static_cast<long>(span.whole.size());
  Normalize(d);
  return d;
}

// The digits of a finite double in scientific form, "d.ddde+XX": the shortest form that reads
// back as x when `significant` is 0, otherwise x correctly rounded to that many digits.
Decimal FromDouble(double x, int significant) {
  char buffer[64];  // a double in scientific form with 15 digits needs under 30 characters
  const double magnitude = std::fabs(x);
  const auto result =
      significant > 0
          ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                          significant - 1)
          : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  Decimal d;
  d.negative = std::signbit(x);
  for (char c : text.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  int exponent = 0;
  const std::string_view exponentText = text.substr(e + 1);
  const char* first = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
  std::from_chars(first, exponentText.data() + exponentText.size(), exponent);
  d.pointPos = exponent + 1;
  Normalize(d);
  return d;
}

// Rounds to `decimals` places after the point, a tie away from zero (on the decimal digits).
void RoundTo(Decimal& d, long decimals) {
  const long keep = d.pointPos + decimals;  // digits that stay
  if (keep >= static_cast<long>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    d.pointPos = 0;
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    // Adding one at the last kept place: trailing nines become zeros (dropped), the digit
    // before them grows by one; all nines carry into a new leading 1.
    while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
    if (d.digits.empty()) {
      d.digits.push_back('1');  // 0.99...9 plus the last place's unit is 0.1 x 10^(pointPos + 1)
      ++d.pointPos;
    } else {
      ++d.digits.back();
    }
  }
  Normalize(d);
}

// The digit at `index` of the digit string, counting the implied zeros on either side.
char DigitAt(const Decimal& d, long index) {
  return index >= 0 && index < static_cast<long>(d.digits.size())
             ? d.digits[static_cast<std::size_t>(index)]
             : '0';
}

// The whole part's digits, without leading zeros (empty for a value below 1).
std::string WholePart(const Decimal& d) {
  std::string out;
  for (long i = 0; i < d.pointPos; ++i) out.push_back(DigitAt(d, i));
  return out;
}

std::string Plain(const Decimal& d) {
  if (d.IsZero()) return "0";
  std::string out = d.negative ? "-" : "";
  const std::string whole = WholePart(d);
  out += whole.empty() ? "0" : whole;
  const long size = static_cast<long>(d.digits.size());
  if (size > d.pointPos) {
    out.push_back('.');
    for (long i = d.pointPos; i < size; ++i) out.push_back(DigitAt(d, i));  // zeros below 0
  }
  return out;
}

// The layout of a pattern such as "##.0": the zeros after the point are the decimals printed.
struct Pattern {
  bool point = false;
  long decimals = 0;
};

Pattern ReadPattern(std::string_view pattern) {
  Pattern p;
  const std::size_t point = pattern.find('.');
  if (point == std::string_view::npos) return p;
  p.point = true;
  for (char c : pattern.substr(point + 1))
    if (c == '0') ++p.decimals;
  return p;
}

std::string Fixed(Decimal d, const Pattern& pattern) {
  RoundTo(d, pattern.decimals);
  std::string out = d.negative && !d.IsZero() ? "-" : "";
  out += WholePart(d);  // "#" places: no digit before the point below 1
  if (pattern.point) {
    out.push_back('.');
    for (long i = 0; i < pattern.decimals; ++i) out.push_back(DigitAt(d, d.pointPos + i));
  }
  return out;
}

}  // namespace

double Val(std::string_view text) { return Convert(FindNumber(text)); }

bool IsNumeric(std::string_view text) { return IsWholeText(FindNumber(text)); }

Number ReadNumber(std::string_view text) {
  const NumberSpan span = FindNumber(text);
  return Number{Convert(span), IsWholeText(span)};
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<double> DecimalNumber(std::string_view text) {
  std::optional<double> value = StrictVal(text);
  if (!value && !text.empty()) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) value = number;
  }
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::string WithoutLineBreaks(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

std::optional<double> StrictVal(std::string_view text) {
  if (!IsNumeric(text)) return std::nullopt;
  return Val(text);
}

std::string Str(double x) {
  if (!std::isfinite(x)) return "";
  // Above 1.797693134862315e308 the nearest 15 digits, 1.79769313486232e308, lie beyond the
  // largest double, and Val would read them as infinity; there the step below is kept.
  constexpr double kLargestFifteenDigits = 1.79769313486231e308;
  if (std::fabs(x) > kLargestFifteenDigits) x = std::copysign(kLargestFifteenDigits, x);
  return Plain(FromDouble(x, 15));
}

std::string Format(double x, std::string_view pattern) {
  if (!std::isfinite(x)) return "";
  return Fixed(FromDouble(x, 0), ReadPattern(pattern));
}

std::string Format(std::string_view text, std::string_view pattern) {
  const NumberSpan span = FindNumber(text);
  if (IsWholeText(span)) return Fixed(FromSpan(span), ReadPattern(pattern));
  return Format(Val(text), pattern);
}

namespace {

// Writes into `text` a whole number `n` of thousandths below 10^15 in magnitude as Str (`plain`)
// or Format "##.000" writes n / 1000, and returns its length; 0 for any other value.
std::size_t ThousandthsText(double n, bool plain, char (&text)[24]) {
  if (!(std::fabs(n) < 1e15)) return 0;  // NaN too
  const auto whole = static_cast<long long>(n);
  if (static_cast<double>(whole) != n) return 0;
  const unsigned long long magnitude = whole < 0 ? 0 - static_cast<unsigned long long>(whole)
                                                 : static_cast<unsigned long long>(whole);
  char* p = text;
  if (whole < 0) *p++ = '-';  // not for -0, which is 0
  if (magnitude >= 1000)
    p = std::to_chars(p, text + sizeof text, magnitude / 1000).ptr;
  else if (plain)
    *p++ = '0';  // Format's "#" places have no digit below 1
  const auto fraction = static_cast<unsigned>(magnitude % 1000);
  *p++ = '.';
  *p++ = static_cast<char>('0' + fraction / 100);
  *p++ = static_cast<char>('0' + fraction / 10 % 10);
  *p++ = static_cast<char>('0' + fraction % 10);
  if (plain) {  // no trailing zeros, no point for a whole number
    while (p[-1] == '0') --p;
    if (p[-1] == '.') --p;
  }
  return static_cast<std::size_t>(p - text);
}

}  // namespace

std::string Rounded(double x, int decimals) {
  std::string pattern = "##";
  if (decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
  std::string text = Format(x, pattern);
  if (text.starts_with('.')) text.insert(0, "0");
  if (text.starts_with("-.")) text.insert(1, "0");
  if (text.empty() && std::isfinite(x)) text = "0";
  return text;
}

std::string StrThousandths(double n) {
  char text[24];
  const std::size_t length = ThousandthsText(n, true, text);
  return length > 0 ? std::string(text, length) : Str(n / 1000);
}

std::string FormatThousandths(double n) {
  char text[24];
  const std::size_t length = ThousandthsText(n, false, text);
  return length > 0 ? std::string(text, length) : Format(n / 1000, "##.000");
}

double Int(double x) { return std::floor(x); }

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace liner
