// SPDX-License-Identifier: GPL-3.0-or-later
// The text and number services: Val, IsNumeric, StrictVal, Str, Format and Int.
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace liner {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The row's name as a test name.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
  // googletest accepts only letters, digits and underscores in a parameter name and needs it
  // unique within one instantiation, so the name given to a new row must keep to both.
  return info.param.name;
}

// Long and hostile texts shared by several tables.
const std::string kThousandNines(1000, '9');
// This is 1e-401, below the smallest subnormal double (about 5e-324), so the nearest double is 0.
const std::string kTinyFraction = "0." + std::string(400, '0') + "1";
// As a double this would be infinite too. The tables use it to show that IsNumeric judges the form
// of a text and not its size, and that Format of a text keeps all its digits.
const std::string kTenThousandOnes(10000, '1');
// A number followed by 10000 characters that are not digits: control characters, an emoji, a
// full-width digit and bytes that are not UTF-8 at all.
std::string Garbage() {
  std::string s;
  // None of these bytes is zero, so each literal converts to std::string whole.
  const std::string piece = std::string("\x01\x7f\x1b") + "\xF0\x9F\x98\x80"  // controls, emoji
                            + "\xEF\xBC\x97" + "\xFF\xC0\x80";  // full-width 7, not UTF-8
  while (s.size() < 10000) s += piece;
  // Only whole pieces are appended: at 13 bytes each the loop stops after 770 copies, with 10010
  // bytes, so the text never ends in the middle of a piece.
  return s;
}
const std::string kGarbage = Garbage();

// --- Val -----------------------------------------------------------------------------------

struct ValRow {
  const char* name;
  // A std::string and not a literal, because some rows build their text by joining the long
  // constants above.
  std::string text;
  double expected;
};

class ValTest : public testing::TestWithParam<ValRow> {};

TEST_P(ValTest, ReadsTheLeadingNumber) {
  const ValRow& row = GetParam();
  const double value = Val(row.text);
  EXPECT_EQ(value, row.expected);
  // 0.0 and -0.0 compare equal, so the sign needs its own check. It matters for rows such as "-"
  // and "- 5", where a sign without a number must give plain 0 and not -0.
  EXPECT_EQ(std::signbit(value), std::signbit(row.expected));
}

// Reading skips leading blanks, tabs and line breaks, takes a sign only directly before the
// number, and stops at the first character that can't continue it: "1.2.3" gives 1.2 and "1e5"
// gives 1, as exponents are not read. Without a digit the result is 0. The long decimal is about
// 5.55e-18 above 0.1, less than half the gap between neighbouring doubles there, so it must give
// the same double as 0.1. The subnormal row has 323 zeros before its 5, which is 5e-324.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValTest,
    testing::Values(ValRow{"Digit", "7", 7}, ValRow{"Decimal", "12.34", 12.34},
                    ValRow{"NoLeadingZero", ".5", 0.5}, ValRow{"TrailingPoint", "5.", 5},
                    ValRow{"Whole", "1220", 1220}, ValRow{"LettersEnd", "5abc", 5},
                    ValRow{"SecondPointEnds", "1.2.3", 1.2}, ValRow{"LineBreakEnds", "9.0\r\n", 9},
                    ValRow{"LeadingBlanks", "  3", 3}, ValRow{"LeadingTab", "\t3", 3},
                    ValRow{"LeadingLineBreak", "\r\n3", 3}, ValRow{"InnerBlankEnds", "5 6", 5},
                    ValRow{"Empty", "", 0}, ValRow{"PointOnly", ".", 0},
                    ValRow{"Letters", "abc", 0}, ValRow{"Negative", "-5", -5},
                    ValRow{"NegativeAfterBlanks", "  -.5", -0.5}, ValRow{"Plus", "+5", 5},
                    ValRow{"SignOnly", "-", 0}, ValRow{"SignThenBlank", "- 5", 0},
                    ValRow{"NoExponent", "1e5", 1}, ValRow{"CorrectlyRounded", "1.001", 1.001},
                    ValRow{"ManyDigitsRounded", "0.1000000000000000055511151231257827", 0.1},
                    ValRow{"ThousandDigitsOverflow", kThousandNines, kInfinity},
                    ValRow{"ThousandDigitsNegative", "-" + kThousandNines, -kInfinity},
                    ValRow{"BelowSmallestDouble", kTinyFraction, 0},
                    ValRow{"Subnormal", "0." + std::string(323, '0') + "5", 5e-324},
                    ValRow{"FullWidthDigit", "\xEF\xBC\x97", 0},
                    ValRow{"NumberBeforeGarbage", "7" + kGarbage, 7},
                    ValRow{"GarbageOnly", kGarbage, 0}),
    RowName<ValRow>);

// --- IsNumeric -----------------------------------------------------------------------------

struct IsNumericRow {
  const char* name;
  std::string text;
  bool expected;
};

class IsNumericTest : public testing::TestWithParam<IsNumericRow> {};

TEST_P(IsNumericTest, AcceptsOneWholeNumber) {
  EXPECT_EQ(IsNumeric(GetParam().text), GetParam().expected);
}

// Where Val stops at a bad character and keeps what it has, here one such character refuses the
// whole text: "5abc" is 5 to Val and not numeric here. Blanks and line breaks are allowed around
// the number but not inside it, and at least one digit is needed, so ".", "-" and "" fail while
// "5." and ".5" pass.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsNumericTest,
    testing::Values(
        IsNumericRow{"Digit", "7", true}, IsNumericRow{"Decimal", "12.34", true},
        IsNumericRow{"NoLeadingZero", ".5", true}, IsNumericRow{"TrailingPoint", "5.", true},
        IsNumericRow{"SurroundingBlanks", " 7 ", true},
        IsNumericRow{"TrailingLineBreak", "9.0\r\n", true}, IsNumericRow{"Negative", "-5", true},
        IsNumericRow{"Plus", "+5", true}, IsNumericRow{"TrailingLetters", "5abc", false},
        IsNumericRow{"Empty", "", false}, IsNumericRow{"BlanksOnly", " \r\n", false},
        IsNumericRow{"TwoPoints", "1.2.3", false}, IsNumericRow{"PointOnly", ".", false},
        IsNumericRow{"SignOnly", "-", false}, IsNumericRow{"Exponent", "1e5", false},
        IsNumericRow{"InnerBlank", "5 6", false},
        IsNumericRow{"FullWidthDigit", "\xEF\xBC\x97", false},
        IsNumericRow{"TenThousandDigits", kTenThousandOnes, true},
        IsNumericRow{"NumberBeforeGarbage", "7" + kGarbage, false}),
    RowName<IsNumericRow>);

// --- StrictVal -----------------------------------------------------------------------------

struct StrictValRow {
  const char* name;
  std::string text;
  // Empty means that the text was refused. That keeps a refused text apart from a text whose
  // number is 0, which Val alone can't do, since it returns 0 for both "abc" and "0".
  std::optional<double> expected;
};

class StrictValTest : public testing::TestWithParam<StrictValRow> {};

TEST_P(StrictValTest, ConvertsOnlyANumericText) {
  // Comparing optionals checks both things at once: two empty ones are equal, an empty one never
  // equals a value, and two values are compared exactly.
  EXPECT_EQ(StrictVal(GetParam().text), GetParam().expected);
}

// Too many digits is not a refusal: a thousand nines are numeric, so the result is a present
// infinity and not an empty optional.
INSTANTIATE_TEST_SUITE_P(Texts, StrictValTest,
                         testing::Values(StrictValRow{"Decimal", "12.5", 12.5},
                                         StrictValRow{"DesignText", "1220.0\r\n", 1220},
                                         StrictValRow{"SurroundingBlanks", " 7 ", 7},
                                         StrictValRow{"Negative", "-5", -5},
                                         StrictValRow{"ThousandDigits", kThousandNines, kInfinity},
                                         StrictValRow{"TrailingLetters", "5abc", std::nullopt},
                                         StrictValRow{"TwoPoints", "1.2.3", std::nullopt},
                                         StrictValRow{"Empty", "", std::nullopt}),
                         RowName<StrictValRow>);

// --- Str -----------------------------------------------------------------------------------

struct StrRow {
  const char* name;
  double x;
  std::string expected;
};

class StrTest : public testing::TestWithParam<StrRow> {};

TEST_P(StrTest, PrintsThePlainForm) { EXPECT_EQ(Str(GetParam().x), GetParam().expected); }

// At most 15 significant digits are printed. 645.3181869204216 has 16, and the last one, 6, rounds
// the 1 before it up to 2; 9.9999999999999982 carries all the way to 10. The largest double, about
// 1.79769313486231571e308, is the exception: rounded up to ...232 it would read back as infinity,
// so ...231 is expected, followed by 294 zeros to make 309 digits. Negative zero loses its sign,
// and infinity and NaN give an empty text.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StrTest,
    testing::Values(
        StrRow{"Whole", 9, "9"}, StrRow{"Zero", 0, "0"}, StrRow{"NegativeZero", -0.0, "0"},
        StrRow{"Half", 0.5, "0.5"}, StrRow{"NegativeHalf", -0.5, "-0.5"},
        StrRow{"Thousandths", 1290.636, "1290.636"}, StrRow{"NegativeThousandth", -0.001, "-0.001"},
        StrRow{"NegativeWhole", -601, "-601"},
        StrRow{"FifteenDigitsRounded", 645.3181869204216, "645.318186920422"},
        StrRow{"RoundsUpIntoNewDigit", 9.9999999999999982, "10"}, StrRow{"OneTenth", 0.1, "0.1"},
        StrRow{"LargeWithoutExponent", 1e20, "100000000000000000000"},
        StrRow{"SmallWithoutExponent", 5e-8, "0.00000005"}, StrRow{"Infinity", kInfinity, ""},
        StrRow{"LargestDoubleReadsBackFinite", std::numeric_limits<double>::max(),
               "179769313486231" + std::string(294, '0')},
        StrRow{"NegativeLargestDouble", -std::numeric_limits<double>::max(),
               "-179769313486231" + std::string(294, '0')},
        StrRow{"NotANumber", std::numeric_limits<double>::quiet_NaN(), ""}),
    RowName<StrRow>);

// Every double of at most 15 significant digits, over a wide range of magnitudes, is printed
// without an exponent and read back by Val as the same double.
TEST(StrSweep, ValReadsEveryStrBack) {
  // A fixed seed draws the same numbers again on the same standard library, so a failure can be
  // repeated.
  std::mt19937_64 random(20261220);
  std::uniform_int_distribution<long long> mantissa(1, 999'999'999'999'999);
  std::uniform_int_distribution<int> digits(1, 15);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 20000; ++i) {
    // Cutting the digits short gives the sweep short numbers as well as long ones: 123456789012345
    // cut to 3 digits with exponent -7 becomes "123e-7", which is 0.0000123. A drawn number
    // shorter than the cut is used whole.
    std::string decimal = std::to_string(mantissa(random)).substr(0, digits(random));
    decimal += "e" + std::to_string(exponent(random));
    double x = 0;
    // The reference value comes from the standard library, which reads the exponent form and
    // rounds to the nearest double whatever the locale, so Val is not checked against itself.
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), x);
    if (i % 2 == 1) x = -x;
    const std::string text = Str(x);
    ASSERT_EQ(text.find('e'), std::string::npos) << decimal;
    // Equality is exact, with no tolerance. It can hold because two different decimals of up to 15
    // significant digits never share a double in this range.
    ASSERT_EQ(Val(text), x) << decimal << " printed as " << text;
  }
}

// --- Format(double) ------------------------------------------------------------------------

struct FormatRow {
  const char* name;
  double x;
  const char* pattern;
  const char* expected;
};

class FormatTest : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatTest, RoundsTheDecimalForm) {
  EXPECT_EQ(Format(GetParam().x, GetParam().pattern), GetParam().expected);
}

// The "#" places set no limit on the whole digits: 999.96 with "##.0" grows to "1000.0". They
// print no zero either, so 0.5 starts with the point. The "0" places after the point are always
// filled, and 7 becomes "7.0". The sign is decided after rounding: -0.04 becomes ".0" and not
// "-.0". Infinity gives an empty text, as in Str.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatTest,
    testing::Values(
        // Ties are rounded on the decimal that the double stands for, away from zero; 1.45 is
        // just below 1.45 in binary and still rounds up.
        FormatRow{"TieUpBelowOne", 0.15, "##.0", ".2"}, FormatRow{"TieUp", 12.25, "##.0", "12.3"},
        FormatRow{"TieUpBinaryBelow", 1.45, "##.0", "1.5"},
        FormatRow{"NegativeTie", -12.25, "##.0", "-12.3"}, FormatRow{"Whole", 7, "##.0", "7.0"},
        FormatRow{"Thousands", 1220, "##.0", "1220.0"}, FormatRow{"Down", 12.34, "##.0", "12.3"},
        FormatRow{"RoundsToZero", 0.04, "##.0", ".0"},
        FormatRow{"NegativeRoundsToZero", -0.04, "##.0", ".0"},
        FormatRow{"CarryIntoNewDigit", 999.96, "##.0", "1000.0"},
        FormatRow{"CarryToOne", 0.96, "##.0", "1.0"},
        FormatRow{"Large", 1e20, "##.0", "100000000000000000000.0"},
        FormatRow{"SmallestDouble", 5e-324, "##.0", ".0"}, FormatRow{"Half", 0.5, "##.000", ".500"},
        FormatRow{"NegativeHalf", -0.5, "##.000", "-.500"},
        FormatRow{"WholeThreePlaces", 1202, "##.000", "1202.000"},
        FormatRow{"ZeroThreePlaces", 0, "##.000", ".000"},
        FormatRow{"NegativeZero", -0.0, "##.000", ".000"},
        FormatRow{"ThousandthsKept", 1152.001, "##.000", "1152.001"},
        FormatRow{"ThreePlacesTie", 0.0005, "##.000", ".001"},
        FormatRow{"TwoPlaces", 2.345, "#.00", "2.35"}, FormatRow{"NoPoint", 2.5, "##", "3"},
        FormatRow{"Infinity", kInfinity, "##.0", ""}),
    RowName<FormatRow>);

// A result floored to thousandths, k / 1000, prints exactly the digits of k with "##.000": the
// shortest form of the quotient is k's decimal, however k / 1000 falls in binary.
TEST(FormatSweep, ThousandthsPrintTheirOwnDigits) {
  std::mt19937_64 random(1202);
  std::uniform_int_distribution<long long> thousandths(-9'999'999'999, 9'999'999'999);
  for (int i = 0; i < 20000; ++i) {
    // The first 4000 rounds take each k from -2000 to 1999, which covers the results around zero
    // and the step from three digits to four. Random draws over the whole range would hardly ever
    // land there.
    const long long k = i < 4000 ? i - 2000 : thousandths(random);
    const std::string magnitude = std::to_string(k < 0 ? -k : k);
    // Padding to four digits leaves at least one digit before the point, so the split below works
    // for small k too: 5 becomes "0005", then "0.005", and finally ".005". 1234 needs no padding
    // and becomes "1.234".
    const std::string padded =
        std::string(magnitude.size() < 4 ? 4 - magnitude.size() : 0, '0') + magnitude;
    const std::size_t point = padded.size() - 3;
    std::string expected = padded.substr(0, point) + "." + padded.substr(point);
    if (expected.front() == '0') expected.erase(0, 1);  // "#" places: no leading zero
    if (k < 0) expected.insert(0, "-");
    // The range of k stays far below 2^53, so the cast is exact and the division is the only
    // rounding before Format.
    ASSERT_EQ(Format(static_cast<double>(k) / 1000, "##.000"), expected) << k;
  }
}

// --- StrThousandths, FormatThousandths ---------------------------------------------------------

// Written from the digits of a whole number of thousandths, the texts are those of Str and
// Format of the quotient, for every magnitude the results take: small and large, negative, the
// edges of the digits' range (10^15) and of exact flooring (2^53), values floored from halves of
// a thousandth and from just below whole thousandths, and what is not a whole number at all.
TEST(ThousandthsSweep, SameTextsAsStrAndFormatOfTheQuotient) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1,
                                -1,
                                5,
                                500,
                                999,
                                1000,
                                1001,
                                -999,
                                -1000,
                                -1001,
                                1e15 - 1,
                                -(1e15 - 1),
                                1e15,
                                -1e15,
                                1e15 + 1,
                                9007199254740992.0,
                                -9007199254740992.0,
                                9007199254740991.0,
                                0.5,
                                -0.5,
                                1234.5,
                                1e300,
                                kInfinity,
                                -kInfinity,
                                std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(20261220);
  std::uniform_int_distribution<int> digits(1, 16);
  std::uniform_int_distribution<long long> any(0, 9'999'999'999'999'999);
  for (long long k = -3000; k <= 3000; ++k) values.push_back(static_cast<double>(k));
  for (int i = 0; i < 200000; ++i) {
    // A whole number of 1 to 16 digits, and the floor of the same number less or plus half a
    // thousandth and a step below it, as a result is floored.
    long long k = any(random);
    // Drops 16 - d digits, so the lengths are spread over 1 to 16. Without this about nine draws
    // in ten would have the full 16 digits and small results would go almost untested. For d = 3,
    // thirteen divisions leave at most three digits.
    for (int d = digits(random); d < 16; ++d) k /= 10;
    const double whole = static_cast<double>(i % 2 ? -k : k);
    values.push_back(whole);
    // For whole = 12 the three floors are 12, 11 and 11. From 2^52 upwards a double has no room
    // for a half, so there the sums round to a whole number before Int sees them.
    values.push_back(Int(whole + 0.5));
    values.push_back(Int(whole - 0.5));
    values.push_back(Int(std::nextafter(whole, -kInfinity)));
  }
  for (const double n : values) {
    // Str and Format of the quotient are the reference, so both pairs must change together. The
    // value is printed in hexadecimal on failure because that shows the double exactly, where a
    // short decimal could hide the bits that matter.
    ASSERT_EQ(StrThousandths(n), Str(n / 1000)) << std::hexfloat << n;
    ASSERT_EQ(FormatThousandths(n), Format(n / 1000, "##.000")) << std::hexfloat << n;
  }
}

// --- Format(text) --------------------------------------------------------------------------

struct FormatTextRow {
  const char* name;
  std::string text;
  const char* pattern;
  std::string expected;
};

class FormatTextTest : public testing::TestWithParam<FormatTextRow> {};

TEST_P(FormatTextTest, RoundsTheTextsDigits) {
  // The explicit view picks the overload that takes a text, not the one for a double.
  EXPECT_EQ(Format(std::string_view(GetParam().text), GetParam().pattern), GetParam().expected);
}

// A numeric text is rounded on its own digits, without passing through a double: ten thousand ones
// come out complete, although their value would be infinite. One letter after a thousand nines
// makes the text not numeric, so it goes through Val, becomes infinity and prints as an empty
// text. Leading zeros are dropped, and "007" gives "7.0".
INSTANTIATE_TEST_SUITE_P(
    Texts, FormatTextTest,
    testing::Values(FormatTextRow{"Digit", "7", "##.0", "7.0"},
                    FormatTextRow{"Decimal", "12.34", "##.0", "12.3"},
                    FormatTextRow{"NoLeadingZero", ".5", "##.0", ".5"},
                    FormatTextRow{"LeadingZero", "0.5", "##.0", ".5"},
                    FormatTextRow{"LeadingZeros", "007", "##.0", "7.0"},
                    FormatTextRow{"Thousands", "1220", "##.0", "1220.0"},
                    FormatTextRow{"Tie", "12.25", "##.0", "12.3"},
                    FormatTextRow{"CarryIntoNewDigit", "999.96", "##.0", "1000.0"},
                    FormatTextRow{"DesignText", "9.0\r\n", "##.0", "9.0"},
                    FormatTextRow{"SurroundingBlanks", " 7 ", "##.0", "7.0"},
                    FormatTextRow{"NegativeTie", "-12.25", "##.0", "-12.3"},
                    FormatTextRow{"NegativeRoundsToZero", "-0.04", "##.0", ".0"},
                    FormatTextRow{"ThreePlaces", "0.5", "##.000", ".500"},
                    FormatTextRow{"TenThousandDigits", kTenThousandOnes, "##.0",
                                  kTenThousandOnes + ".0"},
                    FormatTextRow{"TinyFraction", kTinyFraction, "##.0", ".0"},
                    // Not numeric: Val's number is formatted.
                    FormatTextRow{"TrailingLetters", "5abc", "##.0", "5.0"},
                    FormatTextRow{"TwoPoints", "1.2.3", "##.0", "1.2"},
                    FormatTextRow{"Letters", "abc", "##.0", ".0"},
                    FormatTextRow{"Empty", "", "##.000", ".000"},
                    FormatTextRow{"ThousandDigitsThenLetter", kThousandNines + "x", "##.0", ""}),
    RowName<FormatTextRow>);

// --- Int -----------------------------------------------------------------------------------

struct IntRow {
  const char* name;
  double x;
  double expected;
};

class IntTest : public testing::TestWithParam<IntRow> {};

// Flooring differs from cutting off the fraction only below zero: -2.1 must give -3 and not -2.
TEST_P(IntTest, FloorsTowardsMinusInfinity) { EXPECT_EQ(Int(GetParam().x), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Numbers, IntTest,
    testing::Values(IntRow{"Whole", 5, 5}, IntRow{"Positive", 2.9, 2}, IntRow{"Negative", -2.1, -3},
                    IntRow{"NegativeWhole", -601, -601},
                    // -0.0004 mm in thousandths floors to -1, so the result shows -0.001.
                    IntRow{"SmallNegative", -0.0004 * 1000, -1},
                    // 2 x 1.001 x 1000 is just below 2002 in doubles.
                    IntRow{"JustBelowWhole", 2 * 1.001 * 1000, 2001},
                    IntRow{"Infinity", kInfinity, kInfinity}),
    RowName<IntRow>);

// --- Locale --------------------------------------------------------------------------------

// Sets the C locale to one whose decimal separator is a comma (scripts/install-deps.sh makes
// de_DE.UTF-8), and puts the previous locale back at the end of the test.
class CommaLocale {
 public:
  // The text is copied because setlocale returns a pointer into storage that a later call may
  // overwrite. The member is initialised before the body runs, so it holds the locale from before
  // the first change.
  CommaLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
    // Systems spell and install locales differently, so the first name that works is taken. The
    // separator is checked as well, after setlocale has succeeded, since localeconv describes the
    // locale in force at that moment.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
      if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
        active_ = true;
        return;
      }
    // A candidate may have been set and then rejected for its separator, so the previous locale is
    // restored here as well.
    std::setlocale(LC_ALL, saved_.c_str());
  }
  // The C locale belongs to the whole process. Restoring it in the destructor also covers a test
  // that leaves early through a failed ASSERT, so later tests don't run under the comma.
  ~CommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  // A copy would restore the locale a second time when it is destroyed, possibly while the first
  // object still needs the comma.
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  // False means that no candidate was found and the previous locale is in force.
  bool active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};

// The point stays the decimal separator whatever the user's locale says.
TEST(TextLocale, CommaLocaleChangesNothing) {
  // It has to be a named variable: a temporary would be destroyed at the end of its statement, and
  // the checks below would run in the previous locale.
  const CommaLocale locale;
  // Fails rather than going on, because under a locale with a decimal point the checks below would
  // pass without showing anything.
  ASSERT_TRUE(locale.active()) << "no locale with a decimal comma: run scripts/install-deps.sh";
  EXPECT_EQ(Val("12.5"), 12.5);
  // The comma ends the number like any other foreign character. A reader that followed the locale
  // would return 12.5 here, and 12 for "12.5" above.
  EXPECT_EQ(Val("12,5"), 12);
  EXPECT_TRUE(IsNumeric("12.5"));
  EXPECT_FALSE(IsNumeric("12,5"));
  EXPECT_EQ(Str(1290.636), "1290.636");
  EXPECT_EQ(Format(12.25, "##.0"), "12.3");
  EXPECT_EQ(Format(std::string_view("0.5"), "##.000"), ".500");
}

}  // namespace
}  // namespace liner
