// SPDX-License-Identifier: GPL-3.0-or-later
// The report page's date where it is not now: a day as typed, or SOURCE_DATE_EPOCH's moment,
// and the 日付 each shows.
#include "report/PageDate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace liner {
namespace {

// Table-driven checks of the two parsers behind the report page's date, PageDay and EpochDate, and
// of DateText, which prints what they return. Each row gives a text, the parser it goes to, and
// either the expected seconds with their printed form or nothing where the text is refused. One
// test body runs for every row, so a new case needs only a new row.
struct DateCase {
  const char* name;
  bool day;  // the text is a day (PageDay), else SOURCE_DATE_EPOCH's (EpochDate)
  const char* text;
  std::optional<std::int64_t> seconds;  // none: refused
  const char* shown;                    // the page's 日付
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// and not as raw bytes.
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class PageDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(PageDateTest, ReadsAndShows) {
  const DateCase& c = GetParam();
  const std::optional<PageDate> date = c.day ? PageDay(c.text) : EpochDate(c.text);
  // Fatal on purpose: past this line both optionals are filled or both are empty, so the
  // dereferences below cannot meet an empty one.
  ASSERT_EQ(date.has_value(), c.seconds.has_value());
  // A refused text has nothing more to compare; its shown column is not read.
  if (!date) return;
  EXPECT_EQ(date->seconds, *c.seconds);
  // Only a moment carries a time of day; a typed day prints the date alone.
  EXPECT_EQ(date->withTime, !c.day);
  // Whole minutes are shown, cut and not rounded: 1797751859 is 59 s past 07:30 and still prints
  // 07:30.
  EXPECT_EQ(DateText(*date), c.shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, PageDateTest, ::testing::Values(
    DateCase{"Day", true, "2026-12-20", 1797724800, "2026-12-20"},
    DateCase{"FirstDay", true, "1970-01-01", 0, "1970-01-01"},
    DateCase{"LeapDay", true, "2024-02-29", 1709164800, "2024-02-29"},
    DateCase{"CenturyLeapDay", true, "2000-02-29", 951782400, "2000-02-29"},
    DateCase{"DayBeforeTheEpoch", true, "1969-12-31", -86400, "1969-12-31"},
    DateCase{"LastDay", true, "9999-12-31", 253402214400, "9999-12-31"},
    DateCase{"NoLeapDay", true, "2026-02-29", std::nullopt, ""},
    DateCase{"CenturyWithoutLeapDay", true, "1900-02-29", std::nullopt, ""},
    DateCase{"Month13", true, "2026-13-01", std::nullopt, ""},
    DateCase{"Day0", true, "2026-12-00", std::nullopt, ""},
    DateCase{"WithoutZeros", true, "2026-1-5", std::nullopt, ""},
    DateCase{"Slashes", true, "2026/12/20", std::nullopt, ""},
    DateCase{"WithATime", true, "2026-12-20 07:30", std::nullopt, ""},
    DateCase{"SignedMonth", true, "2026-+1-01", std::nullopt, ""},
    DateCase{"EmptyDay", true, "", std::nullopt, ""},
    DateCase{"Moment", false, "1797751800", 1797751800, "2026-12-20 07:30"},
    DateCase{"SecondsAreNotShown", false, "1797751859", 1797751859, "2026-12-20 07:30"},
    DateCase{"Epoch", false, "0", 0, "1970-01-01 00:00"},
    DateCase{"LeadingZeros", false, "000000000060", 60, "1970-01-01 00:01"},
    DateCase{"LastSecond", false, "253402300799", 253402300799, "9999-12-31 23:59"},
    DateCase{"PastTheLastSecond", false, "253402300800", std::nullopt, ""},
    DateCase{"Negative", false, "-1", std::nullopt, ""},
    DateCase{"Plus", false, "+1", std::nullopt, ""},
    DateCase{"Fraction", false, "1797751800.5", std::nullopt, ""},
    DateCase{"Blank", false, " 1797751800", std::nullopt, ""},
    DateCase{"TooLong", false, "99999999999999999999", std::nullopt, ""},
    DateCase{"EmptyEpoch", false, "", std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace liner
