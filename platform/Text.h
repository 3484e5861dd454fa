// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text and number services: the conversions the window and the calculations read their inputs
// and write their results with. Texts are UTF-8. Everything here is free of the user's locale
// (the decimal separator is always ".") and correctly rounded (std::from_chars / std::to_chars).
#include <optional>
#include <string>
#include <string_view>

namespace liner {

// Reads the longest leading number of `text`: leading blanks (space, tab, CR, LF) are skipped,
// then an optional sign ("-" or "+") directly before the number, ASCII digits and at most one
// "."; any other character (a letter, a second point, a line break, an exponent "e", a
// full-width digit) ends the number. No digit gives 0. Val("5abc") is 5, Val("1.2.3") is 1.2,
// Val("9.0\r\n") is 9, Val(".") is 0. The value is the double nearest the number's decimal
// value; a number beyond the double range gives +-infinity, one below its smallest step 0.
double Val(std::string_view text);

// True when `text`, less surrounding blanks and line breaks, is wholly one number in Val's
// sense (at least one digit). "" is not, nor "5abc", "1.2.3", "." or "1e5"; " 7 " and "-5" are.
bool IsNumeric(std::string_view text);

// Val(text) and IsNumeric(text) from one reading of the text.
struct Number {
  double value = 0;    // Val(text)
  bool whole = false;  // IsNumeric(text)
};
Number ReadNumber(std::string_view text);

// `text` less its line breaks (CR and LF): a field's text as one line shows it ("9.0\r\n" is
// "9.0"), in the copied design, the CAD note and the sweep's table.
std::string WithoutLineBreaks(std::string_view text);

// True when `a` and `b` are equal but for the case of ASCII letters.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// A number given on a command line or in a dialog: a text the strict conversion reads, or a
// decimal with an exponent ("1e3", "1.2e2"); finite. None for any other text.
std::optional<double> DecimalNumber(std::string_view text);

// The strict conversion: Val's value when IsNumeric(text), otherwise no result (std::nullopt).
std::optional<double> StrictVal(std::string_view text);

// The plain conversion of a number to text: shortest decimal form with at most 15 significant
// digits, always positional (never an exponent, so Val reads it back), no trailing zeros, no
// point for a whole number, "0" before the point below 1, "-" for negatives, "0" for -0.
// 9 gives "9", one half "0.5", 645.3181869204216 "645.318186920422", 1e20 twenty-one digits.
// Within the last 15-digit step below the largest double, the text keeps the step below, so
// that Val reads every Str back as a finite value: Str(Val(Str(x))) == Str(x) for every finite x.
// Expects a finite value: infinity and NaN give "" (a caller shows its own overflow text).
std::string Str(double x);

// Format(x, "##.0") and Format(x, "##.000"): rounds to one or three places and prints
// them; all digits of the whole part, no leading zero (one half gives ".5" / ".500"). A tie is
// rounded half away from zero on the number's shortest decimal form, as a person rounds the
// decimal that was typed: 0.15 gives ".2", 12.25 gives "12.3". A value that rounds to zero
// has no "-" (-0.04 gives ".0"). Other patterns print as many decimals as there are "0" after
// the point (no point in the pattern: a whole number). A non-finite x gives "".
std::string Format(double x, std::string_view pattern);
// A numeric text is rounded on its own decimal digits ("12.34" gives "12.3" with "##.0"), so a
// text of any length formats without overflow ("0.5" and ".5" both give ".5"); a text that is
// not numeric formats Val(text) ("5abc" gives "5.0").
std::string Format(std::string_view text, std::string_view pattern);

// x rounded to `decimals` places (0 to 9) as Format rounds it, half up on its shortest decimal
// form, with a "0" before a point that would start the text: Rounded(0.4867, 3) is "0.487",
// Rounded(2.005, 2) "2.01", Rounded(-0.25, 1) "-0.3". A non-finite x gives "". For the figures of
// a set (kg, mm, a price) where the results' floor would understate them.
std::string Rounded(double x, int decimals);

// Str(n / 1000) and Format(n / 1000, "##.000") for a whole number n of thousandths, written from
// n's own digits where that is the same text (|n| below 10^15, where n / 1000 has at most 15
// significant digits and the double nearest it reads back as exactly those), through Str and
// Format otherwise. Not a whole number (or NaN, infinity) goes through Str and Format too.
std::string StrThousandths(double n);
std::string FormatThousandths(double n);

// The largest whole number not greater than x.
double Int(double x);

// `text` less leading and trailing spaces and tabs: a cell or a name as its reader compares it.
std::string_view TrimBlanks(std::string_view text);

}  // namespace liner
