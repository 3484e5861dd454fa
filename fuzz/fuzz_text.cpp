// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the text and number services with their invariants:
// - Val never gives NaN; StrictVal has a value exactly when IsNumeric, and then Val's value.
// - Str of a finite value is a plain number text (no exponent) that IsNumeric accepts and that
//   is a fixed point: Str(Val(Str(x))) == Str(x). Str keeps 15 significant digits, so Val reads
//   back x itself exactly when x's shortest decimal form has at most 15 digits; otherwise within
//   a relative 10^-14. Str of infinity or NaN is "".
// - Format(x, "##.0") and Format(x, "##.000") read back through Val within half a unit of the
//   last place (plus the rounding of the double itself), and show no "-" for a zero; the same
//   for the text forms of Format on a numeric text.
// The input is taken whole as a text and, from its first eight bytes, as a double.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/Invariant.h"
#include "platform/Text.h"

namespace {

using liner::fuzz::Check;

// The number of significant digits of x's shortest decimal form.
int ShortestDigits(double x) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
  int digits = 0;
  for (char* p = buffer; p != end.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') ++digits;
  return digits;
}

double Ulp(double x) { return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x); }

void CheckStr(double x) {
  const std::string s = liner::Str(x);
  if (!std::isfinite(x)) {
    Check(s.empty(), "Str of a non-finite value is empty");
    return;
  }
  Check(!s.empty() && s.find_first_of("eE") == std::string::npos, "Str is positional");
  Check(liner::IsNumeric(s), "Str is a number text");
  const double back = liner::Val(s);
  Check(liner::Str(back) == s, "Str(Val(Str(x))) == Str(x)");
  if (ShortestDigits(x) <= 15) Check(back == x, "Val(Str(x)) == x for 15 digits or fewer");
  Check(std::fabs(back - x) <= std::fabs(x) * 1e-14, "Val(Str(x)) is x to 15 digits");
}

// Format with `decimals` places, read back: within half a unit of the last place of `value`.
void CheckFixed(const std::string& formatted, double value, int decimals) {
  const double back = liner::Val(formatted);
  Check(!(back == 0 && !formatted.empty() && formatted[0] == '-'), "no minus on a zero");
  if (!(std::fabs(value) < 1e15)) return;
  const double half = 0.5 * std::pow(10.0, -decimals);
  Check(std::fabs(back - value) <= half * (1 + 1e-9) + 4 * Ulp(value),
        "Format reads back within half a unit of its last place");
}

void CheckFormat(double x) {
  if (!std::isfinite(x)) {
    Check(liner::Format(x, "##.0").empty() && liner::Format(x, "##.000").empty(),
          "Format of a non-finite value is empty");
    return;
  }
  CheckFixed(liner::Format(x, "##.0"), x, 1);
  CheckFixed(liner::Format(x, "##.000"), x, 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double v = liner::Val(text);
  Check(!std::isnan(v), "Val is never NaN");
  const auto strict = liner::StrictVal(text);
  Check(strict.has_value() == liner::IsNumeric(text), "StrictVal has a value iff IsNumeric");
  if (strict) Check(*strict == v, "StrictVal is Val's value");
  CheckStr(v);
  CheckFormat(v);
  const std::string one = liner::Format(text, "##.0"), three = liner::Format(text, "##.000");
  if (liner::IsNumeric(text) && std::isfinite(v)) {
    CheckFixed(one, v, 1);
    CheckFixed(three, v, 3);
  }
  if (size >= sizeof(double)) {
    double x;
    std::memcpy(&x, data, sizeof x);
    CheckStr(x);
    CheckFormat(x);
  }
  return 0;
}
